#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include "LiveTestSession.h"
#include "moderon_windows/MeetingInfoList.h"
#include "scrivo/Scrivo.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"

namespace {

using moderon_test::liveRecord;
using moderon_test::LiveSession;

// The ids run from 1 to count, and creator 9 is not the logged-in user 7, so these lives belong to
// somebody else.
QList<MeetingMgr::MeetInfo> numberedLives(int count) {
    QList<MeetingMgr::MeetInfo> lives;
    for (int i = 1; i <= count; ++i)
        lives.append(liveRecord(i, QStringLiteral("Live %1").arg(i), QStringLiteral("Bob"), 9));
    return lives;
}

// Shows the list (which asks the engine) and waits for the answer.
bool showAndAnswer(moderon::MeetingInfoList& list) {
    // Both spies must exist before the request goes out, or a fast answer would be missed.
    QSignalSpy answered(GetMeetingMgr(), &MeetingMgr::s_getMeetingRsp);
    QSignalSpy failed(GetMeetingMgr(), &MeetingMgr::s_getMeetingEx);
    // show() does nothing on a visible widget, so a second request needs refresh().
    if (list.isVisible())
        list.refresh();
    else
        list.show();
    // A failure ends the wait as well, so true means answered and not succeeded.
    return vt::test::PumpUntil([&] { return answered.count() + failed.count() > 0; });
}

int visibleRows(const moderon::MeetingInfoList& list) {
    int n = 0;
    // Counts rows that would be seen if the list were shown. A row on a page of the stack that is
    // not current counts as hidden, so the number is 0 while page 0 is up.
    for (auto* row : list.rows())
        n += row->isVisibleTo(const_cast<moderon::MeetingInfoList*>(&list)) ? 1 : 0;
    return n;
}

TEST(LiveList, LoadingThenRowsInEngineOrder) {
    LiveSession session;
    ASSERT_TRUE(session.loggedIn);
    // The order 5, 2 and the names Zeta, Alpha would both change if the list sorted them. Status 7
    // has no label of its own and must fall to the unknown one.
    MeetingMgrControl::instance().setLives(
        {liveRecord(5, "Zeta", "Bob", 9, 1), liveRecord(2, "Alpha", "Bob", 9, 7)});
    moderon::MeetingInfoList list;
    list.resize(336, 400);
    list.show();
    // Read before any event is pumped, so the answer cannot have arrived and the loading page has
    // to be up.
    EXPECT_EQ(list.pages()->currentIndex(), 0);
    EXPECT_EQ(list.loadingLabel()->text(), "Loading...");
    EXPECT_TRUE(list.loadingLabel()->isVisibleTo(&list));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list.pages()->currentIndex() == 1; }));
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows().at(0)->info().id, 5);
    EXPECT_EQ(list.rows().at(1)->info().id, 2);
    // The number in the object name is the position in the list, not the live's id.
    EXPECT_EQ(list.rows().at(0)->objectName(), "FrameMeetInfo_0");
    EXPECT_EQ(list.rows().at(1)->objectName(), "FrameMeetInfo_1");
    EXPECT_EQ(list.rows().at(0)->statusLabel()->objectName(), "lbHasStart");
    EXPECT_EQ(list.rows().at(1)->statusLabel()->text(), "unkown status");
    EXPECT_EQ(session.calls("getMeeting").size(), 1);
}

TEST(LiveList, SearchCaseInsensitiveWithoutNewRequest) {
    LiveSession session;
    // "abc" occurs in the subject of the first live and in the creator's name of the second, so
    // finding both proves that the two fields are searched without regard to case.
    MeetingMgrControl::instance().setLives({liveRecord(1, "weekly abc", "Zoe", 9),
                                            liveRecord(2, "Budget", "Abc Lee", 9),
                                            liveRecord(3, "Town hall", "Mia", 9)});
    moderon::MeetingInfoList list;
    ASSERT_TRUE(showAndAnswer(list));
    session.opened.clear();
    // Forgets the first request, so an empty record later proves that searching works on the lives
    // already held.
    MeetingMgrControl::instance().clearCalls();

    list.slot_searchList("ABC");
    EXPECT_EQ(list.shownLives().size(), 2);
    EXPECT_EQ(visibleRows(list), 2);
    list.slot_searchList("nothing");
    EXPECT_EQ(visibleRows(list), 0);
    // No match leads to the same page as loading, so the labels have to tell the two cases apart.
    EXPECT_EQ(list.pages()->currentIndex(), 0);
    EXPECT_TRUE(list.noLiveLabel()->isVisibleTo(&list));
    EXPECT_FALSE(list.loadingLabel()->isVisibleTo(&list));
    list.slot_searchList("");
    EXPECT_EQ(visibleRows(list), 3);
    EXPECT_TRUE(session.calls("getMeeting").isEmpty());

    // A refresh while a search is set shows the new lives already filtered.
    list.slot_searchList("hall");
    // Both lives are new, but "hall" matches only "Hall two", so the search text has to be applied
    // to the answer.
    MeetingMgrControl::instance().setLives(
        {liveRecord(4, "Hall two", "Mia", 9), liveRecord(5, "Other", "Mia", 9)});
    ASSERT_TRUE(showAndAnswer(list));
    ASSERT_EQ(list.shownLives().size(), 1);
    EXPECT_EQ(list.shownLives().at(0).id, 4);
}

