#include "Meeting/PresentingPanels.h"

#include "Common/MsgPayloads.h"
#include "Records/MeetingEvents.h"
#include "Common/NotifyUI.h"
#include "Services/ClientWindows.h"
#include "Meeting/StartDocumentDemoWnd.h"
#include "MeetingLogic/PresentingLogic.h"
#include "kernova/IMediaManager.h"
#include "kernova/IScreenShareManager.h"
#include "kernova/OnResult.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

std::string BareJidOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }

// The start of the own share: a failure is shown by the meeting window, if it is still open.
class StartScreenShareResult final : public CVT::OnResult {
public:
    StartScreenShareResult(HWND hwnd, CNotifyUI* notify, std::function<void(const std::string&)> failed)
        : m_hwnd(hwnd), m_notify(notify), m_failed(std::move(failed)) {}
    void onSuccess() override { delete this; }
    void onFailure(int, const std::string& text) override {
        CNotifyUI* notify = m_notify;
        if (!notify || notify->IsUIThread()) {
            if (::IsWindow(m_hwnd))
                m_failed(text);
        } else {
            notify->PostTask(
                [hwnd = m_hwnd, failed = m_failed, text] {
                    if (::IsWindow(hwnd))
                        failed(text);
                },
                m_hwnd);
        }
        delete this;
    }

private:
    HWND m_hwnd;
    CNotifyUI* m_notify;
    std::function<void(const std::string&)> m_failed;
};

}  // namespace

CMeetingPresenting::CMeetingPresenting(stContext context)
    : m_context(std::move(context)),
      m_share(*m_context.manager, m_context.services.meetings, m_context.nameOf),
      m_media(*m_context.manager, m_context.services.meetings, m_context.ownJid),
      m_doc({m_context.window, m_context.manager, m_context.services.meetings, m_context.ownJid,
             m_context.nameOf, [this](const std::string& text) { return m_context.prompt(text, "提醒", 1); },
             m_context.services.notify}) {}

CMeetingPresenting::~CMeetingPresenting() { DetachPanels(); }

void CMeetingPresenting::ChooseDocument() {
    if (m_context.chooseDocument) {
        m_context.chooseDocument(m_context.window);
        return;
    }
    CMeetingDocChooseWnd::Show(m_context.window, CMeetingDocChooseWnd::SystemPickers(m_context.services));
}

void CMeetingPresenting::StartDocument(const std::string& remotePath, const std::string& localName) {
    if (m_context.startDocument) {
        m_context.startDocument(remotePath, localName);
        return;
    }
    CStartDocumentDemoWnd::Show(m_context.services, StartTarget(), remotePath, localName);
}

CStartDocumentDemoWnd::stTarget CMeetingPresenting::StartTarget() {
    CStartDocumentDemoWnd::stTarget target;
    target.meetingWnd = m_context.window;
    target.showDocDemo = [this](const std::shared_ptr<IDocDemoHandler>& demo) { ShowDocDemoPage(demo); };
    target.mediaOpened = [meetings = m_context.services.meetings](long length, int width, int height) {
        if (meetings)
            meetings->NotifyMediaOpened(length, width, height);
    };
    target.audioBackground = [] {
        return CPaintManagerUI::GetResourcePath() + "skin/Meeting/audio_background.png";
    };
    return target;
}

void CMeetingPresenting::InitPage() {
    m_share.InitPage();
    m_media.InitPage();
    m_doc.InitPage();
}

int CMeetingPresenting::Box(const std::string& text) const {
    return m_context.prompt ? m_context.prompt(text, "提示", 0) : 0;
}

int CMeetingPresenting::MainPage() const {
    auto* tabs = static_cast<CTabLayoutUI*>(m_context.manager->FindControl("MainTabLayout"));
    return tabs ? tabs->GetCurSel() : -1;
}

bool CMeetingPresenting::ShareStarted() const {
    IMeetingService* meetings = m_context.services.meetings;
    IScreenShareManager* shares = meetings ? meetings->ScreenShareManager() : nullptr;
    return shares && shares->isStarted();
}

void CMeetingPresenting::AttachPanels() {
    IMeetingService* meetings = m_context.services.meetings;
    if (!meetings || m_attached)
        return;
    m_attached = true;
    CNotifyUI* notify = m_context.services.notify;
    if (IScreenShareManager* shares = meetings->ScreenShareManager();
        shares && shares->isStarted() && notify) {
        const std::string own = m_context.ownJid ? m_context.ownJid() : std::string();
        if (BareJidOf(shares->getSharer()) == BareJidOf(own))
            notify->PostTask(
                [windows = m_context.services.windows] {
                    if (windows)
                        windows->ShowScreenShareCtrlWnd();
                },
                m_context.window);
        else
            notify->PostTask([this] { m_share.ShowSharePage(); }, m_context.window);
    }
    if (IMediaManager* media = meetings->MediaManager()) {
        const CVT::MediaInfo info = media->getMediaInfo();
        if (info.state == CVT::MediaState::Playing || info.state == CVT::MediaState::Paused) {
            m_media.OnMediaStarted(info.memberId);
            m_media.OnMediaPaused(info.memberId, info.state == CVT::MediaState::Paused);
        }
    }
    meetings->SetMediaPlayerPanel(&m_media);
    meetings->SetScreenShareDisplay(&m_share);
    meetings->SetDocDemoPanel(&m_doc);
}

