#include "Meeting/MeetingWnd.h"

#include <algorithm>
#include <cstdio>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Meeting/CameraPanelHandler.h"
#include "Meeting/MeetingMemberHandler.h"
#include "Meeting/MeetingMicroModeWnd.h"
#include "Meeting/MeetingSetWnd.h"
#include "Meeting/MeetingSwitchToTelephoneWnd.h"
#include "Meeting/PageDisplayUI.h"
#include "Meeting/PresentingPanels.h"
#include "Meeting/VideoUI.h"
#include "MeetingLogic/CameraStrip.h"
#include "MeetingLogic/MemberLists.h"
#include "Records/MeetingEvents.h"
#include "Records/MemberRecords.h"
#include "Records/SelectorRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/MeetingService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoManager.h"
#include "utilix/SysUtil.h"
#include "utilix/TextMeasure.h"
#include "utilix_ui/MessageBox.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

CMeetingWnd::Prompt MessageBoxes() {
    return [](HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
        return flags ? VeltisMessageBox(text, owner, caption, flags)
                     : NimbrelMessageBox(text, owner, caption, flags);
    };
}

// Hands a result of the core to its window on the UI thread, once; a result whose window is gone
// does nothing (handles are never used twice).
void Land(CNotifyUI* notify, CMeetingWnd* wnd, HWND hwnd, std::function<void(CMeetingWnd&)> call) {
    auto run = [wnd, hwnd, call] {
        if (::IsWindow(hwnd))
            call(*wnd);
    };
    if (!notify || notify->IsUIThread())
        run();
    else
        notify->PostTask(run, hwnd);
}

// The sharing list's rows: share my screen, a document, and for the host the microphone mode.
constexpr int kScreendocListHost = 120;
constexpr int kScreendocListMember = 80;
constexpr int kTipBottomGap = 70;
constexpr UINT kTipTimer = 0;
constexpr UINT kTipPeriodMs = 3000;

}  // namespace

namespace meeting_results {

// The start's and the enter's answers: the meeting's id, or the failure.
template <class Base>
class CIdResult : public Base {
public:
    CIdResult(CMeetingWnd* wnd, bool enter)
        : m_wnd(wnd), m_hwnd(wnd->GetHWND()), m_notify(wnd->Services().notify), m_enter(enter) {}
    virtual ~CIdResult() = default;  // it deletes itself as its final class
    void onSuccess(const std::string& id) override {
        Land(m_notify, m_wnd, m_hwnd, [id](CMeetingWnd& w) { w.OnMeetingStarted(id); });
        delete this;
    }
    void onFailure(int code, const std::string& text) override {
        Land(m_notify, m_wnd, m_hwnd, [enter = m_enter, code, text](CMeetingWnd& w) {
            if (enter)
                w.OnEnterMeetingFailed(code, text);
            else
                w.OnMeetingStartFailed(code, text);
        });
        delete this;
    }

private:
    CMeetingWnd* m_wnd;
    HWND m_hwnd;
    CNotifyUI* m_notify;
    bool m_enter;
};

}  // namespace meeting_results

class CMeetingWnd::CStartMeetingResult final
    : public meeting_results::CIdResult<IMeetingManager::OnStartResult> {
public:
    explicit CStartMeetingResult(CMeetingWnd* wnd) : CIdResult(wnd, false) {}
};

class CMeetingWnd::CEnterMeetingResult final
    : public meeting_results::CIdResult<IMeetingManager::OnEnterMeetingResult> {
public:
    explicit CEnterMeetingResult(CMeetingWnd* wnd) : CIdResult(wnd, true) {}
};

class CMeetingWnd::CGetMeetingInfoResult final : public IMeetingRecordManager::OnGetMeetingInfoResult {
public:
    explicit CGetMeetingInfoResult(CMeetingWnd* wnd)
        : m_wnd(wnd), m_hwnd(wnd->GetHWND()), m_notify(wnd->Services().notify) {}
    void onSuccess(const std::vector<CVT::MeetingInfo>& infos) override {
        Land(m_notify, m_wnd, m_hwnd, [infos](CMeetingWnd& w) { w.OnMeetingInfo(infos); });
        delete this;
    }
    void onFailure(int code, const std::string& text) override {
        Land(m_notify, m_wnd, m_hwnd, [code, text](CMeetingWnd& w) { w.OnInfoFailed(code, text); });
        delete this;
    }

private:
    CMeetingWnd* m_wnd;
    HWND m_hwnd;
    CNotifyUI* m_notify;
};

CMeetingWnd::CVideoCallResult::CVideoCallResult(CMeetingWnd* window)
    : m_window(window), m_hWnd(window->GetHWND()), m_notify(window->Services().notify) {}

void CMeetingWnd::CVideoCallResult::onSuccess() { delete this; }

void CMeetingWnd::CVideoCallResult::onFailure(int, const std::string& text) {
    Land(m_notify, m_window, m_hWnd, [text](CMeetingWnd& w) { w.OnVideoCallFailed(text); });
    delete this;
}

