/*
 * Runs the group page of the main window: the room list, the details of the chosen room and the
 * mention chooser for chat inputs. Choosing a row sets m_current and asks the room service for the
 * members; results arrive as window messages in HandleCustomMessage, which updates m_rooms, the
 * rows and, for the current room, the detail controls. An open settings window gets its own copies
 * of the changes. Notify and OnClick turn user actions into service requests or windows. InitPage
 * has to find the group list before rooms can be listed.
 */
#include "Rooms/MUCRoomPage.h"

#include "Common/IClientCore.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Face/RichEditEx.h"
#include "FaceLogic/MsgSections.h"
#include "MemberRow.h"
#include "Records/MenuRecords.h"
#include "Rooms/OrgMucRoomUI.h"
#include "RoomsLogic/MentionChooser.h"
#include "RoomsLogic/RoomSettings.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"
#include "utilix/QRCode.h"
#include "utilix/SysUtil.h"
#include "utilix_ui/MessageBox.h"

#include <QString>

using namespace DuiLib;
using namespace rooms;

namespace {

constexpr int kChatArea = 0;        // of "right"
constexpr int kEmptyRightPage = 3;  // of "right"
constexpr int kGroupAreaPage = 2;   // of "tabChatLayout"

}  // namespace

// The host is given a pointer to this page for the slot and both subscriptions, so the destructor
// has to remove it again.
CMUCRoomPage::CMUCRoomPage(CPageHost& host, const ClientServices& services)
    : m_host(host), m_services(services) {
    m_host.SetSlot(MainWndSlot::Room, this);
    m_host.Subscribe(MSG_MEMBER_SUMMARY, this);
    m_host.Subscribe(MSG_PROFILE_GOT, this);
}

CMUCRoomPage::~CMUCRoomPage() { m_host.Remove(this); }

MainWndPageMaker CMUCRoomPage::Maker(const ClientServices& services) {
    // The control class is registered when the maker is requested, ahead of any page, so that a
    // skin can name it.
    COrgMucRoomUI::RegisterWithSkin();
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        // No page exists without the room and org services. That is why the methods below use
        // these two unchecked, while windows and account are tested at each use.
        if (!services.rooms || !services.org)
            return nullptr;
        return std::make_unique<CMUCRoomPage>(host, services);
    };
}

HWND CMUCRoomPage::SettingsWnd(const std::string& roomJid) const {
    return m_services.windows ? m_services.windows->FindMUCSettingWnd(roomJid) : nullptr;
}

// Gives null while the host has no manager or the skin lacks the control, so callers test the
// result before they use it.
CControlUI* CMUCRoomPage::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

void CMUCRoomPage::InitPage() {
    CControlUI* list = Find("orgmucroom");
    m_groupList = list ? dynamic_cast<COrgMucRoomUI*>(list) : nullptr;
    if (m_groupList) {
        // The services are handed over before the first layout and before any room row is added.
        m_groupList->SetServices(m_services);
        m_groupList->UpdateLayout();
    }
}

