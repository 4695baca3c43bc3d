// The member list over the engine stand-in: order and re-sort, button jobs and their signals, the
// binding of a telephone row, the network hint, lazy rows for a large meeting.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "MemberListFixture.h"
#include "confera_members_logic/MemberEngineView.h"
#include "confera_members_windows/MemberList.h"
#include "confera_members_windows/MemberListItemWidget.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

using memberlisttest::ListedMember;
using memberlisttest::MemberListTest;

namespace {

// The list treats the engine's own member differently from the rest, so tests call this before
// they create a list.
void listBecomeMe(short id) {
    Plenova::Contact self;
    self.id = id;
    getMemberInstance()->setMyself(self, id);
}

}  // namespace

TEST_F(MemberListTest, OrderKeepsTheLocalMemberFirstAndFollowsRolesAndVoice) {
    listBecomeMe(1);
    MemberList list;
    EXPECT_EQ(MemberList::current(), &list);
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 2, 2, "Closed", "a", 0}));
    list.addMember(enterMember({3, 1, 3, 2, "Speaking", "z", 0}));
    list.addMember(enterMember({4, 1, 4, 2, "Asking", "y", 0}));
    // The sort keys alone would give 2, 1, 4, 3. Instead the local member leads, followed by
    // asking (audio 4), speaking (3) and closed (2).
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 4, 3, 2}));
    // A host joining later still comes after the local member; two hosts by their keys.
    list.addMember(enterMember({6, 1, 2, 2, "Host B", "b", CMemberMgr::kHost}));
    list.addMember(enterMember({5, 1, 2, 2, "Host A", "a", CMemberMgr::kHost}));
    // Both hosts have closed microphones and still stand above the asking and speaking members, so
    // role outranks voice. Host A entered last, but its key "a" puts it before Host B.
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 5, 6, 4, 3, 2}));
    // Another member's role change reorders once the list refreshes that member.
    enterMember({2, 1, 2, 2, "Closed", "a", CMemberMgr::kAssistant});
    list.refreshMember(2);
    // The assistant lands between the hosts and the ordinary members, although its microphone is
    // closed and member 4 is asking.
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 5, 6, 2, 4, 3}));
}

TEST_F(MemberListTest, AudioChangesResortAtOnceOrAfterTheDelay) {
    listBecomeMe(1);
    MemberList list;
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", CMemberMgr::kHost}));
    list.addMember(enterMember({2, 1, 2, 2, "Ann", "a", 0}));
    list.addMember(enterMember({3, 1, 2, 2, "Bob", "b", 0}));
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 2, 3}));
    setAudio(3, 3);
    // The second argument selects the moment: true leaves a resort pending and the rows where they
    // are, false moves the row at once.
    list.updateAudioBtn(3, true);
    EXPECT_TRUE(list.isResortPending());
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 2, 3}));
    list.resort();  // what the timer does when it fires
    // Bob's open microphone (3) now outranks Ann's closed one (2), although her key "a" comes
    // before his "b".
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 3, 2}));
    setAudio(2, 4);
    list.updateAudioBtn(2, false);
    // Ann is asking (4), which ranks above Bob's open microphone, so she is back in second place
    // without a call to resort().
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 2, 3}));
}

TEST_F(MemberListTest, TestModeSkipsTheAudioRuleAndTheAudioResort) {
    setPressureTest(true);
    // Comes after setPressureTest(true), so that the list's next look at the mode finds the
    // pressure test on.
    confera_members::resetMemberListTestModeForTest();
    listBecomeMe(1);
    MemberList list;
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 2, 2, "Ann", "a", 0}));
    list.addMember(enterMember({3, 1, 4, 2, "Bob", "b", 0}));
    // Bob is asking (4) and would stand before Ann under the normal rule; here the keys "a" and
    // "b" decide.
    EXPECT_EQ(rowOrder(list), (QList<short>{1, 2, 3}));
    setAudio(3, 3);
    list.updateAudioBtn(3, true);
    // The same delayed update that leaves a resort pending in normal mode schedules nothing here.
    EXPECT_FALSE(list.isResortPending());
}

