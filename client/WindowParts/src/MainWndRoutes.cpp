#include "WindowParts/MainWndRoutes.h"

#include <iterator>
#include <unordered_map>

#include "Common/MsgDefine.h"

namespace {

using S = MainWndSlot;

// One row per message: a message goes to one slot only.
const stMainWndRoute kRoutes[] = {
    {MSG_CONNECT_STATE, S::Self},
    {MSG_NETWORK_CHANGED, S::Self},
    {MSG_SERVICE_DATA_SEEN, S::Self},
    {MSG_SERVER_LOOKUP_DONE, S::Self},
    {MSG_TRAY_CALLBACK, S::Self},
    {MSG_USER_STATUS_CHANGE, S::Self},
    {MSG_MAINWND_REQUEST, S::Self},
    {MSG_MENU_SHOW_MAINWND, S::Self},
    {MSG_TRAY_MENU_TO_ALL, S::Self},
    {MSG_MENU_MAIN, S::Self},
    {MSG_MENU_PLUS, S::Self},
    {MSG_SETTINGS_REQUEST, S::Self},
    {MSG_MENU_SCNSHOT_CLOSED, S::Self},
    {MSG_TASK, S::Self},
    {MSG_MEMBER_SUMMARY_BY_ACCOUNT, S::Self},
    {MSG_OTHER_DEVICE_PRESENCE, S::Self},

    {MSG_UPGRADE_RESULT, S::Upgrade},

    {MSG_SERVICE_ACCOUNTS_REFRESHED, S::Service},
    {MSG_SERVICE_ACCOUNT_FOUND, S::Service},
    {MSG_SERVICE_AVATAR, S::Service},
    {MSG_SERVICE_ACCOUNT_CHANGED, S::Service},

    {MSG_SHOW_MESSAGE, S::Chat},
    {MSG_CHAT_FILE_DOWNLOADED, S::Chat},
    {MSG_HISTORY_SYNCED, S::Chat},
    {MSG_SERVER_PUSH, S::Chat},
    {MSG_MENU_RESEND_MESSAGE, S::Chat},
    {MSG_MENU_DELETE_MESSAGE, S::Chat},
    {MSG_CALENDAR_DATE_CHOSEN, S::Chat},
    {MSG_RECALL_RESULT, S::Chat},
    {MSG_OPEN_CHAT, S::Chat},
    {MSG_ROOM_MEMBER_CHANGE, S::Chat},
    {MSG_MENU_SAVE_PICTURE_AS, S::Chat},
    {MSG_MENU_COPY_PICTURE, S::Chat},
    {MSG_MENU_PASTE, S::Chat},
    {MSG_MENU_REMOVE_SESSION, S::Chat},
    {MSG_MENU_COPY_TEXT, S::Chat},
    {MSG_MENU_SELECT_ALL, S::Chat},
    {MSG_MENU_SESSION_INFO, S::Chat},
    {MSG_MENU_IGNORE_SESSION, S::Chat},
    {MSG_MENU_CUT, S::Chat},
    {MSG_MENU_COPY, S::Chat},
    {MSG_SESSION_SYNCED, S::Chat},
    {MSG_PROFILE_GOT, S::Chat},
    {MSG_PRESENCE_CHANGED, S::Chat},
    {MSG_MENU_PIN_SESSION, S::Chat},
    {MSG_MENU_UNPIN_SESSION, S::Chat},
    {MSG_MENU_SEND_FILE, S::Chat},
    {MSG_MENU_FORWARD, S::Chat},
    {MSG_MENU_RECALL, S::Chat},
    {MSG_MENU_FILE_ACTION, S::Chat},
    {MSG_RECALL_NOT_POSSIBLE, S::Chat},

    {MSG_FILE_TRANS_END, S::FileTrans},
    {MSG_FILE_STREAM_OPENED, S::FileTrans},
    {MSG_TRANS_PROGRESS, S::FileTrans},
    {MSG_DOWNLOAD_FINISHED, S::FileTrans},
    {MSG_OFFLINE_FILE_SENT, S::FileTrans},

    {MSG_ROOM_RESULT, S::Room},
    {MSG_ROOM_MEMBER_RESULT, S::Room},
    {MSG_ROOM_PAGE_REFRESH, S::Room},
    {MSG_ROOM_CHANGE, S::Room},
    {MSG_ROOM_AVATAR_LOADED, S::Room},
    {MSG_ROOM_MEMBER_LIST_CHANGED, S::Room},
    {MSG_ROOM_CONFIG_CHANGED, S::Room},
    {MSG_ROOM_LIST_RESULT, S::Room},
    {MSG_MENTION_CHOSEN, S::Room},
    {MSG_ROOM_REQUEST_RESULT, S::Room},
    {MSG_ROOM_MENTION_ALL_COUNT, S::Room},
    {MSG_MENU_SET_ROOM_ADMIN, S::Room},
    {MSG_MENU_REMOVE_ROOM_MEMBER, S::Room},
    {MSG_ROOM_OWNER_TRANSFERRED, S::Room},
    {MSG_SHOW_ROOM_PAGE, S::Room},

    {MSG_RELNOTICE_SENT, S::Notice},
    {MSG_RELNOTICE_READ, S::Notice},
    {MSG_RELNOTICE_RECEIVED, S::Notice},
    {MSG_RELNOTICE_RECEIVER_STATES, S::Notice},
    {MSG_RELNOTICE_HISTORY, S::Notice},

    {MSG_MEMBER_SUMMARY, S::Org},
    {MSG_UPDATEAVATAR, S::Org},
    {MSG_ORG_LOGO_UPDATED, S::Org},
    {MSG_STORED_MEMBERS_LOADED, S::Org},
    {MSG_ORG_ADMIN_RESULT, S::Org},
    {MSG_PERSONAL_INFO_REQUEST, S::Org},
    {MSG_ROOM_SETTINGS_REQUEST, S::Org},
    {MSG_MAINWND_MEMBER_PROFILE, S::Org},
    {MSG_PROFILE_RESULT_MAINWND, S::Org},
    {MSG_ORG_PUSH, S::Org},
    {MSG_DEPT_TREE, S::Org},
    {MSG_DEPT_MEMBERS, S::Org},
    {MSG_MEMBER_PROFILE, S::Org},
    {MSG_ORG_RECORD, S::Org},
    {MSG_ORG_LOGIN_STATUS, S::Org},
    {MSG_PROFILE_COMPLETION_RESULT, S::Org},
    {MSG_ORG_LOGIN_ADDRESS, S::Org},
    {MSG_SECRETARY_CONFIG, S::Org},
    {MSG_ORG_APPLY_NOTICE, S::Org},

    {MSG_MOMENTS_PAGE, S::Moments},
    {MSG_MOMENTS_UNREAD_COUNTS, S::Moments},
    {MSG_MOMENT_PUBLISH_RESULT, S::Moments},
    {MSG_SHARE_TO_MOMENTS, S::Moments},

    {MSG_MEETING_EVENT, S::Meeting},
    {MSG_VIDEO_CALL_EVENT, S::Meeting},
    {MSG_MEETING_MEMBER_EVENT, S::Meeting},
    {MSG_MEETING_RECORD_EVENT, S::Meeting},

    {MSG_MODULE_FORWARDED_FILES, S::Documents},
    {MSG_MODULE_SHARED_FILES, S::Documents},

    {MSG_TAVLO_SCHOOLS_SYNCED, S::LiveClass},
    {MSG_TAVLO_CLASSES_SYNCED, S::LiveClass},
    {MSG_TAVLO_MEMBERS_SYNCED, S::LiveClass},
    {MSG_TAVLO_SCHOOL_LOGO, S::LiveClass},
    {MSG_TAVLO_SCHOOL_REFRESHED, S::LiveClass},
    {MSG_TAVLO_CLASS_REFRESHED, S::LiveClass},
    {MSG_TAVLO_CLASS_LEFT, S::LiveClass},

    {MSG_PHONE_CONTACTS_RESULT, S::Contacts},
    {MSG_FRIENDS_RESULT, S::Contacts},
    {MSG_MENU_FRIEND_LIST, S::Contacts},
    {MSG_CONTACT_CHANGE, S::Contacts},
    {MSG_CONTACT_RESULT, S::Contacts},
    {MSG_MEMBER_MOBILE, S::Contacts},

    {MSG_SEARCH_SESSIONS_RESULT, S::Search},
    {MSG_SEARCH_ROOMS_RESULT, S::Search},
    {MSG_SEARCH_PHONE_CONTACTS_RESULT, S::Search},
    {MSG_SEARCH_MEMBERS_RESULT, S::Search},
    {MSG_PROFILE_SEARCH_RESULT, S::Search},

    {MSG_CALL_LOG_PAGE, S::Calls},
    {MSG_CALL_REQUEST_RESULT, S::Calls},
    {MSG_CALL_PAGE_INTERNAL, S::Calls},
    {MSG_CALL_LOG_AVATAR, S::Calls},
};

}  // namespace

MainWndSlot RouteOf(UINT msg) {
    static const std::unordered_map<UINT, MainWndSlot> table = [] {
        std::unordered_map<UINT, MainWndSlot> out;
        for (const stMainWndRoute& r : kRoutes)
            out.emplace(r.msg, r.slot);
        return out;
    }();
    auto it = table.find(msg);
    return it == table.end() ? MainWndSlot::None : it->second;
}

const stMainWndRoute* MainWndRouteTable(size_t* count) {
    *count = std::size(kRoutes);
    return kRoutes;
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
    case S::Contacts: return "contacts";
    case S::Search: return "search";
    case S::Calls: return "calls";
    }
    return "none";
}
