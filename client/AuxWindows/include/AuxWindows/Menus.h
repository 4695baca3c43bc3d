// The client's popup menus. Each posts the message of its row in the command table
// (AuxWindowsLogic/MenuCommands.h) to its owner and closes; the owner does the work. The opener
// creates one with new, hands it the services and what else it needs, and shows it with ShowAt. The
// few commands a menu carries out itself ask the services; without them the answers are empty. UI
// thread only.
#pragma once

#include <string>
#include <vector>

#include "nmmenu/NmMenu.h"
#include "AuxWindowsLogic/MenuCommands.h"
#include "Records/MenuRecords.h"

struct ClientServices;

class CMenuWnd : public CNmMenu {
public:
    CMenuWnd(MenuKind kind, HWND owner, const std::string& skin = {});

    // The client's services (they outlive the menu), before ShowAt.
    void SetServices(const ClientServices* services) { m_services = services; }
    // The text the menu's commands carry: a message id, a picture path, a member id or the
    // forwarded message's identifying text.
    void SetText(const std::string& text) { m_text = text; }
    // The control the menu was opened on (a control of the owner's window).
    void SetControl(DuiLib::CControlUI* control) { m_control = control; }
    // The message of a right-button menu; without recallable the recall row is cut off.
    void SetMsgInfo(const stMenuMsgInfo& info, bool recallable) {
        m_msgInfo = info;
        m_recallable = recallable;
    }
    void SetRoomMember(const std::string& roomJid, const std::string& member) {
        m_roomMember = {roomJid, member};
    }
    void SetReminderMode(int mode) { m_mode = mode; }
    // The main menu with the tray menu's rows.
    void SetTrayRows(bool shown) { m_trayRows = shown; }
    void SetSessionFlags(bool pinned, bool service) {
        m_pinned = pinned;
        m_service = service;
    }
    // The file bubble menu's rows offered (FileMenuAction); the others are cut off.
    void SetFileActions(std::vector<int> actions) { m_fileActions = std::move(actions); }
    void SetMemberRoles(bool mayRemove, int ownRole, int memberRole) {
        m_mayRemove = mayRemove;
        m_ownRole = ownRole;
        m_memberRole = memberRole;
    }
    MenuKind Kind() const { return m_kind; }

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

private:
    void Run(const stMenuCommand& cmd, DuiLib::TNotifyUI& msg);
    void Post(const stMenuCommand& cmd, int index);
    void ShrinkBy(int pixels);
    void SetVisibleByName(const std::string& name, bool visible);
    void SetEnabledByName(const std::string& name, bool enabled);
    void ShowSoundTip();
    // The signed-in account's JID without the resource, and its user part ("" without services).
    std::string OwnBareJid() const;
    std::string OwnUserPart() const;

    const ClientServices* m_services = nullptr;
    MenuKind m_kind;
    std::string m_text;
    DuiLib::CControlUI* m_control = nullptr;
    stMenuMsgInfo m_msgInfo;
    bool m_recallable = false;
    bool m_recallPending = false;
    stRoomMember m_roomMember;
    int m_mode = -1;
    bool m_trayRows = false;
    bool m_pinned = false;
    bool m_service = false;
    bool m_mayRemove = false;
    int m_ownRole = 0;
    int m_memberRole = 0;
    std::vector<int> m_fileActions;
};

