#include "confera_logic/ActionRules.h"

#include <QCoreApplication>

#include "qtutil/CustomTextTable.h"

namespace confera {

namespace {

ActionState actionBoth(bool on) { return ActionState{true, on, on, -1}; }

ActionState actionSplit(bool visible, bool enabled) { return ActionState{true, visible, enabled, -1}; }

}  // namespace

ActionState memberActionState(int id, const MemberFacts& f) {
    const bool H = f.me.host;
    const bool P = f.me.presenter;
    const bool N = f.me.ordinary;
    const int a = f.audio;
    switch (id) {
    case MEMACT_REQUEST_SPEAK: return actionBoth(f.own && a == 2);
    case MEMACT_CANCEL_REQUEST: return actionBoth(f.own && a >= 4);
    case MEMACT_STOP_SPEAK: return actionBoth((f.own || H || P) && (a == 3 || a == 5));
    case MEMACT_ALLOW_SPEAK: return actionBoth(!f.own && (H || P) && (a == 2 || a == 4));
    case MEMACT_REFUSE_REQUEST: return actionBoth(!f.own && (H || P) && a == 4);
    case MEMACT_OPEN_CAMERA: return actionBoth(f.own && f.video == 2);
    case MEMACT_CLOSE_CAMERA: return actionBoth(f.own && f.video == 3);
    case MEMACT_SET_PRIMARY_VIDEO: return actionBoth(H || P);
    case MEMACT_BECOME_HOST: return actionBoth(f.own && !H);
    case MEMACT_SET_PRESENTER: return actionSplit(H && !P, (f.roles & kRolePresenter) == 0);
    case MEMACT_TRANSFER_PRESENTER: return actionBoth(P && !f.own && f.termType == 1);
    case MEMACT_APPLY_PRESENTER: return actionSplit(!H && !P, (f.roles & kRolePresenter) == 0);
    case MEMACT_TRANSFER_HOST: return actionBoth(H && !f.own && f.termType == 1);
    case MEMACT_SET_ASSISTANT: return actionBoth(H && f.roles == 0 && f.termType == 1);
    case MEMACT_TAKE_BACK_ASSISTANT: return actionBoth(H && f.roles == kRoleAssistant);
    case MEMACT_PRIVATE_CHAT: return actionBoth(!f.own && f.termType == 1 && f.me.rightChat);
    case MEMACT_FORBID_CHAT: return actionBoth(!N && !f.chatForbidden);
    case MEMACT_ALLOW_CHAT: return actionBoth(!N && f.chatForbidden);
    case MEMACT_INVITE_OUT: return actionBoth(!f.own && H);
    case MEMACT_NICKNAME: return actionSplit((f.own || !N) && !f.renameHidden, f.me.rightRename);
    case MEMACT_USE_PHONE:
        return actionBoth((f.own || H) && f.termType == 1 && f.boundPhone == 0 && !f.phoneBrand);
    case MEMACT_HANGUP: return actionBoth((f.own || H) && f.boundPhone != 0);
    case MEMACT_HANGUP_PHONE: return actionSplit(false, true);
    case MEMACT_PERMISSION: return actionBoth(!N);
    case MEMACT_REMOTE_AV_SETTING: return actionBoth(!f.own && !N);
    case MEMACT_MY_SYSTEM_STATUS: return actionBoth(f.own);
    case MEMACT_USER_SYSTEM_STATUS: return actionBoth(!f.own && !N);
    case MEMACT_BRIDGE_WATCH:
    case MEMACT_BRIDGE_OUTPUT:
    case MEMACT_BRIDGE_SCREEN_SHARE:
    case MEMACT_HIDE_FLOAT_MAIN_VIDEO: return actionBoth(true);
    default: return ActionState{};
    }
}

ActionState meetActionState(int id, const MeetFacts& f) {
    switch (id) {
    case MEETACT_VOICE_SETTINGS:
    case MEETACT_CAMERA_SETTINGS:
    case MEETACT_SYSTEM_SETTING:
    case MEETACT_HOTKEY_SETTING:
    case MEETACT_MAIN_VIDEO:
    case MEETACT_CHAT:
    case MEETACT_LANGUAGE:
    case MEETACT_OPERATION_BOOK:
    case MEETACT_COMMON_PROBLEMS:
    case MEETACT_FEEDBACK:
    case MEETACT_ABOUT:
    case MEETACT_ROLE:
    case MEETACT_FULL_SCREEN:
    case MEETACT_EXIT_FULL_SCREEN:
    case MEETACT_CHANGE_UI_STYLE: return actionBoth(true);
    default: break;
    }
    if (id < kFirstMeetAction || id > kLastMeetAction)
        return ActionState{};
    if (f.myTermId == 0)
        return actionBoth(false);

    const bool H = f.me.host;
    const bool P = f.me.presenter;
    const bool N = f.me.ordinary;
    switch (id) {
    case MEETACT_MUTE_ALL:
    case MEETACT_ADVANCED_OPTIONS:
    case MEETACT_PERMISSION_SETTING:
    case MEETACT_ROLL_CALL:
    case MEETACT_INVITE:
    case MEETACT_CHAT_SHIELD:
    case MEETACT_BACKGROUND_MUSIC: return actionBoth(!N);
    case MEETACT_ANNOUNCE:
    case MEETACT_APPLAUSE:
    case MEETACT_END: return actionSplit(!N, H);
    case MEETACT_SHOW_VIRTUAL_MEMBER: return actionBoth(f.virtualOn && !f.virtualShown && !N);
    case MEETACT_HIDE_VIRTUAL_MEMBER: return actionBoth(f.virtualOn && f.virtualShown && !N);
    case MEETACT_ENABLE_LOCAL_VIDEO:
    case MEETACT_DISABLE_LOCAL_VIDEO: return actionBoth(false);
    case MEETACT_NEW_WHITEBOARD:
    case MEETACT_IMPORT_WHITEBOARD:
    case MEETACT_OPEN_DOC:
    case MEETACT_DOC_FROM_PHOTO:
    case MEETACT_OPEN_COMPANY_NETDISK:
    case MEETACT_OPEN_USER_NETDISK:
    case MEETACT_OPEN_NETDISK_DOC: return actionSplit(true, f.me.rightDocuments);
    case MEETACT_SCREEN_SHARE:
    case MEETACT_VOTE: return actionSplit(true, P);
    case MEETACT_FOLLOW: return actionSplit(!P, !P && !f.uiFollowing);
    case MEETACT_SYNC_FORCE: return ActionState{true, true, H || P, f.syncMode == 0 ? 1 : 0};
    case MEETACT_SYNC_FREE: return ActionState{true, true, H || P, f.syncMode != 0 ? 1 : 0};
    case MEETACT_SET_MAIN_VIDEO: return actionSplit(true, H || P);
    case MEETACT_HIDE_FOR_SCREENSHOT:
    case MEETACT_SAVE_DOCS:
    case MEETACT_LEAVE: return actionBoth(true);
    case MEETACT_LOCK: return actionSplit(!f.locked, H);
    case MEETACT_UNLOCK: return actionSplit(f.locked, H);
    case MEETACT_RECORDING: return actionSplit(true, f.me.rightRecord);
    default: break;
    }
    if (id >= MEETACT_PAGE_WHITEBOARD && id <= MEETACT_PAGE_LIVE) {
        const bool alwaysEnabled = id == MEETACT_PAGE_WDTXD || id == MEETACT_PAGE_NETDISK ||
                                   id == MEETACT_PAGE_ANSWERS || id == MEETACT_PAGE_INFO ||
                                   id == MEETACT_PAGE_LIVE;
        return actionSplit(f.pageOn[id - MEETACT_PAGE_WHITEBOARD],
                           f.freeTabs || alwaysEnabled || f.uiKind == actionFeatureOf(id));
    }
    return ActionState{};
}

int actionFeatureOf(int id) {
    switch (id) {
    case MEETACT_PAGE_WHITEBOARD: return 2;
    case MEETACT_PAGE_DOCUMENTS: return 4;
    case MEETACT_PAGE_SCREEN_SHARE: return 6;
    case MEETACT_PAGE_MEDIA: return 7;
    case MEETACT_PAGE_VIDEOS: return 8;
    case MEETACT_PAGE_WDTXD: return 12;
    case MEETACT_PAGE_VOTE: return 9;
    case MEETACT_PAGE_NETDISK: return 10;
    case MEETACT_PAGE_ANSWERS: return 11;
    case MEETACT_PAGE_INFO: return 1;
    case MEETACT_PAGE_LIVE: return 13;
    default: return 14;
    }
}

bool actionCheckable(int id) {
    return id == MEETACT_SYNC_FORCE || id == MEETACT_SYNC_FREE || id == MEETACT_HIDE_FOR_SCREENSHOT ||
           id == MEETACT_APPLAUSE || (id >= MEETACT_PAGE_WHITEBOARD && id <= MEETACT_PAGE_LIVE);
}

bool actionInSyncGroup(int id) { return id == MEETACT_SYNC_FORCE || id == MEETACT_SYNC_FREE; }

namespace {

struct ActionDefRow {
    int id;
    const char* text;
    const char* icon;
    const char* tooltip;
    // Which role word fills %1 of the text and of the tool tip: 0 none, 'H' host, 'D' presenter,
    // 'A' assistant, 'M' meeting.
    char textWord;
    char tipWord;
};

// clang-format off
const ActionDefRow kActionDefRows[] = {
    {0, QT_TRANSLATE_NOOP("ActionMgr", "Request to speak"), ":/Res/mic_ask.png", "", 0, 0},
    {1, QT_TRANSLATE_NOOP("ActionMgr", "Cancel the request"), ":/Res/mic_mute.png", "", 0, 0},
    {2, QT_TRANSLATE_NOOP("ActionMgr", "Stop speaking"), ":/Res/mic_mute.png", "", 0, 0},
    {3, QT_TRANSLATE_NOOP("ActionMgr", "Allowed to speak"), ":/Res/mic_open.png", "", 0, 0},
    {4, QT_TRANSLATE_NOOP("ActionMgr", "Refuse the request"), ":/Res/mic_mute.png", "", 0, 0},
    {5, QT_TRANSLATE_NOOP("ActionMgr", "Open the camera"), ":/Res/openCamera32.png", "", 0, 0},
    {6, QT_TRANSLATE_NOOP("ActionMgr", "Close the camera"), ":/Res/closeCamera32.png", "", 0, 0},
    {7, QT_TRANSLATE_NOOP("ActionMgr", "Set as the primary video"), ":/Res/setMainVideo.png", "", 0, 0},
    {8, QT_TRANSLATE_NOOP("ActionMgr", "Become a %1"), ":/Res/becomeHost32.png", "", 'H', 0},
    {9, QT_TRANSLATE_NOOP("ActionMgr", "Set to %1"), ":/Res/becomeDemo.png", "", 'D', 0},
    {10, QT_TRANSLATE_NOOP("ActionMgr", "Transfer as %1"), ":/Res/becomeDemo.png", "", 'D', 0},
    {11, QT_TRANSLATE_NOOP("ActionMgr", "To be %1"), ":/Res/becomeDemo.png", "", 'D', 0},
    {12, QT_TRANSLATE_NOOP("ActionMgr", "Transfer as %1"), ":/Res/becomeHost32.png", "", 'H', 0},
    {13, QT_TRANSLATE_NOOP("ActionMgr", "Set to %1"), ":/Res/Assistant.png", "", 'A', 0},
    {14, QT_TRANSLATE_NOOP("ActionMgr", "Take back %1"), ":/Res/TackBackAssitant.png", "", 'A', 0},
    {15, QT_TRANSLATE_NOOP("ActionMgr", "Private chat"), ":/Res/privatechat.png", "", 0, 0},
    {16, QT_TRANSLATE_NOOP("ActionMgr", "Forbid chat and delete records"), "", "", 0, 0},
    {17, QT_TRANSLATE_NOOP("ActionMgr", "Allow chat"), "", "", 0, 0},
    {18, QT_TRANSLATE_NOOP("ActionMgr", "Iinvite out the %1"), "", "", 'M', 0},
    {19, QT_TRANSLATE_NOOP("ActionMgr", "Change nickname"), ":/Res/modNickName32.png", "", 0, 0},
    {20, QT_TRANSLATE_NOOP("ActionMgr", "Switch to telephone voice"), ":/Res/usePhone.png",
     QT_TRANSLATE_NOOP("ActionMgr", "%1 switch to telephone voice automatically"), 0, 'M'},
    {21, QT_TRANSLATE_NOOP("ActionMgr", "Hang up"), ":/Res/phone_hung.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Hang up the phone, and use computer headsets"), 0, 0},
    {22, QT_TRANSLATE_NOOP("ActionMgr", "Hang up the phone"), "", "", 0, 0},
    {23, QT_TRANSLATE_NOOP("ActionMgr", "Setting the permission"), "", "", 0, 0},
    {24, QT_TRANSLATE_NOOP("ActionMgr", "Remote audio & video setting"), ":/Res/systemSetting.png", "", 0, 0},
    {25, QT_TRANSLATE_NOOP("ActionMgr", "Get my system status"), ":/Res/userSystemStatus.png", "", 0, 0},
    {26, QT_TRANSLATE_NOOP("ActionMgr", "Get user's system status"), ":/Res/userSystemStatus.png", "", 0, 0},
    {27, QT_TRANSLATE_NOOP("ActionMgr", "Watch the %1 of the bridge"), "", "", 'M', 0},
    {28, QT_TRANSLATE_NOOP("ActionMgr", "Ouput %1 to the bridge"), "", "", 'M', 0},
    {29, QT_TRANSLATE_NOOP("ActionMgr", "Bridge screen share"), "", "", 0, 0},
    {30, QT_TRANSLATE_NOOP("ActionMgr", "Hide float main video"), "", "", 0, 0},
    {31, QT_TRANSLATE_NOOP("ActionMgr", "Mute All"), ":/Res/muteAll32.png", "", 0, 0},
    {32, QT_TRANSLATE_NOOP("ActionMgr", "Advanced Options"), ":/Res/option32.png", "", 0, 0},
    {33, QT_TRANSLATE_NOOP("ActionMgr", "Permission Setting"), "", "", 0, 0},
    {34, QT_TRANSLATE_NOOP("ActionMgr", "Roll Call"), ":/Res/rollCall32.png", "", 0, 0},
    {35, QT_TRANSLATE_NOOP("ActionMgr", "Announce"), ":/Res/notice32.png", "", 0, 0},
    {36, QT_TRANSLATE_NOOP("ActionMgr", "Invite Others"), ":/Res/invite32.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Invite the other to join the %1 by call or message"), 0, 'M'},
    {37, QT_TRANSLATE_NOOP("ActionMgr", "Chat shield management"), ":/Res/TxtIcon.png", "", 0, 0},
    {38, QT_TRANSLATE_NOOP("ActionMgr", "Show virtual member"), ":/Res/filter.png", "", 0, 0},
    {39, QT_TRANSLATE_NOOP("ActionMgr", "Hide virtual member"), ":/Res/filter.png", "", 0, 0},
    {40, QT_TRANSLATE_NOOP("ActionMgr", "Voice Settings"), "", "", 0, 0},
    {41, QT_TRANSLATE_NOOP("ActionMgr", "Camera Settings"), "", "", 0, 0},
    {42, QT_TRANSLATE_NOOP("ActionMgr", "Enable local video feature"), ":/Res/openVideo.png", "", 0, 0},
    {43, QT_TRANSLATE_NOOP("ActionMgr", "Disable local video feature"), ":/Res/closeVideo.png", "", 0, 0},
    {44, QT_TRANSLATE_NOOP("ActionMgr", "System Setting"), ":/Res/VSetting32.png", "", 0, 0},
    {45, QT_TRANSLATE_NOOP("ActionMgr", "HotKey Setting"), ":/Res/hotkeySetting.png", "", 0, 0},
    {46, QT_TRANSLATE_NOOP("ActionMgr", "Create a whiteboard"), ":/Res/newWB.png", "", 0, 0},
    {47, QT_TRANSLATE_NOOP("ActionMgr", "Import a whiteboard"), "", "", 0, 0},
    {48, QT_TRANSLATE_NOOP("ActionMgr", "Open Doc"), ":/Res/openDoc.png", "", 0, 0},
    {49, QT_TRANSLATE_NOOP("ActionMgr", "Create doc presentation by photo"), "", "", 0, 0},
    {50, QT_TRANSLATE_NOOP("ActionMgr", "Open company netdisk file"), "", "", 0, 0},
    {51, QT_TRANSLATE_NOOP("ActionMgr", "Open user netdisk file"), "", "", 0, 0},
    {52, QT_TRANSLATE_NOOP("ActionMgr", "Open netdisk document "), ":/Res/netdisk_small.png", "", 0, 0},
    {53, QT_TRANSLATE_NOOP("ActionMgr", "Screen sharing"), "", "", 0, 0},
    {54, QT_TRANSLATE_NOOP("ActionMgr", "Vote"), "", "", 0, 0},
    {55, QT_TRANSLATE_NOOP("ActionMgr", "Follow"), ":/Res/syncWithDemo_32.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Let UI follow the %1"), 0, 'D'},
    {56, QT_TRANSLATE_NOOP("ActionMgr", "UI follows"), ":/Res/syncForce_32.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Keep all attendees' UI the same with %1"), 0, 'D'},
    {57, QT_TRANSLATE_NOOP("ActionMgr", "UI free"), ":/Res/syncFree_32.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Attendees can choose the UI to follow with the %1 or not"), 0, 'D'},
    {58, QT_TRANSLATE_NOOP("ActionMgr", "Set main video"), ":/Res/setMainVideo.png", "", 0, 0},
    {59, QT_TRANSLATE_NOOP("ActionMgr", "Main Video"), ":/Res/new/video.png", "", 0, 0},
    {60, QT_TRANSLATE_NOOP("ActionMgr", "Chat"), ":/Res/new/im.png", "", 0, 0},
    {61, QT_TRANSLATE_NOOP("ActionMgr", "Hide the %1 window for screenshots"), "", "", 'M', 0},
    {62, QT_TRANSLATE_NOOP("ActionMgr", "Generate applause"), "", "", 0, 0},
    {63, QT_TRANSLATE_NOOP("ActionMgr", "Whiteboard"), ":/Res/docWhiteBoard.png", "", 0, 0},
    {64, QT_TRANSLATE_NOOP("ActionMgr", "Documents"), ":/Res/docWhiteBoard.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Document and whiteboard"), 0, 0},
    {65, QT_TRANSLATE_NOOP("ActionMgr", "Screen Sharing"), ":/Res/screenShare.png", "", 0, 0},
    {66, QT_TRANSLATE_NOOP("ActionMgr", "Media Sharing"), ":/Res/PlayMove.png", "", 0, 0},
    {67, QT_TRANSLATE_NOOP("ActionMgr", "Videos"), ":/Res/videoLy_32.png", "", 0, 0},
    {69, QT_TRANSLATE_NOOP("ActionMgr", "Vote"), "", "", 0, 0},
    {70, QT_TRANSLATE_NOOP("ActionMgr", "Net disk"), ":/Res/fileShare.png", "", 0, 0},
    {71, QT_TRANSLATE_NOOP("ActionMgr", "Answers"), ":/Res/answerQues.png", "", 0, 0},
    {72, QT_TRANSLATE_NOOP("ActionMgr", "Info."), ":/Res/meetInfo.png",
     QT_TRANSLATE_NOOP("ActionMgr", "%1 information"), 0, 'M'},
    {73, QT_TRANSLATE_NOOP("ActionMgr", "Live"), ":/Res/broadcast.png", QT_TRANSLATE_NOOP("ActionMgr", "Live"), 0, 0},
    {74, QT_TRANSLATE_NOOP("ActionMgr", "Save documents"), "", "", 0, 0},
    {75, QT_TRANSLATE_NOOP("ActionMgr", "Leave the %1"), ":/Res/exit32.png", "", 'M', 0},
    {76, QT_TRANSLATE_NOOP("ActionMgr", "Background music setting"), "", "", 0, 0},
    {77, QT_TRANSLATE_NOOP("ActionMgr", "End the %1"), "", "", 'M', 0},
    {78, QT_TRANSLATE_NOOP("ActionMgr", "Language Setting"), "", "", 0, 0},
    {79, QT_TRANSLATE_NOOP("ActionMgr", "Lock Door"), ":/Res/lockMeet32.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Stop others to join the %1"), 0, 'M'},
    {80, QT_TRANSLATE_NOOP("ActionMgr", "Unlock Door"), ":/Res/unlockMeet32.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Allow others to jion the %1"), 0, 'M'},
    {81, QT_TRANSLATE_NOOP("ActionMgr", "Recording"), "", "", 0, 0},
    {82, QT_TRANSLATE_NOOP("ActionMgr", "Operation Book"), "", "", 0, 0},
    {83, QT_TRANSLATE_NOOP("ActionMgr", "Common Problems"), "", "", 0, 0},
    {84, QT_TRANSLATE_NOOP("ActionMgr", "Problem Feedback"), "", "", 0, 0},
    {85, QT_TRANSLATE_NOOP("ActionMgr", "About"), "", "", 0, 0},
    {86, QT_TRANSLATE_NOOP("ActionMgr", "Role"), ":/Res/role_description.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Role description"), 0, 0},
    {87, QT_TRANSLATE_NOOP("ActionMgr", "Full screen"), ":/Res/fullScreen.png", "", 0, 0},
    {88, QT_TRANSLATE_NOOP("ActionMgr", "Exit Full Screen"), "", "", 0, 0},
    {89, QT_TRANSLATE_NOOP("ActionMgr", "Change UI Style"), ":/Res/change_ui_style.png",
     QT_TRANSLATE_NOOP("ActionMgr", "Change UI Style"), 0, 0},
};
// clang-format on

QString actionRoleWord(char word) {
    switch (word) {
    case 'H': return qtutil::getHostRoleName();
    case 'D': return qtutil::getDemoRoleName();
    case 'A': return qtutil::getAssistantRoleName();
    case 'M': return qtutil::getLiveRoleName();
    default: return QString();
    }
}

QString actionDefText(const char* source, char word) {
    if (!source || !*source)
        return QString();
    const QString text = QCoreApplication::translate("ActionMgr", source);
    return word ? text.arg(actionRoleWord(word)) : text;
}

}  // namespace

ActionDefinition actionDefinition(int id) {
    for (const ActionDefRow& row : kActionDefRows) {
        if (row.id != id)
            continue;
        ActionDefinition def;
        def.valid = true;
        def.id = id;
        def.text = actionDefText(row.text, row.textWord);
        def.icon = QString::fromLatin1(row.icon);
        def.tooltip = actionDefText(row.tooltip, row.tipWord);
        return def;
    }
    return ActionDefinition{};
}

}  // namespace confera