TEST_F(MemberListTest, JobsFollowRightsAndChangesAreSignalledOnce) {
    listBecomeMe(1);
    MemberList list;
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 2, 2, "Closed", "a", 0}));
    list.addMember(enterMember({3, 1, 4, 3, "Asking", "b", 0}));
    // An attendee: no action on anybody else's microphone or camera.
    EXPECT_EQ(list.calcAudioBtnJob(2), 16);
    EXPECT_EQ(list.calcAudioBtnJob(3), 16);
    // An attendee's own microphone keeps a job of its own, 8, where the others give 16.
    EXPECT_EQ(list.calcAudioBtnJob(1), 8);
    QSignalSpy clicked(&list, &MemberList::s_audioClicked);
    // A click without a permitted action is still signalled, so a listener has to look at the job
    // before it acts.
    list.slot_audioClicked(2);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(1).value<MemberList::BTN_JOBDEF>(), MemberList::JOB_NO_ACTION);

    // The local member becomes host: 10 for a closed computer microphone, 12 for a request.
    enterMember({1, 1, 2, 2, "Me", "m", CMemberMgr::kHost});
    QSignalSpy changed(&list, &MemberList::s_audioBtnStateChanged);
    // The local member's new role alters what it may do to the others, so all rows are refreshed
    // and not just row 1.
    list.refreshAllAudio();
    EXPECT_EQ(list.calcAudioBtnJob(2), 10);
    EXPECT_EQ(list.calcAudioBtnJob(3), 12);
    const int after = changed.count();
    // Rows 2 and 3 both change, from 16 to 10 and from 16 to 12, hence at least two signals; the
    // own row may add to them.
    EXPECT_GE(after, 2);
    list.refreshAllAudio();  // nothing changed: nothing signalled
    EXPECT_EQ(changed.count(), after);
    clicked.clear();
    list.slot_audioClicked(3);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(1).value<MemberList::BTN_JOBDEF>(), MemberList::JOB_PC_GRANT);
    // The own button uses the same signal as a row's button, with the local member's id, here 1.
    list.myAudioBtnClicked();
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(1).at(0).value<short>(), 1);
    QSignalSpy video(&list, &MemberList::s_videoClicked);
    list.myVideoBtnClicked();
    list.slot_videoClicked(77);
    // Member 77 has no row, so only the click on the own camera button counts.
    EXPECT_EQ(video.count(), 1);
}

TEST_F(MemberListTest, ATelephoneIdResolvesToItsBoundRowInOneStep) {
    listBecomeMe(1);
    MemberList list;
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 2, 2, "Pc", "a", 0}));
    // Both telephones enter the engine but are not added to the list, so neither has a row of its
    // own.
    enterMember({30, 2, 3, 0, "13800000000", "t", CMemberMgr::kTelephone});
    enterMember({31, 2, 3, 0, "13900000000", "u", CMemberMgr::kTelephone});
    getMemberInstance()->setBindMember(2, 30);
    getMemberInstance()->setBindMember(30, 2);
    // 31 is bound to the telephone 30, which has no row of its own: not followed further.
    getMemberInstance()->setBindMember(31, 30);
    // With true, findItem() may go on from a telephone to the row it is bound to; with false it
    // looks only for that id's own row.
    EXPECT_EQ(list.findItem(30, true), list.findItem(2, false));
    EXPECT_EQ(list.findItem(30, false), nullptr);
    EXPECT_EQ(list.findItem(31, true), nullptr);
    // Id 0 belongs to no member here and finds no row, even when bindings are followed.
    EXPECT_EQ(list.findItem(0, true), nullptr);
    QSignalSpy clicked(&list, &MemberList::s_audioClicked);
    list.slot_audioClicked(30);
    list.slot_audioClicked(31);
    // Of the two clicks only the one for 30 gets through, and it keeps the telephone's id instead
    // of changing to 2.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<short>(), 30);
    // The bound computer's row shows the telephone's voice.
    list.updateAudioBtn(30, false);
    EXPECT_EQ(list.audioIconJob(2), 20);
    list.setVoiceLevel(30, 7);
    // The level is reported for telephone 30 but read from row 2: level 7 moves the icon from 20
    // to 23, while member 2's own microphone is closed.
    EXPECT_EQ(list.audioIconJob(2), 23);
}

