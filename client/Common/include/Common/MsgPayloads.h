// The client's message table: every message number of MsgDefine.h that hands an owned object to
// its receiver, with the object's type. Post them with PostPayloadMessage<MSG_...> (or the typed
// posts of CNotifyUI); the receiver takes the object with TakeMessagePayload<MSG_...>(wParam).
// A row is added together with the first code that posts the message; the comment above each row
// names its route, "sender -> receiver".
#pragma once

#include "Common/DownloadData.h"
#include "Common/FileTransProgress.h"
#include "Common/IClientCore.h"
#include "Common/INotify.h"
#include "Common/MsgDefine.h"
#include "win/MessagePayload.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Records and logic types travel by name only here; their senders and receivers see them whole.
class CMessageStruct;
class CServerMessage;
class CSessionStruct;
struct stMemberInfo;
struct stMemberSummary;
struct stMUCRoomConfig;
struct stMUCRoomInfo;
struct stMUCRoomMembers;
struct stPhoneContactStruct;
struct stProfileMobileAnswer;
struct stReliableNotice;
struct stFriendInfo;
struct stMemberDetailInfo;
struct stUpgradeInfo;
class CFileDetail;
struct stAllMemSummaryDept;
struct stBubbleDownload;  // the chat pages' bubble downloads
struct stDefaultAvatar;
struct stDepartment;
struct stDetailMembers;
struct stLoginStatusInfo;
struct stMemberApplyInfo;
struct stMemberOrg;
struct stOrganization;
struct stOrgSummary;
struct stSchool;
struct stClass;
struct stTavloMember;
struct stMenuMsgInfo;  // Records/MenuRecords.h
struct stMenuIndexText;
struct stRoomMember;
struct stMoment;  // Records/MomentRecords.h
struct stMomentComment;
struct stMomentRichText;
class CMomentsMessage;
struct stMeetingEvent;  // Records/MeetingEvents.h
struct stVideoCallInfo;
struct stVideoEvent;
struct stChosenDocument;
namespace CVT {
struct MeetingInfo;
}

// A download or upload of one conversation's file (0x900D, 0x900E, 0x9019).
struct stConversationFile {
    std::string conversation;
    std::string text;  // 0x900D: the transfer id; 0x900E: the message or transfer id; 0x9019: the local path
};

// A sign-out that hands an account and its login code to the login window, which signs in with
// them at once (0xA008; a mobile number bound anew). The code is wiped when the record goes.
struct stSignInHandOver {
    std::string account;
    std::string code;  // a secret
    stSignInHandOver() = default;
    stSignInHandOver(std::string a, std::string c) : account(std::move(a)), code(std::move(c)) {}
    stSignInHandOver(const stSignInHandOver&) = default;
    stSignInHandOver& operator=(const stSignInHandOver&) = default;
    ~stSignInHandOver() { std::fill(code.begin(), code.end(), '\0'); }
};

// The signed-in account's presence on another of its devices (0x9010): the resource ("android",
// "iOS", ...) and the presence kind (0 available, 5 unavailable).
struct stOwnDevicePresence {
    std::string resource;
    int kind = 0;
};

// The call-back service's answer to a window (0x9101, 0xA125); lParam repeats code.
struct stCallAnswer {
    int code = 0;      // 0x9101: 1 accepted, 2 refused on the service's side, 0 refused; 0xA125: 0 or 1
    std::string text;  // the call id, the error text or the error's description
};

// The organisation service's answer of a member summary with the request's tag (0x9028).
struct stTaggedMember {
    std::shared_ptr<stMemberInfo> member;
    std::string tag;
};

// An answer of the organisation or account service that carries a flag and a value (0xA010,
// 0xA034, 0xA036, 0xA067): text an organisation id or error code, value a member id.
struct stServiceResult {
    bool ok = false;
    std::string text;
    int64_t value = 0;
};

// The files a module hands to the main window to send (0xA094), with their targets (kind -> id).
struct stModuleFileList {
    std::multimap<int, std::string> targets;
    std::vector<std::shared_ptr<CFileDetail>> files;
};

