// The roll-call and announcement managers and the member status requests of the engine stand-in.
#include <gtest/gtest.h>

#include <QThread>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

class StandinClassroomManagers : public ::testing::Test {
protected:
    void SetUp() override {
        engine.start();
        anchor.moveToThread(&engine);
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->init(Plenova::SDKInitDat(), nullptr); },
            Qt::BlockingQueuedConnection);
    }
    void TearDown() override {
        // Goes before uninit, since runOnEngineThread finds no engine thread afterwards.
        onEngine([] { getMemberInstance()->clearMembers(); });
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->uninit(); }, Qt::BlockingQueuedConnection);
        PlenovaControl::instance().reset();
        engine.quit();
        engine.wait();
    }
    // Runs fn on the engine's thread after every event queued before it.
    void onEngine(std::function<void()> fn) { ASSERT_TRUE(PlenovaControl::instance().runOnEngineThread(fn)); }

    QThread engine;
    QObject anchor;
};

}  // namespace

TEST_F(StandinClassroomManagers, RollCallEchoesTheLocalStartAndStopOrFailsAsScripted) {
    std::vector<QString> events;
    CRollCallMgr* rollCall = getRollCallMgrInstance();
    // The handlers append to a local list by reference. They share one list, so the comparison
    // also checks the order of starts, stops and failures.
    QObject::connect(rollCall, &CRollCallMgr::s_rollCallStart, &anchor, [&](short id, int secs) {
        events.push_back(QStringLiteral("start %1 %2").arg(id).arg(secs));
    });
    QObject::connect(rollCall, &CRollCallMgr::s_rollCallStop, &anchor,
                     [&](short id) { events.push_back(QStringLiteral("stop %1").arg(id)); });
    QObject::connect(rollCall, &CRollCallMgr::s_startRollCallFail, &anchor, [&](PLENOVA_ERR_DEF code) {
        events.push_back(QStringLiteral("fail %1").arg(int(code)));
    });
    // The stop before any start leaves no trace. The start is echoed with the local member and no
    // seconds: "start 4 0".
    onEngine([] {
        getMemberInstance()->setMyself(Plenova::Contact(), 4);
        getRollCallMgrInstance()->stopRollCall();  // nothing runs: no echo
        getRollCallMgrInstance()->startRollCall();
    });
    onEngine([] {
        getRollCallMgrInstance()->confirmRollCall();
        getRollCallMgrInstance()->stopRollCall();
    });
    // With a scripted code the start yields only the failure, and no start event.
    PlenovaControl::instance().setAnswer("CRollCallMgr::startRollCall", 14);
    onEngine([] { getRollCallMgrInstance()->startRollCall(); });
    // The play calls stand for another member's roll call and pass their values through: terminal
    // 9 and 75 seconds give "start 9 75".
    onEngine([] {
        getRollCallMgrInstance()->playRollCallStart(9, 75);
        getRollCallMgrInstance()->playRollCallStop(9);
    });
    EXPECT_EQ(events, (std::vector<QString>{"start 4 0", "stop 4", "fail 14", "start 9 75", "stop 9"}));
    EXPECT_FALSE(PlenovaControl::instance().findCall("CRollCallMgr::confirmRollCall").isEmpty());
    QObject::disconnect(rollCall, nullptr, &anchor, nullptr);
}

TEST_F(StandinClassroomManagers, NoticeKeepsTheRunningAnnouncementUntilWithdrawn) {
    int received = 0;
    int stopped = 0;
    CNoticeMgr* notices = getNoticeMgrInstance();
    QObject::connect(notices, &CNoticeMgr::s_noticeReceived, &anchor, [&] { ++received; });
    QObject::connect(notices, &CNoticeMgr::s_noticeStoped, &anchor, [&] { ++stopped; });
    Plenova::NoticeInfo info("Break until ten");
    info.kind = 1;
    info.fontSize = 2;
    info.playTimes = 3;
    onEngine([&] { getNoticeMgrInstance()->startNotice(info); });
    std::string text;
    // A value the announcement cannot have, so the later comparison with 3 proves that it was
    // read.
    int times = -1;
    onEngine([&] {
        text = getNoticeMgrInstance()->getNotice()->text;
        times = getNoticeMgrInstance()->getNotice()->playTimes;
        getNoticeMgrInstance()->stopNotice();
    });
    // After the stop, getNotice still gives a record to look at, but its text is empty.
    onEngine([&] { EXPECT_TRUE(getNoticeMgrInstance()->getNotice()->text.empty()); });
    EXPECT_EQ(text, "Break until ten");
    EXPECT_EQ(times, 3);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(stopped, 1);
    // The recorded call spells out the fields: kind 1, font 2 and times 3 were set above, while
    // closable and speed keep their defaults of 0.
    EXPECT_EQ(PlenovaControl::instance().findCall("CNoticeMgr::startNotice"),
              "CNoticeMgr::startNotice(kind=1;font=2;closable=0;speed=0;times=3;Break until ten)");
    QObject::disconnect(notices, nullptr, &anchor, nullptr);
}

TEST_F(StandinClassroomManagers, UserStatusAnswersWithTheGivenRecordOrFails) {
    std::vector<QString> events;
    CMemberMgr* members = getMemberInstance();
    QObject::connect(members, &CMemberMgr::s_getUserStatusRsp, &anchor,
                     [&](const Plenova::StringStringMap& status) {
                         // at() throws if the key is missing, so the answer has to carry the
                         // record given below.
                         events.push_back(QString::fromStdString("rsp " + status.at("sysInfo")));
                     });
    QObject::connect(members, &CMemberMgr::s_getUserStatusFailed, &anchor,
                     [&](short id) { events.push_back(QStringLiteral("failed %1").arg(id)); });
    // Member 6 exists and has a record, so it is answered with it; 8 was never added and gets the
    // failure with its number.
    onEngine([] {
        MemberLocalData data;
        data.member.termID = 6;
        getMemberInstance()->addMember(data, 0);
        getMemberInstance()->setUserStatus(6, {{"sysInfo", "Linux"}});
        getMemberInstance()->getUserStatus(6, 0);
        getMemberInstance()->getUserStatus(8, 0);  // unknown member
    });
    // An empty round trip, so answers still queued are delivered before the list is read.
    onEngine([] {});
    EXPECT_EQ(events, (std::vector<QString>{"rsp Linux", "failed 8"}));
    EXPECT_FALSE(PlenovaControl::instance().findCall("CMemberMgr::getUserStatus(6,0)").isEmpty());
    QObject::disconnect(members, nullptr, &anchor, nullptr);
}
