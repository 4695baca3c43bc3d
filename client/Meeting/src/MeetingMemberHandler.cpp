#include "Meeting/MeetingMemberHandler.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Meeting/CameraPanelHandler.h"
#include "Meeting/MeetingMemberMenu.h"
#include "Meeting/MeetingWnd.h"
#include "MeetingLogic/MeetingIds.h"
#include "Records/MeetingEvents.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/OrgService.h"
#include "SubControl.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoManager.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

using meeting_ui::Sub;

std::string UserOf(const std::string& jid) { return jid.substr(0, jid.find('@')); }

COptionUI* AsOption(CControlUI* c) {
    return c ? static_cast<COptionUI*>(c->GetInterface("Option")) : nullptr;
}

void Apply(COptionUI* option, const stSwitchState& s) {
    if (!option)
        return;
    option->Selected(s.selected);
    option->SetMouseEnabled(s.enabled);
    option->SetEnabled(s.enabled);
}

// The row of a control inside a member list.
CControlUI* RowOf(CControlUI* c) {
    for (; c; c = c->GetParent())
        if (c->GetName() == "VeltisMeetingMemberItem")
            return c;
    return nullptr;
}

// A notice of the tip line: the name coloured, then the words.
std::string RichNotice(const std::string& name, const char* words) {
    return "<c #22D0B4>" + name + "</c><c #FFFFFF>" + words + "</c>";
}

}  // namespace

CMeetingMemberHandler::CDeleteMemberResult::CDeleteMemberResult(HWND window, CMeetingMemberHandler* panel)
    : m_hWnd(window), m_pPanel(panel), m_notify(panel ? panel->m_services.notify : nullptr) {}

void CMeetingMemberHandler::CDeleteMemberResult::onSuccess() { delete this; }

void CMeetingMemberHandler::CDeleteMemberResult::onFailure(int code, const std::string& text) {
    CNotifyUI* notify = m_notify;
    if (notify && !notify->IsUIThread()) {
        // once more on the UI thread; a window gone by then drops the task with the object
        auto self = std::shared_ptr<CDeleteMemberResult>(this);
        if (!notify->PostTask([self, code, text] { self->Land(code, text); }, m_hWnd))
            return;  // refused: freed with the task
        return;
    }
    Land(code, text);
    delete this;
}

void CMeetingMemberHandler::CDeleteMemberResult::Land(int, const std::string& text) {
    // the panel lives as long as its window
    if (::IsWindow(m_hWnd) && m_pPanel)
        m_pPanel->OnDeleteFailed(text);
}

CMeetingMemberHandler::CMeetingMemberHandler(CMeetingWnd& window, CPaintManagerUI& manager)
    : m_window(window), m_manager(manager), m_services(window.Services()) {
    m_window.AddPanelHandler(this);
}

CMeetingMemberHandler::~CMeetingMemberHandler() { m_window.RemovePanelHandler(this); }

void CMeetingMemberHandler::InitPage() {}

std::string CMeetingMemberHandler::OwnBare() const { return BareId(m_window.OwnJid()); }

bool CMeetingMemberHandler::LocalHost() const {
    IMemberManager* members = m_services.meetings->MemberManager();
    return members && members->isHost();
}

std::string CMeetingMemberHandler::DisplayName(const std::string& bareJid) const {
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> m = m_services.org->FindMember(UserOf(bareJid)))
            return m->name;
    return {};
}

std::string CMeetingMemberHandler::NoticeName(const CVT::MeetingMember& member) const {
    if (member.is_phone_entered)
        return PhoneItemText(member.phone, kInMeeting);
    return m_window.GetMemberDisplayName(member.resource.empty() ? member.jid
                                                                 : member.jid + "/" + member.resource);
}