// Most cases take the payload, which moves its ownership here and frees it at the end of the
// block. The two member messages are only peeked at, because other receivers need them too. A
// message not listed resets handled to FALSE, so it can go on to others.
LRESULT CMUCRoomPage::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_ROOM_MEMBER_RESULT:
        if (auto rooms = TakeMessagePayload<MSG_ROOM_MEMBER_RESULT>(wParam))
            HandleMUCRoomsGot(*rooms);
        return 0;
    case MSG_ROOM_PAGE_REFRESH:
        if (auto members = TakeMessagePayload<MSG_ROOM_PAGE_REFRESH>(wParam)) {
            // The settings window may show a room other than the current one, so it is served
            // before the m_current test. It gets a copy because this page still needs the
            // original.
            if (HWND settings = SettingsWnd(members->roomJid))
                PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(settings,
                                                          std::make_unique<stMUCRoomMembers>(*members));
            if (members->roomJid == m_current)
                ShowMUCRoomDetails(*members);
        }
        return 0;
    case MSG_ROOM_CONFIG_CHANGED:
        if (auto config = TakeMessagePayload<MSG_ROOM_CONFIG_CHANGED>(wParam))
            UpdateMUCRoomInfo(*config);
        return 0;
    case MSG_ROOM_MEMBER_LIST_CHANGED:
        if (auto config = TakeMessagePayload<MSG_ROOM_MEMBER_LIST_CHANGED>(wParam))
            OnRoomConfig(*config);
        return 0;
    case MSG_ROOM_AVATAR_LOADED:
        if (auto avatar = TakeMessagePayload<MSG_ROOM_AVATAR_LOADED>(wParam))
            HandleMUCAvatarUpdated(*avatar);
        return 0;
    case MSG_ROOM_CHANGE:
        if (auto room = TakeMessagePayload<MSG_ROOM_CHANGE>(wParam))
            RemoveRoom(*room);
        return 0;
    case MSG_MEMBER_SUMMARY:
        // a copy per window: read, not taken
        if (const stMemberSummary* member = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            ShowMember(*member);
        return 0;
    case MSG_PROFILE_GOT:
        // the chat slot takes it
        if (const stMemberSummary* member = PeekMessagePayload<MSG_PROFILE_GOT>(wParam))
            ShowMember(*member);
        return 0;
    case MSG_SHOW_ROOM_PAGE:
        if (auto room = TakeMessagePayload<MSG_SHOW_ROOM_PAGE>(wParam))
            ShowRoomPage(*room);
        return 0;
    case MSG_MENTION_CHOSEN:
        if (auto chosen = TakeMessagePayload<MSG_MENTION_CHOSEN>(wParam))
            HandleAtMemberChosen(chosen->roomJid, chosen->memberId);
        return 0;
    default: break;
    }
    (void)lParam;
    *handled = FALSE;
    return 0;
}

void CMUCRoomPage::HandleMUCRoomsGot(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms) {
    // The room store is replaced even when the list control is missing, since the lookups by JID
    // depend on it. Null entries are skipped when the rows are built.
    m_rooms.Replace(rooms);
    if (!m_groupList)
        return;
    m_groupList->RemoveAll();
    for (const auto& room : rooms)
        if (room)
            m_groupList->AddRoom(*room);
    m_groupList->UpdateLayout();
    // The shown room may have a new subject in the fresh list, so its title is set again.
    if (auto shown = m_rooms.Find(m_current))
        if (CControlUI* title = Find("MUCTitle"))
            title->SetText(shown->subject);
}

CControlUI* CMUCRoomPage::GroupRow(const std::string& roomJid) const {
    // A room sits in one of two sections, and its row is recognised by the JID in its user data.
    // Null means that neither section has it.
    for (const char* name : {"departmentUnitList", "discusGroupList"}) {
        auto* list = static_cast<CListUI*>(Find(name));
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (list->GetItemAt(i)->GetUserData() == roomJid)
                return list->GetItemAt(i);
    }
    return nullptr;
}

void CMUCRoomPage::SelectPair(const char* container, const char* option) {
    // Shows a stored value without sending it: OnPairChanged drops changes of a pair that is not
    // armed, so a displayed setting does not go back to the service as a user's choice.
    SelectDisarmed(Find(container), Find(option));
}