CMeetingWnd::CMeetingWnd(const ClientServices& services, std::string meetingId, Members members,
                         std::string subject, Prompt prompt, Records records)
    : WindowImplBase(kClassName, "skin\\VeltisMeetingWnd.xml"),
      m_services(services),
      m_prompt(std::move(prompt)),
      m_records(std::move(records)),
      m_members(std::move(members)),
      m_subject(std::move(subject)),
      m_meetingId(std::move(meetingId)),
      m_close(m_members.empty()) {}

CMeetingWnd::~CMeetingWnd() {
    // the panels leave the list as they go
    m_memberPanel.reset();
    m_cameraPanel.reset();
}

int CMeetingWnd::Ask(const std::string& text, const std::string& caption, uint32_t flags) {
    // the box's own copy: the window may go while it is open
    const Prompt prompt = m_prompt;
    return prompt(m_hWnd, text, caption, flags);
}

void CMeetingWnd::AddPanelHandler(IWndEventMsgHandler* handler) {
    if (handler && std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
        m_handlers.push_back(handler);
}

void CMeetingWnd::RemovePanelHandler(IWndEventMsgHandler* handler) {
    auto it = std::find(m_handlers.begin(), m_handlers.end(), handler);
    if (it != m_handlers.end())
        m_handlers.erase(it);
}

void CMeetingWnd::OnInfoFailed(int code, const std::string& text) {
    char line[512];
    std::snprintf(line, sizeof line, "更新会议信息失败:%s,%d", text.c_str(), code);
    const Prompt prompt = m_prompt;
    prompt(::GetActiveWindow(), line, "提示", 0);
}

void CMeetingWnd::OnVideoCallFailed(const std::string& text) {
    char line[512];
    std::snprintf(line, sizeof line, "呼叫失败:%s", text.c_str());
    const Prompt prompt = m_prompt;
    prompt(::GetActiveWindow(), line, "提示", 0);
}

CMeetingWnd* CMeetingWnd::CreateMeetingWnd(Keeper& kept, const ClientServices& services,
                                           const std::string& meetingId, const Members& members,
                                           const std::string& subject, Prompt prompt, Records records) {
    if (!prompt)
        prompt = MessageBoxes();
    if (kept.Get()) {
        prompt(::GetActiveWindow(), "正在进行视频会议", "提示", 0);
        return nullptr;
    }
    if (!IsVistaLater()) {
        prompt(::GetActiveWindow(), "该功能暂不支持windows7以下操作系统，需要升级您的windows操作系统！",
               "提示", 0);
        return nullptr;
    }
    if (!services.meetings || !services.meetings->MeetingManager())
        return nullptr;
    auto* wnd = new CMeetingWnd(services, meetingId, members, subject, std::move(prompt), std::move(records));
    HWND hwnd = CreateSelfDeleting(wnd, nullptr, "视频通话", 0x10CF0000, 0x40000);
    kept.Keep(wnd, hwnd);
    if (!hwnd)
        return nullptr;
    if (CNotifyUI* notify = services.notify)
        notify->SetMeetingWnd(hwnd);
    // side by side with other clients the window takes its client's column
    ::ShowWindow(hwnd, FillWindowColumn(hwnd) ? SW_SHOW : SW_SHOWMAXIMIZED);
    ::SetForegroundWindow(hwnd);
    return wnd;
}

CMeetingWnd* CMeetingWnd::StartMeeting(Keeper& kept, const ClientServices& services, const Members& members,
                                       const std::string& subject, Prompt prompt, Records records) {
    CMeetingWnd* wnd = CreateMeetingWnd(kept, services, std::string(), members, subject, std::move(prompt),
                                        std::move(records));
    if (wnd)
        wnd->RequestStart();
    return wnd;
}

CMeetingWnd* CMeetingWnd::EnterMeeting(Keeper& kept, const ClientServices& services,
                                       const std::string& meetingId, int role, Prompt prompt,
                                       Records records) {
    CMeetingWnd* wnd =
        CreateMeetingWnd(kept, services, meetingId, {}, std::string(), std::move(prompt), std::move(records));
    if (wnd) {
        wnd->m_role = role & 0xFF;
        wnd->RequestEnter();
    }
    return wnd;
}

void CMeetingWnd::RequestStart() {
    m_close.SetResultArrived(false);
    if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
        meeting->startMeeting(m_members, m_subject, {}, new CStartMeetingResult(this), 0, true,
                              std::string());
}

void CMeetingWnd::RequestEnter() {
    m_close.SetResultArrived(false);
    if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
        meeting->enterMeeting(m_meetingId, static_cast<char>(m_role), new CEnterMeetingResult(this));
}

void CMeetingWnd::RequestMeetingInfo() {
    if (IMeetingRecordManager* records = m_services.meetings->MeetingRecordManager())
        records->getMeetingInfo({m_meetingId}, new CGetMeetingInfoResult(this));
}

void CMeetingWnd::InitWindow() {
    SetIcon(107);
    if (CNotifyUI* notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    // the panels register in this order
    m_cameraPanel = std::make_unique<CCameraPanelHandler>(*this, m_PaintManager);
    m_memberPanel = std::make_unique<CMeetingMemberHandler>(*this, m_PaintManager);
    CMeetingPresenting::stContext presenting;
    presenting.window = m_hWnd;
    presenting.manager = &m_PaintManager;
    presenting.services = m_services;
    presenting.ownJid = [this] { return OwnJid(); };
    presenting.nameOf = [this](const std::string& id) { return GetMemberDisplayName(id); };
    presenting.prompt = [this](const std::string& text, const std::string& caption, uint32_t flags) {
        return Ask(text, caption, flags);
    };
    presenting.microMode = [this] { CMeetingMicroModeWnd::Show(*this); };
    m_presenting = std::make_unique<CMeetingPresenting>(std::move(presenting));
    m_presenting->InitPage();
    for (IWndEventMsgHandler* handler : std::vector<IWndEventMsgHandler*>(m_handlers))
        handler->InitPage();
    if (!m_subject.empty())
        if (CControlUI* subject = m_PaintManager.FindControl("subject")) {
            subject->SetText(m_subject);
            subject->SetUserData(m_subject);
        }
    SelectStartPage(kPending);
    SetProcessTip(PendingTip(m_members.empty()), kWhite);
}

CControlUI* CMeetingWnd::CreateControl(const std::string& className) {
    if (CControlUI* control = CreateMeetingControl(className))
        return control;
    if (CControlUI* control = CMeetingPresenting::CreateControl(className))
        return control;
    return WindowImplBase::CreateControl(className);
}

CTabLayoutUI* CMeetingWnd::MainTabs() {
    return static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("MainTabLayout"));
}

void CMeetingWnd::SelectStartPage(int index) {
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("StartMeetingBtnTab")))
        tab->SelectItem(index);
}

