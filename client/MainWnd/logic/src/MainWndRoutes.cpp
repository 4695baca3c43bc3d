#include "MainWndLogic/MainWndRoutes.h"

#include "Common/MsgDefine.h"

namespace {

using S = MainWndSlot;

// Single messages and ranges; the first row that holds a message wins.
const stMainWndRoute kRoutes[] = {
    {MSG_CONNECT_STATE, MSG_CONNECT_STATE, S::Self},
    {MSG_NETWORK_CHANGED, MSG_NETWORK_CHANGED, S::Self},
    {MSG_SERVICE_DATA_SEEN, MSG_SERVICE_DATA_SEEN, S::Self},
    {MSG_SERVER_LOOKUP_DONE, MSG_SERVER_LOOKUP_DONE, S::Self},
    {MSG_TRAY_CALLBACK, MSG_TRAY_CALLBACK, S::Self},
    {MSG_USER_STATUS_CHANGE, MSG_USER_STATUS_CHANGE, S::Self},
    {MSG_MAINWND_REQUEST, MSG_MAINWND_REQUEST, S::Self},
    {MSG_MENU_SHOW_MAINWND, MSG_MENU_SHOW_MAINWND, S::Self},
    {MSG_TRAY_MENU_TO_ALL, MSG_TRAY_MENU_TO_ALL, S::Self},
    {MSG_MENU_MAIN, MSG_MENU_MAIN, S::Self},
    {MSG_MENU_PLUS, MSG_MENU_PLUS, S::Self},
    {MSG_SETTINGS_REQUEST, MSG_SETTINGS_REQUEST, S::Self},
    {MSG_MENU_SCNSHOT_CLOSED, MSG_MENU_SCNSHOT_CLOSED, S::Self},
    {MSG_TASK, MSG_TASK, S::Self},

    {MSG_UPGRADE_RESULT, MSG_UPGRADE_RESULT, S::Upgrade},

    {MSG_SERVICE_ACCOUNTS_REFRESHED, MSG_SERVICE_ACCOUNT_CHANGED, S::Service},

    {MSG_SHOW_MESSAGE, MSG_SHOW_MESSAGE, S::Chat},
    {MSG_CHAT_FILE_DOWNLOADED, MSG_CHAT_FILE_DOWNLOADED, S::Chat},
    {MSG_OTHER_DEVICE_PRESENCE, MSG_OTHER_DEVICE_PRESENCE, S::Chat},
    {MSG_HISTORY_SYNCED, MSG_HISTORY_SYNCED, S::Chat},
    {MSG_SERVER_PUSH, MSG_SERVER_PUSH, S::Chat},
    {MSG_MENU_RESEND_MESSAGE, MSG_MENU_DELETE_MESSAGE, S::Chat},
    {MSG_CALENDAR_DATE_CHOSEN, MSG_RECALL_RESULT, S::Chat},
    {MSG_OPEN_CHAT, MSG_OPEN_CHAT, S::Chat},
    {MSG_ROOM_MEMBER_CHANGE, MSG_ROOM_MEMBER_CHANGE, S::Chat},
    {MSG_MENU_SAVE_PICTURE_AS, MSG_MENU_COPY_PICTURE, S::Chat},
    {MSG_MENU_PASTE, MSG_MENU_SELECT_ALL, S::Chat},   // paste, remove session, copy text, select all
    {MSG_MENU_SESSION_INFO, MSG_MENU_COPY, S::Chat},  // session info, ignore, cut, copy
    {MSG_SESSION_SYNCED, MSG_SESSION_SYNCED, S::Chat},
    {MSG_PROFILE_GOT, MSG_PROFILE_GOT, S::Chat},
    {MSG_MENU_PIN_SESSION, MSG_MENU_UNPIN_SESSION, S::Chat},
    {MSG_MENU_SEND_FILE, MSG_MENU_SEND_FILE, S::Chat},
    {MSG_MENU_FORWARD, MSG_MENU_FORWARD, S::Chat},
    {MSG_MENU_RECALL, MSG_RECALL_NOT_POSSIBLE, S::Chat},

    {MSG_FILE_TRANS_END, MSG_FILE_STREAM_OPENED, S::FileTrans},
    {MSG_TRANS_PROGRESS, MSG_OFFLINE_FILE_SENT, S::FileTrans},

    {MSG_ROOM_RESULT, MSG_ROOM_PAGE_REFRESH, S::Room},
    {MSG_ROOM_CHANGE, MSG_ROOM_CHANGE, S::Room},
    {MSG_ROOM_AVATAR_LOADED, MSG_ROOM_MEMBER_LIST_CHANGED, S::Room},
    {MSG_ROOM_RESULT_A052, MSG_ROOM_RESULT_A052, S::Room},
    {MSG_ROOM_LIST_RESULT, MSG_ROOM_LIST_RESULT, S::Room},
    {MSG_MENTION_CHOSEN, MSG_MENTION_CHOSEN, S::Room},
    {MSG_ROOM_REQUEST_RESULT, MSG_ROOM_REQUEST_RESULT, S::Room},
    {MSG_ROOM_RESULT_A128, MSG_ROOM_RESULT_A128, S::Room},
    {MSG_MENU_SET_ROOM_ADMIN, MSG_MENU_SET_ROOM_ADMIN, S::Room},
    {MSG_MENU_REMOVE_ROOM_MEMBER, MSG_ROOM_RESULT_A133, S::Room},

    {MSG_RELNOTICE_RESULT_9030, MSG_RELNOTICE_RESULT_9034, S::Notice},
    {MSG_MAINWND_INTERNAL_A079, MSG_MAINWND_INTERNAL_A079, S::Notice},

    {MSG_MEMBER_SUMMARY, MSG_MEMBER_SUMMARY, S::Org},
    {MSG_UPDATEAVATAR, MSG_ORG_LOGO_UPDATED, S::Org},
    {MSG_ORG_ADMIN_RESULT, MSG_ORG_ADMIN_RESULT, S::Org},
    {MSG_PERSONAL_INFO_REQUEST, MSG_PERSONAL_INFO_REQUEST, S::Org},
    {MSG_ROOM_SETTINGS_REQUEST, MSG_ROOM_SETTINGS_REQUEST, S::Org},  // a member's profile
    {MSG_MAINWND_MEMBER_PROFILE, MSG_MAINWND_MEMBER_PROFILE, S::Org},
    {MSG_PROFILE_RESULT_MAINWND, MSG_PROFILE_RESULT_MAINWND, S::Org},
    {MSG_ORG_PUSH, MSG_ORG_PUSH, S::Org},
    {MSG_PERSONAL_INFO_REQUEST_A140, MSG_PERSONAL_INFO_REQUEST_A140, S::Org},

    {MSG_MOMENTS_RESULT_A098, MSG_MOMENTS_RESULT_A099, S::Moments},
    {MSG_MOMENTS_A103, MSG_MOMENTS_A103, S::Moments},
    {MSG_SHARE_TO_MOMENTS, MSG_SHARE_TO_MOMENTS, S::Moments},

    {MSG_MEETING_EVENT, MSG_MEETING_MEMBER_EVENT, S::Meeting},

    {MSG_MODULE_LIST, MSG_MODULE_LIST, S::Documents},
    {MSG_MODULE_LIST_2, MSG_MODULE_LIST_2, S::Documents},

    {MSG_TAVLO_SCHOOLS_SYNCED, MSG_TAVLO_RESULT_A166, S::LiveClass},
};

}  // namespace

MainWndSlot RouteOf(UINT msg) {
    for (const stMainWndRoute& r : kRoutes)
        if (msg >= r.first && msg <= r.last)
            return r.slot;
    return MainWndSlot::None;
}

const char* SlotName(MainWndSlot slot) {
    switch (slot) {
    case S::None: return "none";
    case S::Self: return "self";
    case S::Chat: return "chat";
    case S::FileTrans: return "filetrans";
    case S::Room: return "room";
    case S::Notice: return "notice";
    case S::Service: return "service";
    case S::Org: return "org";
    case S::Moments: return "moments";
    case S::Meeting: return "meeting";
    case S::Documents: return "documents";
    case S::Upgrade: return "upgrade";
    case S::LiveClass: return "liveclass";
    }
    return "none";
}