// Fills the details in two stages: first what the row and the room store already hold, so the page
// changes at once, then the members, which come by message.
void CMUCRoomPage::ShowMUCRoomInfo(CControlUI* row) {
    if (!row)
        return;
    // the left column stays where the row was chosen: the group list or the search results
    SelectPage(Find("right"), kChatArea);
    SelectPage(Find("tabChatLayout"), kGroupAreaPage);
    const std::string roomJid = row->GetUserData();
    CControlUI* nameLabel = SubControlOf(row, "groupName");
    // The subject is read from the label's user data; UpdateMUCRoomInfo therefore has to renew
    // that as well as the visible text.
    const std::string subject = nameLabel ? nameLabel->GetUserData() : std::string();
    if (CControlUI* title = Find("MUCTitle")) {
        title->SetText(subject);
        title->SetUserData(roomJid);
    }
    if (CControlUI* name = Find("MUCSetting_NameLab")) {
        name->SetText(subject);
        name->SetFixedWidth(TextWidth(*m_host.Manager(), name, subject) + 40);
    }
    CControlUI* icon = SubControlOf(row, "groupIcon");
    // The row's picture is reused, so the avatar appears without another lookup.
    auto* iconButton = icon ? static_cast<CButtonUI*>(icon->GetInterface("Button")) : nullptr;
    if (CControlUI* avatar = Find("MUCSetting_Avatar"))
        avatar->SetForeImage(iconButton ? iconButton->GetNormalImage() : std::string());
    SelectPage(Find("MUC_BtnTab"), 0);
    SelectPage(Find("MUC"), 0);
    SelectOption("MUCSTTab_Member");
    SelectPage(Find("MUCSTTabs"), 0);
    // Members are cleared only when the room changes; choosing the same room again keeps them
    // until the refresh. The test needs the previous room in m_current, so the assignment has to
    // follow it.
    if (CControlUI* members = Find("groupMember"))
        if (auto* list = static_cast<CListUI*>(members->GetInterface("List")); list && m_current != roomJid)
            list->RemoveAll();
    m_current = roomJid;
    if (std::shared_ptr<stMUCRoomInfo> room = m_rooms.Find(roomJid)) {
        SelectPair("msgRemindRows", room->noticemode == 1 ? "msgRemind_withRem" : "msgRemind_withoutRem");
        const stRoomQr qr = RoomQrOf(room->type, room->membercount);
        if (CControlUI* code = Find("MUCQRCode")) {
            code->SetVisible(qr.shown);
            // The code is the background image, which leaves the foreground free for the cover
            // that ShowMUCRoomDetails may lay over it.
            if (qr.shown)
                code->SetBkImage(GenerateQRcode(RoomQrText(roomJid)));
        }
    }
    // Stored members are posted to this window like any other refresh, so both take the same path
    // and an open settings window is served too. m_current must be set by then, or the refresh
    // would not be shown.
    if (std::unique_ptr<stMUCRoomMembers> stored =
            m_services.rooms->QueryRoomMembers(roomJid, m_host.Window(), true))
        PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(m_host.Window(), std::move(stored));
}

void CMUCRoomPage::ShowRoomPage(const std::string& roomJid) {
    CControlUI* row = GroupRow(roomJid);
    if (!row)
        return;
    ShowMUCRoomInfo(row);
    // one selection across both sections (rows of the hidden group tab keep none)
    for (const char* name : {"departmentUnitList", "discusGroupList"})
        if (auto* list = static_cast<CListUI*>(Find(name)))
            list->SelectItem(list->GetItemIndex(row));
}

void CMUCRoomPage::OpenRoomChat(const std::string& roomJid) {
    if (!roomJid.empty())
        PostPayloadMessage<MSG_OPEN_CHAT>(m_host.Window(), std::make_unique<std::string>(roomJid),
                                          kOpenRoomChat);
}

void CMUCRoomPage::SelectOption(const char* name) {
    if (COptionUI* o = AsOption(Find(name)))
        o->Selected(true);
}