void CMeetingWnd::SetProcessTip(const std::string& text, uint32_t colour) {
    if (auto* tip = static_cast<CLabelUI*>(m_PaintManager.FindControl("StartProcessTip"))) {
        tip->SetText(text);
        tip->SetTextColor(colour);
    }
}

void CMeetingWnd::SetScreendocListHeight(int height) {
    if (CControlUI* list = m_PaintManager.FindControl("ScreendocList"))
        list->SetFixedHeight(height);
}

void CMeetingWnd::OnMeetingStarted(const std::string& meetingId) {
    m_close.SetResultArrived(true);
    m_meetingId = meetingId;
    if (CTabLayoutUI* tabs = MainTabs())
        tabs->SelectItem(1);
    SetupInMeeting();
    RequestMeetingInfo();
}

void CMeetingWnd::OnMeetingInfo(const std::vector<CVT::MeetingInfo>& infos) {
    IMemberManager* members = m_services.meetings->MemberManager();
    const bool host = members && members->isHost();
    for (const CVT::MeetingInfo& info : infos) {
        if (info.idMeeting != m_meetingId)
            continue;
        m_subject = info.subject;
        if (CControlUI* subject = m_PaintManager.FindControl("subject")) {
            subject->SetText(m_subject);
            subject->SetUserData(m_subject);
            subject->SetEnabled(host);
        }
        // a small call has no microphone mode
        SetScreendocListHeight(host && info.memberCount >= 3 ? kScreendocListHost : kScreendocListMember);
        return;
    }
}

void CMeetingWnd::OnMeetingStartFailed(int code, const std::string& text) {
    OnRequestFailed(false, code, text);
}

void CMeetingWnd::OnEnterMeetingFailed(int code, const std::string& text) {
    OnRequestFailed(true, code, text);
}

void CMeetingWnd::OnRequestFailed(bool enter, int code, const std::string& text) {
    m_close.SetResultArrived(true);
    const stRequestFailure f = DecideRequestFailure(enter, code, text);
    switch (f.action) {
    case stRequestFailure::Retry:
        SelectStartPage(f.startPage);
        SetProcessTip(f.tip, kRed);
        return;
    case stRequestFailure::BoxThenClose: {
        // the window may close while its box is open
        const CModalGuard guard = Guard();
        Ask(f.box, "提示", 0);
        if (guard.Ended())
            return;
        Close(kCloseOver);
        return;
    }
    case stRequestFailure::Close: Close(kCloseOver); return;
    }
}