void CMeetingMemberHandler::LoadMembers(bool entering) {
    IMemberManager* members = m_services.meetings->MemberManager();
    if (!members) {
        Sync();
        return;
    }
    m_lists.Load(members->getAllMember(), members->isHost(), entering);
    FollowCalls();
    if (IVideoManager* video = m_services.meetings->VideoManager())
        m_mainVideo = video->getMainVideoCamera().memberId;
    m_loaded = true;
    Sync();
}

void CMeetingMemberHandler::StartCall(const std::string& name) {
    m_callDeadlines[name] = ::GetTickCount64() + kCallTimeoutMs;
}

void CMeetingMemberHandler::FollowCalls() {
    for (auto it = m_callDeadlines.begin(); it != m_callDeadlines.end();) {
        const stMemberItem* item = m_lists.FindNotJoinedItem(it->first);
        it = item && item->state == kCalling ? std::next(it) : m_callDeadlines.erase(it);
    }
    for (const stMemberItem& item : m_lists.NotJoined())
        if (item.state == kCalling && !m_callDeadlines.count(item.name))
            StartCall(item.name);
}

void CMeetingMemberHandler::OnTick(uint64_t nowMs) {
    bool changed = false;
    for (auto it = m_callDeadlines.begin(); it != m_callDeadlines.end();) {
        if (it->second > nowMs) {
            ++it;
            continue;
        }
        changed |= m_lists.CallEnded(it->first);
        it = m_callDeadlines.erase(it);
    }
    if (changed)
        Sync();
}

CControlUI* CMeetingMemberHandler::MakeItem(const stMemberItem& item, bool joined) {
    CDialogBuilder builder;
    CControlUI* row = builder.Create("skin\\VeltisMeetingMember_List_Item.xml", nullptr, nullptr, &m_manager);
    if (!row)
        return nullptr;
    row->SetUserData(item.userData);
    row->SetTag(static_cast<UINT_PTR>(item.state));
    std::string text;
    if (item.phone)
        text = PhoneItemText(item.name, item.state);
    else
        text = AppItemText(DisplayName(item.name), item.name == OwnBare(), item.host, item.state, false);
    if (CControlUI* flag = Sub(row, "VeltisMeeting_Memberflag")) {
        flag->SetTag(item.phone ? 2 : 1);
        flag->SetUserData(item.name);
    }
    if (CControlUI* avatar = Sub(row, "avatar")) {
        avatar->SetUserData(item.name);
        if (item.phone) {
            avatar->SetBkImage("Meeting/Member_tel.png");
        } else if (auto it = m_avatars.find(item.name); it != m_avatars.end()) {
            avatar->SetBkImage(it->second);
        } else if (m_services.org) {
            if (std::shared_ptr<stMemberSummary> m = m_services.org->FindMember(UserOf(item.name)))
                avatar->SetBkImage(m_services.org->MemberAvatarAttr(*m, false));
            else if (m_profilesAsked.insert(UserOf(item.name)).second)
                m_services.org->QueryProfile(UserOf(item.name), m_window.GetHWND());  // MSG_PROFILE_GOT
        }
    }
    if (auto* name = static_cast<CLabelUI*>(Sub(row, "name"))) {
        name->SetText(text);
        name->SetUserData(item.name);
        if (item.state == kUnanswered)
            name->SetTextColor(0xFFFF0000);
    }
    int page = 0;
    if (joined)
        page = item.phone ? 3 : 1;
    if (auto* tab = static_cast<CTabLayoutUI*>(Sub(row, "tab"))) {
        tab->SelectItem(page);
        // the switches of other members only for the host
        tab->SetMouseChildEnabled(LocalHost() || item.name == OwnBare());
    }
    if (joined)
        ApplySwitches(row, item);
    return row;
}