void CMeetingPresenting::DetachPanels() {
    if (!m_attached)
        return;
    m_attached = false;
    if (IMeetingService* meetings = m_context.services.meetings) {
        meetings->SetMediaPlayerPanel(nullptr);
        meetings->SetScreenShareDisplay(nullptr);
        meetings->SetDocDemoPanel(nullptr);
    }
    m_doc.CloseDocDemo();
}

void CMeetingPresenting::OnMeetingWndClose() {
    if (ClientWindows* windows = m_context.services.windows)
        windows->CloseScreenShareCtrlWnd();
    m_doc.OnMeetingWndClose();
}

CControlUI* CMeetingPresenting::CreateControl(const std::string& className) {
    if (className == "DocDemoDisplay")
        return new CDocDemoDisplay();
    return nullptr;
}

void CMeetingPresenting::ShowDocDemoPage(const std::shared_ptr<IDocDemoHandler>& demo) {
    if (auto* tabs = static_cast<CTabLayoutUI*>(m_context.manager->FindControl("MainTabLayout")))
        tabs->SelectItem(kDocPage);
    m_doc.ShowDocDemo(demo);
}

void CMeetingPresenting::OnShareStartFailed(const std::string& text) { Box("屏幕共享失败：" + text); }

void CMeetingPresenting::OnShareListEntry(int entry) {
    IMeetingService* meetings = m_context.services.meetings;
    if (entry == 0) {
        const std::string refusal = ShareRefusal(ShareStarted(), MainPage());
        if (!refusal.empty()) {
            Box(refusal);
            return;
        }
        if (!m_context.prompt || !m_context.prompt(kShareQuestion, "提醒", 1))
            return;
        if (ShareStarted()) {  // another member started meanwhile
            m_context.prompt(kShareRunning, "提醒", 0);
            return;
        }
        if (IScreenShareManager* shares = meetings ? meetings->ScreenShareManager() : nullptr)
            shares->start(
                new StartScreenShareResult(m_context.window, m_context.services.notify,
                                           [this](const std::string& text) { OnShareStartFailed(text); }));
        return;
    }
    if (entry == 1) {
        const std::string refusal = DocumentRefusal(ShareStarted(), MainPage());
        if (!refusal.empty()) {
            Box(refusal);
            return;
        }
        if (CControlUI* centre = m_context.manager->FindControl("MeetingControlCenter"))
            centre->SetVisible(false);
        ChooseDocument();
        return;
    }
    if (entry == 2) {
        if (CControlUI* centre = m_context.manager->FindControl("MeetingControlCenter"))
            centre->SetVisible(false);
        if (m_context.microMode)
            m_context.microMode();
    }
}

void CMeetingPresenting::OnDocumentChosen(int kind, const stChosenDocument& document) {
    if (DocumentChoiceRefused(ShareStarted(), MainPage())) {
        Box(kSharing);
        return;
    }
    if (kind == ChosenDocumentKind::Cloud)
        StartDocument(document.remotePath, document.name);
    else
        StartDocument(std::string(), document.localPath);
}

bool CMeetingPresenting::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == MSG_DOCUMENT_CHOSEN) {
        // freed after handling, also when refused
        if (std::unique_ptr<stChosenDocument> document = TakeMessagePayload<MSG_DOCUMENT_CHOSEN>(wParam))
            OnDocumentChosen(static_cast<int>(lParam), *document);
        return true;
    }
    m_doc.HandleCustomMessage(msg, wParam, lParam);
    return false;
}

bool CMeetingPresenting::Notify(TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender && msg.pSender->GetName() == "ScreendocList") {
        auto* list = static_cast<CListUI*>(msg.pSender);
        const int entry = list->GetCurSel();
        if (entry < 0)
            return true;
        list->SelectItem(-1);  // reset in every case
        OnShareListEntry(entry);
        return true;
    }
    return m_doc.Notify(msg) || m_media.Notify(msg);
}

bool CMeetingPresenting::OnClick(TNotifyUI& msg) { return m_doc.OnClick(msg) || m_media.OnClick(msg); }