void CMeetingWnd::SetupInMeeting() {
    IMemberManager* members = m_services.meetings->MemberManager();
    const bool host = members && members->isHost();
    SetScreendocListHeight(host ? kScreendocListHost : kScreendocListMember);
    for (const char* name : {"AddMemberBtnContainer", "RecallAllBtn"})
        if (CControlUI* c = m_PaintManager.FindControl(name))
            c->SetVisible(host);
    if (CControlUI* tel = m_PaintManager.FindControl("TelMeetingBtn"))
        tel->SetVisible(!host);
    if (CControlUI* subject = m_PaintManager.FindControl("subject"))
        subject->SetEnabled(host);
    IAudioManager* audio = m_services.meetings->AudioManager();
    if (audio)
        if (auto* volume = static_cast<COptionUI*>(m_PaintManager.FindControl("VolumeAdjustBtn")))
            volume->Selected(audio->getSpeakerVolume() > 0);
    m_clock.Reset();
    ::SetTimer(m_hWnd, kClockTimer, 1000);
    const std::string own = OwnJid();
    if (audio) {
        const int status = audio->getAudioStatus(own);
        if (auto* option = static_cast<COptionUI*>(m_PaintManager.FindControl("AudioSetBtn"))) {
            const stSwitchState state = SwitchState(status, true);
            option->Selected(state.selected);
            option->SetMouseEnabled(state.enabled);
        }
    }
    IVideoManager* video = m_services.meetings->VideoManager();
    if (video) {
        const int status = video->getVideoStatus(own);
        if (auto* option = static_cast<COptionUI*>(m_PaintManager.FindControl("VideoSetBtn"))) {
            const bool usable = SwitchState(status, true).enabled;
            option->Selected(usable);
            option->SetMouseEnabled(usable);
        }
    }
    m_memberPanel->SetMeetingId(m_meetingId);
    m_memberPanel->LoadMembers(m_members.empty());
    m_cameraPanel->StartVideo();
    if (audio)
        audio->openMic(own);
    if (video)
        video->openLocVideo();
    AttachPanels();
}

void CMeetingWnd::AttachPanels() {
    if (m_presenting)
        m_presenting->AttachPanels();
    m_services.meetings->SetMemberPanel(m_memberPanel.get());
    m_services.meetings->SetAudioPanel(m_memberPanel.get());
}

void CMeetingWnd::DetachPanels() {
    m_services.meetings->SetMemberPanel(nullptr);
    m_services.meetings->SetAudioPanel(nullptr);
    m_presenting.reset();  // its panels leave the listeners
}

std::string CMeetingWnd::OwnJid() const {
    return m_services.account ? m_services.account->OwnJid() : std::string();
}

std::string CMeetingWnd::GetMemberDisplayName(const std::string& memberId) const {
    if (memberId.empty())
        return {};
    const std::string user = memberId.substr(0, memberId.find('@'));
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> member = m_services.org->FindMember(user))
            return member->name;
    IMemberManager* members = m_services.meetings->MemberManager();
    return NicknameShown(members ? members->getNickname(memberId) : user);
}

void CMeetingWnd::MuteAll() {
    m_allMuted = true;
    if (IAudioManager* audio = m_services.meetings->AudioManager())
        audio->closeAllMic();
    ShowTip("全体成员已静音，成员可自行打开");
}

// Members invited by a video call, chosen in the contact selector: at most up to 32 in all.
void CMeetingWnd::AddMembers() {
    if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
        centre->SetVisible(false);
    IMemberManager* members = m_services.meetings->MemberManager();
    if (!members || !m_services.windows)
        return;
    const stAddMembers limit = AddMembersLimit(static_cast<int>(members->getAllMember().size()));
    if (limit.full) {
        const Prompt prompt = m_prompt;
        prompt(::GetActiveWindow(), "会议人数已满", "提示", 0);
        return;
    }
    auto param = std::make_shared<stSelectUserParam>();
    param->maxPeople = limit.limit;
    param->optionBits = 0x30E;
    param->meetingTitleSwitch = 0;
    param->selection = std::make_shared<stSelection>();
    CVT::MeetingMemberVector entered;
    members->getEnteredMembers(entered);
    for (const CVT::MeetingMember& m : entered)
        param->filterNames.push_back(m.is_phone_entered ? m.phone : m.jid);
    const HWND hwnd = m_hWnd;
    m_services.windows->ShowSelectUserWnd(m_hWnd, param, [this, hwnd, param](int result) {
        if (result != 6 || !param->selection || !::IsWindow(hwnd))
            return;
        std::vector<stChosen> chosen;
        for (const auto& [kind, id] : *param->selection)
            chosen.push_back({kind, id});
        bool ownChosen = false;
        const std::string own = m_services.account ? m_services.account->LoginUserName() : std::string();
        const std::map<CVT::Account, int> invitees = InviteesOf(chosen, own, &ownChosen);
        if (ownChosen)
            ShowTip("您当前已是主持人，不可切换电话参会！");
        if (IVideoCallManager* calls = m_services.meetings->VideoCallManager())
            calls->videoCall(m_meetingId, invitees, MakeVideoCallResult(), 0);
    });
}

bool CMeetingWnd::IsTipVisible() {
    CControlUI* container = m_PaintManager.FindControl("tooltip_container");
    return container && container->IsVisible();
}

