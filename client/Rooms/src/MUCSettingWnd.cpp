#include "Rooms/MUCSettingWnd.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Common/IClientCore.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "MemberRow.h"
#include "RoomsLogic/RoomPage.h"
#include "RoomsLogic/RoomSettings.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"
#include "WindowParts/SaveImageAs.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/Clipboard.h"
#include "utilix/QRCode.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;
using namespace rooms;

namespace {

constexpr int kTransferPage = 2;  // of a row's "rightUpperIconTab"
constexpr int kAdminPage = 3;

// The row containers of the pairs (the options' grandparents).
const char* PairContainer(const std::string& option) {
    const std::string pair = PairOptionOf(option).pair;
    if (pair == "inviteAuth")
        return "inviteAuthRows";
    if (pair == "needAudit")
        return "needAuditRows";
    if (pair == "historyBefore")
        return "historyBeforeRows";
    if (pair == "msgRemind")
        return "msgRemindRows";
    return "";
}

std::string Filled(const char* format, const std::string& a, const std::string& b = std::string()) {
    std::vector<char> text(std::string(format).size() + a.size() + b.size() + 1);
    std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
    return text.data();
}

}  // namespace

CMUCSettingWnd::CMUCSettingWnd(std::unique_ptr<stMUCAttr> attr, const ClientServices& services,
                               CMUCSettingWindows* keeper)
    : CWindowWithShadow(kMUCSettingWndClass, "skin\\MUCSettingWnd.xml", false),
      m_attr(std::move(attr)),
      m_services(services),
      m_keeper(keeper) {}

CMUCSettingWnd::~CMUCSettingWnd() {
    if (m_keeper)
        m_keeper->Forget(m_attr->roomJid, this);
}

CControlUI* CMUCSettingWnd::Find(const char* name) const {
    return const_cast<CPaintManagerUI&>(m_PaintManager).FindControl(name);
}

bool CMUCSettingWnd::Online() {
    if (g_bOnline)
        return true;
    box(m_hWnd, kOfflineText, "提示", false, 0);
    return false;
}

void CMUCSettingWnd::SelectPair(const char* option) {
    SelectDisarmed(Find(PairContainer(option)), Find(option));
}

void CMUCSettingWnd::SetNameLabel(const std::string& name, int width) {
    if (CControlUI* label = Find("MUCSetting_NameLab")) {
        label->SetText(name);
        label->SetFixedWidth(width);
    }
}

void CMUCSettingWnd::ShowQrTab() {
    COptionUI* all = AsOption(Find("inviteAuth_All"));
    if (CControlUI* header = Find("mucSetting_QRCode"))
        header->SetVisible(all && all->IsSelected());
}

void CMUCSettingWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    const stMUCAttr& a = *m_attr;
    if (CControlUI* avatar = Find("MUCSetting_Avatar")) {
        avatar->SetForeImage(a.avatar);
        avatar->SetEnabled(a.mayManage);
    }
    const bool selfBuilt = a.roomType == RoomType::SelfBuilt;
    if (CControlUI* c = Find("discussExclsv"))
        c->SetVisible(!selfBuilt && a.mayManage);
    if (CControlUI* c = Find("selfGroupAuditSet"))
        c->SetVisible(selfBuilt && a.mayManage);
    if (CControlUI* c = Find("MUCSetting_diffActonLayout"))
        c->SetVisible(a.mayManage);
    if (CControlUI* c = Find("MUCSetting_ModiNameBtn"))
        c->SetVisible(a.mayManage);
    if (CControlUI* c = Find("btnQuitRoom"))
        c->SetVisible(a.roomType == RoomType::Discussion);
    const int width = TextWidth(m_PaintManager, Find("MUCSetting_NameLab"), a.name);
    SetNameLabel(a.name, NameLabelWidth(width, NameWidthAt::Opening));
    SelectPair(a.invite == 1 ? "inviteAuth_admin" : "inviteAuth_All");
    SelectPair(a.notice == 1 ? "msgRemind_withRem" : "msgRemind_withoutRem");
    const stRoomQr qr = RoomQrOf(a.roomType, 0);
    if (CControlUI* code = Find("MUCQRCode")) {
        code->SetVisible(qr.shown);
        if (qr.shown)
            code->SetBkImage(GenerateQRcode(RoomQrText(a.roomJid)));
    }
    if (qr.shown)
        SelectPage(Find("QrCodeTipTab"), qr.tipPage);
    ShowQrTab();
    ::SetTimer(m_hWnd, kLoadMembersTimer, 20, nullptr);
}

void CMUCSettingWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

void CMUCSettingWnd::ShowMembers(const stMUCRoomMembers& members) {
    std::shared_ptr<stMUCRoomInfo> room =
        m_services.org ? m_services.org->FindRoom(members.roomJid) : nullptr;
    if (!room || members.roomJid != m_attr->roomJid)
        return;
    m_memberCount = static_cast<int>(room->membercount);
    const std::string count = std::to_string(room->membercount);
    if (CControlUI* label = Find("MUC_member_count")) {
        label->SetText(count);
        label->SetFixedWidth(TextWidth(m_PaintManager, label, count) + 2);
        label->SetTag(room->membercount);
    }
    if (m_attr->roomType == RoomType::Discussion || room->type == RoomType::SelfBuilt) {
        if (CControlUI* qrCount = Find("MUCQRMemCount"))
            qrCount->SetText(count + "人");
        if (RoomQrOf(room->type, room->membercount).covered)
            if (CControlUI* code = Find("MUCQRCode"))
                code->SetForeImage("MUCQRCode_Cover.png");
    }
    auto* list = static_cast<CListUI*>(Find("groupMember"));
    if (list)
        list->RemoveAll();
    CControlUI* bar = Find("MUCWnd_BtnTab");
    if (bar && m_attr->roomType != RoomType::SelfBuilt)
        bar->SetVisible(m_attr->mayManage);
    if (m_services.rooms)
        m_services.rooms->QueryRoomConfig(m_attr->roomJid, m_hWnd);
    m_ownRole = ::OwnRole(members, m_services.account ? m_services.account->OwnJid() : std::string());
    const stRoomControls controls = RoomControlsOf(room->type, m_ownRole, CurrentPage(bar));
    if (room->type == RoomType::SelfBuilt) {
        if (bar)
            bar->SetVisible(true);
        if (controls.buttonsPage >= 0)
            SelectPage(bar, controls.buttonsPage);
    } else if (bar) {
        bar->SetVisible(m_attr->mayManage);
    }
    if (CControlUI* complete = Find("MUCWnd_complete"))
        complete->SetTag(static_cast<UINT_PTR>(controls.completeTag));
    if (room->type != RoomType::Organisation)
        SelectPage(Find("GroupActionTab"), controls.actionPage);
    const bool removing = CurrentPage(bar) == SettingsBar::Removing;
    if (!list)
        return;
    for (const auto& member : members.members) {
        if (!member)
            continue;
        int mark = MemberMarkPage(room->type, member->affiliation, m_ownRole, false);
        if (removing && m_attr->mayManage && MayRemove(member->affiliation, m_ownRole))
            mark = 1;
        AddMemberRow(*list, m_PaintManager, *member, mark, m_services);
    }
}

void CMUCSettingWnd::OnRoomConfig(const stMUCRoomConfig& config) {
    // a field the answer did not carry (-1) leaves its pair as it is
    if (config.invite != -1)
        SelectPair(config.invite != 0 ? "inviteAuth_All" : "inviteAuth_admin");
    if (config.needaudit != -1)
        SelectPair(config.needaudit != 0 ? "selfGroup_NeedAudit" : "selfGroup_NoNeedAudit");
    if (config.privacy != -1)
        SelectPair(config.privacy != 0 ? "HistoryBefore_access" : "HistoryBefore_noAccess");
    ShowQrTab();
    if (config.invite == 1) {
        CControlUI* bar = Find("MUCWnd_BtnTab");
        if (bar)
            bar->SetVisible(true);
        if (CurrentPage(bar) == 0) {
            CControlUI* rename = Find("MUCSetting_ModiNameBtn");
            SelectPage(bar, rename && rename->IsVisible() ? 0 : 2);
        }
    }
}

