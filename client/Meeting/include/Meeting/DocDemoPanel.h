// The meeting window's document-demonstration page (main tab page 2): one running demonstration
// as a page view with a thumbnail strip. The presenter (the board's owner) turns pages, draws,
// undoes and redoes, shows the thumbnails to everybody and stops it; a viewer follows the
// presenter's page and has no input. Page pictures come from the page fetcher; at most 20 stay in
// the paint manager. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Meeting/DocPageFetcher.h"
#include "Meeting/PageDisplayUI.h"
#include "MeetingLogic/PresentingLogic.h"
#include "Services/MeetingService.h"
#include "dui/UIlib.h"
#include "kernova/IDocDemoManager.h"

namespace DuiLib {
// The page view's container ("DocDemoDisplay"): a press and release drags the page up or down
// within its scroll range; an open hand over it. While its mouse input is off its events go to its
// parent.
class CDocDemoDisplay : public CVerticalLayoutUI {
public:
    const char* GetClass() const override { return "DocDemoDisplay"; }
    UINT GetControlFlags() const override { return IsEnabled() ? UIFLAG_SETCURSOR : 0; }
    void DoEvent(TEventUI& event) override;
    bool Focused() const { return m_focused; }

private:
    bool m_focused = false;
    POINT m_press{0, 0};
};
}  // namespace DuiLib

class CDocDemoHandler : public IDocDemoPanel,
                        public DuiLib::IPageImageCache,
                        public DuiLib::IDialogBuilderCallback {
public:
    struct stContext {
        HWND window = nullptr;
        DuiLib::CPaintManagerUI* manager = nullptr;
        IMeetingService* meetings = nullptr;
        std::function<std::string()> ownJid;                    // full JID
        std::function<std::string(const std::string&)> nameOf;  // a member's display name
        std::function<int(const std::string& text)> ask;        // "提醒" question, non-zero: yes
        CNotifyUI* notify = nullptr;                            // how fetched pages reach the window
    };
    explicit CDocDemoHandler(stContext context);
    ~CDocDemoHandler();

    void InitPage();
    // The window's input, notifications and clicks: true when taken (input never is).
    bool HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Notify(DuiLib::TNotifyUI& msg);
    bool OnClick(DuiLib::TNotifyUI& msg);

    void ShowDocDemo(const std::shared_ptr<IDocDemoHandler>& demo);
    void CloseDocDemo();
    void OnMeetingWndClose();
    bool Shown() const { return m_demo != nullptr; }
    int PageShown() const;
    int ItemCount() const;

    // IDocDemoPanel
    void OnDocDemoCreated(const std::shared_ptr<IDocDemoHandler>& demo) override { OnNewDocDemo(demo); }
    void OnDocDemoClosed(const std::string&) override { CloseDocDemo(); }
    void OnPageImported(const M::Page& page, const std::string& operatorId) override;
    void OnCurrentPageChanged(int page, const std::string& operatorId) override;
    void OnShowThumbnail(bool shown, const std::string& operatorId) override;
    void OnElementAdded(int page, const M::LineElement& line, const std::string& operatorId) override;
    void OnElementDeleted(int page, const M::ElementID& id, const std::string& operatorId) override;
    void OnNewDocDemo(const std::shared_ptr<IDocDemoHandler>& demo);

    // IPageImageCache: a page control about to paint.
    void Touch(DuiLib::CPageDisplayUI* control) override { OnPagePainted(control); }
    void OnPagePainted(DuiLib::CPageDisplayUI* control);
    // The fetcher's answers (UI thread).
    void OnPageImage(int page, const QImage& picture, uint64_t run);
    void OnPageImageFailed(int page, int code, const std::string& text, uint64_t run);

    DuiLib::CControlUI* CreateControl(const std::string& className) override;

private:
    DuiLib::CControlUI* Find(const std::string& name) const;
    DuiLib::CTabLayoutUI* Tab(const std::string& name) const;
    DuiLib::CPageDisplayUI* DocPage() const;
    DuiLib::CControlUI* Item(int page) const;
    std::string ImageName(int page) const;
    void ShowPage(int page);
    void SelectThumbnail(int page);
    void SelectPage(int page);
    void MoveTo(int page);
    void UpdateUndoButtons();
    void SetLines(DuiLib::CPageDisplayUI* control, int page);
    bool Presenting() const;

    stContext m_context;
    std::shared_ptr<IDocDemoHandler> m_demo;
    DocDemoID m_id;
    DocDemoInfo m_info;
    meeting_wnd::CDrawHistory m_history;
    meeting_wnd::CKeptPictures m_kept;
    CGetDocPageHandler m_fetcher;
};