// The menus by their names.
class CUserStatusMenu : public CMenuWnd {
public:
    explicit CUserStatusMenu(HWND owner) : CMenuWnd(MenuKind::UserStatus, owner) {}
};
class CTrayMenu : public CMenuWnd {
public:
    explicit CTrayMenu(HWND owner) : CMenuWnd(MenuKind::Tray, owner) {}
};
class CMsgRemMuen : public CMenuWnd {
public:
    CMsgRemMuen(HWND owner, const std::string& roomJid, int mode) : CMenuWnd(MenuKind::MsgRem, owner) {
        SetRoomMember(roomJid, {});
        SetReminderMode(mode);
    }
};
class CMenuSendFail : public CMenuWnd {
public:
    CMenuSendFail(HWND owner, const std::string& msgId) : CMenuWnd(MenuKind::SendFail, owner) {
        SetText(msgId);
    }
};
class CPicRButtonMenu : public CMenuWnd {
public:
    CPicRButtonMenu(HWND owner, const std::string& picture) : CMenuWnd(MenuKind::PicRButton, owner) {
        SetText(picture);
    }
};
// A file bubble's menu: the rows of the actions its bubble offers (FileMenuAction) for the message,
// and the recall of an own message.
class CFileBubbleMenu : public CMenuWnd {
public:
    CFileBubbleMenu(HWND owner, const std::string& msgId, std::vector<int> actions)
        : CMenuWnd(MenuKind::FileBubble, owner) {
        SetText(msgId);
        SetFileActions(std::move(actions));
    }
};
class CInputEdtPasteWnd : public CMenuWnd {
public:
    CInputEdtPasteWnd(HWND owner, DuiLib::CControlUI* input, const std::string& picture)
        : CMenuWnd(MenuKind::InputEdtPaste, owner) {
        SetControl(input);
        SetText(picture);
    }
};
class CRichTextMsgRecallMenu : public CMenuWnd {
public:
    CRichTextMsgRecallMenu(HWND owner, const stMenuMsgInfo& info)
        : CMenuWnd(MenuKind::RichTextRecall, owner) {
        SetMsgInfo(info, true);
    }
};
class CSessionMouseRButtonMenu : public CMenuWnd {
public:
    CSessionMouseRButtonMenu(HWND owner, bool pinned, bool noticeCentre, bool service)
        : CMenuWnd(MenuKind::SessionRButton, owner,
                   noticeCentre ? "skin\\SessionMouseRButtonMenu_Notice.xml" : std::string()) {
        SetSessionFlags(pinned, service);
    }
};
class CMUCMemAtMenu : public CMenuWnd {
public:
    CMUCMemAtMenu(HWND owner, const std::string& roomJid, const std::string& memberJid)
        : CMenuWnd(MenuKind::MucMemAt, owner) {
        SetRoomMember(roomJid, memberJid);
    }
};
class CMucMemListMenuWnd : public CMenuWnd {
public:
    CMucMemListMenuWnd(HWND owner, const std::string& memberId, bool mayRemove, const std::string& roomJid,
                       int ownRole, int memberRole)
        : CMenuWnd(MenuKind::MucMemList, owner) {
        SetText(memberId);
        SetRoomMember(roomJid, memberId);
        SetMemberRoles(mayRemove, ownRole, memberRole);
    }
};
class CSendMsgMenu : public CMenuWnd {
public:
    explicit CSendMsgMenu(HWND owner) : CMenuWnd(MenuKind::SendMsg, owner) {}
};
class CPlusSignMenu : public CMenuWnd {
public:
    explicit CPlusSignMenu(HWND owner) : CMenuWnd(MenuKind::PlusSign, owner) {}
};
class CMainMenu : public CMenuWnd {
public:
    // trayRows: below its own rows it carries the tray menu's sound, sign-out and exit rows.
    explicit CMainMenu(HWND owner, bool trayRows = false) : CMenuWnd(MenuKind::Main, owner) {
        SetTrayRows(trayRows);
    }
};
class CSendFileMenu : public CMenuWnd {
public:
    explicit CSendFileMenu(HWND owner) : CMenuWnd(MenuKind::SendFile, owner) {}
};
class CRichTextTransmitMenu : public CMenuWnd {
public:
    CRichTextTransmitMenu(HWND owner, const std::string& forwarded)
        : CMenuWnd(MenuKind::RichTextTransmit, owner) {
        SetText(forwarded);
    }
};
class CTextRBWnd : public CMenuWnd {
public:
    CTextRBWnd(HWND owner, DuiLib::CControlUI* text) : CMenuWnd(MenuKind::TextRB, owner) { SetControl(text); }
};

// The send-key setting: 0 Enter sends, 1 Ctrl+Enter sends (section "SendMsgHK", the user's key).
inline constexpr char kSendMsgHKSection[] = "SendMsgHK";