void CMeetingMemberHandler::ApplySwitches(CControlUI* row, const stMemberItem& item) {
    const bool self = item.name == OwnBare();
    const bool may = self || LocalHost();
    IAudioManager* audio = m_services.meetings->AudioManager();
    IVideoManager* video = m_services.meetings->VideoManager();
    const int audioStatus = audio ? audio->getAudioStatus(item.userData) : 0;
    auto* tab = static_cast<CTabLayoutUI*>(Sub(row, "tab"));
    auto* page = tab ? static_cast<CContainerUI*>(tab->GetItemAt(item.phone ? 3 : 1)) : nullptr;
    Apply(AsOption(page ? page->FindSubControl("memberAudioOpt") : nullptr), SwitchState(audioStatus, may));
    if (self)
        if (auto* own = static_cast<COptionUI*>(m_manager.FindControl("AudioSetBtn")))
            Apply(own, SwitchState(audioStatus, true));
    if (!item.phone) {
        const int videoStatus = video ? video->getVideoStatus(item.userData) : 0;
        COptionUI* camera = AsOption(page ? page->FindSubControl("memberVideoOpt") : nullptr);
        Apply(camera, SwitchState(videoStatus, may));
        if (camera)
            camera->SetSelectedBkColor(item.name == BareId(m_mainVideo) ? 0xFF1C8FD0 : 0xFF22D0B4);
        if (self)
            if (auto* own = static_cast<COptionUI*>(m_manager.FindControl("VideoSetBtn")))
                Apply(own, SwitchState(videoStatus, true));
    }
}

void CMeetingMemberHandler::Sync() {
    auto* joined = static_cast<CListUI*>(m_manager.FindControl("AddedMemberList"));
    auto* notJoined = static_cast<CListUI*>(m_manager.FindControl("UnAddedMemberList"));
    if (!joined || !notJoined)
        return;
    joined->RemoveAll();
    notJoined->RemoveAll();
    for (const stMemberItem& item : m_lists.Joined())
        if (CControlUI* row = MakeItem(item, true))
            joined->Add(row);
    for (const stMemberItem& item : m_lists.NotJoined())
        if (CControlUI* row = MakeItem(item, false))
            notJoined->Add(row);
    UpdateJoinedCount();
    UpdateNotJoinedCount();
    const bool host = LocalHost();
    for (const char* name : {"RecallAllBtn", "AddMemberBtnContainer"})
        if (CControlUI* c = m_manager.FindControl(name))
            c->SetVisible(host);
    if (CControlUI* tel = m_manager.FindControl("TelMeetingBtn"))
        tel->SetVisible(!host);
    // the tiles' audio marks follow the members' microphones
    IAudioManager* audio = m_services.meetings->AudioManager();
    if (CCameraPanelHandler* cameras = m_window.CameraPanel(); cameras && audio)
        for (const stMemberItem& item : m_lists.Joined())
            if (!item.phone)
                cameras->UpdateMemberAudio(item.userData, audio->getAudioStatus(item.userData),
                                           host || item.name == OwnBare());
}

void CMeetingMemberHandler::UpdateJoinedCount() {
    if (CControlUI* opt = m_manager.FindControl("AddedOpt"))
        opt->SetText(JoinedCountText(m_lists.Joined().size()));
}

void CMeetingMemberHandler::UpdateNotJoinedCount() {
    if (CControlUI* opt = m_manager.FindControl("UnAddedOpt"))
        opt->SetText(NotJoinedCountText(m_lists.NotJoined().size()));
}

bool CMeetingMemberHandler::Mentions(const std::string& bareJid) const {
    return m_lists.FindJoinedItem(bareJid) || m_lists.FindNotJoinedItem(bareJid);
}

void CMeetingMemberHandler::OnMemberEnter(const CVT::MeetingMember& member) {
    m_lists.Enter(member);
    FollowCalls();
    Sync();
    const std::string name = NoticeName(member);
    if (member.is_phone_entered)
        m_window.ShowTip(RichNotice(name, "电话参会"), name + "电话参会");
    else
        m_window.ShowTip(RichNotice(name, "已加入视频通话"), name + "已加入视频通话");
    if (CCameraPanelHandler* cameras = m_window.CameraPanel())
        cameras->OnMemberEntered(member);
}

