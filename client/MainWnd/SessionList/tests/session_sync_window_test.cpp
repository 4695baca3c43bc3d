// The session list of the real main window against the session service: a conversation the
// service lists comes in after a reconnection.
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
    CSessionList* sessions = wnd->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    while (sessions->GetCount() > 0)
        wnd->RemoveSessionItemHelper(sessions->GetItemAt(0)->GetUserData());
    const std::string me = core->GetClientJid();
    const std::string own = CJid(me).bare();
    svc.Sync().SetSession(own, kPeer, 4, 2);
    svc.StoreMessage(own, kPeer, 4,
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

}  // namespace