void CMUCSettingWnd::OnRoomChanged(const std::string& text, int kind) {
    switch (kind) {
    case 0:
        SetNameLabel(text, NameLabelWidth(TextWidth(m_PaintManager, Find("MUCSetting_NameLab"), text),
                                          NameWidthAt::Announced));
        break;
    case 1:
        if (CControlUI* avatar = Find("MUCSetting_Avatar"))
            avatar->SetForeImage(text);
        break;
    case 2:
        SelectPair(std::atoi(text.c_str()) != 0 ? "HistoryBefore_access" : "HistoryBefore_noAccess");
        break;
    case 3:
        SelectPair(std::atoi(text.c_str()) != 0 ? "inviteAuth_All" : "inviteAuth_admin");
        ShowQrTab();
        break;
    default: break;
    }
}

bool CMUCSettingWnd::OnQrRightButton(POINT pt) {
    CControlUI* hit = m_PaintManager.FindControl(pt);
    if (!hit || hit->GetName() != "MUCQRCode" || !AsOption(hit))
        return false;
    const std::string picture = hit->GetBkImage();
    std::error_code error;
    if (picture.empty() || !std::filesystem::exists(picture, error) || !m_services.windows)
        return false;
    POINT screen = pt;
    ::ClientToScreen(m_hWnd, &screen);
    stMessageMenuRequest request;
    request.menu = MessageMenu::Picture;
    request.picturePath = picture;
    m_services.windows->OpenMessageMenu(m_hWnd, screen.x, screen.y, request);
    return true;
}

LRESULT CMUCSettingWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    switch (uMsg) {
    case WM_TIMER:
        if (wParam != kLoadMembersTimer)
            break;
        ::KillTimer(m_hWnd, kLoadMembersTimer);
        if (m_services.rooms)
            if (auto stored = m_services.rooms->QueryRoomMembers(m_attr->roomJid, m_hWnd, false))
                PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(m_hWnd, std::move(stored));
        return 0;
    case MSG_ROOM_PAGE_REFRESH:
        if (auto members = TakeMessagePayload<MSG_ROOM_PAGE_REFRESH>(wParam))
            ShowMembers(*members);
        return 0;
    case MSG_ROOM_MEMBER_LIST_CHANGED:
        if (auto config = TakeMessagePayload<MSG_ROOM_MEMBER_LIST_CHANGED>(wParam))
            OnRoomConfig(*config);
        return 0;
    case MSG_ROOM_NAME_OR_ICON_CHANGED:
        if (auto text = TakeMessagePayload<MSG_ROOM_NAME_OR_ICON_CHANGED>(wParam))
            OnRoomChanged(*text, static_cast<int>(lParam));
        return 0;
    case MSG_MENU_SAVE_PICTURE_AS:
        if (auto path = TakeMessagePayload<MSG_MENU_SAVE_PICTURE_AS>(wParam))
            SaveImageAs(*path, m_hWnd);
        return 0;
    case MSG_MENU_COPY_PICTURE:
        if (auto path = TakeMessagePayload<MSG_MENU_COPY_PICTURE>(wParam))
            CopyBitmapToClipBoard(*path);
        return 0;
    case MSG_UPDATEAVATAR:
        // one record for every registered window: read, not taken
        if (const stAvatarRequest* avatar = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam)) {
            const std::string own = m_services.account ? m_services.account->OwnJid() : std::string();
            const size_t at = own.find('@');
            const std::string domain =
                at == std::string::npos ? std::string() : rooms::BareOf(own.substr(at + 1));
            if (CControlUI* row = Find((avatar->ownerKey + "@" + domain).c_str()))
                if (CControlUI* icon = SubControlOf(row, "memberIcon"))
                    icon->SetBkImage(avatar->extra);
        }
        return 0;
    case MSG_ROOM_SETTINGS_MEMBER_UPDATE:
        if (auto member = TakeMessagePayload<MSG_ROOM_SETTINGS_MEMBER_UPDATE>(wParam))
            rooms::ShowMemberInRow(Find(rooms::BareOf(member->jid).c_str()), *member, m_services);
        return 0;
    case MSG_ROOM_SETTINGS_ALL_OFFLINE:
        if (auto* list = static_cast<CListUI*>(Find("groupMember")))
            for (int i = 0; i < list->GetCount(); ++i) {
                CControlUI* row = list->GetItemAt(i);
                if (CControlUI* icon = SubControlOf(row, "memberIcon"))
                    icon->SetBkImage(icon->GetBkImage() + " fade='102'");
                SelectPage(SubControlOf(row, "MsgItemPresTab"), 0);
            }
        return 0;
    case MSG_ROOM_OWNER_TRANSFERRED:
        if (auto change = TakeMessagePayload<MSG_ROOM_OWNER_TRANSFERRED>(wParam)) {
            auto owner = m_services.org ? m_services.org->FindMember(UserPart(change->first)) : nullptr;
            auto room = m_services.org ? m_services.org->FindRoom(change->second) : nullptr;
            if (owner && room)
                box(GetActiveWindow(),
                    Filled("你已将“%s”群成功转让给“%s”,您已成为该群普通成员。", room->subject, owner->name),
                    "提醒", true, 0);
        }
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        OnQrRightButton(pt);
        bHandled = FALSE;
        return 0;
    }
    default: break;
    }
    bHandled = FALSE;
    return 0;
}