void CMUCRoomPage::ShowMUCRoomDetails(const stMUCRoomMembers& members) {
    std::shared_ptr<stMUCRoomInfo> room = m_rooms.Find(members.roomJid);
    // An empty member list is ignored rather than shown as zero, so the last known count and rows
    // remain.
    if (members.members.empty() || !room)
        return;
    // The stored count is renewed first because RoomQrOf below and a later invitation both read
    // it.
    room->membercount = static_cast<uint32_t>(members.members.size());
    const std::string count = std::to_string(members.members.size());
    if (CControlUI* row = GroupRow(members.roomJid))
        if (CControlUI* num = SubControlOf(row, "memberNum"))
            num->SetText("(" + count + ")");
    CControlUI* countLabel = Find("MUC_member_count");
    if (countLabel) {
        countLabel->SetText(count);
        countLabel->SetFixedWidth(TextWidth(*m_host.Manager(), countLabel, count) + 2);
    }
    const stRoomQr qr = RoomQrOf(room->type, room->membercount);
    if (qr.shown) {
        if (CControlUI* qrCount = Find("MUCQRMemCount"))
            qrCount->SetText(count + "人");
        if (CControlUI* code = Find("MUCQRCode"))
            code->SetForeImage(qr.covered ? "MUCQRCode_Cover.png" : "");
        SelectPage(Find("QrCodeTipTab"), qr.tipPage);
    }
    if (members.roomJid != m_current)
        return;
    // The own role comes from the member list itself. It is kept in the object because
    // OpenSettings passes it on after this refresh is over.
    m_ownRole = OwnRole(members, m_services.account ? m_services.account->OwnJid() : std::string());
    CControlUI* bar = Find("MUC_BtnTab");
    const stRoomControls controls = RoomControlsOf(room->type, m_ownRole, CurrentPage(bar));
    SelectPage(Find("GroupActionTab"), controls.actionPage);
    if (CControlUI* avatar = Find("MUCSetting_Avatar")) {
        avatar->SetEnabled(controls.mayManage);
        avatar->SetTag(static_cast<UINT_PTR>(m_ownRole));
    }
    if (CControlUI* rename = Find("MUCSetting_ModiNameBtn")) {
        rename->SetVisible(controls.mayManage);
        // ShowInvite reads this tag later to learn whether the user may manage the room.
        rename->SetTag(controls.mayManage ? 1 : 0);
    }
    if (CControlUI* complete = Find("MUC_complete"))
        complete->SetTag(static_cast<UINT_PTR>(controls.completeTag));
    if (bar) {
        bar->SetVisible(controls.buttonsShown);
        // A negative page means that the bar stays as it is.
        if (controls.buttonsPage >= 0)
            SelectPage(bar, controls.buttonsPage);
    }
    if (CControlUI* c = Find("discussExclsv"))
        c->SetVisible(controls.discussionSettings);
    if (CControlUI* c = Find("selfGroupAuditSetLayout"))
        c->SetVisible(controls.auditSettings);
    if (CControlUI* c = Find("MUCSetting_diffActonLayout"))
        c->SetVisible(controls.managerSettings);
    // Asked for after the rename button's tag is set, because showing the invite setting depends
    // on that tag.
    m_services.rooms->QueryRoomConfig(members.roomJid, m_host.Window());
    CControlUI* memberList = Find("groupMember");
    auto* list = memberList ? static_cast<CListUI*>(memberList->GetInterface("List")) : nullptr;
    if (!list)
        return;
    list->SetUserData(members.roomJid);
    list->SetTag(controls.mayManage ? 1 : 0);
    list->RemoveAll();
    // Read after the bar may have changed page above, so that the marks in the rows match the
    // buttons shown.
    const bool removing = CurrentPage(bar) == SettingsBar::Removing;
    for (const auto& member : members.members) {
        if (!member)
            continue;
        AddMemberRow(*list, *m_host.Manager(), *member,
                     MemberMarkPage(room->type, member->affiliation, m_ownRole, removing), m_services);
        // a member not known yet is asked for; the answer names the row
        const std::string user = UserPart(BareOf(member->jid));
        // The insert comes last on purpose: only an unknown user is recorded, and second is true
        // just for the first insert. A user is thus asked for once by this page, however often the
        // list is rebuilt.
        if (!user.empty() && !m_services.org->FindMember(user) && m_askedProfiles.insert(user).second)
            m_services.org->QueryProfile(user, m_host.Window());
    }
}

void CMUCRoomPage::ShowMember(const stMemberSummary& member) {
    // A member can belong to several rooms, so each open settings window of a known room gets its
    // own copy.
    for (const std::string& roomJid : m_rooms.Jids())
        if (HWND settings = SettingsWnd(roomJid))
            PostPayloadMessage<MSG_ROOM_SETTINGS_MEMBER_UPDATE>(settings,
                                                                std::make_unique<stMemberInfo>(member));
    // Rows are keyed by bare JID. When the summary's JID has no '@', the key is built from the
    // profile id: 7 becomes "7@" followed by kServiceDomain.
    const std::string bare = BareOf(member.jid).find('@') != std::string::npos
                                 ? BareOf(member.jid)
                                 : std::to_string(member.profileid) + "@" + kServiceDomain;
    CControlUI* members = Find("groupMember");
    auto* list = members ? static_cast<CListUI*>(members->GetInterface("List")) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (CControlUI* row = list->GetItemAt(i); row->GetUserData() == bare && !member.name.empty())
            ShowMemberInRow(row, member, m_services);
}

