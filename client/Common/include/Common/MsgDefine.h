// The client's private window messages, in the client's block 0x9000-0xB0FF (win/MessageBlocks.h).
// 0x9001-0x9102: results of the XMPP core and the managers; 0xA001-0xA168: menu commands,
// window-to-window requests and further results (0xA139-0xA147 are meeting events); 0xB000: a task
// for the receiving window to run. A message that hands an object over has its payload type in the
// client's message table (Common/MsgPayloads.h and the window folders' payload headers).
// Kept free, as nothing posts them yet: the main window's own 0x901A, 0x903F, 0x906F, 0x9080,
// 0x908F and 0xA140, the tray reminder's 0xA002 and 0xA003, the service manager's
// pushes 0x9072 and 0x9073. Each gets its name with the first code that posts it.
#pragma once

#include "win/MessageBlocks.h"
#include "win/WinDef.h"

enum : UINT {
    MSG_CONNECT_STATE = 0x9001,          // client: wParam network-test flag, lParam connection error
    MSG_MEMBER_SUMMARY = 0x9002,         // organisation service; always broadcast, a copy per window
    MSG_SHOW_MESSAGE = 0x9004,           // heap message record for the main window
    MSG_STORED_MEMBERS_LOADED = 0x9005,  // client core: every member profile of the store
    MSG_ROOM_RESULT = 0x9007,            // room manager
    MSG_ROOM_MEMBER_RESULT = 0x9008,     // room manager, the user's rooms
    MSG_ROOM_PAGE_REFRESH = 0x9009,      // room manager, a room's member list
    MSG_FILE_TRANS_END = 0x900D,         // file transfer ended
    MSG_FILE_STREAM_OPENED = 0x900E,     // file stream opened or offline file downloaded
    MSG_CHAT_FILE_DOWNLOADED = 0x900F,   // chat file download result
    MSG_OTHER_DEVICE_PRESENCE = 0x9010,  // presence of another device of the user
    MSG_ROOM_CHANGE = 0x9011,            // room change
    MSG_SERVICE_UNREACHABLE = 0x9012,    // a request could not reach the service
    MSG_REGISTER_RESULT = 0x9013,        // registration result
    MSG_PASSWORD_RESULT = 0x9014,        // password result
    MSG_UPGRADE_RESULT = 0x9015,         // heap upgrade record, or 0
    MSG_TRANS_PROGRESS = 0x9017,         // heap copy of stFileTransProgress
    MSG_DOWNLOAD_FINISHED = 0x9018,      // upgrade or offline-file download finished
    MSG_OFFLINE_FILE_SENT = 0x9019,      // offline file sent
    MSG_HISTORY_SYNCED = 0x901C,         // history synchronised
    MSG_LOGIN_COMPLETED = 0x901D,        // the login window creates the main window
    MSG_CONTACT_PHONE_STATE = 0x901E,    // phone state of a contact
    MSG_SERVER_PUSH = 0x901F,            // server push of the message manager
    MSG_NETWORK_CHANGED = 0x9020,        // network address changed or heartbeat check
    MSG_SERVICE_DATA_SEEN = 0x9021,      // a stanza from the service arrived
    MSG_MENU_RESEND_MESSAGE = 0x9022,    // menu: resend a failed message
    MSG_MENU_DELETE_MESSAGE = 0x9023,    // menu: delete a failed message
    MSG_UPGRADE_NOT_SENT = 0x9025,       // upgrade query not sent, not connected
    MSG_DEPT_TREE = 0x9026,              // department tree
    MSG_DEPT_MEMBERS = 0x9027,           // department members
    MSG_MEMBER_SUMMARY_BY_ACCOUNT = 0x9028,
    MSG_RELNOTICE_SENT = 0x9030,  // reliable-notice results 0x9030-0x9034
    MSG_RELNOTICE_READ = 0x9031,
    MSG_RELNOTICE_RECEIVED = 0x9032,
    MSG_RELNOTICE_RECEIVER_STATES = 0x9033,
    MSG_RELNOTICE_HISTORY = 0x9034,
    MSG_PROFILE_GOT = 0x9035,           // organisation service: a person's profile, to the window that asked
    MSG_MENU_SCNSHOT_CLOSED = 0x9040,   // the screenshot-settings menu closed
    MSG_CALENDAR_DATE_CHOSEN = 0x9060,  // heap date text "%d-%d-%d"
    MSG_RECALL_RESULT = 0x9061,
    MSG_SERVICE_ACCOUNTS_REFRESHED = 0x9070,
    MSG_SERVICE_ACCOUNT_FOUND = 0x9071,
    MSG_SERVICE_AVATAR = 0x9074,
    MSG_SERVICE_ACCOUNT_CHANGED = 0x9075,
    MSG_PRESENCE_CHANGED = 0x90A1,  // presence manager: another user's presence changed
    MSG_CALL_REQUEST_RESULT = 0x9101,
    MSG_SETTINGWND_INTERNAL = 0x9102,