void CMeetingMemberHandler::OnMemberLeft(const std::string&, const CVT::MeetingMember& member) {
    m_lists.Left(member);
    FollowCalls();
    Sync();
    const std::string name = NoticeName(member);
    if (member.is_phone_entered) {
        m_window.ShowTip(RichNotice(name, "电话挂断"), name + "电话挂断");
        return;
    }
    if (CCameraPanelHandler* cameras = m_window.CameraPanel())
        cameras->OnMemberLeft(member);
    m_window.ShowTip(name.empty() ? std::string() : RichNotice(name, "离开视频通话"), name + "离开视频通话");
}

void CMeetingMemberHandler::OnMemberKickout(const std::string&, const CVT::MeetingMember& member) {
    if (!member.is_phone_entered)
        if (CCameraPanelHandler* cameras = m_window.CameraPanel())
            cameras->OnMemberLeft(member);
    m_lists.Kickout(member);
    Sync();
    const std::string name = NoticeName(member);
    if (member.is_phone_entered)
        m_window.ShowTip(RichNotice(name, "电话被移出"), name + "电话被移出");
    else
        m_window.ShowTip(name.empty() ? std::string() : RichNotice(name, "被移出视频通话"),
                         name + "被移出视频通话");
}

void CMeetingMemberHandler::OnMemberUpdate(const CVT::MeetingMember& before,
                                           const CVT::MeetingMember& after) {
    if (CCameraPanelHandler* cameras = m_window.CameraPanel())
        cameras->OnMemberReplaced(before, after);
    m_lists.Replaced(before, after);
    FollowCalls();
    Sync();
}

void CMeetingMemberHandler::OnHostChange(const std::string& memberId, bool wasHost, bool isHost) {
    const std::string bare = BareId(memberId);
    if (isHost)
        OnHostMoved(memberId);
    if (bare == OwnBare()) {
        if (CCameraPanelHandler* cameras = m_window.CameraPanel())
            cameras->OnHostChanged(wasHost, isHost);
        if (CControlUI* subject = m_manager.FindControl("subject"))
            subject->SetEnabled(LocalHost());
    }
    Sync();
}

void CMeetingMemberHandler::OnHostMoved(const std::string& memberId) {
    // the main window's meeting records mark the new host
    if (CNotifyUI* notify = m_services.notify)
        notify->PostToMainWnd<MSG_MEETING_MEMBER_EVENT>(
            std::make_unique<std::string>(memberId),
            static_cast<LPARAM>(MeetingMemberEventKind::HostChanged));
    const std::string bare = BareId(memberId);
    if (!m_lists.HostMoved(bare))
        return;
    const std::string name = bare == OwnBare() ? std::string("我") : m_window.GetMemberDisplayName(memberId);
    m_window.ShowTip("<c #FFFFFF>主持人权限已转让给</c><c #22D0B4>" + name + "</c>",
                     "主持人权限已转让给" + name);
}

void CMeetingMemberHandler::OnSetHostFailure(const std::string&) {
    m_window.Ask("设置主持人失败!", "提示", 0);
}
void CMeetingMemberHandler::OnKickoutFailure(const std::string&) { m_window.Ask("移出成员失败", "提示", 0); }
void CMeetingMemberHandler::OnOpenMicFailure(const CVT::MeetingMember&, int) {
    m_window.Ask("打开麦失败", "提示", 0);
}
void CMeetingMemberHandler::OnCloseMicFailure(const CVT::MeetingMember&, int) {
    m_window.Ask("关闭麦失败", "提示", 0);
}

void CMeetingMemberHandler::OnDeleteFailed(const std::string& text) {
    char line[512];
    std::snprintf(line, sizeof line, "删除失败：%s", text.c_str());
    m_window.Ask(line, "提示", 0);
}

