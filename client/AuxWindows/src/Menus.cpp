#include "AuxWindows/Menus.h"

#include <algorithm>

#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "WindowParts/WindowHelpers.h"
#include "AuxWindowsLogic/MemberMenuLayout.h"
#include "AuxWindowsLogic/RecallCheck.h"
#include "Common/ConfigMgr.h"
#include "Common/IClientCore.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Services/AccountService.h"
#include "Services/ClientServices.h"
#include "Services/LiveClassService.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"

using namespace DuiLib;

namespace {

constexpr char kCheckMark[] = "file='pop_upHook.png' source='0,0,12,12' dest='6,6,18,18'";

template <UINT Msg>
void PostOwned(HWND owner, MessagePayloadType<Msg> value, LPARAM lParam = 0) {
    // a refused post frees the payload
    PostPayloadMessage<Msg>(owner, std::make_unique<MessagePayloadType<Msg>>(std::move(value)), lParam);
}

void PostText(HWND owner, UINT msg, const std::string& text, LPARAM lParam) {
    switch (msg) {
    case MSG_MENU_FILE_ACTION: PostOwned<MSG_MENU_FILE_ACTION>(owner, text, lParam); break;
    case MSG_MENU_RESEND_MESSAGE: PostOwned<MSG_MENU_RESEND_MESSAGE>(owner, text); break;
    case MSG_MENU_DELETE_MESSAGE: PostOwned<MSG_MENU_DELETE_MESSAGE>(owner, text); break;
    case MSG_MENU_COPY_PICTURE: PostOwned<MSG_MENU_COPY_PICTURE>(owner, text); break;
    case MSG_MENU_SAVE_PICTURE_AS: PostOwned<MSG_MENU_SAVE_PICTURE_AS>(owner, text); break;
    case MSG_OPEN_CHAT: PostOwned<MSG_OPEN_CHAT>(owner, text); break;
    case MSG_ROOM_SETTINGS_REQUEST: PostOwned<MSG_ROOM_SETTINGS_REQUEST>(owner, text); break;
    default: break;
    }
}

void PostRoomMember(HWND owner, UINT msg, const stRoomMember& rm, LPARAM lParam) {
    switch (msg) {
    case MSG_MENU_REMOVE_ROOM_MEMBER: PostOwned<MSG_MENU_REMOVE_ROOM_MEMBER>(owner, rm); break;
    case MSG_MENU_SET_ROOM_ADMIN: PostOwned<MSG_MENU_SET_ROOM_ADMIN>(owner, rm, lParam); break;
    case MSG_MENTION_CHOSEN: PostOwned<MSG_MENTION_CHOSEN>(owner, rm); break;
    default: break;
    }
}

}  // namespace

CMenuWnd::CMenuWnd(MenuKind kind, HWND owner, const std::string& skin)
    : CNmMenu(MenuWindowClass(kind), skin.empty() ? MenuSkin(kind) : skin, owner), m_kind(kind) {}

std::string CMenuWnd::OwnBareJid() const {
    const std::string own = m_services && m_services->account ? m_services->account->OwnJid() : std::string();
    return own.substr(0, own.find('/'));
}

// the key of the account's settings
std::string CMenuWnd::OwnUserPart() const { return JidUserPart(OwnBareJid()); }

void CMenuWnd::SetVisibleByName(const std::string& name, bool visible) {
    if (CControlUI* c = m_PaintManager.FindControl(name))
        c->SetVisible(visible);
}

void CMenuWnd::SetEnabledByName(const std::string& name, bool enabled) {
    if (CControlUI* c = m_PaintManager.FindControl(name))
        c->SetEnabled(enabled);
}

