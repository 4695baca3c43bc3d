// The meetings part of the main window: an incoming video call shows its invitation popup unless
// the caller is the account itself or the meeting window holds that meeting; a called member's
// rejection goes on to the meeting window; the events of the meeting list are taken without
// action. UI thread.
#pragma once

#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

class CMeetingPage : public IWndEventMsgHandler {
public:
    CMeetingPage(CPageHost& host, const ClientServices& services);
    ~CMeetingPage() override;

    // The program's maker of the page: none without the meeting service.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI&) override { return false; }

private:
    CPageHost& m_host;
    const ClientServices& m_services;
};