void CMeetingMemberHandler::OnAllAudioClose(const std::string&) {
    IMemberManager* members = m_services.meetings->MemberManager();
    if (CCameraPanelHandler* cameras = m_window.CameraPanel(); cameras && members)
        cameras->ClearAudioMarksBut(members->getHost());
    Sync();
}

void CMeetingMemberHandler::OnAudioStatus(const CVT::MeetingMember& member, int, int newStatus,
                                          const std::string&) {
    TellAudio(member, newStatus);
    Sync();
}

void CMeetingMemberHandler::TellAudio(const CVT::MeetingMember& member, int status) {
    if (member.is_phone_entered)
        return;
    const std::string full = member.resource.empty() ? member.jid : member.jid + "/" + member.resource;
    if (CCameraPanelHandler* cameras = m_window.CameraPanel())
        cameras->UpdateMemberAudio(full, status, LocalHost() || BareId(member.jid) == OwnBare());
}

void CMeetingMemberHandler::OnVideoStatus(const std::string&, int) { Sync(); }

void CMeetingMemberHandler::MarkMainVideo(const std::string& memberId) {
    m_mainVideo = memberId;
    Sync();
}

void CMeetingMemberHandler::OnMemberListUpdate(const std::string& meetingId,
                                               const std::vector<CVT::MeetingMember>& members) {
    if (meetingId != m_meetingId || !m_loaded)
        return;
    m_window.RequestMeetingInfo();
    m_lists.Update(members, LocalHost());
    FollowCalls();
    Sync();
}

void CMeetingMemberHandler::OnProfileLoaded(const stMemberSummary& member) {
    const std::string user = member.jid.empty() ? std::to_string(member.profileid) : UserOf(member.jid);
    for (const auto* items : {&m_lists.Joined(), &m_lists.NotJoined()})
        for (const stMemberItem& item : *items)
            if (!item.phone && UserOf(item.name) == user) {
                Sync();
                if (CCameraPanelHandler* cameras = m_window.CameraPanel())
                    cameras->OnNamesChanged();
                return;
            }
}

void CMeetingMemberHandler::OnAvatarChanged(const stAvatarRequest& avatar) {
    if (avatar.extra.empty())
        return;
    for (const auto* items : {&m_lists.Joined(), &m_lists.NotJoined()})
        for (const stMemberItem& item : *items)
            if (!item.phone && UserOf(item.name) == avatar.ownerKey) {
                m_avatars[item.name] = avatar.extra;
                Sync();
                return;
            }
}

void CMeetingMemberHandler::OnCallRejected(const std::string& meetingId, const std::string& memberJid) {
    if (meetingId != m_meetingId)
        return;
    m_callDeadlines.erase(BareId(memberJid));
    if (m_lists.CallEnded(BareId(memberJid)))
        Sync();
}

void CMeetingMemberHandler::OnMenuCommand(const std::string& memberId, int command) {
    switch (command) {
    case kShowAsMainVideo:
        if (IVideoManager* video = m_services.meetings->VideoManager())
            video->setMainVideo(0, memberId);
        return;
    case kMakeHost:
        if (IMemberManager* members = m_services.meetings->MemberManager())
            members->setHost(memberId);
        return;
    default:
        if (IMemberManager* members = m_services.meetings->MemberManager())
            members->kickout(memberId);
        return;
    }
}