TEST_F(MemberListTest, CountAndMemberSignalsOnlyForRealChanges) {
    listBecomeMe(1);
    MemberList list;
    QSignalSpy counts(&list, &MemberList::s_countChanged);
    QSignalSpy members(&list, &MemberList::s_memberChanged);
    // Clearing an empty list, removing an unknown id and adding a null record have no effect and
    // must not signal.
    list.clearMembers();
    EXPECT_EQ(list.removeMember(99), nullptr);
    list.addMember(nullptr);
    EXPECT_EQ(counts.count(), 0);
    EXPECT_EQ(members.count(), 0);
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 2, 2, "Ann", "a", 0}));
    list.addMember(getMemberInstance()->getMemberInfo(short(2)));  // a second entry keeps one row
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.termIdByName("Ann"), 2);
    EXPECT_EQ(list.termIdByName("Nobody"), -1);
    EXPECT_NE(list.removeMember(2), nullptr);
    EXPECT_EQ(list.termIdByName("Ann"), -1);
    // The first call takes the count from 1 to 0; the second finds nothing to remove and stays
    // silent.
    list.clearMembers();
    list.clearMembers();
    // Each pair is the old count and the new one. Ann's repeated entry and the second clear leave
    // no pair.
    const QList<QList<int>> expectedCounts{{0, 1}, {1, 2}, {2, 1}, {1, 0}};
    ASSERT_EQ(counts.count(), expectedCounts.size());
    for (int i = 0; i < counts.count(); ++i) {
        EXPECT_EQ(counts.at(i).at(0).toInt(), expectedCounts[i][0]) << i;
        EXPECT_EQ(counts.at(i).at(1).toInt(), expectedCounts[i][1]) << i;
    }
    // One member signal goes with each count change. Argument 0 is the name and argument 2 the
    // count after the change; clearing the list sends an empty name.
    ASSERT_EQ(members.count(), 4);
    EXPECT_EQ(members.at(1).at(0).toString(), "Ann");
    EXPECT_EQ(members.at(1).at(2).toInt(), 2);
    EXPECT_EQ(members.at(2).at(0).toString(), "Ann");
    EXPECT_EQ(members.at(2).at(2).toInt(), 1);
    EXPECT_EQ(members.at(3).at(0).toString(), "");
    EXPECT_EQ(members.at(3).at(2).toInt(), 0);
}

TEST_F(MemberListTest, NetworkHintAtThreeClearedAtFourUntouchedWhileClosed) {
    listBecomeMe(1);
    MemberList list;
    list.resize(320, 300);
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 3, 2, "Open", "a", 0}));
    list.addMember(enterMember({3, 1, 2, 2, "Closed", "b", 0}));
    // Only rows in view have widgets, so the list must be on screen and its views updated before
    // widgetOfMember() can return one.
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    list.updateItemViews();
    MemberListItemWidget* open = list.widgetOfMember(2);
    MemberListItemWidget* closed = list.widgetOfMember(3);
    ASSERT_TRUE(open && closed);
    list.setNetState(2, 3, true);
    EXPECT_TRUE(open->isNetBad());
    list.setNetState(2, 4, true);
    EXPECT_FALSE(open->isNetBad());
    // State 0 is well below the limit, but member 3's microphone is closed (2), so its row ignores
    // it.
    list.setNetState(3, 0, false);
    EXPECT_FALSE(closed->isNetBad());
    list.setNetState(2, 1, false);
    ASSERT_TRUE(open->isNetBad());
    // The microphone closes: the hint goes with it.
    setAudio(2, 2);
    list.updateAudioBtn(2, false);
    EXPECT_FALSE(open->isNetBad());
    // A row bound later asks the engine for the state.
    getMemberInstance()->setMemberNetState(3, 2, true);
    setAudio(3, 3);
    list.updateAudioBtn(3, false);
    list.setNetState(3, 2, true);
    EXPECT_TRUE(closed->isNetBad());
}