void CMUCRoomPage::ShowInvite(const std::string& roomJid, int invite) {
    std::shared_ptr<stMUCRoomInfo> room = m_rooms.Find(roomJid);
    // A negative value means that the setting is not known, so neither the store nor the controls
    // change.
    if (!room || invite < 0)
        return;
    // Stored for any known room, shown or not, because OpenSettings reads it back from m_rooms.
    m_rooms.SetInvite(roomJid, invite);
    if (roomJid != m_current)
        return;
    SelectPair("inviteAuthRows", invite != 0 ? "inviteAuth_All" : "inviteAuth_admin");
    CControlUI* rename = Find("MUCSetting_ModiNameBtn");
    // When everyone may invite, the button is visible. With invite 0 it depends on the rename
    // button's tag: 1 keeps it visible, 0 or a missing button hides it.
    if (CControlUI* add = Find("addToGroup"))
        add->SetVisible(invite != 0 || (rename && rename->GetTag() != 0));
    if (CControlUI* qrTab = Find("MUCSTTab_QRCode")) {
        // In a discussion the QR tab follows the invite setting, in a self-built group it is shown
        // regardless, and for other types it stays as it was.
        if (room->type == RoomType::Discussion)
            qrTab->SetVisible(invite != 0);
        else if (room->type == RoomType::SelfBuilt)
            qrTab->SetVisible(true);
    }
}

void CMUCRoomPage::OnRoomConfig(const stMUCRoomConfig& config) {
    // -1 stands for a config that carries no invite value; the rest of the config is not used on
    // this path.
    if (config.invite != -1)
        ShowInvite(config.roomJid, config.invite);
}

// Brings one image attribute to the three places that show it: the details if the room is current,
// its row, and its settings window.
void CMUCRoomPage::SetRoomAvatar(const std::string& roomJid, const std::string& attr) {
    if (roomJid == m_current)
        if (CControlUI* avatar = Find("MUCSetting_Avatar"))
            avatar->SetForeImage(attr);
    if (CControlUI* row = GroupRow(roomJid))
        if (auto* icon = static_cast<CButtonUI*>(SubControlOf(row, "groupIcon")))
            icon->SetNormalImage(attr);
    if (HWND settings = SettingsWnd(roomJid))
        PostPayloadMessage<MSG_ROOM_NAME_OR_ICON_CHANGED>(settings, std::make_unique<std::string>(attr), 1);
}

void CMUCRoomPage::UpdateMUCRoomInfo(const stMUCRoomConfig& config) {
    std::shared_ptr<stMUCRoomInfo> room = config.roomJid.empty() ? nullptr : m_rooms.Find(config.roomJid);
    if (!room)
        return;
    // A config may carry only some of the values, so each one is applied only if its flag in
    // change is set.
    const stRoomConfigChange change = RoomConfigChangeOf(config);
    HWND settings = SettingsWnd(config.roomJid);
    if (change.subject) {
        room->subject = config.subject;
        if (config.roomJid == m_current)
            if (CControlUI* title = Find("MUCTitle"))
                title->SetText(config.subject);
        if (CControlUI* row = GroupRow(config.roomJid))
            if (CControlUI* name = SubControlOf(row, "groupName")) {
                // Both are written because ShowMUCRoomInfo takes the subject from the user data,
                // not from the text.
                name->SetText(config.subject);
                name->SetUserData(config.subject);
            }
        if (settings)
            PostPayloadMessage<MSG_ROOM_NAME_OR_ICON_CHANGED>(
                settings, std::make_unique<std::string>(config.subject), 0);
    }
    if (change.avatar) {
        // The address is stored first, since the attribute on the next line is worked out from the
        // room object.
        room->avatar = config.avatar;
        SetRoomAvatar(config.roomJid, m_services.org->RoomAvatarAttr(*room));
    }
    if (change.invite) {
        ShowInvite(config.roomJid, config.invite);
        if (settings)
            PostPayloadMessage<MSG_ROOM_NAME_OR_ICON_CHANGED>(
                settings, std::make_unique<std::string>(std::to_string(config.invite)), 3);
    }
    // This page has no control to refresh for privacy here, so the value matters only to an open
    // settings window.
    if (change.privacy && settings)
        PostPayloadMessage<MSG_ROOM_NAME_OR_ICON_CHANGED>(
            settings, std::make_unique<std::string>(std::to_string(config.privacy)), 2);
}