// What a moments window is opened to publish (0xA101, 0xA137): files for a receiver, or a page.
struct stMomentsPublishRequest {
    std::vector<std::shared_ptr<CFileDetail>> files;
    std::string receiver;
    std::shared_ptr<stMomentRichText> share;
};

// A school logo that was stored (0xA163): the school id and the logo's address.
using TavloLogo = std::pair<std::string, std::string>;

// The end of a request to leave a class (0xA166): the class id, and unless it succeeded the
// service's error text (empty when it sent none or no membership was stored).
struct stTavloLeave {
    std::string classId;
    std::optional<std::string> error;
};

// A reader of one's own reliable notice (0x9031).
struct stNoticeAck {
    std::string noticeId;
    std::string reader;
};

// The read states of a reliable notice's receivers, JID -> 3 unread or 4 read (0x9033).
struct stNoticeReceivers {
    std::string noticeId;
    std::map<std::string, int> states;
};

// bind-phone window -> main window, which hands it to the login window
VT_MESSAGE_PAYLOAD(MSG_MAINWND_REQUEST, stSignInHandOver);  // wParam otherwise 0x2015 (sign out)
// file transfer, HTTP transfers, upgrade download -> main window's transfer panel, upgrade window
VT_MESSAGE_PAYLOAD(MSG_TRANS_PROGRESS, stFileTransProgress);
// avatar download thread -> every enabled window, a copy each
VT_MESSAGE_PAYLOAD(MSG_UPDATEAVATAR, stAvatarRequest);  // the request, its local file filled in
// avatar download thread (an organisation's logo, owner key its id) -> main window's organisation
// page, a copy to each enabled window
VT_MESSAGE_PAYLOAD(MSG_ORG_LOGO_UPDATED, stAvatarRequest);
// any thread (INotify::PostTask) -> the window that runs it
VT_MESSAGE_PAYLOAD(MSG_TASK, INotify::Task);
// chat page's bubble download -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_CHAT_FILE_DOWNLOADED, stBubbleDownload);
// member menus, personal-information window, search results, room page -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_OPEN_CHAT, std::string);  // member id, JID or room JID; lParam OpenChatMode
// What MSG_OPEN_CHAT opens of its target.
enum OpenChatMode : LPARAM {
    kOpenPersonChat = 0,
    kOpenSmsChat = 1,   // the text-message chat with a number
    kOpenRoomChat = 4,  // the room's conversation
};
// message manager, file transfer, client core, live-class notices -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_SHOW_MESSAGE, CServerMessage);
// client core (the stored members read on "sendThread") -> main window's organisation page
VT_MESSAGE_PAYLOAD(MSG_STORED_MEMBERS_LOADED, std::vector<std::shared_ptr<stMemberInfo>>);
// file transfer, client core -> main window's transfer panel
VT_MESSAGE_PAYLOAD(MSG_FILE_STREAM_OPENED, stConversationFile);
// file transfer -> main window's transfer panel
VT_MESSAGE_PAYLOAD(MSG_FILE_TRANS_END, stConversationFile);  // the peer's bare JID, the transfer id
// client core's offline-file download -> main window's transfer panel (the upgrade window posts it to
// itself without a payload)
VT_MESSAGE_PAYLOAD(MSG_DOWNLOAD_FINISHED, CMessageStruct);
// client core -> main window's transfer panel
VT_MESSAGE_PAYLOAD(MSG_OFFLINE_FILE_SENT, stConversationFile);
// message manager -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_HISTORY_SYNCED, std::vector<std::shared_ptr<CMessageStruct>>);
// message manager -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_SERVER_PUSH, std::string);  // the conversation read elsewhere
// reliable-notice manager -> main window's notice slot, send-notice window
VT_MESSAGE_PAYLOAD(MSG_RELNOTICE_SENT,
                   std::vector<std::shared_ptr<stReliableNotice>>);  // own, confirmed