TEST(LiveList, TenThenThreeHidesSevenRows) {
    LiveSession session;
    MeetingMgrControl::instance().setLives(numberedLives(10));
    moderon::MeetingInfoList list;
    ASSERT_TRUE(showAndAnswer(list));
    ASSERT_EQ(list.rows().size(), 10);
    // Kept to compare the row objects themselves later, not just their number.
    const auto firstRows = list.rows();
    MeetingMgrControl::instance().setLives(numberedLives(3));
    ASSERT_TRUE(showAndAnswer(list));
    // Rows left over are hidden and not deleted: ten objects remain, of which three are shown.
    EXPECT_EQ(list.rows().size(), 10);
    EXPECT_EQ(visibleRows(list), 3);
    MeetingMgrControl::instance().setLives(numberedLives(10));
    ASSERT_TRUE(showAndAnswer(list));
    // Equal pointers prove that the hidden rows were taken up again instead of being built anew.
    EXPECT_EQ(list.rows(), firstRows);
    EXPECT_EQ(visibleRows(list), 10);

    MeetingMgrControl::instance().setLives({});
    ASSERT_TRUE(showAndAnswer(list));
    EXPECT_EQ(visibleRows(list), 0);
    EXPECT_TRUE(list.noLiveLabel()->isVisibleTo(&list));
}

TEST(LiveList, FailureKeepsOldLives) {
    LiveSession session;
    MeetingMgrControl::instance().setLives(numberedLives(4));
    moderon::MeetingInfoList list;
    ASSERT_TRUE(showAndAnswer(list));
    MeetingMgrControl::instance().setGetMeetingCode(PLENOVAMGR_ERR_NETWORK);
    ASSERT_TRUE(showAndAnswer(list));
    EXPECT_EQ(list.pages()->currentIndex(), 0);
    // The part after the colon comes from the session's errorText, so this also checks that the
    // engine's code is passed on.
    EXPECT_EQ(list.loadingLabel()->text(), "get Live list failed:engine error 11000");
    // The failed refresh changes the page but must not drop the lives fetched before it.
    EXPECT_EQ(list.allLives().size(), 4);
    // A later search shows them again.
    list.slot_searchList("");
    EXPECT_EQ(list.pages()->currentIndex(), 1);
    EXPECT_EQ(visibleRows(list), 4);
}

TEST(LiveList, RowEditButtonAndEncodedEditPage) {
    // User 7 may edit a live of their own but not one by user 9, while a user of type 1 may edit
    // that one too.
    const struct {
        int userType;
        int creatorId;
        bool edit;
    } cases[] = {{0, 7, true}, {0, 9, false}, {1, 9, true}};
    for (const auto& c : cases) {
        LiveSession session(c.userType);
        moderon::MeetingInfo row(
            liveRecord(42, "A very long subject that does not fit in the row at all", "Bob", c.creatorId),
            nullptr);
        // The row is never shown, so isVisible() would be false in each case; isVisibleTo() tells
        // whether the row itself hides the button.
        EXPECT_EQ(row.editButton()->isVisibleTo(&row), c.edit) << c.userType << " " << c.creatorId;
        EXPECT_EQ(row.toolTip(), "A very long subject that does not fit in the row at all");
        // The shortened title ends in an ellipsis character, while the tooltip keeps the whole
        // subject.
        EXPECT_TRUE(row.titleLabel()->text().endsWith(QChar(0x2026)));
        if (!c.edit)
            continue;
        row.editButton()->click();
        ASSERT_EQ(session.opened.size(), 1);
        EXPECT_EQ(session.opened.at(0),
                  "http://web.example/weblive/createlive?UserName=alice%26co&UserPswd="
                  "0123456789abcdef0123456789abcdef&Confid=42");
    }
}

