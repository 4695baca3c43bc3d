#include "AuxWindowsLogic/MenuCommands.h"

#include "Common/MsgDefine.h"
#include "Records/MenuRecords.h"
#include "Records/UserStatus.h"
#include "win/WinUser.h"

namespace {

struct Row {
    MenuKind menu;
    const char* item;  // "*": any list of the menu
    const char* notify;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    MenuArg arg;
    bool closeFirst;
};

constexpr WPARAM kSignOut = 0x2015;

const Row kRows[] = {
    {MenuKind::UserStatus, "online", "itemclick", MSG_USER_STATUS_CHANGE, 0, UserStatus::Online,
     MenuArg::None, false},
    {MenuKind::UserStatus, "dnd", "itemclick", MSG_USER_STATUS_CHANGE, 0, UserStatus::Busy, MenuArg::None,
     false},
    {MenuKind::UserStatus, "leave", "itemclick", MSG_USER_STATUS_CHANGE, 0, UserStatus::Away, MenuArg::None,
     false},
    {MenuKind::Tray, "online", "itemclick", MSG_USER_STATUS_CHANGE, 0, UserStatus::Online, MenuArg::None,
     false},
    {MenuKind::Tray, "leave", "itemclick", MSG_USER_STATUS_CHANGE, 0, UserStatus::Away, MenuArg::None, false},
    {MenuKind::Tray, "dnd", "itemclick", MSG_USER_STATUS_CHANGE, 0, UserStatus::Busy, MenuArg::None, false},
    {MenuKind::Tray, "turnOff_allVoice", "itemclick", MSG_TRAY_MENU_TO_ALL, 0, 0, MenuArg::None, false},
    {MenuKind::Tray, "open_panel", "itemclick", MSG_MENU_SHOW_MAINWND, 0, 0, MenuArg::None, false},
    {MenuKind::Tray, "logout", "itemclick", MSG_MAINWND_REQUEST, kSignOut, 0, MenuArg::None, true},
    {MenuKind::Tray, "exitNimbrel", "itemclick", WM_CLOSE, 0, 0, MenuArg::None, false},
    {MenuKind::SendFail, "resend", "itemclick", MSG_MENU_RESEND_MESSAGE, 0, 0, MenuArg::Text, false},
    {MenuKind::SendFail, "delete", "itemclick", MSG_MENU_DELETE_MESSAGE, 0, 0, MenuArg::Text, false},
    {MenuKind::PicRButton, "copy", "itemclick", MSG_MENU_COPY_PICTURE, 0, 0, MenuArg::Text, false},
    {MenuKind::PicRButton, "save_as", "itemclick", MSG_MENU_SAVE_PICTURE_AS, 0, 0, MenuArg::Text, false},
    {MenuKind::PicRButton, "textRBMU_RecallMsg", "itemclick", MSG_MENU_RECALL, 0, 0, MenuArg::Recall, false},
    {MenuKind::TextRB, "textRBMU_RecallMsg", "itemclick", MSG_MENU_RECALL, 0, 0, MenuArg::Recall, false},
    {MenuKind::RichTextRecall, "textRBMU_RecallMsg", "itemclick", MSG_MENU_RECALL, 0, 0, MenuArg::Recall,
     false},
    {MenuKind::InputEdtPaste, "inputEdt_paste", "itemclick", MSG_MENU_PASTE, 0, 0, MenuArg::Control, false},
    {MenuKind::InputEdtPaste, "inputEdt_cut", "itemclick", MSG_MENU_CUT, 0, 0, MenuArg::Control, false},
    {MenuKind::InputEdtPaste, "inputEdt_copy", "itemclick", MSG_MENU_COPY, 0, 0, MenuArg::Control, false},
    {MenuKind::InputEdtPaste, "inputEdt_saveAs", "itemclick", MSG_MENU_SAVE_PICTURE_AS, 0, 0, MenuArg::Text,
     false},
    {MenuKind::TextRB, "textRBMU_copy", "itemclick", MSG_MENU_COPY_TEXT, 0, 0, MenuArg::Control, false},
    {MenuKind::TextRB, "textRBMU_selectAll", "itemclick", MSG_MENU_SELECT_ALL, 0, 0, MenuArg::Control, false},
    {MenuKind::SessionRButton, "remove", "itemclick", MSG_MENU_REMOVE_SESSION, 0, 0, MenuArg::None, false},
    {MenuKind::SessionRButton, "viewinfo", "itemclick", MSG_MENU_SESSION_INFO, 0, 0, MenuArg::None, true},
    {MenuKind::SessionRButton, "ignoremsg", "itemclick", MSG_MENU_IGNORE_SESSION, 0, 0, MenuArg::None, false},
    {MenuKind::SessionRButton, "top", "itemclick", MSG_MENU_PIN_SESSION, 0, 0, MenuArg::None, false},
    {MenuKind::SessionRButton, "down", "itemclick", MSG_MENU_UNPIN_SESSION, 0, 0, MenuArg::None, false},
    {MenuKind::MucMemAt, "menuList", "itemselect", MSG_MENTION_CHOSEN, 0, 0, MenuArg::RoomMember, false},
    {MenuKind::MucMemList, "sendMsg", "itemclick", MSG_OPEN_CHAT, 0, 0, MenuArg::Text, false},
    {MenuKind::MucMemList, "viewInfo", "itemclick", MSG_ROOM_SETTINGS_REQUEST, 0, 0, MenuArg::Text, true},
    {MenuKind::MucMemList, "removeMem", "itemclick", MSG_MENU_REMOVE_ROOM_MEMBER, 0, 0, MenuArg::RoomMember,
     false},
    {MenuKind::MucMemList, "removeMemFromGroup", "itemclick", MSG_MENU_REMOVE_ROOM_MEMBER, 0, 0,
     MenuArg::RoomMember, false},
    {MenuKind::MucMemList, "SetAdmin", "itemclick", MSG_MENU_SET_ROOM_ADMIN, 0, 1, MenuArg::RoomMember,
     false},
    {MenuKind::MucMemList, "CancleAdmin", "itemclick", MSG_MENU_SET_ROOM_ADMIN, 0, 0, MenuArg::RoomMember,
     false},
    {MenuKind::PlusSign, "PlusSignMenu", "itemselect", MSG_MENU_PLUS, 0, 0, MenuArg::Index, true},
    {MenuKind::Main, "*", "itemselect", MSG_MENU_MAIN, 0, 0, MenuArg::Index, true},
    // the tray menu's rows the main menu carries where the desktop has no tray
    {MenuKind::Main, "turnOff_allVoice", "click", MSG_TRAY_MENU_TO_ALL, 0, 0, MenuArg::None, false},
    {MenuKind::Main, "logout", "click", MSG_MAINWND_REQUEST, kSignOut, 0, MenuArg::None, true},
    {MenuKind::Main, "exitNimbrel", "click", WM_CLOSE, 0, 0, MenuArg::None, false},
    {MenuKind::SendFile, "*", "itemselect", MSG_MENU_SEND_FILE, 0, 0, MenuArg::Index, true},
    {MenuKind::RichTextTransmit, "*", "itemselect", MSG_MENU_FORWARD, 0, 0, MenuArg::IndexText, false},
    {MenuKind::FileBubble, "fileMU_open", "itemclick", MSG_MENU_FILE_ACTION, 0, kFileMenuOpen, MenuArg::Text,
     true},
    {MenuKind::FileBubble, "fileMU_save", "itemclick", MSG_MENU_FILE_ACTION, 0, kFileMenuSave, MenuArg::Text,
     true},
    {MenuKind::FileBubble, "fileMU_saveAs", "itemclick", MSG_MENU_FILE_ACTION, 0, kFileMenuSaveAs,
     MenuArg::Text, true},
    {MenuKind::FileBubble, "fileMU_cancel", "itemclick", MSG_MENU_FILE_ACTION, 0, kFileMenuCancel,
     MenuArg::Text, true},
    {MenuKind::FileBubble, "textRBMU_RecallMsg", "itemclick", MSG_MENU_RECALL, 0, 0, MenuArg::Recall, false},
};

struct Names {
    MenuKind menu;
    const char* windowClass;
    const char* skin;
};

const Names kNames[] = {
    {MenuKind::UserStatus, "VeltisUSERSTATUSMENU", "skin\\userStatusMenu.xml"},
    {MenuKind::Tray, "VeltisTRAYMENU", "skin\\trayMenu.xml"},
    {MenuKind::MsgRem, "VeltisMSGREMMENU", "skin\\msgRemMenu.xml"},
    {MenuKind::SendFail, "VeltisMENUSENDFAIL", "skin\\menu_sendfail.xml"},
    {MenuKind::PicRButton, "VeltisPICRBUTTONMENU", "skin\\PicRButtonMeny.xml"},
    {MenuKind::InputEdtPaste, "VeltisINPUTEDTPASTEWND", "skin\\inputEdtRBMenu.xml"},
    {MenuKind::TextRB, "VeltisTEXTRBWND", "skin\\textRBMenu.xml"},
    {MenuKind::RichTextRecall, "VeltisCanReCallMsgWnd", "skin\\RichTextMsg_Recall.xml"},
    {MenuKind::SessionRButton, "VeltisSESSIONMOUSERBUTTONMENU", "skin\\SessionMouseRButtonMenu.xml"},
    {MenuKind::MucMemAt, "VeltisMUCMEMATMENU", "skin\\MUCMemAtMenu.xml"},
    {MenuKind::MucMemList, "VeltisMUCMEMLISTITEMMENU", "skin\\MUCMemListItemMenu.xml"},
    {MenuKind::SendMsg, "VeltisSENDMSGMENU", "skin\\sendMsg_setting.xml"},
    {MenuKind::PlusSign, "VeltisVTGuiFrame", "skin\\PlusSignMenu.xml"},
    {MenuKind::Main, "VeltisVTGuiFrame", "skin\\MainActionMenuWnd.xml"},
    {MenuKind::SendFile, "VeltisSendFileMenu", "skin\\SendFileMenu.xml"},
    {MenuKind::RichTextTransmit, "VeltisRichTextTransmitMenu", "skin\\RichTextTransmitMenu.xml"},
    {MenuKind::FileBubble, "VeltisFILEBUBBLEMENU", "skin\\FileBubbleMenu.xml"},
};

}  // namespace

stMenuCommand FindMenuCommand(MenuKind menu, const std::string& item, const std::string& notify) {
    for (const Row& r : kRows) {
        if (r.menu != menu || notify != r.notify)
            continue;
        if (std::string(r.item) != "*" && item != r.item)
            continue;
        return {r.msg, r.wParam, r.lParam, r.arg, r.closeFirst, true};
    }
    return {};
}

const char* MenuWindowClass(MenuKind menu) {
    for (const Names& n : kNames)
        if (n.menu == menu)
            return n.windowClass;
    return "VeltisVTGuiFrame";
}

const char* MenuSkin(MenuKind menu) {
    for (const Names& n : kNames)
        if (n.menu == menu)
            return n.skin;
    return "";
}