// reliable-notice manager -> main window's notice slot
VT_MESSAGE_PAYLOAD(MSG_RELNOTICE_READ, stNoticeAck);
// reliable-notice manager -> main window's notice slot
VT_MESSAGE_PAYLOAD(MSG_RELNOTICE_RECEIVED, std::vector<std::shared_ptr<stReliableNotice>>);  // received
// reliable-notice manager -> main window's notice slot
VT_MESSAGE_PAYLOAD(MSG_RELNOTICE_RECEIVER_STATES, stNoticeReceivers);
// reliable-notice manager, message manager -> main window's notice slot
VT_MESSAGE_PAYLOAD(MSG_RELNOTICE_HISTORY, std::vector<std::shared_ptr<stReliableNotice>>);
// contact manager -> contact handlers
VT_MESSAGE_PAYLOAD(MSG_PHONE_CONTACTS_RESULT,
                   std::vector<std::shared_ptr<stPhoneContactStruct>>);  // lParam 1 full
// contact manager -> contact handlers
VT_MESSAGE_PAYLOAD(MSG_FRIENDS_RESULT, std::vector<std::shared_ptr<stFriendInfo>>);  // lParam 1 full
// contact manager -> contact handlers
VT_MESSAGE_PAYLOAD(MSG_CONTACT_RESULT, std::string);  // the error code of a failed add or invite
// assistant manager -> personal-information window
VT_MESSAGE_PAYLOAD(MSG_SECRETARY_CONFIG, stMemberDetailInfo);
// message manager -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_RECALL_RESULT, CMessageStruct);
// message manager, notice page -> main window's chat slot; lParam how the rows show
VT_MESSAGE_PAYLOAD(MSG_SESSION_SYNCED, std::vector<std::shared_ptr<CSessionStruct>>);
enum : LPARAM {
    kSessionRowsInOrder = 0,  // the list follows the rows' order
    kSessionRowsInPlace = 1,  // each row changes where it stands
    kSessionRowsAlert = 2,    // the rows move to the top and the tray blinks for them
};
// client core -> search window
VT_MESSAGE_PAYLOAD(MSG_SEARCH_SESSIONS_RESULT, std::vector<std::shared_ptr<stMemberSummary>>);
// client core -> search and select-users windows
VT_MESSAGE_PAYLOAD(MSG_SEARCH_MEMBERS_RESULT, std::vector<std::shared_ptr<stMemberSummary>>);
// client core -> search and select-users windows
VT_MESSAGE_PAYLOAD(MSG_SEARCH_ROOMS_RESULT, std::vector<std::shared_ptr<stMUCRoomInfo>>);
// client core -> search and select-users windows
VT_MESSAGE_PAYLOAD(MSG_SEARCH_PHONE_CONTACTS_RESULT, std::vector<std::shared_ptr<stPhoneContactStruct>>);
// document module's host facade, chat file rows -> main window's documents slot
VT_MESSAGE_PAYLOAD(MSG_MODULE_FORWARDED_FILES, stModuleFileList);
// document module's host facade -> main window's documents slot
VT_MESSAGE_PAYLOAD(MSG_MODULE_SHARED_FILES, std::vector<std::shared_ptr<CFileDetail>>);
// avatar download thread -> every enabled window, a copy each
VT_MESSAGE_PAYLOAD(MSG_ROOM_AVATAR_LOADED, stAvatarRequest);
// avatar download thread -> every enabled window (the search window), a copy each
VT_MESSAGE_PAYLOAD(MSG_ORG_LOGO_LOADED, stAvatarRequest);  // a found organisation's logo
// avatar download thread -> every enabled window (the organisation manager), a copy each
VT_MESSAGE_PAYLOAD(MSG_ORG_ITEM_LOGO_LOADED, stAvatarRequest);  // a listed organisation's logo
// avatar download thread -> every enabled window (main window's service slot, search)
VT_MESSAGE_PAYLOAD(MSG_SERVICE_ACCOUNT_FOUND, stAvatarRequest);
// avatar download thread -> every enabled window (main window's service slot, search)
VT_MESSAGE_PAYLOAD(MSG_SERVICE_AVATAR, stAvatarRequest);
// upgrade check -> login, main and settings windows
VT_MESSAGE_PAYLOAD(MSG_UPGRADE_RESULT, stUpgradeInfo);  // 0 when there is no newer client
// avatar download thread -> main window's call page: a call-log entry's avatar, its local file filled in
VT_MESSAGE_PAYLOAD(MSG_CALL_LOG_AVATAR, stAvatarRequest);
// media manager -> the calling window
VT_MESSAGE_PAYLOAD(MSG_CALL_REQUEST_RESULT, stCallAnswer);
// media manager -> the calling window
VT_MESSAGE_PAYLOAD(MSG_CALL_CANCEL_RESULT, stCallAnswer);
// the call's id -> the calling window
VT_MESSAGE_PAYLOAD(MSG_CALL_ID, std::string);
// Organisation service: lParam as each message's sender says.
// organisation service -> every enabled window
VT_MESSAGE_PAYLOAD(MSG_MEMBER_SUMMARY, stMemberSummary);  // always broadcast, a copy per window
// organisation service -> select-users window, document module's host facade
VT_MESSAGE_PAYLOAD(MSG_DEPT_TREE, std::vector<std::shared_ptr<stDepartment>>);
// organisation service -> select-users window
VT_MESSAGE_PAYLOAD(MSG_DEPT_MEMBERS, stAllMemSummaryDept);
// organisation service -> the window that asked (main window: its own summary)
VT_MESSAGE_PAYLOAD(MSG_MEMBER_SUMMARY_BY_ACCOUNT, stTaggedMember);
// organisation service -> the window that asked (main window's chat slot)
VT_MESSAGE_PAYLOAD(MSG_PROFILE_GOT, stMemberSummary);  // lParam 1 when the person uses Veltis
// presence manager -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_PRESENCE_CHANGED, std::string);  // the user part of the user's JID
// organisation service -> calling, moments and personal-information windows
VT_MESSAGE_PAYLOAD(MSG_MEMBER_PROFILE, stDetailMembers);  // null: nothing was read
// organisation service -> the window that asked
VT_MESSAGE_PAYLOAD(MSG_ORG_RECORD, stOrganization);  // null: the organisation is gone
// organisation service -> main window's organisation slot
VT_MESSAGE_PAYLOAD(MSG_MAINWND_MEMBER_PROFILE, std::string);  // the organisation the user left
// organisation service -> verification window
VT_MESSAGE_PAYLOAD(MSG_VERIFY_USER_NAME, std::string);
// account manager, organisation service -> login, settings and verification windows
VT_MESSAGE_PAYLOAD(MSG_MOBILE_BIND_RESULT, stServiceResult);
// organisation service -> organisation windows
VT_MESSAGE_PAYLOAD(MSG_MEMBER_ADDED, stServiceResult);
// organisation service -> organisation windows
VT_MESSAGE_PAYLOAD(MSG_MEMBER_REMOVED, stServiceResult);
// organisation service -> settings window
VT_MESSAGE_PAYLOAD(MSG_PROFILE_RESULT, stServiceResult);
// organisation service -> select-organisation window
VT_MESSAGE_PAYLOAD(MSG_ORG_SEARCH_RESULT, std::vector<std::shared_ptr<stOrgSummary>>);  // null: failed
// organisation service -> the personal-information window that asked
VT_MESSAGE_PAYLOAD(MSG_PERSONAL_INFO_INTERNAL, stOrgSummary);
// organisation service -> the window that asked for the audit
VT_MESSAGE_PAYLOAD(MSG_ORG_SUMMARY_FOR_AUDIT, stOrgSummary);
// organisation service -> settings window
VT_MESSAGE_PAYLOAD(MSG_ORG_LOGIN_STATUS, stLoginStatusInfo);
// organisation service -> main window (organisation page)
VT_MESSAGE_PAYLOAD(MSG_ORG_LOGIN_ADDRESS, std::string);  // a web address to open in the browser window
// organisation service -> every enabled window (organisation windows), a copy each
VT_MESSAGE_PAYLOAD(MSG_MEMBER_APPLICATION_INFO, std::vector<std::shared_ptr<stMemberApplyInfo>>);
// the service's application notice (nothing posts it yet) -> main window's organisation slot,
// which relays it as 0xA043 while a manager is open
VT_MESSAGE_PAYLOAD(MSG_ORG_APPLY_NOTICE, stMemberApplyInfo);
// main window's organisation slot, search window -> organisation manager and search window
VT_MESSAGE_PAYLOAD(MSG_ORG_SELECTION, stMemberApplyInfo);
// search window -> organisation manager (the account's memberships)
VT_MESSAGE_PAYLOAD(MSG_ORG_MEMBERSHIPS, std::vector<std::shared_ptr<stMemberOrg>>);
// organisation service -> search and select-users windows
VT_MESSAGE_PAYLOAD(MSG_PROFILE_SEARCH_RESULT, std::vector<std::shared_ptr<stMemberSummary>>);
// organisation service -> main window's contacts slot (the numbers of phone contacts asked)
VT_MESSAGE_PAYLOAD(MSG_MEMBER_MOBILE, stProfileMobileAnswer);
// Account manager: the cached default avatars, then each added one (lParam 1) or removed one
// (lParam 0, only its address).
// account manager -> default-avatar window
VT_MESSAGE_PAYLOAD(MSG_DEFAULT_AVATAR_RESULT, std::vector<std::shared_ptr<stDefaultAvatar>>);
// account manager -> default-avatar window
VT_MESSAGE_PAYLOAD(MSG_DEFAULT_AVATAR_LIST, stDefaultAvatar);
// avatar download -> every enabled window (avatar choosers), a copy each
VT_MESSAGE_PAYLOAD(MSG_DEFAULT_AVATAR_LOADED, stAvatarRequest);  // its local file filled in
// room manager -> main window's room slot
VT_MESSAGE_PAYLOAD(MSG_ROOM_MEMBER_RESULT, std::vector<std::shared_ptr<stMUCRoomInfo>>);  // the user's rooms
// room manager -> main window (chat slot, then room slot), room settings window
VT_MESSAGE_PAYLOAD(MSG_ROOM_PAGE_REFRESH, stMUCRoomMembers);
// room manager -> main window's room slot
VT_MESSAGE_PAYLOAD(MSG_ROOM_CHANGE, std::string);  // the room JID
// room manager -> main window's room slot, room settings and room detail windows
VT_MESSAGE_PAYLOAD(MSG_ROOM_MEMBER_LIST_CHANGED, stMUCRoomConfig);  // answer of a configuration query
// room manager -> main window's room slot
VT_MESSAGE_PAYLOAD(MSG_ROOM_CONFIG_CHANGED, stMUCRoomConfig);  // a room's configuration changed
// room manager -> main window's room slot, mention window
VT_MESSAGE_PAYLOAD(MSG_ROOM_MENTION_ALL_COUNT, std::string);  // the room id; lParam the used @all count
// (new owner's JID, room JID)
using RoomOwnerChange = std::pair<std::string, std::string>;
// room manager -> main window's room slot, room settings window
VT_MESSAGE_PAYLOAD(MSG_ROOM_OWNER_TRANSFERRED, RoomOwnerChange);
// main window's room slot -> room settings window
VT_MESSAGE_PAYLOAD(MSG_ROOM_NAME_OR_ICON_CHANGED, std::string);  // the new text; lParam the kind
// the room page -> each open room settings window: a member's new name and avatar
VT_MESSAGE_PAYLOAD(MSG_ROOM_SETTINGS_MEMBER_UPDATE, stMemberInfo);
// system configuration manager -> meeting window, menus
VT_MESSAGE_PAYLOAD(MSG_SYSTEM_CONFIG_VALUES, std::string);  // the server's time text
// download engine -> image viewer, moments and document-demonstration windows
VT_MESSAGE_PAYLOAD(MSG_DOWNLOAD_COMPLETED, stDownloadData);  // the listener's record, completed
// Live-class lists and records, in the service's order with their update marks.
// live-class manager -> the window that asked (live-class trees)
VT_MESSAGE_PAYLOAD(MSG_TAVLO_SCHOOLS_SYNCED, std::vector<std::shared_ptr<stSchool>>);  // null: no schools
// live-class manager -> the window that asked (live-class trees)
VT_MESSAGE_PAYLOAD(MSG_TAVLO_CLASSES_SYNCED, std::vector<std::shared_ptr<stClass>>);
// live-class manager -> the window that asked (live-class trees)
VT_MESSAGE_PAYLOAD(MSG_TAVLO_MEMBERS_SYNCED, std::vector<std::shared_ptr<stTavloMember>>);
// live-class manager -> main window's live-class slot
VT_MESSAGE_PAYLOAD(MSG_TAVLO_SCHOOL_LOGO, TavloLogo);
// live-class manager -> main window's live-class slot
VT_MESSAGE_PAYLOAD(MSG_TAVLO_SCHOOL_REFRESHED, stSchool);
// live-class manager -> main window's live-class slot
VT_MESSAGE_PAYLOAD(MSG_TAVLO_CLASS_REFRESHED, stClass);
// live-class manager -> main window's live-class slot
VT_MESSAGE_PAYLOAD(MSG_TAVLO_CLASS_LEFT, stTavloLeave);
// The chat pages' message menus: what they post to their owner.
// message menu -> its owner, the main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_RESEND_MESSAGE, std::string);  // message id
// message menu -> its owner, the main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_DELETE_MESSAGE, std::string);  // message id
// message menu -> its owner, the main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_COPY_PICTURE, std::string);  // picture path
// message menu -> its owner, the main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_SAVE_PICTURE_AS, std::string);  // picture path
// message menu -> its owner, the main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_RECALL, stMenuMsgInfo);  // allowed: the message; else none
// file bubble menu -> its owner, the main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_FILE_ACTION, std::string);  // message id; lParam FileMenuAction
// What the common menus and the history calendar post to the window that opened them.
// room member menu -> the window that opened it
VT_MESSAGE_PAYLOAD(MSG_ROOM_SETTINGS_REQUEST, std::string);  // member id
// a window asking for a room's page (`ShowMUCRoomInfo`) -> main window's room page
VT_MESSAGE_PAYLOAD(MSG_SHOW_ROOM_PAGE, std::string);  // room JID
// room member menu -> the window that opened it
VT_MESSAGE_PAYLOAD(MSG_MENU_REMOVE_ROOM_MEMBER, stRoomMember);
// room member menu -> the window that opened it
VT_MESSAGE_PAYLOAD(MSG_MENU_SET_ROOM_ADMIN, stRoomMember);  // lParam 1 set, 0 take away
// mention menu -> main window's room slot
VT_MESSAGE_PAYLOAD(MSG_MENTION_CHOSEN, stRoomMember);  // room and member JID
// forward menu -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_MENU_FORWARD, stMenuIndexText);
// history calendar -> main window's chat slot
VT_MESSAGE_PAYLOAD(MSG_CALENDAR_DATE_CHOSEN, std::string);  // "%d-%d-%d"
// Moments: a typed payload in wParam, the kind or the success flag in lParam.
// moments handler -> the moments window that asked
VT_MESSAGE_PAYLOAD(MSG_MOMENTS_PAGE, std::vector<stMoment>);  // lParam 1 older, 2 refreshed, 3 fresh list
// moments handler -> the moments window that asked
VT_MESSAGE_PAYLOAD(MSG_MOMENT_MESSAGES_PAGE,
                   std::vector<std::shared_ptr<CMomentsMessage>>);  // lParam 1 refreshed from the service
