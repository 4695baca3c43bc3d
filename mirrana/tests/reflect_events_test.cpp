// Every SDK event becomes its message to the target window; found boxes travel as owned copies.
#include <gtest/gtest.h>

#include <thread>

#include "ReflectTestUtil.h"
#include "testing/EventLoop.h"

using namespace mirrana_test;
using vt::test::PumpFor;
using vt::test::PumpUntil;

namespace {

// Calls the manager as the SDK would and reads what arrives at a recording window, or at the
// recorded search and transfer engines for requests going the other way. Events may come from any
// thread but reach the window as posted messages, so a test has to pump the event loop before it
// looks. A found box is copied for the trip, and the copy must be freed even when the post fails.
class ReflectEventsTest : public ReflectTest {};

}  // namespace

TEST_F(ReflectEventsTest, RegistersWithBothEngines) {
    ASSERT_EQ(search.callBacks.size(), 1u);
    EXPECT_EQ(search.callBacks[0], manager.get());
    ASSERT_EQ(trans.callBacks.size(), 1u);
    EXPECT_EQ(trans.callBacks[0], manager.get());
}

TEST_F(ReflectEventsTest, EachEventCodeBecomesItsMessage) {
    struct Case {
        int code;
        UINT msg;
        WPARAM wParam;
    };
    // Failures and errors carry the event's code in wParam, while changes of state carry 0. A code
    // without a message of its own, such as 17, 99 or -1, becomes MSG_REFLECT_ERROR. Codes 2 and
    // 16 are left out because they do more than post: one runs the update, the other changes the
    // capture settings.
    const Case cases[] = {
        {3, MSG_REFLECT_CONNECT_FAILED, 3},
        {4, MSG_REFLECT_CONNECT_FAILED, 4},
        {7, MSG_REFLECT_CONNECT_FAILED, 7},
        {8, MSG_REFLECT_CONNECT_FAILED, 8},
        {15, MSG_REFLECT_CONNECT_FAILED, 15},
        {5, MSG_REFLECT_SHARE_FAILED, 5},
        {11, MSG_REFLECT_SHARE_FAILED, 11},
        {9, MSG_REFLECT_CONNECTED, 0},
        {10, MSG_REFLECT_SHARE_STARTED, 0},
        {12, MSG_REFLECT_SHARE_STOPPED, 0},
        {13, MSG_REFLECT_BOX_STOPPED, 0},
        {14, MSG_REFLECT_DISCONNECTED, 0},
        {6, MSG_REFLECT_ERROR, 6},
        {0, MSG_REFLECT_ERROR, 0},
        {1, MSG_REFLECT_ERROR, 1},
        {17, MSG_REFLECT_ERROR, 17},
        {99, MSG_REFLECT_ERROR, 99},
        {-1, MSG_REFLECT_ERROR, WPARAM(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        window.received.clear();
        // Events come from SDK threads.
        std::thread sdk([&] { Event(c.code); });
        sdk.join();
        // Waits for the first message; the pump after it brings in any second one, which the size
        // check would then catch.
        ASSERT_TRUE(PumpUntil([&] { return !window.received.empty(); }));
        PumpFor(std::chrono::milliseconds(0));  // every event was posted before the join
        ASSERT_EQ(window.received.size(), 1u);
        EXPECT_EQ(window.received[0].msg, c.msg);
        EXPECT_EQ(window.received[0].wParam, c.wParam);
        EXPECT_EQ(window.received[0].lParam, 0);
    }
}

TEST_F(ReflectEventsTest, RestrictionPostsNothingAndMessagesFollowTheLastTarget) {
    Event(16, {{"Restrict", "1"}});
    RecordingWindow second;
    // Set after the restriction event and before event 10: the first window must stay empty
    // through both, which shows that the restriction posts nothing and that the share message goes
    // to the new target alone.
    manager->SetTargetWindow(second.hwnd);
    Event(10);
    ASSERT_TRUE(PumpUntil([&] { return !second.received.empty(); }));
    PumpFor(std::chrono::milliseconds(0));  // the events were posted on this thread
    EXPECT_TRUE(window.received.empty());
    ASSERT_EQ(second.received.size(), 1u);
    EXPECT_EQ(second.received[0].msg, MSG_REFLECT_SHARE_STARTED);
}

TEST_F(ReflectEventsTest, FoundBoxReachesTheWindowAsItsOwnCopy) {
    {
        // The block ends the record's life before the message is read, so a message that only
        // pointed to it would fail the checks below.
        CARVOLINK::BOX_MEETING_INFO box;
        box.BoxID = ZString("BX-7");
        box.port = 5625;
        box.address = ZString("192.168.1.20");
        box.DispName = ZString("Room 7");
        box.params[ZString("k")] = ZString("v");
        std::thread sdk([&] { manager->OnBoxJoin(box); });
        sdk.join();
    }  // the SDK's record is gone
    ASSERT_TRUE(PumpUntil([&] { return !window.received.empty(); }));
    const RecordingWindow::Msg& m = window.received[0];
    EXPECT_EQ(m.msg, MSG_REFLECT_BOX_JOIN);
    ASSERT_TRUE(m.box);
    EXPECT_EQ(Text(m.box->BoxID), "BX-7");
    EXPECT_EQ(m.box->port, 5625);
    EXPECT_EQ(Text(m.box->address), "192.168.1.20");
    EXPECT_EQ(Text(m.box->DispName), "Room 7");
    EXPECT_EQ(m.box->params.size(), 1);
}

TEST_F(ReflectEventsTest, WithoutALiveTargetNothingIsPostedAndNoCopyIsLeft) {
    CARVOLINK::BOX_MEETING_INFO box;
    box.address = ZString("10.0.0.1");
    manager->SetTargetWindow(nullptr);
    manager->OnBoxJoin(box);
    Event(9);
    {
        // The window is destroyed at the end of the block while the manager still holds its
        // handle, unlike the null target above, where there is nothing to post to.
        RecordingWindow gone;
        manager->SetTargetWindow(gone.hwnd);
    }
    manager->OnBoxJoin(box);  // the post fails and frees the copy
    Event(10);
    PumpFor(std::chrono::milliseconds(0));  // the events were posted on this thread
    EXPECT_TRUE(window.received.empty());
}

TEST_F(ReflectEventsTest, RequestsReachTheTransferEngine) {
    CARVOLINK::BOX_MEETING_INFO box;
    box.address = ZString("192.168.1.30");
    box.port = 5625;
    box.params[ZString("a")] = ZString("1");
    manager->ConnectBox(box);
    box.address = ZString("changed");  // the manager keeps its own copy
    EXPECT_EQ(Text(manager->GetCurrentBox().address), "192.168.1.30");
    manager->Reconnect();
    manager->SubmitConnectCode("4711");
    manager->Disconnect();
    manager->StartShare();
    manager->StopShare();
    // One from ConnectBox and one from Reconnect, both with the address and parameters as they
    // were before the caller's record changed.
    ASSERT_EQ(trans.connects.size(), 2u);
    for (const auto& b : trans.connects) {
        EXPECT_EQ(Text(b.address), "192.168.1.30");
        EXPECT_EQ(b.params.size(), 1);
    }
    // Connections are recorded in their own list, so this one holds only the other four requests,
    // in the order they were made.
    EXPECT_EQ(trans.calls,
              (std::vector<std::string>{"CheckConnect 4711", "Disconnect", "StartShare", "StopShare"}));
}