    MSG_TRAY_CALLBACK = 0xA001,       // tray icon id, mouse message
    MSG_USER_STATUS_CHANGE = 0xA004,  // lParam the status
    MSG_MEMBER_PROFILE = 0xA006,
    MSG_ORG_RECORD = 0xA007,
    MSG_MAINWND_REQUEST = 0xA008,  // wParam 0x2015: sign out
    MSG_OPEN_CHAT = 0xA009,        // heap member id
    MSG_MOBILE_BIND_RESULT = 0xA010,
    MSG_UPDATEAVATAR = 0xA013,  // avatar record; always broadcast, a copy per window
    MSG_ORG_LOGO_UPDATED = 0xA014,
    MSG_ROOM_MEMBER_CHANGE = 0xA015,
    MSG_MENU_SAVE_PICTURE_AS = 0xA017,
    MSG_MENU_COPY_PICTURE = 0xA018,
    MSG_MENU_PASTE = 0xA020,
    MSG_MENU_REMOVE_SESSION = 0xA021,
    MSG_MENU_COPY_TEXT = 0xA022,
    MSG_MENU_SELECT_ALL = 0xA023,
    MSG_SHOW_ROOM_PAGE = 0xA024,  // the main window shows a room's page (a search result)
    MSG_MENU_SHOW_MAINWND = 0xA025,
    MSG_ACCOUNT_STATE = 0xA026,
    MSG_ORG_ADMIN_RESULT = 0xA027,
    MSG_ROOM_LIST_RESULT = 0xA028,
    MSG_ORG_SEARCH_RESULT = 0xA029,
    MSG_PROFILE_COMPLETION_RESULT = 0xA030,
    MSG_JOIN_ORG_RESULT = 0xA031,
    MSG_USER_NAME_RESULT = 0xA032,
    MSG_REGISTRATION_RESULT = 0xA033,
    MSG_MEMBER_ADDED = 0xA034,
    MSG_ORGMGR_INTERNAL = 0xA035,
    MSG_PROFILE_RESULT = 0xA036,
    MSG_SECURITY_ANSWER_CHANGED = 0xA038,
    MSG_PERSONAL_INFO_INTERNAL = 0xA039,
    MSG_ORG_LOGO_LOADED = 0xA040,
    MSG_ORG_SELECTION = 0xA043,
    MSG_SETTINGS_INTERNAL = 0xA044,
    MSG_DEFAULT_AVATAR_RESULT = 0xA045,
    MSG_ROOM_AVATAR_LOADED = 0xA046,
    MSG_ROOM_MEMBER_LIST_CHANGED = 0xA047,
    MSG_DEFAULT_AVATAR_LOADED = 0xA048,
    MSG_PROFILE_CHANGED = 0xA049,
    MSG_ROOM_CONFIG_CHANGED = 0xA052,
    MSG_PERSONAL_INFO_REQUEST = 0xA053,
    MSG_VERIFY_USER_NAME = 0xA054,
    MSG_ROOM_NAME_OR_ICON_CHANGED = 0xA055,
    MSG_MENU_PLUS = 0xA056,  // "+" menu index
    MSG_MENU_SESSION_INFO = 0xA057,
    MSG_MENU_IGNORE_SESSION = 0xA058,
    MSG_MENU_CUT = 0xA059,
    MSG_MENU_COPY = 0xA060,
    MSG_ROOM_SETTINGS_REQUEST = 0xA062,
    MSG_ROOM_SETTINGS_ALL_OFFLINE = 0xA063,
    MSG_ORG_LOGIN_STATUS = 0xA064,
    MSG_MEMBER_APPLICATION_INFO = 0xA065,
    MSG_ORG_ITEM_LOGO_LOADED = 0xA066,
    MSG_MEMBER_REMOVED = 0xA067,
    MSG_ORG_APPLICATION_ADDED = 0xA068,
    MSG_ORG_SUMMARY_FOR_AUDIT = 0xA070,
    MSG_ORG_MEMBERSHIPS = 0xA071,
    MSG_MAINWND_MEMBER_PROFILE = 0xA072,
    MSG_ROOM_SETTINGS_MEMBER_UPDATE = 0xA075,
    MSG_SESSION_SYNCED = 0xA077,
    MSG_MENTION_CHOSEN = 0xA078,
    MSG_ORG_APPLY_NOTICE = 0xA079,  // an application's new status, for an open organisation manager
    MSG_TRAY_MENU_TO_ALL = 0xA081,
    MSG_MENU_PIN_SESSION = 0xA083,
    MSG_MENU_UNPIN_SESSION = 0xA084,
    MSG_VERIFY_INTERNAL = 0xA086,
    MSG_SECRETARY_CONFIG = 0xA087,
    MSG_PHONE_CONTACTS_RESULT = 0xA088,
    MSG_FRIENDS_RESULT = 0xA089,
    MSG_MENU_FRIEND_LIST = 0xA090,
    MSG_PROFILE_SEARCH_RESULT = 0xA091,
    MSG_SEARCH_ROOMS_RESULT = 0xA092,
    MSG_SEARCH_PHONE_CONTACTS_RESULT = 0xA093,
    MSG_MODULE_FORWARDED_FILES = 0xA094,
    MSG_SAME_ORG_RESULT = 0xA095,
    MSG_MENU_SEND_FILE = 0xA096,
    MSG_DEFAULT_AVATAR_LIST = 0xA097,
    MSG_MOMENTS_PAGE = 0xA098,
    MSG_MOMENTS_UNREAD_COUNTS = 0xA099,
    MSG_MOMENTS_PUBLISH_FILES = 0xA101,
    MSG_MOMENT_MESSAGES_PAGE = 0xA102,
    MSG_MOMENT_PUBLISH_RESULT = 0xA103,
    MSG_DOWNLOAD_COMPLETED = 0xA104,
    MSG_MOMENT_COMMENTS = 0xA105,
    MSG_MOMENT_DETAIL = 0xA106,
    MSG_MOMENT_DETAIL_SELECT_PAGE = 0xA107,
    MSG_MOMENTS_UPLOAD_FAILED = 0xA108,
    MSG_MOMENT_COMMENT_RESULT = 0xA109,
    MSG_MOMENT_COMMENT_DELETED = 0xA10A,
    MSG_MOMENT_DELETED = 0xA10B,
    MSG_MODULE_SHARED_FILES = 0xA10C,
    MSG_MOMENT_LIKE_RESULT = 0xA10D,
    MSG_MOMENTS_REFRESH = 0xA10E,
    MSG_PROFILE_RESULT_MAINWND = 0xA110,
    MSG_CONTACT_CHANGE = 0xA111,
    MSG_MOMENTS_START_PICTURE_DOWNLOADS = 0xA112,
    MSG_CONTACT_RESULT = 0xA113,
    MSG_DEFAULT_AVATAR_INTERNAL = 0xA114,
    MSG_SESSION_RESULT = 0xA115,
    MSG_CALL_LOG_PAGE = 0xA116,
    MSG_CALL_RECORDS = 0xA117,  // heap shared pointer to the call-record list
    MSG_SPENDING_ACCOUNT_SET = 0xA118,
    MSG_SETTINGS_REQUEST = 0xA119,
    MSG_CALL_PAGE_INTERNAL = 0xA120,
    MSG_SEARCH_MEMBERS_RESULT = 0xA121,
    MSG_SPENDING_ACCOUNT_BALANCES = 0xA122,
    MSG_CALL_LOG_AVATAR = 0xA123,
    MSG_ROOM_REQUEST_RESULT = 0xA124,
    MSG_CALL_CANCEL_RESULT = 0xA125,
    MSG_CALL_ID = 0xA126,
    MSG_CALL_RINGING = 0xA127,
    MSG_ROOM_MENTION_ALL_COUNT = 0xA128,
    MSG_MENU_FORWARD = 0xA129,
    MSG_MEMBER_MOBILE = 0xA12A,
    MSG_SYSTEM_CONFIG_VALUES = 0xA12B,  // heap server time text
    MSG_ORG_PUSH = 0xA12C,
    MSG_MENU_RECALL = 0xA12D,
    MSG_RECALL_NOT_POSSIBLE = 0xA12E,
    MSG_MENU_PUBLISH_MOMENT = 0xA12F,
    MSG_MENU_SET_ROOM_ADMIN = 0xA130,
    MSG_SERVER_LOOKUP_DONE = 0xA131,
    MSG_MENU_REMOVE_ROOM_MEMBER = 0xA132,
    MSG_ROOM_OWNER_TRANSFERRED = 0xA133,
    MSG_SEARCH_SESSIONS_RESULT = 0xA135,
    MSG_ORG_LOGIN_ADDRESS = 0xA136,
    MSG_SHARE_TO_MOMENTS = 0xA137,
    MSG_MENU_MAIN = 0xA138,
    MSG_MEETING_EVENT = 0xA139,  // meeting data, lParam the event code
    MSG_VIDEO_CALL_EVENT = 0xA13A,
    MSG_MEETING_MEMBER_EVENT = 0xA13B,
    MSG_MEETING_VIDEO_EVENT = 0xA13C,
    MSG_MEETING_RECORD_EVENT = 0xA13D,
    MSG_MENU_MEETING_MEMBER = 0xA13F,
    MSG_DOCUMENT_CHOSEN = 0xA142,
    MSG_MEETING_CLOSE_TO_ENTER = 0xA143,  // the meeting window closes (4096) to enter another meeting
    MSG_MEETING_CONNECTION_DROPPED = 0xA144,
    MSG_MEETING_NETWORK_STATE = 0xA145,
    MSG_MEETING_LOGIN_STATE = 0xA146,
    MSG_MEETING_LOGIN_RESTORED = 0xA147,
    MSG_MEETING_RECORDS_DUE = 0xA148,  // the start-up's turn of the meeting records; no payload
    // the organisation page cached members: the views refresh the names they show; wParam 0 the
    // members' records (sessions, the open conversation's title, meeting records), 1 the
    // organisations' display names (the open group's members); no payload
    MSG_MEMBER_NAMES_CHANGED = 0xA149,
    MSG_MENU_FILE_ACTION = 0xA14A,  // menu: a file bubble's row, lParam its FileMenuAction
    MSG_TAVLO_SCHOOLS_SYNCED = 0xA160,
    MSG_TAVLO_CLASSES_SYNCED = 0xA161,
    MSG_TAVLO_MEMBERS_SYNCED = 0xA162,
    MSG_TAVLO_SCHOOL_LOGO = 0xA163,
    MSG_TAVLO_SCHOOL_REFRESHED = 0xA164,
    MSG_TAVLO_CLASS_REFRESHED = 0xA165,
    MSG_TAVLO_CLASS_LEFT = 0xA166,
    MSG_SYSTEM_CONFIG_CHANGED = 0xA167,
    MSG_OPEN_IN_BROWSER = 0xA168,

    MSG_TASK = 0xB000,  // wParam a heap CNotifyUI::Task the receiver runs and frees
};
static_assert(InMessageBlock(MSG_CONNECT_STATE, kClientMessages) &&
              InMessageBlock(MSG_TASK, kClientMessages));
