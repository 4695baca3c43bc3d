// Screen sharing against the SDK stand-in: the start waits for the presenter right (granted at
// once, by the host, refused, rejected or not answered), a second start meanwhile fails with 21,
// the SDK's start notice completes the start before the listener hears of it, and the share's
// events reach the listener on the platform thread with member ids.
#include "ErrorCodeText.h"
#include "MediaHarness.h"
#include "Plenova/PresenterEvents.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IScreenShare.h"
#include "kernova/MediaGetters.h"
#include "kernova/MeetingGetters.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/VScreenShare.h"

using namespace kernova_test;

namespace {

class ShareJournal : public IScreenShareListener {
public:
    explicit ShareJournal(EventJournal& journal) : m_journal(journal) {}
    void notifyCtrlReqState(bool allow) override { add("ctrl state " + std::to_string(allow)); }
    void notifyStartScreenShare(const CVT::ScreenShareInfo& info) override {
        add("share started " + info.text1 + " by " + info.sharerId);
    }
    void notifyStopScreenShare(const std::string& op) override { add("share stopped by " + op); }
    void GetSharerSrcPicRsp(const std::string& picture, const ZSize& size) override {
        add("picture " + std::to_string(picture.size()) + " " + std::to_string(size.width));
        m_picture = picture;
    }
    void notifyRequestCtrlRight(const std::string& op) override { add("ctrl asked by " + op); }
    void notifyCancelCtrlReq(const std::string& op) override { add("ctrl ask withdrawn by " + op); }
    void notifyRejctCtrlReq(const std::string& op, const std::string& target, int reason) override {
        add("ctrl refused " + op + " " + target + " " + std::to_string(reason));
    }
    void notifyGiveCtrlRight(const std::string& op, const std::string& target) override {
        add("ctrl given " + op + " " + target);
    }
    void notifyReleaseCtrlRight(const std::string& op, const std::string& target) override {
        add("ctrl released " + op + " " + target);
    }
    void notifyTmpSetRemoteCtrlState(const std::string&, bool) override {}
    void notifyRequestMark(const std::string& op) override { add("mark asked by " + op); }
    void notifyCancelMarkReq(const std::string&) override {}
    void notifyStartMark(const std::string&) override {}
    void notifyStopMark(const std::string&) override {}
    void notifyMarkData(const CVT::ScreenMarkData& mark) override {
        add("mark " + mark.memberId + ":" + std::to_string(mark.number) + " " +
            std::to_string(mark.data.size()));
        m_mark = mark.data;
    }
    void notifyRemoveMarkData(const std::string&, const std::vector<CVT::ScreenMarkID>&) override {}
    void sendAllMarkData(const std::vector<CVT::ScreenMarkData>& marks) override {
        add("all marks " + std::to_string(marks.size()));
    }
    void notifyClearAllMarks() override { add("marks cleared"); }
    void notifyEnableOtherMarked(const std::string&, bool) override {}
    void notifyMousePos(const std::string&, int, int) override {}
    void notifyFameData(const std::string&, const ZRect&) override {}
    void frameRate(float, float) override {}
    void notifySendBuf(int) override {}
    void notifyCatchScreen() override {}
    void onCallSucceed(int) override {}
    void onCallFailure(int cmd, int err) override {
        add("call failed " + std::to_string(cmd) + " " + std::to_string(err));
    }
    void carvoConnectReq(const std::string&, int) override {}
    void carvoClientOffline() override {}

    void add(const std::string& text) { m_journal.add(text); }
    EventJournal& m_journal;
    std::string m_picture;
    std::string m_mark;
};

class ScreenShareTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        getScreenShareManager().setScreenShareListener(&listener);
        drainPlatform();
    }
    EventJournal journal;
    ShareJournal listener{journal};
    JournalResult result{journal};
};

// The same with the account logged in, so that it can log out.
class LoggedInScreenShareTest : public ScreenShareTest {
protected:
    LoggedInScreenShareTest() { m_login = true; }
};

}  // namespace