void CMUCRoomPage::HandleMUCAvatarUpdated(const stAvatarRequest& avatar) {
    std::shared_ptr<stMUCRoomInfo> room = m_rooms.Find(avatar.ownerKey);
    if (!room)
        return;
    room->avatar = avatar.avatarUrl;
    // The extra field is used as the image file: "/tmp/a.png" becomes "file='/tmp/a.png'".
    SetRoomAvatar(avatar.ownerKey, "file='" + avatar.extra + "'");
}

void CMUCRoomPage::RemoveRoom(const std::string& roomJid) {
    // The room leaves the store before its settings window is told to close, so later messages
    // about it find no room and are dropped.
    m_rooms.Remove(roomJid);
    if (HWND settings = SettingsWnd(roomJid))
        PostMessage(settings, WM_CLOSE, 0, 0);
    if (!m_groupList || !m_groupList->RemoveRoomItem(roomJid))
        return;
    // The details are emptied only if the removal left no room selected and the group area is what
    // the user sees. Otherwise the right side belongs to another room or page and must stay.
    if (m_groupList->GetSelectedRoomItem() || CurrentPage(Find("right")) != kChatArea ||
        CurrentPage(Find("tabChatLayout")) != kGroupAreaPage)
        return;
    if (auto* list = static_cast<CListUI*>(Find("groupMember")))
        list->RemoveAll();
    SelectPage(Find("right"), kEmptyRightPage);
    if (CControlUI* title = Find("MUCTitle"))
        title->SetText("");
    // With no current room, a late member refresh for the removed one no longer matches, and the
    // buttons that need a room do nothing.
    m_current.clear();
}

void CMUCRoomPage::OpenSettings() {
    std::shared_ptr<stMUCRoomInfo> room = m_rooms.Find(m_current);
    if (!room)
        return;
    CControlUI* avatar = Find("MUCSetting_Avatar");
    // The settings window gets a snapshot: the room, the picture shown now, the stored invite
    // value and the own role from the last member refresh.
    auto attr = std::make_unique<stMUCAttr>(SettingsAttrOf(
        *room, avatar ? avatar->GetForeImage() : std::string(), m_rooms.Invite(m_current), m_ownRole));
    if (m_services.windows)
        m_services.windows->ShowMUCSettingWnd(std::move(attr));
}

CControlUI* CMUCRoomPage::ShownChatPage() const {
    auto* pages = static_cast<CTabLayoutUI*>(Find("personChat"));
    // Null when the tab control is missing or no page is selected.
    return pages && pages->GetCurSel() >= 0 ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
}