// moments handler -> the details window that asked
VT_MESSAGE_PAYLOAD(MSG_MOMENT_COMMENTS, std::vector<stMomentComment>);
// moments handler -> the details window that asked (the cached copy first)
VT_MESSAGE_PAYLOAD(MSG_MOMENT_DETAIL, stMoment);
// moments handler -> the window that commented
VT_MESSAGE_PAYLOAD(MSG_MOMENT_COMMENT_RESULT, std::string);  // the error code; lParam 1 success
// moments handler -> the details window
VT_MESSAGE_PAYLOAD(MSG_MOMENT_COMMENT_DELETED, std::string);  // the error code; lParam 1 success
// moments handler -> the moments window
VT_MESSAGE_PAYLOAD(MSG_MOMENT_DELETED, std::string);  // the moment id; lParam 1 success
// moments handler -> the window that liked
VT_MESSAGE_PAYLOAD(MSG_MOMENT_LIKE_RESULT, std::string);  // the error code; lParam 1 success
// moment upload job -> the moments window
VT_MESSAGE_PAYLOAD(MSG_MOMENTS_UPLOAD_FAILED,
                   std::string);  // the local path; lParam the list (0 pictures, 1 files)
// moments window openers -> the whole feed's moments window
VT_MESSAGE_PAYLOAD(MSG_MOMENTS_PUBLISH_FILES, stMomentsPublishRequest);
// moments window openers -> the whole feed's moments window (browser share window -> browser: none)
VT_MESSAGE_PAYLOAD(MSG_SHARE_TO_MOMENTS, stMomentsPublishRequest);
// The account's other devices.
// presence manager -> main window
VT_MESSAGE_PAYLOAD(MSG_OTHER_DEVICE_PRESENCE, stOwnDevicePresence);
// main window -> the open phone-state popup
VT_MESSAGE_PAYLOAD(MSG_CONTACT_PHONE_STATE, std::string);  // the popup's new line

