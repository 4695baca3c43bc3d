#include "Meeting/MeetingMemberPanel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Common/MsgDefine.h"
#include "SubControl.h"
#include "Common/NotifyUI.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/OrgService.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoManager.h"
#include "nmmenu/NmMenu.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

std::string BareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }

using meeting_ui::Sub;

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

// The host's menu on a joined member: its command posted to the meeting window with the member.
class CMeetingMemberMenu final : public CNmMenu {
public:
    CMeetingMemberMenu(HWND owner, std::string memberId, int kind)
        : CNmMenu("VeltisMeetingMemberMenuWnd", "skin\\VeltisMeetingMemberMenuWnd.xml", owner),
          m_memberId(std::move(memberId)),
          m_kind(kind) {}
    void InitWindow() override {
        CNmMenu::InitWindow();
        const std::vector<int> shown = MemberMenuCommands(m_kind);
        for (int command = kShowAsMainVideo; command <= kRemoveMember; ++command)
            if (CControlUI* item = m_PaintManager.FindControl(std::to_string(command)))
                item->SetVisible(std::find(shown.begin(), shown.end(), command) != shown.end());
        RECT rc{};
        ::GetWindowRect(m_hWnd, &rc);
        ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, kMemberMenuWidth,
                       kMemberMenuRowHeight * static_cast<int>(shown.size()) + 2, SWP_NOZORDER | SWP_NOMOVE);
    }
    void Notify(TNotifyUI& msg) override {
        if (msg.sType != DUI_MSGTYPE_ITEMCLICK || !msg.pSender) {
            CNmMenu::Notify(msg);
            return;
        }
        const std::string name = msg.pSender->GetName();
        const int command = name.empty() ? kRemoveMember : std::atoi(name.c_str());
        auto id = std::make_unique<std::string>(m_memberId);
        if (PostToOwner(MSG_MENU_MEETING_MEMBER, reinterpret_cast<WPARAM>(id.get()), command))
            id.release();  // the meeting window's now
        Close(1);
    }

private:
    std::string m_memberId;
    int m_kind;
};

}  // namespace

CMeetingMemberPanel::CMeetingMemberPanel(CPaintManagerUI& manager, const ClientServices& services, Ask ask,
                                         Tip tip)
    : m_manager(manager), m_services(services), m_ask(std::move(ask)), m_tip(std::move(tip)) {}

std::string CMeetingMemberPanel::OwnBare() const {
    return m_services.account ? BareOf(m_services.account->OwnJid()) : std::string();
}

bool CMeetingMemberPanel::LocalHost() const {
    IMemberManager* members = m_services.meetings->MemberManager();
    return members && members->isHost();
}

std::string CMeetingMemberPanel::DisplayName(const std::string& bareJid) const {
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> m =
                m_services.org->FindMember(bareJid.substr(0, bareJid.find('@'))))
            return m->name;
    return {};
}

std::string CMeetingMemberPanel::NameShown(const CVT::MeetingMember& member) const {
    if (member.is_phone_entered)
        return PhoneItemText(member.phone, kInMeeting);
    const std::string name = DisplayName(member.jid);
    return name.empty() ? member.jid.substr(0, member.jid.find('@')) : name;
}

void CMeetingMemberPanel::LoadMembers(bool entering) {
    IMemberManager* members = m_services.meetings->MemberManager();
    if (!members) {
        Sync();
        return;
    }
    const bool host = members->isHost();
    m_lists.Load(members->getAllMember(), host, entering);
    if (host && !entering)
        for (const stMemberItem& item : m_lists.NotJoined())
            if (item.state == kCalling)
                StartCall(item.name);
    if (IVideoManager* video = m_services.meetings->VideoManager())
        m_mainVideo = video->getMainVideoCamera().memberId;
    m_loaded = true;
    Sync();
}

void CMeetingMemberPanel::StartCall(const std::string& name) {
    m_callDeadlines[name] = ::GetTickCount64() + kCallTimeoutMs;
}