TEST_F(ScreenShareTest, APresenterStartsAtOnceAndHearsOfSuccessBeforeTheListener) {
    joinAs(1);
    getScreenShareManager().start(&result);
    ASSERT_TRUE(journal.waitFor("share started screen by a@z"));  // the sharer is the own member
    EXPECT_EQ(callCount("CMemberMgr::applyBecomeDemo"), 0);
    EXPECT_EQ(callCount("VScreenShare::Start"), 1);
    EXPECT_EQ(journal.events()[0], "result 0");
    EXPECT_FALSE(journal.offPlatformSeen());
    EXPECT_TRUE(side.m_demonstrating);

    // The SDK ends the share: the listener first, then the flag.
    getScreenShareManager().stop();
    settle();
    EXPECT_TRUE(journal.has("share stopped by a@z"));
    EXPECT_FALSE(side.m_demonstrating);
}

TEST_F(ScreenShareTest, ASecondStartWhileOneWaitsFailsAtOnceWith21) {
    joinAs(0);
    getScreenShareManager().start(&result);
    EventJournal second;
    JournalResult secondResult(second);
    getScreenShareManager().start(&secondResult);
    EXPECT_EQ(second.events(), std::vector<std::string>{"result 21 任务正在运行"});
    EXPECT_EQ(host.count("TaskPresenterStart::reserve]:task is running", 2), 1);

    // The first one goes on: the host grants the right.
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    PresenterEvents::instance().actorChanged(0, 1);
    ASSERT_TRUE(journal.waitFor("result 0"));
    EXPECT_EQ(callCount("VScreenShare::Start"), 1);
    EXPECT_EQ(second.events().size(), 1u);
}

TEST_F(ScreenShareTest, ARefusedPresenterRightFailsTheStartAndClearsDemonstrating) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        std::string report;
    };
    const Case cases[] = {
        {"sdk failure", [] { PresenterEvents::instance().applyFailed(); }, "result 24 获取演讲权限失败"},
        {"rejected", [] { PresenterEvents::instance().applyRejected(6); }, "result 25 拒绝申请"},
        {"no answer", [] {}, "result 3 响应超时"},
    };
    speedUp(1000);
    joinAs(0);
    for (const Case& c : cases) {
        EventJournal events;
        JournalResult answer(events);
        PlenovaControl::instance().reset();
        getScreenShareManager().start(&answer);
        ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo")) << c.name;
        EXPECT_TRUE(side.m_demonstrating) << c.name;
        c.answer();
        ASSERT_TRUE(events.waitFor(c.report)) << c.name;
        settle();
        EXPECT_FALSE(side.m_demonstrating) << c.name;
        EXPECT_EQ(callCount("VScreenShare::Start"), 0) << c.name;
        // The request is gone: a late grant reaches nobody and reports nothing more.
        PresenterEvents::instance().actorChanged(0, 1);
        settle();
        EXPECT_EQ(events.events().size(), 1u) << c.name;
    }
}

TEST_F(ScreenShareTest, AnActorChangeWithoutThePresenterBitOnlyEndsTheTimeLimit) {
    speedUp(1000);
    joinAs(0);
    getScreenShareManager().start(&result);
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    PresenterEvents::instance().actorChanged(0, 2);
    settle();
    // Far beyond the (scaled) 30 s limit: no time-out any more. Wait for another timer to fire.
    struct Tick : ZTimerListener {
        void timeout(int) override { fired = true; }
        std::atomic<bool> fired{false};
    } tick;
    ZTimerManager::instance().addSingleTimer(60000, &tick);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return tick.fired.load(); }));
    settle();
    EXPECT_TRUE(journal.events().empty());
    PresenterEvents::instance().applyRejected(6);
    ASSERT_TRUE(journal.waitFor("result 25 拒绝申请"));
}

TEST_F(ScreenShareTest, AHostGivesTheRightToItselfAndWaitsForTheActorChange) {
    joinAs(2);
    getScreenShareManager().start(&result);
    ASSERT_TRUE(waitCall("CMemberMgr::setDemoActorSync"));
    EXPECT_EQ(call("CMemberMgr::setDemoActorSync"), "CMemberMgr::setDemoActorSync(5)");
    EXPECT_EQ(callCount("CMemberMgr::applyBecomeDemo"), 0);
    PresenterEvents::instance().actorChanged(2, 1);
    ASSERT_TRUE(journal.waitFor("result 0"));
    EXPECT_EQ(callCount("VScreenShare::Start"), 1);
}

