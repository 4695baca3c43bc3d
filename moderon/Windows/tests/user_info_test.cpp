// The user area of the main dialog: the status table, the do-not-disturb choice across a meeting.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "confera_shared/CProductInfo.h"
#include "moderon_windows/WidgetUserInfo.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "qtutil/CustomTextTable.h"
#include "testing/EventLoop.h"

namespace {

class UserInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtutil::CustomTextTable::instance().initFromText("en_US", "");
        MeetingMgrControl::instance().reset();
        MeetingMgrControl::instance().setMeetingRunning(0);
    }
    void TearDown() override { MeetingMgrControl::instance().reset(); }
};

TEST_F(UserInfoTest, StatusTable) {
    // The second argument is the poll interval in milliseconds. One minute keeps the timed meeting
    // poll out of this test.
    moderon::WidgetUserInfo info(nullptr, 60000);
    EXPECT_TRUE(info.statusButton()->toolTip().isEmpty()) << "nothing shown before the first status";
    EXPECT_TRUE(info.statusButton()->icon().isNull());
    EXPECT_TRUE(info.statusButton()->isHidden());
    const struct {
        int status;
        int dnd;
        // The do-not-disturb value outranks the status: {0, 2} shows "busy" although {0, 0} is
        // "offline". Only with 0 does the status decide.
        const char* shown;
    } cases[] = {{0, 0, "offline"}, {1, 0, "online"},  {1, 2, "busy"},
                 {0, 2, "busy"},    {1, 3, "in Live"}, {0, 3, "in Live"}};
    for (const auto& c : cases) {
        info.setDndStatus(c.dnd);
        info.setUserStatus(c.status);
        EXPECT_EQ(info.statusButton()->toolTip(), c.shown) << c.status << " " << c.dnd;
    }
    // Six rows with two setter calls each give six updates, so each row reports to the engine
    // once.
    EXPECT_EQ(MeetingMgrControl::instance().calls().filter("clientCustomStatusUpdate").size(), 6);
    EXPECT_FALSE(info.statusAction(2)->isEnabled());
}

// With polls 20 ms apart, dnd() turns 3 while a meeting runs and then falls back to the user's own
// choice, which is kept apart from it.
TEST_F(UserInfoTest, BusyComesBackAfterAMeetingAndEachEndIsSignalledOnce) {
    moderon::WidgetUserInfo info(nullptr, 20);
    int ends = 0;
    QObject::connect(&info, &moderon::WidgetUserInfo::s_LiveOver, [&] { ++ends; });
    info.setUserStatus(1);
    info.slot_actClicked(info.statusAction(1));
    EXPECT_EQ(info.dnd(), 2);
    EXPECT_EQ(MeetingMgrControl::instance().calls().filter("clientCustomStatusUpdate").last(),
              "clientCustomStatusUpdate(2)");
    MeetingMgrControl::instance().setMeetingRunning(1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return info.dnd() == 3; }));
    EXPECT_FALSE(info.statusButton()->isEnabled());
    // The slot is called directly, since the button is disabled during the meeting.
    info.slot_actClicked(info.statusAction(1));
    EXPECT_EQ(info.dnd(), 2) << "the user's choice shows at once";
    ASSERT_TRUE(vt::test::PumpUntil([&] { return info.dnd() == 3; }))
        << "the next poll sets the meeting again";
    MeetingMgrControl::instance().setMeetingRunning(0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ends == 1; }));
    EXPECT_EQ(info.dnd(), 2);
    EXPECT_TRUE(info.statusButton()->isEnabled());
    // the next polls find no meeting again
    auto polls = [] { return MeetingMgrControl::instance().calls().filter("isMeetingRunning").size(); };
    const int polled = polls();
    // Waiting for two more polls gives a repeated end signal the chance to appear before the count
    // is checked.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return polls() >= polled + 2; }));
    EXPECT_EQ(ends, 1);
    MeetingMgrControl::instance().setMeetingRunning(1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return info.dnd() == 3; }));
    // A choice made during the meeting replaces the one to restore: entry 0 makes chosenDnd() 0,
    // so the end brings back 0 and not the earlier 2.
    info.slot_actClicked(info.statusAction(0));
    EXPECT_EQ(info.chosenDnd(), 0);
    MeetingMgrControl::instance().setMeetingRunning(0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ends == 2; }));
    EXPECT_EQ(info.dnd(), 0);
    // With do-not-disturb at 0 the status 1 from the start of the test shows through again.
    EXPECT_EQ(info.statusButton()->toolTip(), "online");
}

TEST_F(UserInfoTest, PictureClickOpensTheUserPage) {
    moderon::WidgetUserInfo info(nullptr, 60000);
    int clicks = 0;
    QObject::connect(&info, &moderon::WidgetUserInfo::s_btnUserPic_clicked, [&] { ++clicks; });
    info.pictureButton()->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(info.pictureButton()->cursor().shape(), Qt::PointingHandCursor);
    info.setUserName("Alice Chen");
    EXPECT_EQ(info.nameLabel()->text(), "Alice Chen");
}

}  // namespace