void CMeetingWnd::ShowTip(const std::string& text, const std::string& measure) {
    CControlUI* container = m_PaintManager.FindControl("tooltip_container");
    CControlUI* parent = container ? container->GetParent() : nullptr;
    if (!parent || !parent->IsVisible() || text.empty())
        return;
    auto* label = static_cast<CLabelUI*>(SubControlOf(container, "tooltip_label"));
    if (!label)
        return;
    QPainter* dc = m_PaintManager.GetPaintDC();
    const std::string& words = measure.empty() ? text : measure;
    const int textWidth = dc ? GetTextLength(dc, m_PaintManager.GetFont(label->GetFont()), words) : -1;
    const RECT inset = static_cast<CContainerUI*>(container)->GetInset();
    const int innerMin = container->GetMinWidth() - inset.left - inset.right;
    const int width = std::max(textWidth, innerMin) + inset.left + inset.right;
    const int height = container->GetFixedHeight();
    // centred in its parent, its bottom 70 px above the parent's bottom
    const RECT area = parent->GetPos();
    container->SetFixedWidth(width);
    container->SetFixedXY(
        {((area.right - area.left) - width) / 2, (area.bottom - area.top) - height - kTipBottomGap});
    m_PaintManager.KillTimer(container, kTipTimer);
    m_PaintManager.SetTimer(container, kTipTimer, kTipPeriodMs);
    container->SetVisible(true);
    label->SetText(text);
}

void CMeetingWnd::OnClockTick() {
    const uint64_t now = ::GetTickCount64();
    const CMeetingClock::Tick tick = m_clock.OnTick(now);
    m_memberPanel->OnTick(now);
    if (tick.askServerTime) {
        if (m_services.account)
            m_services.account->QueryServerTime(m_hWnd);
        else
            m_clock.OnServerTime(nullptr, std::nullopt, now);
    }
    if (CControlUI* label = m_PaintManager.FindControl("MeetingTimeText"))
        label->SetText(tick.text);
}

void CMeetingWnd::TellMeetingRecords(MeetingEventCode code) {
    auto event = std::make_unique<stMeetingEvent>();
    event->meetingId = m_meetingId;
    if (CNotifyUI* notify = m_services.notify)
        notify->PostToMainWnd<MSG_MEETING_EVENT>(std::move(event), static_cast<LPARAM>(code));
}

void CMeetingWnd::ConfirmAutoEnd(int seconds) {
    ClientWindows* windows = m_services.windows;
    // one dialog at most (the program's): a request while it is open only sets its count
    if (!m_countdown.Request(seconds)) {
        if (windows)
            windows->ConfirmAutoEnd(m_hWnd, seconds);
        return;
    }
    const CModalGuard guard = Guard();
    const int answer = windows ? windows->ConfirmAutoEnd(m_hWnd, seconds) : 1;
    // the meeting may have closed the window while the dialog was open
    if (guard.Ended())
        return;
    m_countdown.Closed();
    if (answer == 2)
        if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
            meeting->cancelAutoEnd(nullptr);
}

void CMeetingWnd::OnNetState(int level) { ShowTip(NetStateTip(level, IsTipVisible())); }

void CMeetingWnd::OnLoginState(int state) {
    if (CTabLayoutUI* tabs = MainTabs())
        ShowTip(LoginStateTip(state, tabs->GetCurSel()));
}

void CMeetingWnd::RestoreDevices() {
    auto* audio = static_cast<COptionUI*>(m_PaintManager.FindControl("AudioSetBtn"));
    auto* video = static_cast<COptionUI*>(m_PaintManager.FindControl("VideoSetBtn"));
    if (audio && audio->IsSelected() && m_services.meetings->AudioManager())
        m_services.meetings->AudioManager()->openMic(OwnJid());
    if (video && video->IsSelected() && m_services.meetings->VideoManager())
        m_services.meetings->VideoManager()->openLocVideo();
    m_memberPanel->LoadMembers(true);
    m_cameraPanel->StartVideo();
}

void CMeetingWnd::OnMeetingEvent(int code, const stMeetingEvent& event) {
    const stMeetingEventAction a =
        DecideMeetingEvent(code, event.meetingId, event.text, event.value, m_meetingId);
    if (a.confirmAutoEnd >= 0) {
        ConfirmAutoEnd(a.confirmAutoEnd);
        return;
    }
    if (a.removeRecord)
        TellMeetingRecords(MeetingEventCode::Removed);
    if (a.markOtherTerminal)
        TellMeetingRecords(static_cast<MeetingEventCode>(code));
    if (!a.box.empty()) {
        const CModalGuard guard = Guard();
        Ask(a.box, "提示", 0);
        if (guard.Ended())
            return;
    }
    if (!a.mainWndBox.empty())
        if (CNotifyUI* notify = m_services.notify)
            notify->PostTask(
                [prompt = m_prompt, text = a.mainWndBox] { prompt(::GetActiveWindow(), text, "提示", 0); },
                notify->GetMainWnd());
    if (a.selectStartPage)
        if (CTabLayoutUI* tabs = MainTabs())
            tabs->SelectItem(0);
    if (a.close)
        Close(kCloseOver);
}