// Meeting events: the code or kind in lParam (Records/MeetingEvents.h).
// meeting listener -> meeting window (codes 1, 2, 6, 7, 8, 9, 16) and main window (code 6);
// meeting-record listener -> main window (code 5)
VT_MESSAGE_PAYLOAD(MSG_MEETING_EVENT, stMeetingEvent);
// video-call listener -> main window (codes 1, 4), meeting window (code 5); main window -> meeting
// window (code 4)
VT_MESSAGE_PAYLOAD(MSG_VIDEO_CALL_EVENT, stVideoCallInfo);
// member listener -> main window (kind 4, no meeting window): the new host's member id
VT_MESSAGE_PAYLOAD(MSG_MEETING_MEMBER_EVENT, std::string);
// video listener -> meeting window's camera panel
VT_MESSAGE_PAYLOAD(MSG_MEETING_VIDEO_EVENT, stVideoEvent);
// meeting-record listener -> meeting window (kind 1)
VT_MESSAGE_PAYLOAD(MSG_MEETING_RECORD_EVENT, CVT::MeetingInfo);
// meeting member menu -> meeting window's member panel: the member id; lParam the command (0 main
// video, 1 host, any other remove)
VT_MESSAGE_PAYLOAD(MSG_MENU_MEETING_MEMBER, std::string);
// invitation popup -> meeting window: the meeting to enter once the window has closed (its WM_CLOSE
// with 4096 follows)
VT_MESSAGE_PAYLOAD(MSG_MEETING_CLOSE_TO_ENTER, std::string);
// document chooser -> meeting window (lParam 0 a local file, 1 a cloud file)
VT_MESSAGE_PAYLOAD(MSG_DOCUMENT_CHOSEN, stChosenDocument);
// meeting listener -> meeting window: the meeting id; lParam the login state
VT_MESSAGE_PAYLOAD(MSG_MEETING_LOGIN_STATE, std::string);
// meeting list -> every window (none: the meeting connection dropped, to the meeting window): the
// id of a meeting that ended
VT_MESSAGE_PAYLOAD(MSG_MEETING_CONNECTION_DROPPED, std::string);