void CMUCSettingWnd::SendPair(const std::string& optionName) {
    const stPairOption pair = PairOptionOf(optionName);
    if (pair.request == PairRequest::None || !Online() || !m_services.rooms)
        return;
    if (pair.request == PairRequest::NoticeFlag)
        m_services.rooms->SetRoomNoticeFlag(m_attr->roomJid, pair.value == "1" ? 1 : 0);
    else
        m_services.rooms->SetRoomConfigField(m_attr->roomJid, pair.field, pair.value);
}

void CMUCSettingWnd::OnLabelClicked(CControlUI* label) {
    CControlUI* row = label->GetParent();
    for (const std::string& name : LabelOptionsOf(label->GetName())) {
        COptionUI* option = AsOption(SubControlOf(row, name.c_str()));
        if (!option)
            continue;
        option->Selected(true);
        if (rooms::PairArmed(option))
            SendPair(name);
        return;
    }
}

void CMUCSettingWnd::RestoreMarks() {
    auto* list = static_cast<CListUI*>(Find("groupMember"));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        const int role = static_cast<int>(row->GetTag());
        SelectPage(SubControlOf(row, "rightUpperIconTab"), role == RoomRole::Owner   ? 4
                                                           : role == RoomRole::Admin ? 5
                                                                                     : 0);
    }
}

void CMUCSettingWnd::StartRemoving(bool fromSelfGroupButton) {
    SelectPage(Find("MUCWnd_BtnTab"), SettingsBar::Removing);
    const std::string own = rooms::BareOf(m_services.account ? m_services.account->OwnJid() : std::string());
    auto* list = static_cast<CListUI*>(Find("groupMember"));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        if (KickShownAtStart(fromSelfGroupButton, static_cast<int>(row->GetTag()), row->GetUserData() == own))
            SelectPage(SubControlOf(row, "rightUpperIconTab"), 1);
    }
}