void CMeetingWnd::OnWindowInit() {
    CTabLayoutUI* tabs = MainTabs();
    if (!tabs) {
        VT_LOG_WARN("MainTabLayout is invalid");
        return;
    }
    const RECT rc = tabs->GetPos();
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    tabs->SetFixedHeight(height);
    tabs->SetFixedWidth(width);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_fixedClient = {client.right - client.left, client.bottom - client.top};
    m_cameraPanel->LayoutStrip();
    if (CControlUI* subject = m_PaintManager.FindControl("subject"))
        if (CControlUI* parent = subject->GetParent()) {
            const RECT area = parent->GetPos();
            subject->SetFixedXY({((area.right - area.left) - subject->GetFixedWidth()) / 2,
                                 ((area.bottom - area.top) - subject->GetFixedHeight()) / 2});
        }
    // each page's banner opens the control centre, as high as the pages
    for (int page = 1; page <= 4 && page < tabs->GetCount(); ++page)
        if (CControlUI* banner = SubControlOf(tabs->GetItemAt(page), "ControlCenterBannelBtn"))
            banner->SetFixedHeight(height);
    if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
        centre->SetFixedHeight(height);
}

LRESULT CMeetingWnd::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // the pages fixed at the first layout follow the window's size
    const SIZE now{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CTabLayoutUI* tabs = MainTabs();
    if (tabs && m_fixedClient.cx > 0 && now.cx > 0 && now.cy > 0 &&
        (now.cx != m_fixedClient.cx || now.cy != m_fixedClient.cy)) {
        const int height = std::max(0, tabs->GetFixedHeight() + now.cy - m_fixedClient.cy);
        tabs->SetFixedWidth(std::max(0, tabs->GetFixedWidth() + now.cx - m_fixedClient.cx));
        tabs->SetFixedHeight(height);
        for (int page = 1; page <= 4 && page < tabs->GetCount(); ++page)
            if (CControlUI* banner = SubControlOf(tabs->GetItemAt(page), "ControlCenterBannelBtn"))
                banner->SetFixedHeight(height);
        if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
            centre->SetFixedHeight(height);
        m_fixedClient = now;
    }
    return WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
}

void CMeetingWnd::Notify(TNotifyUI& msg) {
    if (m_presenting && m_presenting->Notify(msg))
        return;
    for (IWndEventMsgHandler* handler : std::vector<IWndEventMsgHandler*>(m_handlers))
        if (handler->Notify(msg))
            return;
    if (msg.sType == DUI_MSGTYPE_WINDOWINIT) {
        OnWindowInit();
    } else if (msg.sType == DUI_MSGTYPE_MOUSEENTER && msg.pSender &&
               msg.pSender->GetName() == "ControlCenterBannelBtn") {
        if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
            centre->SetVisible(true);
        return;
    } else if (msg.sType == DUI_MSGTYPE_KILLFOCUS && msg.pSender && msg.pSender->GetName() == "subject") {
        const std::string text = msg.pSender->GetText();
        const std::string old = msg.pSender->GetUserData();
        if (text.empty()) {
            msg.pSender->SetText(old);
        } else if (text != old) {
            msg.pSender->SetUserData(text);
            if (IMeetingRecordManager* records = m_services.meetings->MeetingRecordManager())
                records->modifyMeetingInfo(m_meetingId, text, {}, nullptr, false);
        }
        return;
    } else if (msg.sType == DUI_MSGTYPE_TIMER && msg.pSender &&
               msg.pSender->GetName() == "tooltip_container") {
        m_PaintManager.KillTimer(msg.pSender, kTipTimer);
        msg.pSender->SetVisible(false);
        return;
    }
    WindowImplBase::Notify(msg);
}