void CMeetingMemberPanel::OnTick(uint64_t nowMs) {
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

CControlUI* CMeetingMemberPanel::MakeItem(const stMemberItem& item, bool joined) {
    CDialogBuilder builder;
    CControlUI* row = builder.Create("skin\\VeltisMeetingMember_List_Item.xml", nullptr, nullptr, &m_manager);
    if (!row)
        return nullptr;
    row->SetUserData(item.userData);
    row->SetTag(static_cast<UINT_PTR>(item.state));
    std::string text;
    if (item.phone) {
        text = PhoneItemText(item.name, item.state);
    } else {
        text = AppItemText(DisplayName(item.name), item.name == OwnBare(), item.host, item.state, false);
    }
    if (CControlUI* flag = Sub(row, "VeltisMeeting_Memberflag")) {
        flag->SetTag(item.phone ? 2 : 1);
        flag->SetUserData(item.name);
    }
    if (CControlUI* avatar = Sub(row, "avatar")) {
        avatar->SetUserData(item.name);
        if (!item.phone && m_services.org) {
            if (std::shared_ptr<stMemberSummary> m =
                    m_services.org->FindMember(item.name.substr(0, item.name.find('@'))))
                avatar->SetBkImage(m_services.org->MemberAvatarAttr(*m, false));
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
    if (auto* tab = static_cast<CTabLayoutUI*>(Sub(row, "tab")))
        tab->SelectItem(page);
    if (joined)
        ApplySwitches(row, item);
    return row;
}

void CMeetingMemberPanel::ApplySwitches(CControlUI* row, const stMemberItem& item) {
    const bool self = item.name == OwnBare();
    const bool may = self || LocalHost();
    IAudioManager* audio = m_services.meetings->AudioManager();
    IVideoManager* video = m_services.meetings->VideoManager();
    const int audioStatus = audio ? audio->getAudioStatus(item.userData) : 0;
    auto* tab = static_cast<CTabLayoutUI*>(Sub(row, "tab"));
    auto* page = tab ? static_cast<CContainerUI*>(tab->GetItemAt(item.phone ? 3 : 1)) : nullptr;
    Apply(AsOption(page ? page->FindSubControl("memberAudioOpt") : nullptr), SwitchState(audioStatus, may));
    if (!item.phone) {
        const int videoStatus = video ? video->getVideoStatus(item.userData) : 0;
        COptionUI* camera = AsOption(page ? page->FindSubControl("memberVideoOpt") : nullptr);
        Apply(camera, SwitchState(videoStatus, may));
        if (camera)
            camera->SetSelectedBkColor(item.name == BareOf(m_mainVideo) ? 0xFF1C8FD0 : 0xFF22D0B4);
    }
}

void CMeetingMemberPanel::Sync() {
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
    if (CControlUI* opt = m_manager.FindControl("AddedOpt"))
        opt->SetText(JoinedCountText(m_lists.Joined().size()));
    if (CControlUI* opt = m_manager.FindControl("UnAddedOpt"))
        opt->SetText(NotJoinedCountText(m_lists.NotJoined().size()));
    const bool host = LocalHost();
    for (const char* name : {"RecallAllBtn", "AddMemberBtnContainer"})
        if (CControlUI* c = m_manager.FindControl(name))
            c->SetVisible(host);
    if (CControlUI* tel = m_manager.FindControl("TelMeetingBtn"))
        tel->SetVisible(!host);
}

void CMeetingMemberPanel::OnMemberEntered(const CVT::MeetingMember& member) {
    m_callDeadlines.erase(member.jid);
    m_callDeadlines.erase(member.phone);
    m_lists.Enter(member);
    Sync();
    m_tip(NameShown(member) + (member.is_phone_entered ? "电话参会" : "已加入视频通话"));
}

void CMeetingMemberPanel::OnMemberLeft(const std::string&, const CVT::MeetingMember& member) {
    m_lists.Left(member);
    Sync();
    m_tip(NameShown(member) + (member.is_phone_entered ? "电话挂断" : "离开视频通话"));
}

void CMeetingMemberPanel::OnMemberRemoved(const std::string&, const CVT::MeetingMember& member) {
    m_lists.Kickout(member);
    Sync();
    m_tip(NameShown(member) + (member.is_phone_entered ? "电话被移出" : "被移出视频通话"));
}

void CMeetingMemberPanel::OnMemberReplaced(const CVT::MeetingMember& before,
                                           const CVT::MeetingMember& after) {
    m_lists.Replaced(before, after);
    Sync();
}

void CMeetingMemberPanel::OnHostChanged(const std::string& memberId, bool, bool isHost) {
    if (isHost && m_lists.HostMoved(BareOf(memberId)))
        m_tip("主持人权限已转让给" +
              (BareOf(memberId) == OwnBare() ? std::string("我") : DisplayName(BareOf(memberId))));
    Sync();
}

void CMeetingMemberPanel::OnSetHostFailure(const std::string&) { m_ask("设置主持人失败!", "提示", 0); }
void CMeetingMemberPanel::OnKickoutFailure(const std::string&) { m_ask("移出成员失败", "提示", 0); }
void CMeetingMemberPanel::OnOpenMicFailure(const CVT::MeetingMember&, int) { m_ask("打开麦失败", "提示", 0); }
void CMeetingMemberPanel::OnCloseMicFailure(const CVT::MeetingMember&, int) {
    m_ask("关闭麦失败", "提示", 0);
}

void CMeetingMemberPanel::OnAllAudioClosed(const std::string&) { Sync(); }

void CMeetingMemberPanel::OnAudioStatus(const CVT::MeetingMember&, int, int, const std::string&) { Sync(); }

void CMeetingMemberPanel::OnVideoStatus(const std::string&, int) { Sync(); }

void CMeetingMemberPanel::MarkMainVideo(const std::string& memberId) {
    m_mainVideo = memberId;
    Sync();
}

void CMeetingMemberPanel::OnCallRejected(const std::string& meetingId, const std::string& memberJid) {
    if (meetingId != m_meetingId)
        return;
    m_callDeadlines.erase(BareOf(memberJid));
    if (m_lists.CallEnded(BareOf(memberJid)))
        Sync();
}

void CMeetingMemberPanel::OnMenuCommand(const std::string& memberId, int command) {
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

void CMeetingMemberPanel::Recall(const std::vector<const stMemberItem*>& items) {
    std::map<CVT::Account, int> invitees;
    for (const stMemberItem* item : items) {
        invitees[CVT::Account{item->userData, item->phone ? 3 : 0}] = item->phone ? 1 : 0;
        m_lists.Recalled(item->name);
        StartCall(item->name);
    }
    if (IVideoCallManager* calls = m_services.meetings->VideoCallManager())
        calls->videoCall(m_meetingId, invitees, nullptr, 0);
    // the clicked row is rebuilt after its click has ended
    std::shared_ptr<CNotifyUI> notify = CNotifyUI::GetInstance();
    if (!notify || !notify->PostTask([this] { Sync(); }, m_manager.GetPaintWindow()))
        Sync();
}

void CMeetingMemberPanel::OpenMenu(TNotifyUI& msg) {
    IMemberManager* members = m_services.meetings->MemberManager();
    const std::string own = m_services.account ? m_services.account->OwnJid() : std::string();
    if (!members || !members->isHost())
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
        IVideoManager* video = m_services.meetings->VideoManager();
        const bool videoOn = !item.phone && video && video->getVideoStatus(item.userData) == 3;
        const int kind = MemberMenuKind(BareOf(item.userData) == BareOf(own),
                                        item.name == BareOf(m_mainVideo), item.phone, videoOn);
        if (kind == 0)
            return;
        POINT pt = msg.ptMouse;
        ::ClientToScreen(m_manager.GetPaintWindow(), &pt);
        (new CMeetingMemberMenu(m_manager.GetPaintWindow(), item.userData, kind))->ShowAt(pt.x, pt.y);
        return;
    }
}

bool CMeetingMemberPanel::Notify(TNotifyUI& msg) {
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
        const stMemberItem* item = flag ? m_lists.FindNotJoined(flag->GetUserData()) : nullptr;
        if (item && item->state == kUnanswered)
            if (auto* tab = static_cast<CTabLayoutUI*>(Sub(msg.pSender, "tab")))
                tab->SelectItem(msg.sType == DUI_MSGTYPE_MOUSEENTER && LocalHost() ? 2 : 0);
        return true;
    }
    return false;
}

bool CMeetingMemberPanel::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "RecallAllBtn") {
        if (m_ask("确定要重拨所有人?", "提醒", 1)) {
            std::vector<const stMemberItem*> items;
            for (const stMemberItem& item : m_lists.NotJoined())
                items.push_back(&item);
            Recall(items);
        }
        return true;
    }
    CControlUI* row = RowOf(msg.pSender);
    if (!row)
        return false;
    const std::string id = row->GetUserData();
    CControlUI* flag = Sub(row, "VeltisMeeting_Memberflag");
    const std::string key = flag ? flag->GetUserData() : std::string();
    if (name == "memberReCallBtn" || name == "memberReTelcallBtn") {
        if (const stMemberItem* item = m_lists.FindNotJoined(key))
            Recall({item});
        return true;
    }
    if (name == "DeleteMemberBtn") {
        const int state = flag && flag->GetTag() == 1 ? 0 : 3;
        if (IMeetingManager* meeting = m_services.meetings->MeetingManager())
            meeting->cancelTelephoneInvites(m_meetingId, {{id, state}}, nullptr);
        return true;
    }
    if (name == "memberVideoOpt") {
        auto* option = AsOption(msg.pSender);
        IVideoManager* video = m_services.meetings->VideoManager();
        const bool self = m_services.account && id == m_services.account->OwnJid();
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
        if (IAudioManager* audio = m_services.meetings->AudioManager())
            on ? audio->closeMic(id) : audio->openMic(id);
        return true;
    }
    return false;
}
