// The state rules of the meeting window's standard commands: member actions 0 to 30 (a command on
// one member) and meeting actions 31 to 89, each decided from a snapshot of what the engine and the
// main window report at that moment. Pure functions; any thread.
#pragma once

#include <QString>

namespace confera {

enum ActionId {
    MEMACT_REQUEST_SPEAK = 0,
    MEMACT_CANCEL_REQUEST,
    MEMACT_STOP_SPEAK,
    MEMACT_ALLOW_SPEAK,
    MEMACT_REFUSE_REQUEST,
    MEMACT_OPEN_CAMERA,
    MEMACT_CLOSE_CAMERA,
    MEMACT_SET_PRIMARY_VIDEO,
    MEMACT_BECOME_HOST,
    MEMACT_SET_PRESENTER,
    MEMACT_TRANSFER_PRESENTER,
    MEMACT_APPLY_PRESENTER,
    MEMACT_TRANSFER_HOST,
    MEMACT_SET_ASSISTANT,
    MEMACT_TAKE_BACK_ASSISTANT,
    MEMACT_PRIVATE_CHAT,
    MEMACT_FORBID_CHAT,
    MEMACT_ALLOW_CHAT,
    MEMACT_INVITE_OUT,
    MEMACT_NICKNAME,
    MEMACT_USE_PHONE,
    MEMACT_HANGUP,
    MEMACT_HANGUP_PHONE,
    MEMACT_PERMISSION,
    MEMACT_REMOTE_AV_SETTING,
    MEMACT_MY_SYSTEM_STATUS,
    MEMACT_USER_SYSTEM_STATUS,
    MEMACT_BRIDGE_WATCH,
    MEMACT_BRIDGE_OUTPUT,
    MEMACT_BRIDGE_SCREEN_SHARE,
    MEMACT_HIDE_FLOAT_MAIN_VIDEO,
    MEETACT_MUTE_ALL = 31,
    MEETACT_ADVANCED_OPTIONS,
    MEETACT_PERMISSION_SETTING,
    MEETACT_ROLL_CALL,
    MEETACT_ANNOUNCE,
    MEETACT_INVITE,
    MEETACT_CHAT_SHIELD,
    MEETACT_SHOW_VIRTUAL_MEMBER,
    MEETACT_HIDE_VIRTUAL_MEMBER,
    MEETACT_VOICE_SETTINGS,
    MEETACT_CAMERA_SETTINGS,
    MEETACT_ENABLE_LOCAL_VIDEO,
    MEETACT_DISABLE_LOCAL_VIDEO,
    MEETACT_SYSTEM_SETTING,
    MEETACT_HOTKEY_SETTING,
    MEETACT_NEW_WHITEBOARD,
    MEETACT_IMPORT_WHITEBOARD,
    MEETACT_OPEN_DOC,
    MEETACT_DOC_FROM_PHOTO,
    MEETACT_OPEN_COMPANY_NETDISK,
    MEETACT_OPEN_USER_NETDISK,
    MEETACT_OPEN_NETDISK_DOC,
    MEETACT_SCREEN_SHARE,
    MEETACT_VOTE,
    MEETACT_FOLLOW,
    MEETACT_SYNC_FORCE,
    MEETACT_SYNC_FREE,
    MEETACT_SET_MAIN_VIDEO,
    MEETACT_MAIN_VIDEO,
    MEETACT_CHAT,
    MEETACT_HIDE_FOR_SCREENSHOT,
    MEETACT_APPLAUSE,
    MEETACT_PAGE_WHITEBOARD,
    MEETACT_PAGE_DOCUMENTS,
    MEETACT_PAGE_SCREEN_SHARE,
    MEETACT_PAGE_MEDIA,
    MEETACT_PAGE_VIDEOS,
    MEETACT_PAGE_WDTXD,
    MEETACT_PAGE_VOTE,
    MEETACT_PAGE_NETDISK,
    MEETACT_PAGE_ANSWERS,
    MEETACT_PAGE_INFO,
    MEETACT_PAGE_LIVE,
    MEETACT_SAVE_DOCS,
    MEETACT_LEAVE,
    MEETACT_BACKGROUND_MUSIC,
    MEETACT_END,
    MEETACT_LANGUAGE,
    MEETACT_LOCK,
    MEETACT_UNLOCK,
    MEETACT_RECORDING,
    MEETACT_OPERATION_BOOK,
    MEETACT_COMMON_PROBLEMS,
    MEETACT_FEEDBACK,
    MEETACT_ABOUT,
    MEETACT_ROLE,
    MEETACT_FULL_SCREEN,
    MEETACT_EXIT_FULL_SCREEN,
    MEETACT_CHANGE_UI_STYLE,
    ACTION_COUNT
};

constexpr int kLastMemberAction = MEMACT_HIDE_FLOAT_MAIN_VIDEO;
constexpr int kFirstMeetAction = MEETACT_MUTE_ALL;
constexpr int kLastMeetAction = MEETACT_CHANGE_UI_STYLE;

// Role bits of a member: 1 presenter, 2 host, 4 telephone, 8 assistant; 0 an ordinary attendee.
constexpr int kRolePresenter = 1;
constexpr int kRoleHost = 2;
constexpr int kRoleTelephone = 4;
constexpr int kRoleAssistant = 8;

// What a refresh decides. handled false: the id has no rule and the action stays as it was.
// checked: -1 leaves the check state alone, else 0 or 1.
struct ActionState {
    bool handled = false;
    bool visible = false;
    bool enabled = false;
    int checked = -1;
};

// The local member's standing (H, P, N and the rights the rules read).
struct LocalStanding {
    bool host = false;
    bool presenter = false;
    bool ordinary = false;        // the engine's ordinary-member test
    bool rightChat = false;       // right 10
    bool rightRename = false;     // right 12
    bool rightRecord = false;     // right 17
    bool rightDocuments = false;  // right 18
};

// A member action's facts, for the member it is refreshed for.
struct MemberFacts {
    LocalStanding me;
    bool own = false;
    int audio = 1;  // audio status of the member carrying the voice; 1 with no audio record
    int video = 0;
    int termType = 0;  // 1 computer, 2 telephone
    short boundPhone = 0;
    int roles = 0;
    bool chatForbidden = false;
    bool renameHidden = false;  // the product hides the nickname change
    bool phoneBrand = false;    // the product's brand code leaves the telephone switch out
};

// A meeting action's facts.
struct MeetFacts {
    LocalStanding me;
    short myTermId = 0;  // 0: no meeting joined
    bool locked = false;
    bool virtualOn = false;
    bool virtualShown = false;
    int syncMode = 0;
    bool freeTabs = false;
    bool uiFollowing = true;
    int uiKind = 0;
    // The page conditions of 63 to 73, indexed by id - MEETACT_PAGE_WHITEBOARD.
    bool pageOn[11] = {};
};

ActionState memberActionState(int id, const MemberFacts& facts);
ActionState meetActionState(int id, const MeetFacts& facts);

// The main-window function a page action belongs to (compared with the window's UI kind).
int actionFeatureOf(int id);

// Whether the id is checkable, and whether 56/57 belong to the exclusive sync group.
bool actionCheckable(int id);
bool actionInSyncGroup(int id);

// The definition of an action id: text (translated in the context "ActionMgr" with the role words
// filled in), icon resource and tool tip (the text when empty). valid false for 68 and ids out of
// range.
struct ActionDefinition {
    bool valid = false;
    int id = -1;
    QString text;
    QString icon;
    QString tooltip;
};
ActionDefinition actionDefinition(int id);

}  // namespace confera