void CMUCSettingWnd::ShowChoosing(bool admins) {
    SelectPage(Find("MUCWnd_BtnTab"), SettingsBar::Choosing);
    if (CControlUI* confirm = Find("MUC_completeAction"))
        confirm->SetTag(admins ? 1 : 0);
    const std::string own = rooms::BareOf(m_services.account ? m_services.account->OwnJid() : std::string());
    auto* list = static_cast<CListUI*>(Find("groupMember"));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        if (row->GetUserData() == own)
            continue;
        SelectPage(SubControlOf(row, "rightUpperIconTab"), admins ? kAdminPage : kTransferPage);
        COptionUI* option = AsOption(SubControlOf(row, admins ? "btnSetAdminOpt" : "btnTranserOwnerOpt"));
        if (option)
            option->Selected(admins && row->GetTag() == RoomRole::Admin, false);
    }
}

void CMUCSettingWnd::CompleteChoosing() {
    if (!Online())
        return;
    CControlUI* confirm = Find("MUC_completeAction");
    auto* list = static_cast<CListUI*>(Find("groupMember"));
    if (!confirm || !list || !m_services.rooms)
        return;
    if (confirm->GetTag() == 0) {
        for (int i = 0; i < list->GetCount(); ++i) {
            CControlUI* row = list->GetItemAt(i);
            COptionUI* option = AsOption(SubControlOf(row, "btnTranserOwnerOpt"));
            if (CurrentPage(SubControlOf(row, "rightUpperIconTab")) != kTransferPage || !option ||
                !option->IsSelected())
                continue;
            auto member = m_services.org ? m_services.org->FindMember(UserPart(row->GetUserData())) : nullptr;
            if (!member)
                continue;
            if (box(m_hWnd, Filled("您确定要将群转让给“%s”?", member->name), "提醒", true, 1) != 1)
                continue;
            m_services.rooms->TransferOwner(m_hWnd, m_attr->roomJid, row->GetUserData());
            SelectPage(Find("MUCWnd_BtnTab"), SettingsBar::SelfOwner);
            RestoreMarks();
            return;
        }
        return;
    }
    std::vector<stAdminRow> rows;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        if (CurrentPage(SubControlOf(row, "rightUpperIconTab")) != kAdminPage)
            continue;
        COptionUI* option = AsOption(SubControlOf(row, "btnSetAdminOpt"));
        rows.push_back({row->GetUserData(), static_cast<int>(row->GetTag()), option && option->IsSelected()});
    }
    const auto changes = AdminChangesOf(rows);
    if (!changes) {
        box(GetActiveWindow(), TooManyAdminsText(), "提示", false, 0);
        return;
    }
    if (changes->empty() || box(m_hWnd, "确定要更改成员的管理员身份吗?", "提醒", true, 1) != 1)
        return;
    m_services.rooms->SetAdmins(m_attr->roomJid, *changes);
    SelectPage(Find("MUCWnd_BtnTab"), SettingsBar::SelfOwner);
    RestoreMarks();
}

void CMUCSettingWnd::Invite() {
    if (!Online())
        return;
    CControlUI* count = Find("MUC_member_count");
    rooms::InviteToRoom(m_hWnd, m_attr->roomJid, count ? static_cast<int>(count->GetTag()) : 0, m_services);
}

void CMUCSettingWnd::Rename() {
    if (!Online() || !m_services.windows)
        return;
    CControlUI* label = Find("MUCSetting_NameLab");
    const std::string current = label ? label->GetText() : std::string();
    std::string name = current;
    if (!m_services.windows->AskRoomName(m_hWnd, "修改讨论组名称", name) || name == current)
        return;
    SetNameLabel(name, NameLabelWidth(TextWidth(m_PaintManager, label, name), NameWidthAt::Rename));
    if (m_services.rooms)
        m_services.rooms->SetRoomSubject(m_attr->roomJid, name);
}

void CMUCSettingWnd::Leave(bool selfGroup) {
    const int answer = selfGroup ? box(m_hWnd, "确定要退出该群吗？", "提醒", true, 1)
                                 : box(m_hWnd, "确定要退出该讨论组吗？", "提示", false, 1);
    if (answer != 1 || !Online())
        return;
    if (m_services.rooms)
        m_services.rooms->QuitRoom(m_attr->roomJid);
    Close();
}

