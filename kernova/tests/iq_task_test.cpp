#include "KernovaHarness.h"
#include "Packets/ErrorStanza.h"
#include "Packets/StanzaMeeting.h"
#include "Tasks/TaskChangeStatus.h"
#include "Tasks/TaskSendIQ.h"
#include "Tasks/TaskTransparent.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "XmppEngine.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

class IqTaskTest : public KernovaTest {
protected:
    void send(RecordingResult& result) {
        ZTaskManager::instance().addTask(
            new TaskTransparent({{"u2@z", 0}}, {}, {}, {{"k", "v"}}, 201, 1, &result));
    }
    void answer(std::function<std::vector<std::string>(const MeetingRequest&)> respond) {
        service.On(ScriptedMeetingService::Match("meeting"), std::move(respond));
    }
};

TEST_F(IqTaskTest, AResultReplyReportsSuccess) {
    start();
    answer([](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
    });
    RecordingResult result;
    send(result);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 0);
    MeetingRequest sent = service.Requests()[0];
    EXPECT_EQ(sent.type, "set");
    EXPECT_EQ(sent.to, "meeting.z");
    EXPECT_EQ(sent.action, "transparent");
    EXPECT_EQ(result.reports, 1);
}

TEST_F(IqTaskTest, AnErrorReplyReportsUnrecognisedResponse) {
    start();
    answer([](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Error(r, "")};
    });
    RecordingResult result;
    send(result);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 4);
    EXPECT_EQ(result.text, "不能识别的响应");
}

TEST_F(IqTaskTest, NoReplyWithinTheLimitReportsTimeOutAndALateReplyIsDropped) {
    speedUp(100);  // 30 s in 300 ms
    start();
    RecordingResult result;
    send(result);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(result.text, "响应超时");
    EXPECT_EQ(host.count("response time out", 2), 1);
    service.Push(ScriptedMeetingService::Result(service.Requests()[0], ""));
    EXPECT_TRUE(host.waitLog("id = " + service.Requests()[0].id + ",not handle iq"));
    EXPECT_EQ(result.reports, 1);
}

TEST_F(IqTaskTest, NothingIsSentWhileLoggedOutOrWhenTheHostRefuses) {
    start(false);
    RecordingResult loggedOut;
    send(loggedOut);
    ASSERT_TRUE(loggedOut.waitReport());
    EXPECT_EQ(loggedOut.code, 9);
    EXPECT_EQ(host.sent(), 0);

    getUniversalPlatform().login(kAccount, "User One", "t");
    host.refuse(true);
    RecordingResult refused;
    send(refused);
    ASSERT_TRUE(refused.waitReport());
    EXPECT_EQ(refused.code, 9);
    EXPECT_EQ(refused.text, "发送数据包失败");
}

TEST_F(IqTaskTest, LogoutEndsAWaitingRequestWithinTheCap) {
    speedUp(10);  // the cap of 1 s in 100 ms; the reply limit of 30 s in 3 s
    start();
    RecordingResult result;
    send(result);
    ASSERT_TRUE(service.WaitForRequests(1));
    // As the meeting manager waits for its exit work while logout caps the timers.
    QObject::connect(&UniversalPlatform::instance(), &UniversalPlatform::clearingRunningTasks,
                     [&result] { result.waitReport(); });
    const auto before = std::chrono::steady_clock::now();
    getUniversalPlatform().logout();
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 3);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2500));
}

TEST_F(IqTaskTest, ANullResultStillSendsTheRequest) {
    start();
    std::atomic<int> answered{0};
    answer([&](const MeetingRequest& r) {
        answered++;
        return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
    });
    ZTaskManager::instance().addTask(new TaskTransparent({}, {}, {}, {}, 1, 1, nullptr));
    EXPECT_TRUE(vt::test::WaitUntil([&] { return answered.load() == 1; }));
}

// A status change the service refuses maps its error to a code (and, for some, a text of its own).
TEST_F(IqTaskTest, ChangeStatusRefusalsMapToTheirCodes) {
    start();
    XmppEngine::instance().registerStanzaExtension(new StanzaMeeting());
    const std::string inMeeting =
        "<meeting xmlns='meeting.solvar' action='change-status'><meet-id>m9</meet-id>";
    const std::string inUse = "<error xmlns='error.solvar' code='0190204'/>";
    const std::vector<std::string> inners = {
        "",
        "<error xmlns='error.solvar' code='0190299'/>",
        inUse,
        "<error xmlns='error.solvar' code='0190206' desp='no'/>",
        inUse + inMeeting + "<resource>pc</resource></meeting>",
        inUse + inMeeting + "<resource>pad</resource></meeting>",
        inUse + inMeeting + "<phonecall enable='1'>139</phonecall></meeting>",
    };
    const int codes[] = {10, 10, 10, 28, 12, 26, 27};
    const std::string texts[] = {"同步状态失败", "同步状态失败", "同步状态失败", "无权限",
                                 "m9",           "pad",          "已经电话入会"};
    for (size_t i = 0; i < inners.size(); ++i) {
        const std::string inner = inners[i];
        service.On(
            ScriptedMeetingService::Match("meeting", "change-status"),
            [inner](const MeetingRequest& r) {
                return std::vector<std::string>{ScriptedMeetingService::Error(r, inner)};
            },
            1);
        RecordingResult result;
        ZTaskManager::instance().addTask(new TaskChangeStatus("m1", &result, 0, 1));
        ASSERT_TRUE(result.waitReport()) << i;
        EXPECT_EQ(result.code, codes[i]) << i;
        EXPECT_EQ(result.text, texts[i]) << i;
        EXPECT_EQ(result.reports, 1) << i;
    }
    MeetingRequest sent = service.Requests()[0];
    EXPECT_EQ(sent.childText("p-m-status"), "0");
    EXPECT_EQ(sent.childText("role"), "0");
}

TEST_F(IqTaskTest, TheEndOfTheCoreCancelsRequestsStillWaiting) {
    start();
    RecordingResult waiting;
    send(waiting);
    ASSERT_TRUE(service.WaitForRequests(1));
    getUniversalPlatform().uninitialize();
    ASSERT_TRUE(waiting.waitReport());
    EXPECT_EQ(waiting.code, 22);
    EXPECT_EQ(waiting.text, "任务被取消");
    EXPECT_EQ(waiting.reports, 1);
}

// A task whose reply handling throws still reports once and ends.
class ThrowingTask : public TaskSendIQ {
public:
    explicit ThrowingTask(RecordingResult* result) : m_result(result) {
        makeIq(gloox::IQ::Get, "meeting");
        m_iq->addExtension(new StanzaMeeting());
    }

protected:
    void onFailure(int code, const std::string& text) override { m_result->onFailure(code, text); }
    void onResponse(const gloox::IQ&) override { throw std::runtime_error("bad reply"); }

private:
    RecordingResult* m_result;
};

TEST_F(IqTaskTest, AReplyHandlerThatThrowsStillReportsOnce) {
    start();
    answer([](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
    });
    RecordingResult result;
    ZTaskManager::instance().addTask(new ThrowingTask(&result));
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 4);
    EXPECT_EQ(host.count("uncaught exception bad reply", 2), 1);
    EXPECT_EQ(result.reports, 1);
}

}  // namespace
}  // namespace kernova_test
