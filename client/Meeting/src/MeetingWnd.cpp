#include "Meeting/MeetingWnd.h"

#include <cstdio>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Meeting/MeetingMemberPanel.h"
#include "Meeting/MeetingMicroModeWnd.h"
#include "Meeting/MeetingSetWnd.h"
#include "Meeting/MeetingSwitchToTelephoneWnd.h"
#include "Meeting/PageDisplayUI.h"
#include "Meeting/PresentingPanels.h"
#include "Meeting/VideoUI.h"
#include "Records/MeetingEvents.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/MeetingService.h"
#include "Services/OrgService.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoManager.h"
#include "Records/SelectorRecords.h"
#include "utilix/SysUtil.h"
#include "win/Time.h"
#include "utilix_ui/MessageBox.h"
#include "WindowParts/WindowHelpers.h"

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
void Land(CMeetingWnd* wnd, HWND hwnd, std::function<void(CMeetingWnd&)> call) {
    auto run = [wnd, hwnd, call] {
        if (::IsWindow(hwnd))
            call(*wnd);
    };
    std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance();
    if (!notify || notify->IsUIThread())
        run();
    else
        notify->PostTask(run, hwnd);
}

template <class Base>
class CIdResult final : public Base {
public:
    CIdResult(CMeetingWnd* wnd, bool enter) : m_wnd(wnd), m_hwnd(wnd->GetHWND()), m_enter(enter) {}
    void onSuccess(const std::string& id) override {
        Land(m_wnd, m_hwnd, [id](CMeetingWnd& w) { w.OnMeetingStarted(id); });
        delete this;
    }
    void onFailure(int code, const std::string& text) override {
        Land(m_wnd, m_hwnd,
             [enter = m_enter, code, text](CMeetingWnd& w) { w.OnRequestFailed(enter, code, text); });
        delete this;
    }

private:
    CMeetingWnd* m_wnd;
    HWND m_hwnd;
    bool m_enter;
};

class CWndInfoResult final : public IMeetingRecordManager::OnGetMeetingInfoResult {
public:
    explicit CWndInfoResult(CMeetingWnd* wnd) : m_wnd(wnd), m_hwnd(wnd->GetHWND()) {}
    void onSuccess(const std::vector<CVT::MeetingInfo>& infos) override {
        Land(m_wnd, m_hwnd, [infos](CMeetingWnd& w) { w.OnMeetingInfo(infos); });
        delete this;
    }
    void onFailure(int code, const std::string& text) override {
        Land(m_wnd, m_hwnd, [code, text](CMeetingWnd& w) { w.OnInfoFailed(code, text); });
        delete this;
    }

private:
    CMeetingWnd* m_wnd;
    HWND m_hwnd;
};

constexpr char kTileAttributes[] =
    "bkcolor=\"#FF000000\" labelattr=\"float=&quot;true&quot; pos=&quot;6,4,200,22&quot; "
    "textcolor=&quot;#FFFFFFFF&quot;\" audioattr=\"float=&quot;true&quot; pos=&quot;0,0,0,0&quot;\"";

}  // namespace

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

CMeetingWnd::~CMeetingWnd() = default;

int CMeetingWnd::Ask(const std::string& text, const std::string& caption, uint32_t flags) {
    return m_prompt(m_hWnd, text, caption, flags);
}

void CMeetingWnd::OnInfoFailed(int code, const std::string& text) {
    char line[512];
    std::snprintf(line, sizeof line, "更新会议信息失败:%s,%d", text.c_str(), code);
    Ask(line, "提示", 0);
}

CMeetingWnd* CMeetingWnd::Create(Keeper& kept, const ClientServices& services, const std::string& meetingId,
                                 const Members& members, const std::string& subject, Prompt prompt,
                                 Records records) {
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
    if (std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance())
        notify->SetMeetingWnd(hwnd);
    // side by side with other clients the window takes its client's column
    ::ShowWindow(hwnd, FillWindowColumn(hwnd) ? SW_SHOW : SW_SHOWMAXIMIZED);
    ::SetForegroundWindow(hwnd);
    return wnd;
}