void CMeetingWnd::OnClick(TNotifyUI& msg) {
    if (m_presenting && m_presenting->OnClick(msg))
        return;
    for (IWndEventMsgHandler* handler : std::vector<IWndEventMsgHandler*>(m_handlers))
        if (handler->OnClick(msg))
            return;
    const std::string name = msg.pSender->GetName();
    const CModalGuard guard = Guard();
    if (name == "closebtn") {
        IMemberManager* members = m_services.meetings->MemberManager();
        if (Ask(CloseQuestion(m_close.ResultArrived(), members && members->isHost()), "提醒", 1) &&
            !guard.Ended())
            Close(kCloseByUser);
    } else if (name == "CancleMeetingBtn") {
        if (Ask("确定挂断视频呼叫吗?", "提醒", 1) && !guard.Ended())
            Close(kCloseByUser);
    } else if (name == "RestartMeetingBtn") {
        if (CControlUI* subject = m_PaintManager.FindControl("subject"))
            m_subject = subject->GetText();
        SelectStartPage(kPending);
        SetProcessTip(kStartingTip, kWhite);
        RequestStart();
    } else if (name == "ReenterMeetingBtn") {
        SelectStartPage(kPending);
        SetProcessTip(kEnteringTip, kWhite);
        RequestEnter();
    } else if (name == "VideoSetBtn") {
        auto* option = static_cast<COptionUI*>(msg.pSender);
        const bool was = option->IsSelected();
        if (IVideoManager* video = m_services.meetings->VideoManager())
            was ? video->closeLocVideo() : static_cast<void>(video->openLocVideo());
    } else if (name == "AudioSetBtn") {
        auto* option = static_cast<COptionUI*>(msg.pSender);
        const bool was = option->IsSelected();
        if (IAudioManager* audio = m_services.meetings->AudioManager())
            was ? audio->closeMic(OwnJid()) : audio->openMic(OwnJid());
    } else if (name == "VolumeAdjustBtn") {
        auto* option = static_cast<COptionUI*>(msg.pSender);
        if (IAudioManager* audio = m_services.meetings->AudioManager())
            audio->setSpeakerVolume(option->IsSelected() ? 0 : 255);
    } else if (name == "AddMemberBtn") {
        AddMembers();
    } else if (name == "SettingBtn") {
        if (HWND open = ::FindWindow(CMeetingSetWnd::kClassName, nullptr))
            BringWindowToFront(open);
        else
            CMeetingSetWnd::Show(m_hWnd, m_services);
    } else if (name == "TelMeetingBtn") {
        CMeetingSwitchToTelephoneWnd::Show(*this, &m_telephoneWnd);
    } else {
        WindowImplBase::OnClick(msg);
    }
}

LRESULT CMeetingWnd::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    VT_LOG_DEBUG("wParam = " << wParam);
    // a 4096 close names its meeting in the request that asked for it
    std::optional<std::string> newId;
    if (wParam == kCloseAndEnter && !m_enterRequests.empty()) {
        newId = std::move(m_enterRequests.front());
        m_enterRequests.pop_front();
    }
    const CCloseLogic::Step step = m_close.OnClose(static_cast<unsigned>(wParam), newId ? &*newId : nullptr);
    IMeetingManager* meeting = m_services.meetings->MeetingManager();
    switch (step) {
    case CCloseLogic::Keep:
        if (wParam == kCloseAndEnter && !newId)
            VT_LOG_WARN("param is invalid");
        return 0;
    case CCloseLogic::CancelEnter:
    case CCloseLogic::CancelStart:
        if (meeting)
            step == CCloseLogic::CancelEnter ? meeting->cancelEnterMeeting() : meeting->cancelStartMeeting();
        SetProcessTip(kCancellingTip, kWhite);
        return 0;
    case CCloseLogic::Close: break;
    }
    if (m_telephoneWnd && ::IsWindow(m_telephoneWnd))
        ::PostMessage(m_telephoneWnd, WM_CLOSE, 0, 0);
    if (CNotifyUI* notify = m_services.notify) {
        notify->RemoveWnd(m_hWnd);
        notify->SetMeetingWnd(nullptr);
    }
    if (meeting && meeting->isAtMeeting()) {
        if (m_presenting)
            m_presenting->OnMeetingWndClose();
        IMemberManager* members = m_services.meetings->MemberManager();
        if (members && members->isHost())
            meeting->closeMeeting(m_meetingId, nullptr);
        else
            meeting->exitMeeting(m_meetingId, nullptr);
    }
    return WindowImplBase::OnClose(uMsg, wParam, lParam, bHandled);
}

void CMeetingWnd::OnFinalMessage(HWND hWnd) {
    VT_LOG_DEBUG("hWnd = " << hWnd << ",idNewMeeting = " << m_close.NewMeetingId());
    ::KillTimer(hWnd, kClockTimer);
    // also for a window destroyed without its close: nothing of it stays with the listeners
    DetachPanels();
    if (CNotifyUI* notify = m_services.notify) {
        notify->RemoveWnd(hWnd);
        if (notify->GetMeetingWnd() == hWnd)
            notify->SetMeetingWnd(nullptr);
    }
    const std::string next = m_close.TakeNewMeetingId();
    ClientWindows* windows = m_services.windows;
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
    if (!next.empty() && windows)
        windows->EnterMeeting(next, 0);
}

void CMeetingWnd::ShowPageButtons(POINT cursor) {
    CContainerUI* strip = m_cameraPanel ? m_cameraPanel->Strip() : nullptr;
    CControlUI* up = m_PaintManager.FindControl("PageUpBtn");
    CControlUI* down = m_PaintManager.FindControl("PageDownBtn");
    if (!strip || !up || !down)
        return;
    IMemberManager* members = m_services.meetings->MemberManager();
    const stPageButtons b =
        PlacePageButtons(members && members->isHost(), strip->IsVisible(), strip->GetCount(), strip->GetPos(),
                         cursor, up->GetFixedWidth(), up->GetFixedHeight());
    if (b.show && !up->IsVisible()) {
        // over the strip: offsets inside the buttons' parent
        const RECT rc = strip->GetPos();
        const RECT origin = up->GetParent() ? up->GetParent()->GetPos() : RECT{};
        up->SetFixedXY({rc.left - origin.left + b.x, rc.top - origin.top + b.upY});
        down->SetFixedXY({rc.left - origin.left + b.x, rc.top - origin.top + b.downY});
    }
    up->SetVisible(b.show);
    down->SetVisible(b.show);
}