TEST_F(ScreenShareTest, WithoutTheSdksConfirmationTheStartFailsWith3) {
    speedUp(1000);
    joinAs(1);
    getScreenShare().Start();  // sharing already: the stand-in answers a second start with a failure
    settle();
    getScreenShareManager().start(&result);
    ASSERT_TRUE(journal.waitFor("result 3 响应超时"));
    settle();
    EXPECT_FALSE(side.m_demonstrating);
    EXPECT_EQ(callCount("VScreenShare::Start"), 2);
    EXPECT_EQ(host.count("ConvertScreenShareCallback::onCallFailure]:cmd = ", 0), 1);
}

TEST_F(ScreenShareTest, AnotherMembersShareIsReportedWithoutTouchingAStart) {
    VScreenShare* sdk = getScreenShareInstance();
    const QByteArray picture("pi\0ct\0re", 8);
    engine([sdk, picture] {
        Plenova::ScreenShareInfo info;
        info.s1 = "screen";
        emit sdk->s_notifyStartScreenShare(info);
        emit sdk->s_GetSharerSrcPicRsp(picture, QSize(640, 480));
        Plenova::MarkData mark;
        mark.id1 = 6;
        mark.id2 = 3;
        const unsigned char bytes[] = {'m', 0, 'r', 'k'};
        mark.data.assign(bytes, bytes + 4);
        emit sdk->s_notifyMarkData(mark);
        emit sdk->s_notifyRejctCtrlReq(6, 7, 2);
    });
    ASSERT_TRUE(journal.waitFor("ctrl refused b@z c@z 2"));
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"share started screen by ", "picture 8 640",
                                                          "mark b@z:3 4", "ctrl refused b@z c@z 2"}));
    EXPECT_EQ(listener.m_picture, std::string("pi\0ct\0re", 8));
    EXPECT_EQ(listener.m_mark, std::string("m\0rk", 4));
    EXPECT_EQ(host.count("task is not running", 2), 1);
    EXPECT_TRUE(side.m_demonstrating);

    // No listener: the stop still clears the flag.
    getScreenShareManager().setScreenShareListener(nullptr);
    engine([sdk] { emit sdk->s_notifyStopScreenShare(6); });
    settle();
    EXPECT_FALSE(side.m_demonstrating);
    EXPECT_FALSE(journal.has("share stopped by b@z"));
}

TEST_F(ScreenShareTest, MarksAndControlReachTheSdkWithTerminalIds) {
    getScreenShareManager().sendMarkData({"b@z", 3, 9, std::string("a\0b", 3)});
    getScreenShareManager().giveCtrlRight("c@z");
    getScreenShareManager().removeMarkDatas({{"b@z", 3}, {"a@z", 1}});
    getScreenShareManager().ctrlMsg(std::string("x\0y", 3));
    EXPECT_EQ(call("VScreenShare::sendMarkData"), "VScreenShare::sendMarkData(6,3,9,3 bytes)");
    EXPECT_EQ(call("VScreenShare::giveCtrlRight"), "VScreenShare::giveCtrlRight(7)");
    EXPECT_EQ(call("VScreenShare::removeMarkDatas"), "VScreenShare::removeMarkDatas(6:3;5:1)");
    EXPECT_EQ(call("VScreenShare::ctrlMsg"), "VScreenShare::ctrlMsg(3 bytes)");
}

TEST_F(ScreenShareTest, TheCaptureConfigurationCrossesWhole) {
    CVT::ScreenShareCfg config;
    config.encodeType = 2;
    config.set1 = {1, 2};
    config.value7 = 500;
    getScreenShareManager().cfg(config);
    CVT::ScreenShareCfg back;
    getScreenShareManager().getConfig(back);
    EXPECT_EQ(back.encodeType, 2);
    EXPECT_EQ(back.value7, 500);
    EXPECT_EQ(back.set1.size(), 2u);
}