LRESULT CMeetingMemberHandler::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = FALSE;
    switch (msg) {
    case MSG_MEETING_EVENT:
        if (lParam != static_cast<LPARAM>(MeetingEventCode::MembersChanged))
            return 0;
        *handled = TRUE;
        if (std::unique_ptr<stMeetingEvent> event = TakeMessagePayload<MSG_MEETING_EVENT>(wParam))
            OnMemberListUpdate(event->meetingId, event->members);
        return 0;
    case MSG_VIDEO_CALL_EVENT:
        // read only: the window frees it
        if (lParam == static_cast<LPARAM>(VideoCallEventCode::Rejected))
            if (const stVideoCallInfo* call = PeekMessagePayload<MSG_VIDEO_CALL_EVENT>(wParam))
                OnCallRejected(call->meetingId, call->operatorJid);
        return 0;
    case MSG_MENU_MEETING_MEMBER:
        *handled = TRUE;
        if (std::unique_ptr<std::string> member = TakeMessagePayload<MSG_MENU_MEETING_MEMBER>(wParam))
            OnMenuCommand(*member, static_cast<int>(lParam));
        return 0;
    case MSG_MEMBER_SUMMARY:
        *handled = TRUE;
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            OnProfileLoaded(*member);
        return 0;
    case MSG_PROFILE_GOT:
        // the profile of a member the organisation had not cached
        *handled = TRUE;
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_PROFILE_GOT>(wParam)) {
            auto cached = std::make_shared<stMemberSummary>(*member);
            if (m_services.org && !member->name.empty())
                m_services.org->AddMember(cached);
            OnProfileLoaded(*cached);
        }
        return 0;
    case MSG_UPDATEAVATAR:
        *handled = TRUE;
        if (std::unique_ptr<stAvatarRequest> avatar = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam))
            OnAvatarChanged(*avatar);
        return 0;
    default: return 0;
    }
}

void CMeetingMemberHandler::Recall(const std::vector<const stMemberItem*>& items) {
    std::map<CVT::Account, int> invitees;
    for (const stMemberItem* item : items) {
        invitees[CVT::Account{item->userData, item->phone ? 3 : 0}] = item->phone ? 1 : 0;
        m_lists.Recalled(item->name);
        StartCall(item->name);
    }
    if (IVideoCallManager* calls = m_services.meetings->VideoCallManager())
        calls->videoCall(m_meetingId, invitees, m_window.MakeVideoCallResult(), 0);
    // the clicked row is rebuilt after its click has ended
    CNotifyUI* notify = m_services.notify;
    std::weak_ptr<bool> alive = m_alive;
    if (!notify || !notify->PostTask(
                       [this, alive] {
                           if (!alive.expired())
                               Sync();
                       },
                       m_manager.GetPaintWindow()))
        Sync();
}

void CMeetingMemberHandler::RecallAll() {
    std::vector<const stMemberItem*> items;
    for (const stMemberItem& item : m_lists.NotJoined())
        items.push_back(&item);
    Recall(items);
}

void CMeetingMemberHandler::OpenMenu(TNotifyUI& msg) {
    IMemberManager* members = m_services.meetings->MemberManager();
    const std::string own = m_window.OwnJid();
    if (!members || members->getHost() != own)
        return;
    auto* list = static_cast<CListUI*>(m_manager.FindControl("AddedMemberList"));
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        const RECT rc = row->GetPos();
        const POINT at = msg.ptMouse;
        if (at.x < rc.left || at.x >= rc.right || at.y < rc.top || at.y >= rc.bottom ||
            i >= static_cast<int>(m_lists.Joined().size()))
            continue;
        const stMemberItem& item = m_lists.Joined()[i];
        CCameraPanelHandler* cameras = m_window.CameraPanel();
        const std::string main = cameras ? cameras->MainCamera().memberId : m_mainVideo;
        auto* tab = static_cast<CTabLayoutUI*>(Sub(row, "tab"));
        auto* page = tab ? static_cast<CContainerUI*>(tab->GetItemAt(1)) : nullptr;
        COptionUI* camera = AsOption(page ? page->FindSubControl("memberVideoOpt") : nullptr);
        const bool videoOn = !item.phone && camera && camera->IsEnabled() && camera->IsSelected();
        const int kind = MemberMenuKind(item.userData == own, item.userData == main, item.phone, videoOn);
        if (kind == kNoMemberMenu)
            return;
        POINT pt = msg.ptMouse;
        ::ClientToScreen(m_manager.GetPaintWindow(), &pt);
        (new CMeetingMemberMenu(m_manager.GetPaintWindow(), item.userData, kind))->ShowAt(pt.x, pt.y);
        return;
    }
}