void CMUCSettingWnd::Dissolve() {
    auto room = m_services.org ? m_services.org->FindRoom(m_attr->roomJid) : nullptr;
    if (!room)
        return;
    if (box(m_hWnd, Filled("您确认要解散群“%s”吗？解散后，该群的信息将被清空，且不可恢复。", room->subject),
            "提示", true, 1) != 1 ||
        !Online())
        return;
    if (m_services.rooms)
        m_services.rooms->DestroyRoom(m_attr->roomJid);
}

void CMUCSettingWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "mucSetting_mem" || name == "mucSetting_set" || name == "mucSetting_QRCode") {
        SelectPage(Find("InfoTab"), name == "mucSetting_mem" ? 0 : name == "mucSetting_set" ? 1 : 2);
    } else if (name == "memberIcon") {
        if (auto notify = m_services.notify)
            notify->PostToMainWnd<MSG_ROOM_SETTINGS_REQUEST>(
                std::make_unique<std::string>(msg.pSender->GetUserData()));
    } else if (name == "MUCWnd_delete" || name == "MUC_delete_selfGroup") {
        StartRemoving(name == "MUC_delete_selfGroup");
    } else if (name == "btnKickMember") {
        if (!Online() || !m_services.rooms)
            return;
        if (CControlUI* row = MemberRowOf(msg.pSender))
            m_services.rooms->RemoveMember(m_attr->roomJid, row->GetUserData());
    } else if (name == "MUCWnd_complete") {
        SelectPage(Find("MUCWnd_BtnTab"), static_cast<int>(msg.pSender->GetTag()));
        RestoreMarks();
    } else if (name == "MUCWnd_add") {
        Invite();
    } else if (name == "MUC_Transferowner" || name == "MUC_SetOwner") {
        ShowChoosing(name == "MUC_SetOwner");
    } else if (name == "MUC_cancle") {
        SelectPage(Find("MUCWnd_BtnTab"), SettingsBar::SelfOwner);
        RestoreMarks();
    } else if (name == "MUC_completeAction") {
        CompleteChoosing();
    } else if (name == "MUCSetting_ModiNameBtn") {
        Rename();
    } else if (name == "MUCSetting_Avatar") {
        if (m_services.windows)
            m_services.windows->ShowSelDeftAvaWnd(AvatarKeeper::Room, m_attr->roomJid, m_hWnd);
    } else if (name == "btnQuitRoom" || name == "btnQuitSelfGroup") {
        Leave(name == "btnQuitSelfGroup");
    } else if (name == "btnShareSelfGroup") {
        // the forward menu's choice (0xA129) is not taken here: the queue frees it
        if (!m_services.windows)
            return;
        RECT rc = msg.pSender->GetPos();
        POINT at{rc.left, rc.top};
        ::ClientToScreen(m_hWnd, &at);
        stMessageMenuRequest request;
        request.menu = MessageMenu::Forward;
        request.forwarded = m_attr->roomJid;
        m_services.windows->OpenMessageMenu(m_hWnd, at.x, at.y - (rc.bottom - rc.top) - 28, request);
    } else if (name == "btnDestroyRoom") {
        Dissolve();
    } else if (!LabelOptionsOf(name).empty()) {
        OnLabelClicked(msg.pSender);
    } else {
        CWindowWithShadow::OnClick(msg);
    }
}

void CMUCSettingWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "selectchanged") {
        COptionUI* option = AsOption(msg.pSender);
        if (option && option->IsSelected() &&
            PairOptionOf(msg.pSender->GetName()).request != PairRequest::None &&
            rooms::PairArmed(msg.pSender))
            SendPair(msg.pSender->GetName());
        return;
    }
    CWindowWithShadow::Notify(msg);
}