CMeetingWnd* CMeetingWnd::StartMeeting(Keeper& kept, const ClientServices& services, const Members& members,
                                       const std::string& subject, Prompt prompt, Records records) {
    CMeetingWnd* wnd =
        Create(kept, services, std::string(), members, subject, std::move(prompt), std::move(records));
    if (wnd)
        wnd->RequestStart();
    return wnd;
}

CMeetingWnd* CMeetingWnd::EnterMeeting(Keeper& kept, const ClientServices& services,
                                       const std::string& meetingId, int role, Prompt prompt,
                                       Records records) {
    CMeetingWnd* wnd =
        Create(kept, services, meetingId, {}, std::string(), std::move(prompt), std::move(records));
    if (wnd) {
        wnd->m_role = role & 0xFF;
        wnd->RequestEnter();
    }
    return wnd;
}

void CMeetingWnd::RequestStart() {
    m_close.SetResultArrived(false);
    if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
        meeting->startMeeting(m_members, m_subject, {},
                              new CIdResult<IMeetingManager::OnStartResult>(this, false), 0, true,
                              std::string());
}

void CMeetingWnd::RequestEnter() {
    m_close.SetResultArrived(false);
    if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
        meeting->enterMeeting(m_meetingId, static_cast<char>(m_role),
                              new CIdResult<IMeetingManager::OnEnterMeetingResult>(this, true));
}

void CMeetingWnd::InitWindow() {
    if (std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance())
        notify->AddWnd(m_hWnd);
    m_memberPanel = std::make_unique<CMeetingMemberPanel>(
        m_PaintManager, m_services,
        [this](const std::string& text, const std::string& caption, uint32_t flags) {
            return Ask(text, caption, flags);
        },
        [this](const std::string& text) { ShowTip(text); });
    if (!m_subject.empty())
        if (CControlUI* subject = m_PaintManager.FindControl("subject")) {
            subject->SetText(m_subject);
            subject->SetUserData(m_subject);
        }
    SelectStartPage(kPending);
    SetProcessTip(PendingTip(m_members.empty()), kWhite);
    CMeetingPresenting::stContext presenting;
    presenting.window = m_hWnd;
    presenting.manager = &m_PaintManager;
    presenting.services = m_services;
    presenting.ownJid = [this] { return OwnJid(); };
    presenting.nameOf = [this](const std::string& id) { return DisplayName(id); };
    presenting.prompt = [this](const std::string& text, const std::string& caption, uint32_t flags) {
        return Ask(text, caption, flags);
    };
    m_presenting = std::make_unique<CMeetingPresenting>(std::move(presenting));
    m_presenting->InitPage();
}

CControlUI* CMeetingWnd::CreateControl(const std::string& className) {
    if (CControlUI* control = CreateMeetingControl(className))
        return control;
    if (CControlUI* control = CMeetingPresenting::CreateControl(className))
        return control;
    return WindowImplBase::CreateControl(className);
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

void CMeetingWnd::OnMeetingStarted(const std::string& meetingId) {
    m_close.SetResultArrived(true);
    m_meetingId = meetingId;
    if (auto* tabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("MainTabLayout")))
        tabs->SelectItem(1);
    SetupInMeeting();
    if (IMeetingRecordManager* records = m_services.meetings->MeetingRecordManager())
        records->getMeetingInfo({m_meetingId}, new CWndInfoResult(this));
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
        return;
    }
}

void CMeetingWnd::OnRequestFailed(bool enter, int code, const std::string& text) {
    m_close.SetResultArrived(true);
    const stRequestFailure f = DecideRequestFailure(enter, code, text);
    switch (f.action) {
    case stRequestFailure::Retry:
        SelectStartPage(f.startPage);
        SetProcessTip(f.tip, kRed);
        return;
    case stRequestFailure::BoxThenClose: Ask(f.box, "提示", 0); [[fallthrough]];
    case stRequestFailure::Close: Close(kCloseOver); return;
    }
}