LRESULT CMeetingWnd::OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    const POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
        if (HideControlCenter(centre->IsVisible(), centre->GetTag(), centre->GetPos(), cursor))
            centre->SetVisible(false);
    ShowPageButtons(cursor);
    return WindowImplBase::OnMouseMove(uMsg, wParam, lParam, bHandled);
}

LRESULT CMeetingWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (m_presenting && m_presenting->HandleCustomMessage(uMsg, wParam, lParam)) {
        bHandled = TRUE;
        return 0;
    }
    for (IWndEventMsgHandler* handler : std::vector<IWndEventMsgHandler*>(m_handlers)) {
        BOOL taken = FALSE;
        const LRESULT result = handler->HandleCustomMessage(uMsg, wParam, lParam, &taken);
        if (taken) {
            bHandled = TRUE;
            return result;
        }
    }
    switch (uMsg) {
    case MSG_TASK:
        CNotifyUI::RunTaskMessage(wParam);
        bHandled = TRUE;
        return 0;
    case MSG_MEETING_EVENT:
        bHandled = TRUE;
        if (std::unique_ptr<stMeetingEvent> event = TakeMessagePayload<MSG_MEETING_EVENT>(wParam))
            OnMeetingEvent(static_cast<int>(lParam), *event);
        return 0;
    case MSG_VIDEO_CALL_EVENT:
        // the member panel read a rejection first
        bHandled = TRUE;
        TakeMessagePayload<MSG_VIDEO_CALL_EVENT>(wParam);
        return 0;
    case MSG_MEETING_CLOSE_TO_ENTER:
        bHandled = TRUE;
        if (std::unique_ptr<std::string> id = TakeMessagePayload<MSG_MEETING_CLOSE_TO_ENTER>(wParam)) {
            m_enterRequests.push_back(*id);
            ::PostMessage(m_hWnd, WM_CLOSE, kCloseAndEnter, 0);
        }
        return 0;
    case MSG_MEETING_RECORD_EVENT:
        bHandled = TRUE;
        if (std::unique_ptr<CVT::MeetingInfo> info = TakeMessagePayload<MSG_MEETING_RECORD_EVENT>(wParam);
            info && lParam == 1) {
            m_subject = info->subject;
            if (CControlUI* subject = m_PaintManager.FindControl("subject")) {
                subject->SetText(m_subject);
                subject->SetUserData(m_subject);
                subject->SetToolTip(m_subject);
            }
            // the main window's running meeting takes the new subject too
            if (CNotifyUI* notify = m_services.notify)
                notify->PostToMainWnd<MSG_MEETING_RECORD_EVENT>(std::move(info), 1);
        }
        return 0;
    case MSG_SYSTEM_CONFIG_VALUES: {
        bHandled = TRUE;
        std::unique_ptr<std::string> time = TakeMessagePayload<MSG_SYSTEM_CONFIG_VALUES>(wParam);
        std::optional<int64_t> recordTime;
        if (std::shared_ptr<const meeting_records::CRecordBook> records = m_records.lock())
            if (const CVT::MeetingRecord* record = records->Find(m_meetingId))
                recordTime = record->startTime;
        if (!m_clock.OnServerTime(time.get(), recordTime, ::GetTickCount64()))
            VT_LOG_DEBUG("fetching meeting time fail");
        return 0;
    }
    case MSG_MEETING_CONNECTION_DROPPED:
        bHandled = TRUE;
        // with an id: an ended meeting's, for the invitations; freed without a tip
        if (!TakeMessagePayload<MSG_MEETING_CONNECTION_DROPPED>(wParam))
            ShowTip(kDroppedTip);
        return 0;
    case MSG_MEETING_NETWORK_STATE:
        bHandled = TRUE;
        OnNetState(static_cast<int>(wParam));
        return 0;
    case MSG_MEETING_LOGIN_STATE:
        bHandled = TRUE;
        if (std::unique_ptr<std::string> id = TakeMessagePayload<MSG_MEETING_LOGIN_STATE>(wParam);
            id && *id == m_meetingId)
            OnLoginState(static_cast<int>(lParam));
        return 0;
    case MSG_MEETING_LOGIN_RESTORED:
        bHandled = TRUE;
        RestoreDevices();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (m_cameraPanel)
            m_cameraPanel->OnDoubleClick(lParam);
        break;  // the controls see it too
    case WM_TIMER:
        if (wParam == kClockTimer) {
            OnClockTick();
            bHandled = TRUE;
            return 0;
        }
        break;
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}
