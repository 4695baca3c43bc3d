// The live-class page of the main window. While the window is open it hears the service's school
// and class changes (their lists come back to the window as 0xA160-0xA162) and its notices, which
// go to the chat page as received messages. The lists and records of the live-class client
// (0xA160-0xA166) reach its slot; nothing shows them yet, so the queue frees them. UI thread.
#pragma once

#include <memory>

#include "WindowParts/PageHost.h"

class CTavloInforms;
class ILiveClassService;

class CLiveClassPage : public IWndEventMsgHandler {
public:
    // liveClasses: not owned, outlives the page.
    CLiveClassPage(CPageHost& host, ILiveClassService& liveClasses);
    ~CLiveClassPage() override;

    // The program's maker of the page: none without a live-class service.
    static MainWndPageMaker Maker(ILiveClassService* liveClasses);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI&) override { return false; }

private:
    CPageHost& m_host;
    ILiveClassService& m_liveClasses;
    std::unique_ptr<CTavloInforms> m_informs;
};