void CMeetingWnd::SetupInMeeting() {
    IMemberManager* members = m_services.meetings->MemberManager();
    const bool host = members && members->isHost();
    if (CControlUI* subject = m_PaintManager.FindControl("subject"))
        subject->SetEnabled(host);
    m_clock.Reset();
    ::SetTimer(m_hWnd, kClockTimer, 1000);
    const std::string own = OwnJid();
    if (IAudioManager* audio = m_services.meetings->AudioManager()) {
        const int status = audio->getAudioStatus(own);
        if (auto* option = static_cast<COptionUI*>(m_PaintManager.FindControl("AudioSetBtn"))) {
            option->Selected(status == 3);
            option->SetMouseEnabled(status != 0 && status != 1);
        }
        audio->openMic(own);
    }
    m_memberPanel->SetMeetingId(m_meetingId);
    m_services.meetings->SetMemberPanel(m_memberPanel.get());
    m_services.meetings->SetAudioPanel(m_memberPanel.get());
    m_memberPanel->LoadMembers(m_members.empty());
    if (IVideoManager* video = m_services.meetings->VideoManager()) {
        const int status = video->getVideoStatus(own);
        if (auto* option = static_cast<COptionUI*>(m_PaintManager.FindControl("VideoSetBtn"))) {
            option->Selected(status != 0 && status != 1);
            option->SetMouseEnabled(status != 0 && status != 1);
        }
        video->openLocVideo();
    }
    ShowAllCameras();
    if (m_presenting)
        m_presenting->AttachPanels();
}

std::string CMeetingWnd::OwnJid() const {
    return m_services.account ? m_services.account->OwnJid() : std::string();
}

std::string CMeetingWnd::DisplayName(const std::string& memberId) const {
    if (memberId.empty())
        return {};
    const std::string user = memberId.substr(0, memberId.find('@'));
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> member = m_services.org->FindMember(user))
            return member->name;
    IMemberManager* members = m_services.meetings->MemberManager();
    return NicknameShown(members ? members->getNickname(memberId) : user);
}

void CMeetingWnd::ShowAllCameras() {
    IVideoManager* video = m_services.meetings->VideoManager();
    IMemberManager* members = m_services.meetings->MemberManager();
    if (!video)
        return;
    m_mainCamera = video->getMainVideoCamera();
    if (auto* main = static_cast<CVideoUI*>(m_PaintManager.FindControl("MainVideoUI")))
        if (CLabelUI* label = main->GetNameLabel())
            label->SetText(DisplayName(m_mainCamera.memberId));
    if (members && members->isHost()) {
        CVT::UserCameraIDList opened;
        video->getAllOpenedCamera(opened);
        for (const CVT::UserCameraID& camera : opened)
            if (IsValidCamera(camera))
                m_strip.CreateTile(camera, false, m_mainCamera);
        m_strip.FillVisible();
    } else {
        m_strip.ApplyVideoWall(video->getVideoWallCameras());
    }
    SyncTiles();
}

// The tiles' controls follow the strip; the shown cameras are subscribed.
void CMeetingWnd::SyncTiles() {
    auto* strip = static_cast<CContainerUI*>(m_PaintManager.FindControl("PlayerPannelLayout"));
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!strip || !video)
        return;
    if (m_tile.height < 1) {
        RECT rc = strip->GetPos();
        m_tile = TileSizeFor(rc.bottom - rc.top, strip->GetChildPadding());
        if (m_tile.height < 1)
            m_tile = TileSizeFor(600, 4);
    }
    strip->RemoveAll();
    for (const CCameraStrip::stTile& tile : m_strip.Tiles()) {
        auto* control = new CVideoUI();
        control->ApplyAttributeList(kTileAttributes);
        control->SetName(tile.camera.memberId);
        control->SetTag(static_cast<UINT_PTR>(tile.camera.camera));
        control->SetFixedWidth(m_tile.width);
        control->SetFixedHeight(m_tile.height);
        control->SetVisible(tile.visible);
        strip->Add(control);
        if (CLabelUI* label = control->GetNameLabel())
            label->SetText(DisplayName(tile.camera.memberId));
    }
    const int mainStatus = video->getVideoStatus(m_mainCamera.memberId);
    const CCameraStrip::stSubscription sub = m_strip.Subscriptions(m_mainCamera, mainStatus == 3);
    IVideoManager::SubscribeVideoList list;
    for (const auto& [camera, size] : sub.subscribe)
        list[camera] = size;
    video->resetSubscribeVideo(list, false);
    IMemberManager* members = m_services.meetings->MemberManager();
    if (members && members->isHost())
        video->updateVideoWall(sub.wall);
}