TEST_F(ScreenShareTest, WithoutAHostTheSdksFailureReachesTheStartThroughTheMemberConverter) {
    engine([] {
        getMemberInstance()->setMyself(Plenova::Contact(), 5);
        MemberLocalData me;
        me.member.termID = 5;
        getMemberInstance()->addMember(me, 0);
    });
    getScreenShareManager().start(&result);
    ASSERT_TRUE(journal.waitFor("result 24 获取演讲权限失败"));
    settle();
    EXPECT_EQ(callCount("VScreenShare::Start"), 0);
}

TEST_F(ScreenShareTest, TheMemberManagerAsksForThePresenterRightAlone) {
    joinAs(0);
    getMemberManager().applyDemonstrator(&result);
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    PresenterEvents::instance().actorChanged(0, 1);
    ASSERT_TRUE(journal.waitFor("result 0"));
    settle();
    EXPECT_EQ(journal.events(), std::vector<std::string>{"result 0"});
    EXPECT_EQ(callCount("VScreenShare::Start"), 0);
}

TEST_F(ScreenShareTest, RequestsGrantedAtOnceReportOnceEachWhileAnotherWaits) {
    // A member that presents already is answered on the task thread, and a request waiting on the
    // platform thread at the same time still gets its event.
    joinAs(0);
    EventJournal waiting;
    JournalResult waitingResult(waiting);
    getMemberManager().applyDemonstrator(&waitingResult);
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    engine([] {
        MemberLocalData me;
        me.member.termID = 5;
        getMemberInstance()->addMember(me, 1);
    });
    std::vector<std::unique_ptr<JournalResult>> results;
    for (int i = 0; i < 50; ++i) {
        results.push_back(std::make_unique<JournalResult>(journal));
        getMemberManager().applyDemonstrator(results.back().get());
    }
    ASSERT_TRUE(vt::test::WaitUntil([&] { return journal.events().size() == 50u; }));
    EXPECT_EQ(journal.events(), std::vector<std::string>(50, "result 0"));
    PresenterEvents::instance().applyRejected(6);
    ASSERT_TRUE(waiting.waitFor("result 25 拒绝申请"));
    settle();
    EXPECT_EQ(journal.events().size(), 50u);
    EXPECT_EQ(waiting.events().size(), 1u);
}

TEST_F(LoggedInScreenShareTest, APresenterRequestStillWaitingEndsWithTheSession) {
    const std::string cancelled = "result 22 " + ErrorCodeText::instance().getText(22);
    struct Case {
        const char* name;
        char actor;
        const char* sdkCall;
        bool share;
    };
    // A host whose own assignment the SDK refuses waits for an actor change without a time limit;
    // a member waits for the host, a start behind its request.
    const Case cases[] = {
        {"host, request alone", 2, "CMemberMgr::setDemoActorSync", false},
        {"member, request alone", 0, "CMemberMgr::applyBecomeDemo", false},
        {"member, share start", 0, "CMemberMgr::applyBecomeDemo", true},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        PlenovaControl::instance().setAnswer("CMemberMgr::setDemoActorSync", false);
        getUniversalPlatform().login(kAccount, "User One", "secret-token-77");  // again after a case
        EventJournal journal;
        JournalResult result(journal);
        joinAs(c.actor);
        if (c.share)
            getScreenShareManager().start(&result);
        else
            getMemberManager().applyDemonstrator(&result);
        ASSERT_TRUE(waitCall(c.sdkCall)) << c.name;
        getUniversalPlatform().logout();
        EXPECT_EQ(journal.events(), std::vector<std::string>{cancelled}) << c.name;
        EXPECT_FALSE(journal.offPlatformSeen()) << c.name;
        EXPECT_FALSE(side.m_demonstrating) << c.name;
        // Nothing is left to hear a late grant.
        PresenterEvents::instance().actorChanged(0, 1);
        settle();
        EXPECT_EQ(journal.events().size(), 1u) << c.name;
        EXPECT_EQ(callCount("VScreenShare::Start"), 0) << c.name;
    }
}
