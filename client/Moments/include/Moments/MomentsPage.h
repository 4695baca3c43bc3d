// The moments part of the main window: it asks for the unread counts once the window is built
// (their answer and the feed's notices are taken without action), opens the whole feed when a
// publication of the window succeeded ("转发失败" otherwise) and opens the whole feed's window to
// publish the files a document window hands over; the forward menu's second row publishes a chat's
// link card as a moment. UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

class CMomentsPage : public IWndEventMsgHandler {
public:
    using Prompt =
        std::function<int(HWND owner, const std::string& text, const std::string& caption, uint32_t flags)>;

    CMomentsPage(CPageHost& host, const ClientServices& services);
    ~CMomentsPage() override;

    // The program's maker of the page: none without the moments service.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI&) override { return false; }
    // Replaces the message boxes (tests).
    void SetPrompt(Prompt prompt) { m_prompt = std::move(prompt); }

private:
    // A chat's link card (its body's XML) published as a moment once the user confirms.
    void ShareLinkAsMoment(const std::string& bodyXml);

    CPageHost& m_host;
    const ClientServices& m_services;
    Prompt m_prompt;
};
