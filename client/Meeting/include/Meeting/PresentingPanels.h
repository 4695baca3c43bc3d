// What the meeting window presents with: the screen-share display, the media player and the
// document panel, attached to the core's listeners while the window is in a meeting; the sharing
// list (share my screen, a document) under the presenter gate, the chosen document (0xA142) and
// the start window. The window offers it its messages, notifications and clicks first. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Meeting/DocDemoPanel.h"
#include "Meeting/MediaPlayerPanel.h"
#include "Meeting/ScreenShareWnds.h"
#include "Meeting/StartDocumentDemoWnd.h"
#include "Meeting/DocChooseWnd.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CMeetingPresenting {
public:
    struct stContext {
        HWND window = nullptr;
        DuiLib::CPaintManagerUI* manager = nullptr;
        ClientServices services;
        std::function<std::string()> ownJid;
        std::function<std::string(const std::string&)> nameOf;
        // A box ("提示", flags 0) or question ("提醒", flags 1): non-zero when confirmed.
        std::function<int(const std::string& text, const std::string& caption, uint32_t flags)> prompt;
        // The document chooser and the start window, modal (tests replace them; empty: the
        // windows of this folder).
        std::function<void(HWND meetingWnd)> chooseDocument;
        std::function<void(const std::string& remotePath, const std::string& localName)> startDocument;
        // The host's microphone mode, the list's third entry.
        std::function<void()> microMode;
    };
    explicit CMeetingPresenting(stContext context);
    ~CMeetingPresenting();

    void InitPage();
    void AttachPanels();
    void DetachPanels();
    // The window closes while in the meeting: the share bar goes, an own demonstration ends.
    void OnMeetingWndClose();
    bool HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Notify(DuiLib::TNotifyUI& msg);
    bool OnClick(DuiLib::TNotifyUI& msg);
    static DuiLib::CControlUI* CreateControl(const std::string& className);

    void ShowDocDemoPage(const std::shared_ptr<IDocDemoHandler>& demo);
    void OnDocumentChosen(int kind, const stChosenDocument& document);
    // The sharing list's entries: 0 share my screen, 1 a document, 2 the microphone mode.
    void OnShareListEntry(int entry);
    void OnShareStartFailed(const std::string& text);
    // What the start window hands back to this window.
    CStartDocumentDemoWnd::stTarget StartTarget();

    // Other chooser and start windows (tests).
    void SetDocumentWindows(std::function<void(HWND)> choose,
                            std::function<void(const std::string&, const std::string&)> start) {
        m_context.chooseDocument = std::move(choose);
        m_context.startDocument = std::move(start);
    }
    CDocDemoHandler& DocPanel() { return m_doc; }
    CMediaPlayerHandler& MediaPanel() { return m_media; }
    CScreenShareDisplayHandler& ShareDisplay() { return m_share; }

private:
    void ChooseDocument();
    void StartDocument(const std::string& remotePath, const std::string& localName);
    int MainPage() const;
    bool ShareStarted() const;
    int Box(const std::string& text) const;

    stContext m_context;
    CScreenShareDisplayHandler m_share;
    CMediaPlayerHandler m_media;
    CDocDemoHandler m_doc;
    bool m_attached = false;
};