void CMeetingWnd::ShowFrame(CVideoUI* control, const CVT::UserCameraID& camera) {
    IVideoManager* video = m_services.meetings->VideoManager();
    if (!control || !video || !control->IsVisible())
        return;
    CVT::VideoFrame frame;
    if (video->getVideoImg(camera, frame) && frame.data)
        control->SetVideoFrame(reinterpret_cast<const uint8_t*>(frame.data), frame.size, frame.width,
                               frame.height);
}

void CMeetingWnd::OnVideoEvent(int kind, const stVideoEvent& event) {
    switch (static_cast<VideoEventKind>(kind)) {
    case VideoEventKind::VideoData:
        if (event.camera == m_mainCamera) {
            ShowFrame(static_cast<CVideoUI*>(m_PaintManager.FindControl("MainVideoUI")), event.camera);
        } else if (auto* strip =
                       static_cast<CContainerUI*>(m_PaintManager.FindControl("PlayerPannelLayout"))) {
            const int at = m_strip.Find(event.camera);
            if (at >= 0 && at < strip->GetCount())
                ShowFrame(static_cast<CVideoUI*>(strip->GetItemAt(at)), event.camera);
        }
        return;
    case VideoEventKind::VideoWallChanged: {
        IMemberManager* members = m_services.meetings->MemberManager();
        if (members && members->isHost())
            return;
        if (auto* tabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("MainTabLayout")))
            if (tabs->GetCurSel() == 0)
                return;
        m_strip.ApplyVideoWall(event.cameras);
        SyncTiles();
        return;
    }
    case VideoEventKind::MainVideoChanged: {
        // the event names the camera that was the main video, then the new main camera
        IVideoManager* video = m_services.meetings->VideoManager();
        m_strip.OnMainVideoChanged(event.camera, event.mainCamera,
                                   video && video->checkValidCamera(event.camera));
        m_mainCamera = event.mainCamera;
        const std::string name =
            IsValidCamera(m_mainCamera) ? DisplayName(m_mainCamera.memberId) : std::string();
        if (auto* main = static_cast<CVideoUI*>(m_PaintManager.FindControl("MainVideoUI"))) {
            main->ClearFrame();
            if (CLabelUI* label = main->GetNameLabel())
                label->SetText(name);
        }
        SyncTiles();
        m_memberPanel->MarkMainVideo(event.mainCamera.memberId);
        if (!name.empty())
            ShowTip("大家都在看TA");
        return;
    }
    case VideoEventKind::VideoStatus:
    case VideoEventKind::CameraCountChanged:
        if (kind == static_cast<int>(VideoEventKind::VideoStatus))
            m_memberPanel->OnVideoStatus(event.memberId, event.newStatus);
        if (event.newStatus != 3 && kind == static_cast<int>(VideoEventKind::VideoStatus))
            m_strip.RemoveMemberTiles(event.memberId);
        ShowAllCameras();
        return;
    case VideoEventKind::OpenVideoAsked:
        if (IVideoManager* video = m_services.meetings->VideoManager())
            video->openLocVideo();
        return;
    default: return;
    }
}

void CMeetingWnd::MuteAll() {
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
        Ask("会议人数已满", "提示", 0);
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
            calls->videoCall(m_meetingId, invitees, nullptr, 0);
    });
}