bool CMeetingMemberHandler::Notify(TNotifyUI& msg) {
    if (!msg.pSender)
        return false;
    const std::string name = msg.pSender->GetName();
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && (name == "AddedOpt" || name == "UnAddedOpt")) {
        const bool joined = name == "AddedOpt";
        if (auto* tab = static_cast<CTabLayoutUI*>(m_manager.FindControl("AddMemberTabLayout")))
            tab->SelectItem(joined ? 0 : 1);
        if (CControlUI* opt = m_manager.FindControl("AddedOpt"))
            opt->SetBkColor(joined ? 0xFF22D0B4 : 0xFFFFFFFF);
        if (CControlUI* opt = m_manager.FindControl("UnAddedOpt"))
            opt->SetBkColor(joined ? 0xFFFFFFFF : 0xFF22D0B4);
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_MENU && name == "AddedMemberList") {
        OpenMenu(msg);
        return true;
    }
    if ((msg.sType == DUI_MSGTYPE_MOUSEENTER || msg.sType == DUI_MSGTYPE_MOUSELEAVE) &&
        name == "VeltisMeetingMemberItem") {
        CControlUI* flag = Sub(msg.pSender, "VeltisMeeting_Memberflag");
        const stMemberItem* item = flag ? m_lists.FindNotJoinedItem(flag->GetUserData()) : nullptr;
        if (item && item->state == kUnanswered)
            if (auto* tab = static_cast<CTabLayoutUI*>(Sub(msg.pSender, "tab")))
                tab->SelectItem(msg.sType == DUI_MSGTYPE_MOUSEENTER && LocalHost() ? 2 : 0);
        return true;
    }
    return false;
}

bool CMeetingMemberHandler::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "RecallAllBtn") {
        const CMeetingWnd::CModalGuard guard = m_window.Guard();
        if (m_window.Ask("确定要重拨所有人?", "提醒", 1) && !guard.Ended())
            RecallAll();
        return true;
    }
    CControlUI* row = RowOf(msg.pSender);
    if (!row)
        return false;
    const std::string id = row->GetUserData();
    CControlUI* flag = Sub(row, "VeltisMeeting_Memberflag");
    const std::string key = flag ? flag->GetUserData() : std::string();
    if (name == "memberReCallBtn" || name == "memberReTelcallBtn") {
        if (const stMemberItem* item = m_lists.FindNotJoinedItem(key))
            Recall({item});
        return true;
    }
    if (name == "DeleteMemberBtn") {
        const int state = flag && flag->GetTag() == 1 ? 0 : 3;
        if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
            meeting->cancelTelephoneInvites(m_meetingId, {{id, state}},
                                            new CDeleteMemberResult(m_window.GetHWND(), this));
        return true;
    }
    if (name == "memberVideoOpt") {
        auto* option = AsOption(msg.pSender);
        IVideoManager* video = m_services.meetings->VideoManager();
        const bool self = id == m_window.OwnJid();
        const bool on = option && option->IsSelected();
        if (video) {
            if (on)
                self ? video->closeLocVideo() : video->closeMemberVideo(id);
            else
                self ? static_cast<void>(video->openLocVideo()) : video->openMemberVideo(id);
        }
        return true;  // the option flips itself after its click
    }
    if (name == "memberAudioOpt") {
        auto* option = AsOption(msg.pSender);
        const bool on = option && option->IsSelected();
        m_window.SetAllMuted(false);
        if (IAudioManager* audio = m_services.meetings->AudioManager())
            on ? audio->closeMic(id) : audio->openMic(id);
        return true;
    }
    return false;
}
