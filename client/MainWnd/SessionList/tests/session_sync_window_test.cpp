// The session list of the real main window against the session service and the user: a
// conversation the service lists comes in after a reconnection, and opening one counts it as read.
#include <gtest/gtest.h>

#include "ChatUITestUtil.h"
#include "SessionList/SessionList.h"
#include "service/Pushes.h"

namespace {

using namespace chattest;
using namespace std::chrono_literals;
using DuiLib::CControlUI;

std::string PreviewOf(CControlUI* element) {
    auto* box = static_cast<DuiLib::CContainerUI*>(element->GetInterface("Container"));
    CControlUI* message = box ? box->FindSubControl("message") : nullptr;
    return message ? message->GetText() : std::string();
}

// After a reconnection the window asks the session service again: a conversation behind the
// server gets its newest message fetched, and the list, the empty-list tip and the window's
// badge show it with the server's unread count.
TEST_F(ChatPageTest, AConversationTheServiceListsComesInAfterAReconnection) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    while (sessions->GetCount() > 0)
        wnd->ChatPages()->RemoveSessionItemHelper(sessions->GetItemAt(0)->GetUserData());
    const std::string me = core->GetClientJid();
    const std::string own = CJid(me).bare();
    svc.Sync().SetSession(own, kPeer, 4, 2);
    svc.StoreMessage(
        own, kPeer, 4,
        vt::svc::ServiceChatPush(std::string(kPeer) + "/pc_win", me, TextBody("from the service"), 4));
    ASSERT_FALSE(svc.Connections().empty());
    svc.Reset(svc.Connections().back().id);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sessions->FindSessionItem(kPeer) != nullptr; }, 20s));
    CControlUI* element = sessions->FindSessionItem(kPeer);
    EXPECT_EQ(PreviewOf(element), "from the service");
    EXPECT_EQ(sessions->GetUnreadNum(element), 2u);
    EXPECT_FALSE(wnd->GetPaintManager()->FindControl("nosessionTip")->IsVisible());
    CControlUI* badge = wnd->GetPaintManager()->FindControl("unreadBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_EQ(badge->GetText(), "2");
}

// Selecting a session opens its conversation, which then counts as read: its badge and the
// window's total go, in the store as on the screen; a second unread conversation keeps its own.
TEST_F(ChatPageTest, OpeningAConversationClearsItsBadgeAndTheWindowsTotal) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    const std::string me = core->GetClientJid();
    const std::string other = "3003@z";
    // the service reports each conversation with one unread message
    for (const std::string& from : {std::string(kPeer), other})
        ASSERT_TRUE(
            svc.Push(CJid(me).bare(), vt::svc::ServiceChatPush(from + "/pc_win", me, TextBody("hi"), 1)));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        CControlUI* a = sessions->FindSessionItem(kPeer);
        CControlUI* b = sessions->FindSessionItem(other);
        return a && b && sessions->GetUnreadNum(a) == 1 && sessions->GetUnreadNum(b) == 1;
    }));
    CControlUI* badge = wnd->GetPaintManager()->FindControl("unreadBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetText(), "2");

    sessions->SelectSession(kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->ChatPages()->GetCurSessionId() == kPeer; }));
    EXPECT_EQ(sessions->GetUnreadNum(sessions->FindSessionItem(kPeer)), 0u);
    EXPECT_EQ(sessions->GetUnreadNum(sessions->FindSessionItem(other)), 1u);
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 1);
    EXPECT_EQ(badge->GetText(), "1");
    auto stored = core->Store().GetSession(kPeer);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->unreadCount, 0);

    sessions->SelectSession(other);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->ChatPages()->GetCurSessionId() == other; }));
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 0);
    EXPECT_FALSE(badge->IsVisible());
}

}  // namespace