void CMenuWnd::ShrinkBy(int pixels) {
    RECT rc{};
    GetWindowRect(GetHWND(), &rc);
    SetWindowPos(GetHWND(), nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - pixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMenuWnd::ShowSoundTip() {
    IConfigMgr* config = GetConfigMgr();
    bool on = !config || config->GetSoundTip();
    if (CControlUI* c = m_PaintManager.FindControl("voiceTipCheck"))
        c->SetBkImage(on ? std::string() : kCheckMark);
}

void CMenuWnd::InitWindow() {
    IOrgService* org = m_services ? m_services->org : nullptr;
    IRoomService* rooms = m_services ? m_services->rooms : nullptr;
    switch (m_kind) {
    case MenuKind::Tray: ShowSoundTip(); break;
    case MenuKind::Main:
        if (CControlUI* rows = m_trayRows ? m_PaintManager.FindControl("trayRows") : nullptr) {
            rows->SetVisible(true);
            ShowSoundTip();
            ShrinkBy(-rows->GetFixedHeight());
        }
        break;
    case MenuKind::MsgRem:
        if (m_mode == 1 || m_mode == 0) {
            const char* option = m_mode == 1 ? "RemWithVoice" : "AcpMsgWithoutRem";
            const char* item = m_mode == 1 ? "Rem_with_voice" : "AcpMsg_without_Rem";
            if (auto* o = static_cast<COptionUI*>(m_PaintManager.FindControl(option)))
                o->Selected(true, false);
            if (CControlUI* c = m_PaintManager.FindControl(item))
                if (auto* li = static_cast<IListItemUI*>(c->GetInterface("ListItem")))
                    li->Select(true, false);
        }
        break;
    case MenuKind::FileBubble: {
        // the rows of the bubble's actions, then the recall row last
        int hidden = 0;
        for (const char* row : {"fileMU_open", "fileMU_save", "fileMU_saveAs", "fileMU_cancel"}) {
            const stMenuCommand cmd = FindMenuCommand(m_kind, row, "itemclick");
            const bool offered = std::find(m_fileActions.begin(), m_fileActions.end(),
                                           static_cast<int>(cmd.lParam)) != m_fileActions.end();
            SetVisibleByName(row, offered);
            hidden += offered ? 0 : 1;
        }
        if (!m_recallable) {
            SetVisibleByName("textRBMU_RecallMsg", false);
            ++hidden;
        }
        ShrinkBy(hidden * kMenuRowHeight);
        break;
    }
    case MenuKind::PicRButton:
    case MenuKind::TextRB:
        if (!m_recallable) {
            // the recall row is the last one; the rows left fill the window without a scroll bar
            SetVisibleByName("textRBMU_RecallMsg", false);
            ShrinkBy(kMenuRowHeight);
        }
        break;
    case MenuKind::InputEdtPaste:
        if (auto* edit =
                m_control ? static_cast<CRichEditUI*>(m_control->GetInterface("RichEdit")) : nullptr) {
            long start = 0, end = 0;
            edit->GetSel(start, end);
            if (start == end) {
                SetEnabledByName("inputEdt_copy", false);
                SetEnabledByName("inputEdt_cut", false);
            }
        }
        SetVisibleByName("inputEdt_saveAs", !m_text.empty());
        break;
    case MenuKind::SessionRButton:
        SetVisibleByName("top", !m_pinned);
        SetVisibleByName("down", m_pinned);
        if (m_service) {
            SetVisibleByName("viewinfo", false);
            ShrinkBy(kMenuRowHeight);
        }
        break;
    case MenuKind::MucMemList: {
        std::string me = OwnBareJid();
        std::string meId = me.substr(0, me.find('@'));
        bool isMe = !m_text.empty() && (m_text == me || m_text == meId);
        std::shared_ptr<stMUCRoomInfo> room = org ? org->FindRoom(m_roomMember.roomJid) : nullptr;
        int kind = room ? room->type : -1;
        int admins = rooms ? rooms->RoomAdminCount(m_roomMember.roomJid) : 0;
        stMemberMenuLayout l = LayoutMemberMenu(kind, m_ownRole, m_memberRole, isMe, m_mayRemove, admins);
        SetEnabledByName("removeMem", l.removeMemEnabled);
        SetVisibleByName("sendMsg", l.sendMsgVisible);
        if (l.sendMsgVisible && org && !org->IsContactId(m_text))
            org->IsInSameOrgAsync(m_text, GetHWND());
        SetVisibleByName("removeMem", l.removeMemVisible);
        SetVisibleByName("SetAdmin", l.setAdminVisible);
        SetEnabledByName("SetAdmin", l.setAdminEnabled);
        if (!l.setAdminEnabled)
            if (auto* label = static_cast<CLabelUI*>(m_PaintManager.FindControl("SetAdminLabel")))
                label->SetTextColor(0xFF808080);
        SetVisibleByName("CancleAdmin", l.cancelAdminVisible);
        SetVisibleByName("removeMemFromGroup", l.removeFromGroupVisible);
        if (l.height > 0) {
            RECT rc{};
            GetWindowRect(GetHWND(), &rc);
            MoveWindow(GetHWND(), rc.left, rc.top, kMemberMenuWidth, l.height, FALSE);
        }
        break;
    }
    case MenuKind::SendMsg: {
        int32_t value = 0;
        if (IConfigMgr* config = GetConfigMgr())
            config->ReadInt(OwnUserPart(), value, kSendMsgHKSection);
        if (auto* o = static_cast<COptionUI*>(
                m_PaintManager.FindControl(value == 0 ? "EnterSendOpt" : "CtrlEnterSendOpt")))
            o->Selected(true, false);
        break;
    }
    case MenuKind::PlusSign:
        if (auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("PlusSignMenu"))) {
            CControlUI* item = list->GetItemAt(6);
            bool hide = m_services && m_services->liveClasses && m_services->liveClasses->HasCreatedSchool();
            if (item) {
                item->SetVisible(!hide);
                if (hide) {
                    SIZE init = m_PaintManager.GetInitSize();
                    SetWindowPos(GetHWND(), nullptr, 0, 0, init.cx, init.cy - item->GetFixedHeight(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
            }
        }
        break;
    default: break;
    }
}

void CMenuWnd::Post(const stMenuCommand& cmd, int index) {
    switch (cmd.arg) {
    case MenuArg::None: PostToOwner(cmd.msg, cmd.wParam, cmd.lParam); break;
    case MenuArg::Text: PostText(m_owner, cmd.msg, m_text, cmd.lParam); break;
    case MenuArg::Control: PostToOwner(cmd.msg, 0, reinterpret_cast<LPARAM>(m_control)); break;
    case MenuArg::Index: PostToOwner(cmd.msg, static_cast<WPARAM>(index), 0); break;
    case MenuArg::IndexText: PostOwned<MSG_MENU_FORWARD>(m_owner, stMenuIndexText{index, m_text}); break;
    case MenuArg::RoomMember: PostRoomMember(m_owner, cmd.msg, m_roomMember, cmd.lParam); break;
    case MenuArg::Recall: break;
    }
}

void CMenuWnd::Run(const stMenuCommand& cmd, TNotifyUI& msg) {
    if (cmd.arg == MenuArg::Recall) {
        // only a recallable message reaches the row; the menu stays open for the server's time
        if (!m_recallable || m_recallPending)
            return;
        m_recallPending = true;
        if (m_services && m_services->account)
            m_services->account->QueryServerTime(GetHWND());
        return;
    }
    int index = -1;
    if (msg.sType == "itemselect")
        index = static_cast<int>(msg.wParam);
    // the tray menu's rows, also where the main menu carries them
    if (m_kind == MenuKind::Tray || m_kind == MenuKind::Main) {
        std::string item = msg.pSender->GetName();
        if (item == "turnOff_allVoice") {
            if (IConfigMgr* config = GetConfigMgr())
                config->SetSoundTip(!config->GetSoundTip());
            ShowSoundTip();
            if (CNotifyUI* notify = m_services ? m_services->notify : nullptr)
                notify->PostToEnabledWnds(cmd.msg, 0, 0);
            Close(1);
            return;
        }
        if (item == "logout")
            VT_LOG_ERROR("logout");
        if (item == "logout" || item == "exitNimbrel")
            BroadcastToOwnWindows(m_owner);
    }
    if (cmd.closeFirst) {
        Close(1);
        Post(cmd, index);
    } else {
        Post(cmd, index);
        Close(1);
    }
}

void CMenuWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender && (msg.sType == "itemclick" || msg.sType == "itemselect")) {
        if (m_kind == MenuKind::MsgRem && msg.sType == "itemclick") {
            std::string item = msg.pSender->GetName();
            int mode = item == "Rem_with_voice" ? 1 : item == "AcpMsg_without_Rem" ? 0 : -1;
            if (mode >= 0) {
                if (mode != m_mode)
                    if (m_services && m_services->rooms)
                        m_services->rooms->SetRoomNoticeFlag(m_roomMember.roomJid, mode);
                Close(1);
                return;
            }
        }
        if (m_kind == MenuKind::RichTextRecall && msg.sType == "itemclick" &&
            msg.pSender->GetName() != "textRBMU_RecallMsg") {
            Close(1);
            return;
        }
        stMenuCommand cmd = FindMenuCommand(m_kind, msg.pSender->GetName(), msg.sType);
        if (cmd.found) {
            Run(cmd, msg);
            return;
        }
    }
    WindowImplBase::Notify(msg);
}

void CMenuWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender)
        if (stMenuCommand cmd = FindMenuCommand(m_kind, msg.pSender->GetName(), "click"); cmd.found) {
            Run(cmd, msg);
            return;
        }
    if (m_kind == MenuKind::SendMsg) {
        std::string name = msg.pSender->GetName();
        if (name == "EnterBtn" || name == "CtrlEnterBtn") {
            int value = name == "EnterBtn" ? 0 : 1;
            if (auto* o = static_cast<COptionUI*>(
                    m_PaintManager.FindControl(value == 0 ? "EnterSendOpt" : "CtrlEnterSendOpt")))
                o->Selected(true, false);
            if (IConfigMgr* config = GetConfigMgr())
                config->WriteInt(OwnUserPart(), value, kSendMsgHKSection);
            Close(1);
            return;
        }
    }
    WindowImplBase::OnClick(msg);
}

LRESULT CMenuWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_SYSTEM_CONFIG_VALUES && m_recallPending) {
        std::unique_ptr<std::string> serverTime = TakeMessagePayload<MSG_SYSTEM_CONFIG_VALUES>(wParam);
        m_recallPending = false;
        bool allowed = serverTime && IsRecallAllowed(ParseServerTime(*serverTime), m_msgInfo.sendTime);
        if (allowed)
            PostOwned<MSG_MENU_RECALL>(m_owner, m_msgInfo, 0);
        else
            PostToOwner(MSG_MENU_RECALL, 0, 0);
        // the owner learns the answer as 1 / 0 through whether a message came with it
        Close(1);
        bHandled = TRUE;
        return 0;
    }
    if (uMsg == MSG_SAME_ORG_RESULT && m_kind == MenuKind::MucMemList) {
        SetEnabledByName("sendMsg", wParam == 1);
        bHandled = TRUE;
        return 0;
    }
    return CNmMenu::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}