TEST(LiveList, EditPageWithoutABrowserKeepsThePasswordDigestOffTheTerminalAndTheLog) {
    vt::test::TempEnv env;
    LiveSession session;
    // The desktop's opener without a browser, as xdg-open: the address on both of its streams, and
    // a failure. What it was given is recorded.
    const std::string record = env.path("opened.txt").string();
    // The script writes to a ".part" file and renames it, so the record never exists half written.
    vt::test::WriteFile(env.path("bin/xdg-open"),
                        "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + record + ".part'\nmv '" + record +
                            ".part' '" + record +
                            "'\necho \"no method available for opening '$1'\"\n"
                            "echo \"no method available for opening '$1'\" >&2\nexit 3\n");
    chmod(env.path("bin/xdg-open").c_str(), 0700);
    const char* path = getenv("PATH");
    const std::string oldPath = path ? path : "";
    // The folder goes in front of the old PATH, so this script is found before any installed
    // opener of the same name.
    setenv("PATH", (env.path("bin").string() + ":" + oldPath).c_str(), 1);
    // Puts back the opener saved by the session, since its recording one would never start a
    // program. The user and the web address remain the test's.
    moderon::windowServices().openUrl = session.saved.openUrl;
    const QByteArray digest = "0123456789abcdef0123456789abcdef";
    const auto recentLog = [] {
        // Reads the end of the log into a 20480-byte buffer and cuts it to the length returned, so
        // no zero bytes are left behind the text.
        QByteArray text(20480, '\0');
        text.resize(ScrivoLastData(text.data(), text.size()));
        return text;
    };
    // Earlier tests may have left such lines, so the wait below looks for one more than now.
    const int logBefore = recentLog().count("Open webSite");

    moderon::MeetingInfo row(liveRecord(42, "Live", "Bob", 7), nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    row.editButton()->click();
    // The capture goes on until the failure has been logged, so the script's output up to then is
    // part of what is checked.
    const bool logged = vt::test::PumpUntil([&] { return recentLog().count("Open webSite") > logBefore; });
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Restored before the first assertion, because a failing ASSERT_TRUE leaves the test at once
    // and would pass the changed PATH on to later tests.
    setenv("PATH", oldPath.c_str(), 1);

    ASSERT_TRUE(logged);
    // The page gets what it needs.
    EXPECT_EQ(vt::test::ReadFile(record),
              "http://web.example/weblive/createlive?UserName=alice%26co&UserPswd=" + digest.toStdString() +
                  "&Confid=42\n");
    EXPECT_EQ(out.find(digest.constData()), std::string::npos) << out;
    EXPECT_EQ(err.find(digest.constData()), std::string::npos) << err;
    const QByteArray log = recentLog();
    EXPECT_FALSE(log.contains(digest)) << log.constData();
    // The line ends the address before its query, which is where the account and the digest stand.
    EXPECT_TRUE(log.contains("Open webSite http://web.example/weblive/createlive fail.")) << log.constData();
}

TEST(LiveList, RowOneLiveRefreshedTakesItsState) {
    LiveSession session;
    moderon::MeetingInfo row(liveRecord(3, "Live", "Bob", 9, 0), nullptr);
    // A different id with a different state: if the row did not compare ids, it would show this
    // live as ended.
    auto other = liveRecord(4, "Other", "Bob", 9, 2);
    emit GetMeetingMgr()->s_getMeetingOneRsp(other, QVariant());
    EXPECT_EQ(row.statusLabel()->objectName(), "lbNotStart");
    // The same id with status 1, so the badge changes in the existing row without a new list
    // request.
    auto same = liveRecord(3, "Live", "Bob", 9, 1);
    emit GetMeetingMgr()->s_getMeetingOneRsp(same, QVariant());
    EXPECT_EQ(row.statusLabel()->objectName(), "lbHasStart");
    EXPECT_EQ(row.statusLabel()->text(), "has started");
}

TEST(LiveList, RowScreenshot) {
    LiveSession session;
    MeetingMgrControl::instance().setLives({liveRecord(1, "Weekly review", "Alice", 7, 1),
                                            liveRecord(2, "Product launch", "Bob", 9, 0, 1, "x"),
                                            liveRecord(3, "Town hall", "Mia", 9, 2)});
    moderon::MeetingInfoList list;
    list.resize(336, 300);
    ASSERT_TRUE(showAndAnswer(list));
    // showAndAnswer() waits only for the engine, so the list may not be on screen yet when it
    // returns.
    ASSERT_TRUE(vt::test::WaitShown(&list));
    vt::test::SaveGrab(&list, "moderon-live-list");
}

}  // namespace