void CMUCRoomPage::OnChatInputChanged(CControlUI* input) {
    CControlUI* page = input ? input->GetParent() : nullptr;
    // Climbs to the ancestor directly below "personChat", which is the chat page. An input outside
    // that container runs out of parents and is refused below.
    while (page && page->GetParent() && page->GetParent()->GetName() != "personChat")
        page = page->GetParent();
    auto* edit = dynamic_cast<CRichEditUI*>(input);
    if (!page || !page->GetParent() || !edit || !m_services.windows)
        return;
    const std::string roomJid = page->GetName();  // a chat page is named by its conversation
    if (!m_rooms.Find(roomJid))
        return;  // not a room's page
    long start = 0, end = 0;
    edit->GetSel(start, end);
    // Caret positions count UTF-16 units while the control's text is UTF-8, where a Chinese
    // character takes three bytes. Cutting at end is therefore done on the converted text.
    const std::u16string before = QString::fromStdString(edit->GetText()).left(end).toStdU16String();
    const long at = MentionReplaceStart(before, end);
    // A selected range, or a start that is not before the caret, means that no mention is being
    // typed, so an open chooser is hidden.
    if (start != end || at >= end) {
        m_services.windows->HideMentionChooser();
        return;
    }
    const POINT caret = edit->GetCaretPos();
    // The search text is what follows the '@': for "hi @ab" with the caret at 6, at is 3 and "ab"
    // is passed.
    m_services.windows->FillMentionChooser(
        m_host.Window(), caret.x, caret.y, roomJid,
        QString::fromStdU16String(before.substr(static_cast<size_t>(at) + 1)).toStdString());
}

void CMUCRoomPage::HandleAtMemberChosen(const std::string& roomJid, const std::string& member) {
    CControlUI* page = ShownChatPage();
    // The choice arrives by posted message, so the user may have changed pages meanwhile; it is
    // then dropped rather than put into another conversation.
    if (roomJid.empty() || member.empty() || !page || page->GetName() != roomJid)
        return;
    auto* input = dynamic_cast<CRichEditEx*>(SubControlOf(page, "richeditInputMsg"));
    if (!input)
        return;
    long start = 0, end = 0;
    input->GetSel(start, end);
    // Saved before the text is replaced and applied again at the end, so that further typing has
    // the earlier format and not the mention's.
    const TCharFormat format = input->GetCharFormatAt(end);
    const QString all = QString::fromStdString(input->GetText());
    const long from = MentionReplaceStart((start == end ? all.left(end) : all).toStdU16String(), end);
    // Selects the typed mention including its '@', so that it is replaced and not left beside the
    // new one. In "hi @ab" with the caret at 6 this is 3 to 6, which leaves "hi " before the
    // mention and a space are inserted.
    input->SetSel(from, end);
    input->ReplaceSel("", false);
    const std::string id = UserPart(member);
    // The id for everyone has a fixed name; other ids are looked up as members.
    const std::string name = id == kAtAll ? std::string(kAtAllName) : m_services.org->MemberName(id);
    input->InsertMention(id + "@" + kServiceDomain, name);
    input->ReplaceSel(" ", false);
    if (m_services.windows)
        m_services.windows->HideMentionChooser();
    input->SetSelectionCharFormat(format);
    input->SetFocus();
}

void CMUCRoomPage::Rename() {
    CControlUI* label = Find("MUCSetting_NameLab");
    const std::string current = label ? label->GetText() : std::string();
    std::string name = current;
    // AskRoomName edits name in place. A cancelled, unchanged or empty name ends here without a
    // request.
    if (!m_services.windows || !m_services.windows->AskRoomName(m_host.Window(), "修改讨论组名称", name) ||
        name == current || name.empty())
        return;
    if (label) {
        // The label shows the new name at once, with the same 40 extra as in ShowMUCRoomInfo. The
        // title, the row and the stored subject follow when the config change reaches
        // UpdateMUCRoomInfo.
        label->SetText(name);
        label->SetFixedWidth(TextWidth(*m_host.Manager(), label, name) + 40);
    }
    m_services.rooms->SetRoomSubject(m_current, name);
}

void CMUCRoomPage::OnPairChanged(CControlUI* option) {
    COptionUI* o = AsOption(option);
    // Both options of a pair report a change, the one losing the selection too, so only the
    // selected one may send. Unarmed pairs are being set by the program, not by the user.
    if (!o || !o->IsSelected() || !rooms::PairArmed(option) || m_current.empty())
        return;
    const stPairOption pair = PairOptionOf(option->GetName());
    if (pair.request == PairRequest::None)
        return;
    if (!g_bOnline) {
        NimbrelMessageBox(kOfflineText, m_host.Window(), "提示", 0);
        return;
    }
    // The notice flag has its own request: "msgRemind_withRem" sends 1. Other pairs name a config
    // field: "inviteAuth_admin" sets "invite" to "0".
    if (pair.request == PairRequest::NoticeFlag)
        m_services.rooms->SetRoomNoticeFlag(m_current, pair.value == "1" ? 1 : 0);
    else
        m_services.rooms->SetRoomConfigField(m_current, pair.field, pair.value);
}

