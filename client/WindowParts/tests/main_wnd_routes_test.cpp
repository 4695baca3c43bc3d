// The routing of the main window's messages to the window and its pages' slots.
#include <set>

#include <gtest/gtest.h>

#include "Common/MsgDefine.h"
#include "WindowParts/MainWndRoutes.h"

// Checks RouteOf against a hand-written list, so a message moved to another slot by mistake fails
// here even when the route table agrees with itself. A message that has a row but no case here
// goes unnoticed by this test.
TEST(MainWndCommands, MessagesGoToTheirSlots) {
    using S = MainWndSlot;
    // The None cases are numbers without a slot, such as MSG_ORG_SELECTION, although its
    // neighbours in the list go to Org. None differs from Self, which stands for the window's own
    // messages.
    const struct {
        UINT msg;
        S slot;
    } cases[] = {
        {MSG_CONNECT_STATE, S::Self},
        {MSG_NETWORK_CHANGED, S::Self},
        {MSG_SERVICE_DATA_SEEN, S::Self},
        {MSG_SERVER_LOOKUP_DONE, S::Self},
        {MSG_TRAY_CALLBACK, S::Self},
        {MSG_USER_STATUS_CHANGE, S::Self},
        {MSG_MAINWND_REQUEST, S::Self},
        {MSG_MENU_SHOW_MAINWND, S::Self},
        {MSG_TASK, S::Self},
        {MSG_MEMBER_SUMMARY_BY_ACCOUNT, S::Self},
        {MSG_MENU_PLUS, S::Self},
        {MSG_SERVICE_ACCOUNTS_REFRESHED, S::Service},
        {MSG_SERVICE_ACCOUNT_CHANGED, S::Service},
        {MSG_SHOW_MESSAGE, S::Chat},
        {MSG_HISTORY_SYNCED, S::Chat},
        {MSG_CHAT_FILE_DOWNLOADED, S::Chat},
        {MSG_CALENDAR_DATE_CHOSEN, S::Chat},
        {MSG_RECALL_RESULT, S::Chat},
        {MSG_MENU_RESEND_MESSAGE, S::Chat},
        {MSG_MENU_DELETE_MESSAGE, S::Chat},
        {MSG_MENU_PASTE, S::Chat},
        {MSG_MENU_SELECT_ALL, S::Chat},
        {MSG_MENU_COPY, S::Chat},
        {MSG_MENU_UNPIN_SESSION, S::Chat},
        {MSG_MENU_RECALL, S::Chat},
        {MSG_MENU_FORWARD, S::Chat},
        {MSG_OPEN_CHAT, S::Chat},
        {MSG_PRESENCE_CHANGED, S::Chat},
        {MSG_FILE_TRANS_END, S::FileTrans},
        {MSG_FILE_STREAM_OPENED, S::FileTrans},
        {MSG_TRANS_PROGRESS, S::FileTrans},
        {MSG_DOWNLOAD_FINISHED, S::FileTrans},
        {MSG_OFFLINE_FILE_SENT, S::FileTrans},
        {MSG_ROOM_MEMBER_RESULT, S::Room},
        {MSG_ROOM_PAGE_REFRESH, S::Room},
        {MSG_ROOM_CHANGE, S::Room},
        {MSG_ROOM_CONFIG_CHANGED, S::Room},
        {MSG_MENTION_CHOSEN, S::Room},
        {MSG_ROOM_AVATAR_LOADED, S::Room},
        {MSG_MENU_SET_ROOM_ADMIN, S::Room},
        {MSG_MENU_REMOVE_ROOM_MEMBER, S::Room},
        {MSG_RELNOTICE_SENT, S::Notice},
        {MSG_RELNOTICE_HISTORY, S::Notice},
        {MSG_MEMBER_SUMMARY, S::Org},
        {MSG_UPDATEAVATAR, S::Org},
        {MSG_ROOM_SETTINGS_REQUEST, S::Org},
        {MSG_DEPT_TREE, S::Org},
        {MSG_DEPT_MEMBERS, S::Org},
        {MSG_MEMBER_PROFILE, S::Org},
        {MSG_ORG_RECORD, S::Org},
        {MSG_ORG_LOGIN_STATUS, S::Org},
        {MSG_PROFILE_COMPLETION_RESULT, S::Org},
        {MSG_ORG_APPLY_NOTICE, S::Org},
        {MSG_ORG_SELECTION, S::None},
        {MSG_MOMENTS_PAGE, S::Moments},
        {MSG_MOMENTS_UNREAD_COUNTS, S::Moments},
        {MSG_MOMENT_PUBLISH_RESULT, S::Moments},
        {MSG_MEETING_EVENT, S::Meeting},
        {MSG_VIDEO_CALL_EVENT, S::Meeting},
        {MSG_MEETING_MEMBER_EVENT, S::Meeting},
        {MSG_MEETING_RECORD_EVENT, S::Meeting},
        {MSG_MODULE_FORWARDED_FILES, S::Documents},
        {MSG_MODULE_SHARED_FILES, S::Documents},
        {MSG_UPGRADE_RESULT, S::Upgrade},
        {MSG_TAVLO_SCHOOLS_SYNCED, S::LiveClass},
        {MSG_TAVLO_SCHOOL_LOGO, S::LiveClass},
        {MSG_TAVLO_CLASS_LEFT, S::LiveClass},
        {MSG_CALL_LOG_PAGE, S::Calls},
        {MSG_CALL_REQUEST_RESULT, S::Calls},
        {MSG_CALL_PAGE_INTERNAL, S::Calls},
        {MSG_CALL_LOG_AVATAR, S::Calls},
        {MSG_SYSTEM_CONFIG_CHANGED, S::None},
        {MSG_LOGIN_COMPLETED, S::None},
        {0x8000, S::None},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong route, with
    // the number in hex and the slot it got.
    for (const auto& c : cases)
        EXPECT_EQ(RouteOf(c.msg), c.slot) << std::hex << c.msg << " went to " << SlotName(RouteOf(c.msg));
}

// Works the other way round from the test above: it starts from the rows of the real table and
// checks the table's own rules, so a new row is covered without an edit here.
TEST(MainWndCommands, EachMessageHasOneRowAndASlot) {
    size_t count = 0;
    const stMainWndRoute* rows = MainWndRouteTable(&count);
    // With an empty table the loop below would check nothing and pass, so the test stops here.
    ASSERT_GT(count, 0u);
    std::set<UINT> seen;
    for (size_t i = 0; i < count; ++i) {
        // The second member is false when the number is already in the set. RouteOf gives one slot
        // for a number, so a second row could only repeat or contradict the first.
        EXPECT_TRUE(seen.insert(rows[i].msg).second) << std::hex << rows[i].msg << " has two rows";
        // RouteOf also answers None for a number without a row, so such a row could not be told
        // from a missing one.
        EXPECT_NE(rows[i].slot, MainWndSlot::None) << std::hex << rows[i].msg;
        // The lookup has to reach each row, the first and the last included.
        EXPECT_EQ(RouteOf(rows[i].msg), rows[i].slot) << std::hex << rows[i].msg;
    }
    // numbers between two routed ones that no message names go nowhere
    for (UINT unnamed = 0xA05A; unnamed <= 0xA05F; ++unnamed)
        EXPECT_EQ(RouteOf(unnamed), MainWndSlot::None) << std::hex << unnamed;
}