void CMeetingWnd::ShowTip(const std::string& text) {
    CControlUI* container = m_PaintManager.FindControl("tooltip_container");
    CControlUI* label = m_PaintManager.FindControl("tooltip_label");
    if (!container || !label || text.empty())
        return;
    label->SetText(text);
    container->SetVisible(true);
    ::KillTimer(m_hWnd, kTipTimer);
    ::SetTimer(m_hWnd, kTipTimer, 3000);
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

void CMeetingWnd::OnMeetingEvent(int code, const stMeetingEvent& event) {
    const stMeetingEventAction a =
        DecideMeetingEvent(code, event.meetingId, event.text, event.value, m_meetingId);
    if (a.confirmAutoEnd >= 0) {
        // one dialog at most (the program's): a request while it is open only sets its count
        ClientWindows* windows = m_services.windows;
        const bool open = !m_countdown.Request(a.confirmAutoEnd);
        const int answer = windows ? windows->ConfirmAutoEnd(m_hWnd, a.confirmAutoEnd) : 1;
        if (open)
            return;
        m_countdown.Closed();
        if (answer == 2)
            if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
                meeting->cancelAutoEnd(nullptr);
        return;
    }
    if (!a.box.empty())
        Ask(a.box, "提示", 0);
    if (!a.mainWndBox.empty())
        if (std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance())
            notify->PostTask(
                [prompt = m_prompt, text = a.mainWndBox] { prompt(::GetActiveWindow(), text, "提示", 0); },
                notify->GetMainWnd());
    if (a.selectStartPage)
        if (auto* tabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("MainTabLayout")))
            tabs->SelectItem(0);
    if (a.close)
        Close(kCloseOver);
}

void CMeetingWnd::Notify(TNotifyUI& msg) {
    if (m_presenting && m_presenting->Notify(msg))
        return;
    if (m_memberPanel && m_memberPanel->Notify(msg))
        return;
    if (msg.sType == DUI_MSGTYPE_MOUSEENTER && msg.pSender &&
        msg.pSender->GetName() == "ControlCenterBannelBtn") {
        if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
            centre->SetVisible(true);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_KILLFOCUS && msg.pSender && msg.pSender->GetName() == "subject") {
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
    }
    WindowImplBase::Notify(msg);
}

void CMeetingWnd::OnClick(TNotifyUI& msg) {
    if (m_presenting && m_presenting->OnClick(msg))
        return;
    const std::string name = msg.pSender->GetName();
    IMeetingManager* meeting = m_services.meetings->MeetingManager();
    if (name == "closebtn") {
        IMemberManager* members = m_services.meetings->MemberManager();
        if (Ask(CloseQuestion(m_close.ResultArrived(), members && members->isHost()), "提醒", 1))
            Close(kCloseByUser);
    } else if (name == "CancleMeetingBtn") {
        if (Ask("确定挂断视频呼叫吗?", "提醒", 1))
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
    } else if (name == "PageUpBtn" || name == "PageDownBtn") {
        if (m_strip.Page(name == "PageUpBtn"))
            SyncTiles();
    } else if (name == "MicroModeBtn") {
        if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
            centre->SetVisible(false);
        CMeetingMicroModeWnd::Show(*this);
    } else if (name == "AddMemberBtn") {
        AddMembers();
    } else if (name == "SettingBtn") {
        if (HWND open = ::FindWindow(CMeetingSetWnd::kClassName, nullptr))
            BringWindowToFront(open);
        else
            CMeetingSetWnd::Show(m_hWnd, m_services);
    } else if (name == "TelMeetingBtn") {
        CMeetingSwitchToTelephoneWnd::Show(*this, &m_telephoneWnd);
    } else if (m_memberPanel->OnClick(msg)) {
    } else {
        (void)meeting;
        WindowImplBase::OnClick(msg);
    }
}

LRESULT CMeetingWnd::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    std::unique_ptr<std::string> newId;
    if (wParam == kCloseAndEnter)
        newId.reset(reinterpret_cast<std::string*>(lParam));
    const CCloseLogic::Step step = m_close.OnClose(static_cast<unsigned>(wParam), newId.get());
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
    if (std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance()) {
        notify->RemoveWnd(m_hWnd);
        notify->SetMeetingWnd(nullptr);
    }
    m_services.meetings->SetMemberPanel(nullptr);
    m_services.meetings->SetAudioPanel(nullptr);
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
    ::KillTimer(hWnd, kClockTimer);
    ::KillTimer(hWnd, kTipTimer);
    m_presenting.reset();
    const std::string next = m_close.TakeNewMeetingId();
    ClientWindows* windows = m_services.windows;
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
    if (!next.empty() && windows)
        windows->EnterMeeting(next, 0);
}