// Returns true when the event is used up here and false when other handlers should still see it.
bool CMUCRoomPage::Notify(TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && msg.pSender && msg.pSender->GetName() == "richeditInputMsg") {
        OnChatInputChanged(msg.pSender);
        return false;  // the chat pages take it too
    }
    if (msg.sType == "itemclick" &&
        (Within(msg.pSender, "discusGroupList") || Within(msg.pSender, "departmentUnitList"))) {
        // one selection across both sections
        const char* other = Within(msg.pSender, "discusGroupList") ? "departmentUnitList" : "discusGroupList";
        if (auto* list = static_cast<CListUI*>(Find(other)))
            list->SelectItem(-1);
        // Runs after the other section's selection is cleared; the clicked list keeps its own.
        ShowMUCRoomInfo(msg.pSender);
        return true;
    }
    // a row's double click (or Return) opens the room's conversation
    if (msg.sType == DUI_MSGTYPE_ITEMACTIVATE &&
        (Within(msg.pSender, "discusGroupList") || Within(msg.pSender, "departmentUnitList"))) {
        // The row's user data is the room JID, so the chat opens without the row having to be the
        // current room.
        OpenRoomChat(msg.pSender->GetUserData());
        return true;
    }
    if (msg.sType == "selectchanged") {
        const std::string& name = msg.pSender->GetName();
        if (name == "MUCSTTab_Member" || name == "MUCSTTab_QRCode") {
            SelectPage(Find("MUCSTTabs"), name == "MUCSTTab_Member" ? 0 : 1);
            return true;
        }
        // The option must lie inside groupAreaPage, so an equally named one elsewhere in this
        // window does not change the current room.
        if (PairOptionOf(name).request != PairRequest::None && Within(msg.pSender, "groupAreaPage")) {
            OnPairChanged(msg.pSender);
            return true;
        }
    }
    return false;
}

// Follows the same convention as Notify. A button known here counts as handled even when there is
// nothing to do, such as with no current room.
bool CMUCRoomPage::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "optionOrgName" && m_groupList) {
        m_groupList->ToggleSections();
        return true;
    }
    if ((name == "discusGroup" || name == "departmentUnit") && m_groupList) {
        m_groupList->ToggleList(name);
        return true;
    }
    if (name == "MUCSettingBtn") {
        OpenSettings();
        return true;
    }
    if (name == "MUCSendMsgBtn") {
        OpenRoomChat(m_current);
        return true;
    }
    if (name == "MUCSetting_Avatar" && Within(msg.pSender, "groupAreaPage")) {
        if (m_services.windows && !m_current.empty())
            m_services.windows->ShowSelDeftAvaWnd(AvatarKeeper::Room, m_current, m_host.Window());
        return true;
    }
    if ((name == "addToGroup" || name == "MUCSetting_ModiNameBtn") && Within(msg.pSender, "groupAreaPage")) {
        if (m_current.empty())
            return true;
        // One check covers inviting and renaming, so neither opens its window while the client is
        // offline.
        if (!g_bOnline) {
            NimbrelMessageBox(kOfflineText, m_host.Window(), "提示", 0);
            return true;
        }
        if (name == "addToGroup") {
            std::shared_ptr<stMUCRoomInfo> room = m_rooms.Find(m_current);
            // A room no longer in the store counts as having 0 members.
            InviteToRoom(m_host.Window(), m_current, room ? static_cast<int>(room->membercount) : 0,
                         m_services);
        } else {
            Rename();
        }
        return true;
    }
    if (name == "memberIcon" && Within(msg.pSender, "groupMember")) {
        // The icon carries the member's JID, of which the card needs only the user part.
        if (m_services.windows)
            m_services.windows->ShowMemberCard(UserPart(msg.pSender->GetUserData()), true);
        return true;
    }
    return false;
}