TEST_F(MemberListTest, ConsultationModeShowsNoButtons) {
    confera_members::setConsultationBrandSource([] { return true; });
    getMemberInstance()->setMeetOption("meeting_mode", "consultation");
    listBecomeMe(1);
    MemberList list;
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", CMemberMgr::kHost}));
    list.addMember(enterMember({2, 1, 2, 2, "Ann", "a", 0}));
    for (short id : {1, 2}) {
        const CListItem* item = list.findItem(id, false);
        ASSERT_TRUE(item);
        // Even a host sees no button on either row, and the video job falls back to 16, the value
        // for no action.
        EXPECT_FALSE(item->audioBtnShown) << id;
        EXPECT_FALSE(item->videoBtnShown) << id;
        EXPECT_EQ(item->videoBtnJob, 16) << id;
    }
}

TEST_F(MemberListTest, TenThousandMembersHaveWidgetsOnlyForVisibleRows) {
    // Keeps the ten thousand entries out of the engine's call record; the last line turns
    // recording on again for tests that count calls.
    PlenovaControl::instance().setRecording(false);
    listBecomeMe(1);
    MemberList list;
    list.resize(320, 400);
    // As the members page fills the list: sorting off, then on.
    list.setSortingEnabled(false);
    for (short id = 1; id <= 10000; ++id) {
        const std::string name = "Member " + std::to_string(id);
        // Keys fall as ids rise, from 99999 for member 1 to 90000 for member 10000, so entry order
        // is not the sorted order. All have five digits, which makes text order and number order
        // agree.
        const std::string key = std::to_string(100000 - id);
        list.addMember(enterMember({id, 1, id % 7 == 0 ? 3 : 2, 2, name.c_str(), key.c_str(),
                                    id == 5000 ? CMemberMgr::kHost : char(0)}));
    }
    list.setSortingEnabled(true);
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    // The only host, 5000, has to end up right below the local member. The test pumps events, as
    // the sort may finish after the list is shown.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list.termIdOfItem(list.item(1)) == 5000; }));
    list.updateItemViews();
    int first = 0, last = -1;
    list.visibleRows(first, last);
    // If first and last kept their starting values 0 and -1, this would be 0 and the next check
    // would fail.
    const int rows = last - first + 1;
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 20);
    const int widgets = list.shownWidgets().size() + list.freeWidgets().size();
    // Shown and spare widgets are counted together, so widgets that pile up unused are noticed as
    // well.
    EXPECT_LE(widgets, rows + 1);
    EXPECT_EQ(list.count(), 10000);
    EXPECT_EQ(list.termIdOfItem(list.item(0)), 1);
    // Scrolling far reuses the widgets.
    list.scrollToItem(list.item(9000));
    list.updateItemViews();
    // The limit grows by only one after a jump of thousands of rows, so the new rows must take
    // over widgets that scrolled out of view.
    EXPECT_LE(list.shownWidgets().size() + list.freeWidgets().size(), rows + 2);
    // Member 2 has the key 99998 and sorts to the far end, outside the rows now in view, so
    // selecting it must work without a widget.
    EXPECT_TRUE(list.selectMember(2));
    PlenovaControl::instance().setRecording(true);
}

TEST_F(MemberListTest, ARenamedMemberIsFoundUnderItsNewName) {
    listBecomeMe(1);
    MemberList list;
    list.addMember(enterMember({1, 1, 2, 2, "Me", "m", 0}));
    list.addMember(enterMember({2, 1, 2, 2, "Ann", "a", 0}));
    enterMember({2, 1, 2, 2, "Anna", "a", 0});
    // The engine already holds "Anna"; this call brings the row and the lookup by name in line
    // with it.
    list.updateName(2);
    EXPECT_EQ(list.termIdByName("Anna"), 2);
    EXPECT_EQ(list.termIdByName("Ann"), -1);
    QSignalSpy members(&list, &MemberList::s_memberChanged);
    list.removeMember(2);
    ASSERT_EQ(members.count(), 1);
    // The signal carries the current name, not the one the row was added with.
    EXPECT_EQ(members.at(0).at(0).toString(), "Anna");
}