LRESULT CMeetingWnd::OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    const POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (CControlUI* centre = m_PaintManager.FindControl("MeetingControlCenter"))
        if (HideControlCenter(centre->IsVisible(), centre->GetTag(), centre->GetPos(), cursor))
            centre->SetVisible(false);
    auto* strip = static_cast<CContainerUI*>(m_PaintManager.FindControl("PlayerPannelLayout"));
    CControlUI* up = m_PaintManager.FindControl("PageUpBtn");
    CControlUI* down = m_PaintManager.FindControl("PageDownBtn");
    if (strip && up && down) {
        IMemberManager* members = m_services.meetings->MemberManager();
        const SIZE size{up->GetFixedWidth(), up->GetFixedHeight()};
        const stPageButtons b = PlacePageButtons(members && members->isHost(), strip->IsVisible(),
                                                 static_cast<int>(m_strip.Tiles().size()), strip->GetPos(),
                                                 cursor, size.cx, size.cy);
        if (b.show != up->IsVisible()) {
            up->SetFixedXY({b.x, b.upY});
            down->SetFixedXY({b.x, b.downY});
        }
        up->SetVisible(b.show);
        down->SetVisible(b.show);
    }
    return WindowImplBase::OnMouseMove(uMsg, wParam, lParam, bHandled);
}

LRESULT CMeetingWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (m_presenting && m_presenting->HandleCustomMessage(uMsg, wParam, lParam)) {
        bHandled = TRUE;
        return 0;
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
    case MSG_MEETING_VIDEO_EVENT:
        bHandled = TRUE;
        if (std::unique_ptr<stVideoEvent> event = TakeMessagePayload<MSG_MEETING_VIDEO_EVENT>(wParam))
            OnVideoEvent(static_cast<int>(lParam), *event);
        return 0;
    case MSG_VIDEO_CALL_EVENT:
        bHandled = TRUE;
        if (std::unique_ptr<stVideoCallInfo> call = TakeMessagePayload<MSG_VIDEO_CALL_EVENT>(wParam);
            call && lParam == static_cast<LPARAM>(VideoCallEventCode::Rejected))
            m_memberPanel->OnCallRejected(call->meetingId, call->operatorJid);
        return 0;
    case MSG_MENU_MEETING_MEMBER:
        bHandled = TRUE;
        if (std::unique_ptr<std::string> member{reinterpret_cast<std::string*>(wParam)})
            m_memberPanel->OnMenuCommand(*member, static_cast<int>(lParam));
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
            if (std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance())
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
    case MSG_MEETING_NETWORK_STATE: {
        bHandled = TRUE;
        CControlUI* tip = m_PaintManager.FindControl("tooltip_container");
        ShowTip(NetStateTip(static_cast<int>(wParam), tip && tip->IsVisible()));
        return 0;
    }
    case MSG_MEETING_LOGIN_STATE:
        bHandled = TRUE;
        if (std::unique_ptr<std::string> id = TakeMessagePayload<MSG_MEETING_LOGIN_STATE>(wParam);
            id && *id == m_meetingId)
            if (auto* tabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("MainTabLayout")))
                ShowTip(LoginStateTip(static_cast<int>(lParam), tabs->GetCurSel()));
        return 0;
    case MSG_MEETING_LOGIN_RESTORED: {
        bHandled = TRUE;
        auto* audio = static_cast<COptionUI*>(m_PaintManager.FindControl("AudioSetBtn"));
        auto* video = static_cast<COptionUI*>(m_PaintManager.FindControl("VideoSetBtn"));
        if (audio && audio->IsSelected() && m_services.meetings->AudioManager())
            m_services.meetings->AudioManager()->openMic(OwnJid());
        if (video && video->IsSelected() && m_services.meetings->VideoManager())
            m_services.meetings->VideoManager()->openLocVideo();
        ShowAllCameras();
        return 0;
    }
    case WM_TIMER:
        if (wParam == kClockTimer) {
            OnClockTick();
            bHandled = TRUE;
            return 0;
        }
        if (wParam == kTipTimer) {
            ::KillTimer(m_hWnd, kTipTimer);
            if (CControlUI* container = m_PaintManager.FindControl("tooltip_container"))
                container->SetVisible(false);
            bHandled = TRUE;
            return 0;
        }
        break;
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}
