// Live broadcasts against the SDK stand-in and a loopback live web service: the order of the
// broadcast switch and the web request of each sequence, the signed URLs, the answers' statuses,
// and the service's live notices with their acknowledgements.
#include <QCryptographicHash>

#include "ErrorCodeText.h"
#include "LiveManager.h"
#include "MeetingManager.h"
#include "Tasks/TaskExitMeeting.h"
#include "MediaHarness.h"
#include "kernova/MediaGetters.h"
#include "testing/HttpServer.h"

using namespace kernova_test;

namespace {

// The password has two uses that must agree: SetUp logs in with it, and sign() hashes it with
// kToken to get the signature expected in the requests. It is also searched for in the log.
constexpr char kPassword[] = "secret-token-77";
constexpr char kToken[] = "tok-9";

// Web requests and result or listener callbacks write to the same journal, so one list shows their
// order against each other. The server's handler threads and the test thread share requests and
// answers, hence the mutex around both.
class LiveTest : public MediaTest {
protected:
    void SetUp() override {
        // Signing needs this token first. The route records nothing, so the request counts and
        // journal lines in the tests cover the /SolvarVideo/ calls alone.
        server.server().Get(
            "/SolvarGateWay/authToken/getValidCode.do", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(std::string("{\"validToken\":\"") + kToken + "\"}", "application/json");
            });
        server.server().Get(
            R"(/SolvarVideo/.*)", [this](const httplib::Request& req, httplib::Response& res) {
                std::string target = req.path;
                std::string body;
                {
                    // The request is stored before the answer goes out, so a test that has seen
                    // the result of a sequence finds its requests in web() without another wait.
                    std::lock_guard<std::mutex> lock(mutex);
                    target += "?" + query(req);
                    requests.push_back(target);
                    // Answers are looked up by the path without its query. A path with no prepared
                    // answer succeeds, with the status as the string "200".
                    body = answers.count(req.path) ? answers[req.path] : std::string("{\"status\":\"200\"}");
                }
                // Keeps the last path segment: "/SolvarVideo/livevideoend/endLiveVideo.do" is
                // journalled as "web endLiveVideo.do".
                journal.add("web " + req.path.substr(req.path.rfind('/') + 1));
                res.set_content(body, "application/json");
            });
        // The port is read once the server has started, and webHost is set before the base SetUp
        // runs, so the address is in place for whatever that sets up.
        server.Start();
        setting.webHost = "127.0.0.1:" + std::to_string(server.port());
        MediaTest::SetUp();
        getUniversalPlatform().login(kAccount, "User One", kPassword);
        PlenovaControl::instance().reset();
        getLiveManager().setListener(&listener);
    }
    // The query in the order sent (httplib keeps the parameters as a multimap: rebuild from the
    // raw target instead).
    static std::string query(const httplib::Request& req) {
        // For "/p/x.do?a=1&b=2" this gives "a=1&b=2", and a target without '?' gives an empty
        // string. Escapes such as %40 stay as they were sent, which lets the tests compare the
        // encoding too.
        const std::string& target = req.target;
        size_t q = target.find('?');
        return q == std::string::npos ? std::string() : target.substr(q + 1);
    }
    // Returns a copy made under the lock, so a test can index it while handler threads append to
    // the original.
    std::vector<std::string> web() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    // Sets or replaces the body for one path. It has to run before the request it is meant for,
    // and it stays in force for later requests to that path.
    void answer(const std::string& path, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        answers[path] = body;
    }
    // The expected signature is the MD5 of the password's bytes followed directly by the token's,
    // here "secret-token-77tok-9", written as 32 lower-case hex digits.
    static std::string sign() {
        return QCryptographicHash::hash(QByteArray(kPassword) + kToken, QCryptographicHash::Md5)
            .toHex()
            .toStdString();
    }

    // Turns each notice callback into a line that starts with its code, so a 001 notice for L1
    // with type 2 reads "001 L1 2".
    struct Listener : ILiveListener {
        explicit Listener(EventJournal& j) : journal(j) {}
        void onLive001(const std::string& id, int type) override {
            journal.add("001 " + id + " " + std::to_string(type));
        }
        void onLive006(const std::string& id, int v) override {
            journal.add("006 " + id + " " + std::to_string(v));
        }
        void onLive005(const std::string& id) override { journal.add("005 " + id); }
        void onLive002(const std::string& id) override { journal.add("002 " + id); }
        void onLive003(const std::string& id) override { journal.add("003 " + id); }
        EventJournal& journal;
    };

    vt::test::HttpServer server;
    std::mutex mutex;
    std::vector<std::string> requests;
    std::map<std::string, std::string> answers;
    EventJournal journal;
    // result and listener are built from journal, and members are initialised in the order of
    // declaration, so journal has to stay above them.
    JournalResult result{journal};
    Listener listener{journal};
};

}  // namespace

TEST_F(LiveTest, AStartSwitchesTheBroadcastOnThenSignsTheServicesStart) {
    getLiveManager().startLive("L1", &result, {});
    ASSERT_TRUE(journal.waitFor("result 0"));
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"web startLiveVideoNext.do", "result 0"}));
    EXPECT_EQ(call("CBroadCast::start"), "CBroadCast::start(10,1)");
    ASSERT_EQ(web().size(), 1u);
    // The whole target is compared, so the order of the parameters counts as well. The sender
    // u1@z/pc arrives escaped, with %40 for '@' and %2F for '/'.
    EXPECT_EQ(web()[0],
              "/SolvarVideo/livevideostart/startLiveVideoNext.do?liveId=L1&meetingId=M1&liveState=1"
              "&from=u1%40z%2Fpc&tokenType=0&sign=" +
                  sign());
    // The states seen in these tests are 0 while the live runs, 2 while it is paused and 1 when
    // there is none.
    EXPECT_EQ(getLiveManager().getLiveState(), 0);
    EXPECT_EQ(getLiveManager().getLiveID(), "L1");
    // The sign and the password stay out of the log.
    EXPECT_EQ(host.count(sign()), 0);
    EXPECT_EQ(host.count(kPassword), 0);
    // The request itself must still be logged, once, with the signature replaced by asterisks.
    // Without this check, a log that dropped the line would also pass the two counts of zero
    // above.
    EXPECT_EQ(host.count("startLiveVideoNext.do?liveId=L1&meetingId=M1&liveState=1&from=u1%40z%2Fpc&"
                         "tokenType=0&sign=******"),
              1);

    // Ending: broadcast off first, then the service; no live afterwards.
    JournalResult ended(journal);
    getLiveManager().endLive("L1", &ended);
    // Waits for the number of lines, because "result 0" is already in the journal from the start
    // and waiting for that text would return at once.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return journal.events().size() == 4; }));
    EXPECT_EQ(journal.events()[2], "web endLiveVideo.do");
    // Cuts the target before "&from=", leaving the part that differs from the start: the path, the
    // ids and liveState=2 instead of 1.
    EXPECT_EQ(web()[1].substr(0, web()[1].find("&from=")),
              "/SolvarVideo/livevideoend/endLiveVideo.do?liveId=L1&meetingId=M1&liveState=2");
    EXPECT_EQ(getLiveManager().getLiveState(), 1);
    EXPECT_EQ(getLiveManager().getLiveID(), "");
}

TEST_F(LiveTest, ABroadcastThatFailsFailsTheSequenceWith8) {
    // Nothing broadcasts: the stop is refused and the service is not asked.
    getLiveManager().endLive("L1", &result);
    ASSERT_TRUE(journal.waitFor("result 8 " + ErrorCodeText::instance().getText(8)));
    // The end switches the broadcast off before it asks the service, so a refused stop finishes
    // the sequence with no request sent.
    EXPECT_TRUE(web().empty());

    // A pause whose broadcast stop fails is resumed on the service.
    JournalResult paused(journal);
    getLiveManager().suspendLive("L2", &paused);
    // A pause asks the service first, with opType=2. When the SDK then fails to stop, a second
    // request with opType=1 takes the pause back, so two requests are expected for one call.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return web().size() == 2; }));
    EXPECT_NE(web()[0].find("pauseOrStart.do?liveId=L2&meetingId=M1&opType=2&"), std::string::npos);
    EXPECT_NE(web()[1].find("pauseOrStart.do?liveId=L2&meetingId=M1&opType=1&"), std::string::npos);
    // Both failures have the same text, so the wait goes by number: the result of the end, two web
    // lines and the result of the pause make four.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return journal.events().size() >= 4; }));
    EXPECT_TRUE(journal.has("result 8 " + ErrorCodeText::instance().getText(8)));
}

TEST_F(LiveTest, TheServicesStatusDecides) {
    struct Case {
        std::string body;
        std::string report;
    };
    // Success needs the string "200". The number 200 counts as a failure and gets the general code
    // 1, as does a body that is not JSON, while "403" has its own code 16.
    const Case cases[] = {
        {"{\"status\":\"403\"}", "result 16 " + ErrorCodeText::instance().getText(16)},
        {"{\"status\":200}", "result 1 " + ErrorCodeText::instance().getText(1)},
        {"not json", "result 1 " + ErrorCodeText::instance().getText(1)},
        {"{\"status\":\"200\"}", "result 0"},
    };
    for (const Case& c : cases) {
        // A fresh journal per case keeps an earlier result from satisfying the wait. The web lines
        // go to the fixture's journal, so this one holds nothing but the result.
        EventJournal events;
        JournalResult answerResult(events);
        answer("/SolvarVideo/livevideostart/startRecordVedio.do", c.body);
        getLiveManager().requestVideoRecord("B1", "P1", &answerResult);
        ASSERT_TRUE(vt::test::WaitUntil([&] { return !events.events().empty(); })) << c.body;
        EXPECT_EQ(events.events(), std::vector<std::string>{c.report}) << c.body;
    }
    EXPECT_NE(web()[0].find("startRecordVedio.do?from=u1%40z%2Fpc&boxId=B1&profileId=P1&tokenType=0&sign="),
              std::string::npos);
}

TEST_F(LiveTest, ListsAndAnAccountsLiveAreRead) {
    answer("/SolvarVideo/livevideostart/getLiveList.do", "{\"status\":\"200\",\"ids\":[\"L7\",\"L3\"]}");
    answer("/SolvarVideo/livevideoinfo/getLiveInfoByJid.do",
           "{\"status\":\"200\",\"meetingId\":\"M9\",\"liveId\":\"L9\",\"liveType\":\"2\"}");
    // One object takes the results of both queries. The two onSuccess overloads differ in their
    // parameters, and the single onFailure overrides the one of each interface.
    struct : ILiveManager::OnGetLivingListResult, ILiveManager::OnQueryLiveStatusResult {
        void onSuccess(const std::vector<std::string>& ids) override {
            journal->add("ids " + ids[0] + "," + ids[1]);
        }
        void onSuccess(const std::string& m, const std::string& l, int t) override {
            journal->add("live " + m + " " + l + " " + std::to_string(t));
        }
        void onFailure(int code, const std::string&) override {
            journal->add("failed " + std::to_string(code));
        }
        // A pointer set after construction, because an unnamed struct cannot declare a constructor
        // to take a reference. It must be set before the object is handed to a query.
        EventJournal* journal;
    } results;
    results.journal = &journal;
    getLiveManager().getLivingList(&results);
    getLiveManager().queryLiveStatus("x@z", 3, "other", &results);
    // Two queries give four lines, a web request and a result for each. has() then finds the
    // results wherever they stand among them.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return journal.events().size() == 4; }));
    EXPECT_TRUE(journal.has("ids L7,L3"));
    EXPECT_TRUE(journal.has("live M9 L9 2"));
    // This query is signed with the password passed in the call, not with that of the logged-in
    // user, but with the same token. Its account and token type come from the call too, as
    // from=x%40z and tokenType=3.
    const std::string other =
        QCryptographicHash::hash(QByteArray("other") + kToken, QCryptographicHash::Md5).toHex().toStdString();
    EXPECT_EQ(web()[1],
              "/SolvarVideo/livevideoinfo/getLiveInfoByJid.do?from=x%40z&tokenType=3&sign=" + other);
}

TEST_F(LiveTest, NoticesReachTheListenerAndAreAcknowledged) {
    getLiveManager().startLive("L1", &result, {});
    ASSERT_TRUE(journal.waitFor("result 0"));
    // The reset comes after the start has finished, so that the stop counted below belongs to the
    // notices.
    PlenovaControl::instance().reset();
    // Sends a live notice whose table code selects the kind. liveType is fixed at 2, which is the
    // number the listener reports for code 001.
    auto push = [&](const char* id, const char* code, const char* live) {
        service.Push(std::string("<iq type='set' from='system.z' to='u1@z/pc' id='") + id +
                     "'><system xmlns='live.solvar'><table code='" + code + "'><item name='liveId' value='" +
                     live + "'/><item name='liveType' value='2'/></table></system></iq>");
    };
    push("n1", "006", "L9");  // another live: reported, the broadcast goes on
    push("n2", "007", "L1");  // acknowledged only
    push("n3", "001", "L1");
    push("n4", "006", "L1");  // ours: the broadcast stops
    ASSERT_TRUE(journal.waitFor("006 L1 0"));
    // The 007 notice has no line here: it is acknowledged without a callback.
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"web startLiveVideoNext.do", "result 0", "006 L9 0",
                                                          "001 L1 2", "006 L1 0"}));
    // Two notices have code 006, but the one for L9 does not name the running live, so just the
    // one for L1 stops the broadcast.
    EXPECT_EQ(callCount("CBroadCast::stop"), 1);
    // The acknowledgements go to the service separately from the listener's callbacks, so they get
    // their own wait.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        int acks = 0;
        for (const auto& r : service.Requests())
            acks += r.element == "system" && r.action == "ack" ? 1 : 0;
        return acks == 4;
    }));
    // An acknowledgement goes back to the notice's sender and repeats its id with status 200. The
    // list also fixes that they leave in the order in which the notices came.
    std::vector<std::string> acked;
    for (const auto& r : service.Requests())
        if (r.action == "ack") {
            EXPECT_EQ(r.to, "system.z");
            acked.push_back(r.payload->findAttribute("id") + ":" + r.payload->findAttribute("status"));
        }
    EXPECT_EQ(acked, (std::vector<std::string>{"n1:200", "n2:200", "n3:200", "n4:200"}));
}

TEST_F(LiveTest, APauseAndAResumeKeepTheBroadcastAndTheServiceInStep) {
    getLiveManager().startLive("L1", &result, {});
    ASSERT_TRUE(journal.waitFor("result 0"));

    // Pausing: the service first, then the broadcast stops.
    EventJournal paused;
    // The pause and the resume have journals of their own, because the fixture's journal already
    // holds a "result 0" from the start.
    JournalResult pauseResult(paused);
    getLiveManager().suspendLive("L1", &pauseResult);
    ASSERT_TRUE(paused.waitFor("result 0"));
    ASSERT_EQ(web().size(), 2u);
    EXPECT_NE(web()[1].find("pauseOrStart.do?liveId=L1&meetingId=M1&opType=2&"), std::string::npos);
    EXPECT_EQ(callCount("CBroadCast::stop"), 1);
    EXPECT_EQ(getLiveManager().getLiveState(), 2);

    // Resuming: the broadcast starts again, then the service hears of it.
    EventJournal resumed;
    JournalResult resumeResult(resumed);
    getLiveManager().resumeLive("L1", {}, &resumeResult);
    ASSERT_TRUE(resumed.waitFor("result 0"));
    ASSERT_EQ(web().size(), 3u);
    EXPECT_NE(web()[2].find("pauseOrStart.do?liveId=L1&meetingId=M1&opType=1&"), std::string::npos);
    EXPECT_EQ(callCount("CBroadCast::start"), 2);
    EXPECT_EQ(getLiveManager().getLiveState(), 0);
    EXPECT_EQ(getLiveManager().getLiveID(), "L1");
    // By now the later requests are done as well, so a second report from either sequence would
    // show up here.
    EXPECT_EQ(paused.events().size(), 1u);
    EXPECT_EQ(resumed.events().size(), 1u);
}

TEST_F(LiveTest, AServiceThatRefusesTheStartFailsItWithTheServicesCode) {
    // The broadcast is switched on before the service is asked, so this refusal reaches a sequence
    // whose SDK step has already succeeded.
    answer("/SolvarVideo/livevideostart/startLiveVideoNext.do", "{\"status\":\"403\"}");
    getLiveManager().startLive("L1", &result, {});
    ASSERT_TRUE(journal.waitFor("result 16 " + ErrorCodeText::instance().getText(16)));
    EXPECT_EQ(journal.events(),
              (std::vector<std::string>{"web startLiveVideoNext.do",
                                        "result 16 " + ErrorCodeText::instance().getText(16)}));
    // The broadcast runs (its own state says so), but no live id was taken on.
    EXPECT_EQ(getLiveManager().getLiveID(), "");
}

TEST_F(LiveTest, AVideoRecordIsOneRequestAtATimeAndFailsWhenTheBoxDoesNotStartInTime) {
    speedUp(100);  // the 60 s wait in 600 ms
    EventJournal first;
    JournalResult firstResult(first);
    LiveManager::instance().startVideoRecord("B1", "P1", &firstResult);
    // A second request while the first is open fails at once, before the caller goes on.
    EventJournal second;
    JournalResult secondResult(second);
    LiveManager::instance().startVideoRecord("B2", "P2", &secondResult);
    // Read without a wait on purpose: the refusal must already be there when startVideoRecord
    // returns.
    EXPECT_EQ(second.events(), std::vector<std::string>{"result 1 " + ErrorCodeText::instance().getText(1)});
    EXPECT_EQ(host.count("task is running", 2), 1);

    // The service accepts this request with "200", yet that does not complete the record. The task
    // goes on waiting for the box, and running out of time gives code 3.
    ASSERT_TRUE(first.waitFor("result 3 " + ErrorCodeText::instance().getText(3)));
    EXPECT_EQ(first.events(), std::vector<std::string>{"result 3 " + ErrorCodeText::instance().getText(3)});
    EXPECT_FALSE(first.offPlatformSeen());
    // One web line for two calls shows that the refused B2 request was not sent.
    EXPECT_EQ(journal.events(), std::vector<std::string>{"web startRecordVedio.do"});
    ASSERT_EQ(web().size(), 1u);
    EXPECT_EQ(web()[0],
              "/SolvarVideo/livevideostart/startRecordVedio.do?from=u1%40z%2Fpc&boxId=B1&profileId=P1"
              "&tokenType=0&sign=" +
                  sign());
    EXPECT_EQ(host.count(sign()), 0);
}

TEST_F(LiveTest, AVideoRecordTheServiceRefusesFailsAtOnceAndTheNextOneIsSent) {
    speedUp(100);
    struct Case {
        std::string body;
        int code;
    };
    // A refusal ends the task with the service's code, 16 for "403" and 1 for the others, instead
    // of 3 after the wait for the box.
    const Case cases[] = {{"{\"status\":\"403\"}", 16}, {"{\"status\":\"500\"}", 1}, {"", 1}};
    // Recorded requests pile up over the cases, so the expected total grows by one per case.
    size_t sent = 0;
    for (const Case& c : cases) {
        EventJournal events;
        JournalResult caseResult(events);
        answer("/SolvarVideo/livevideostart/startRecordVedio.do", c.body);
        LiveManager::instance().startVideoRecord("B1", "P1", &caseResult);
        const std::string report =
            "result " + std::to_string(c.code) + " " + ErrorCodeText::instance().getText(c.code);
        ASSERT_TRUE(events.waitFor(report)) << c.body;
        // Each request is sent: the one before is no longer open.
        EXPECT_EQ(web().size(), ++sent) << c.body;
        EXPECT_FALSE(events.offPlatformSeen());
        EXPECT_EQ(events.events().size(), 1u) << c.body;
    }
}

TEST_F(LiveTest, AVideoRecordWaitingForTheBoxEndsWithTheSession) {
    EventJournal first;
    JournalResult firstResult(first);
    LiveManager::instance().startVideoRecord("B1", "P1", &firstResult);
    // Waits until the service has accepted the request, so the logout meets the task while it
    // waits for the box and not during the web request.
    ASSERT_TRUE(host.waitLog("TaskStartVideoRecord::onAccepted"));
    getUniversalPlatform().logout();
    // The cancellation, code 22, is delivered before logout returns, so no wait is needed.
    EXPECT_EQ(first.events(), std::vector<std::string>{"result 22 " + ErrorCodeText::instance().getText(22)});
    EXPECT_FALSE(first.offPlatformSeen());
}

TEST_F(LiveTest, ABroadcastSwitchStillWaitingForTheSdkEndsWithTheSession) {
    // The engine never answers: neither the switch of a live nor one asked for alone has a time limit.
    PlenovaControl::instance().setAnswer("CBroadCast::answer", false);
    getLiveManager().startLive("L1", &result, {});
    EventJournal alone;
    JournalResult aloneResult(alone);
    getLiveManager().stopBroadcast(&aloneResult);
    // Both SDK calls must be out before the logout; otherwise it could end the tasks before they
    // reach the wait this test is about.
    ASSERT_TRUE(waitCall("CBroadCast::start"));
    ASSERT_TRUE(waitCall("CBroadCast::stop"));
    getUniversalPlatform().logout();
    const std::string cancelled = "result 22 " + ErrorCodeText::instance().getText(22);
    EXPECT_EQ(journal.events(), std::vector<std::string>{cancelled});
    EXPECT_EQ(alone.events(), std::vector<std::string>{cancelled});
    EXPECT_FALSE(journal.offPlatformSeen());
    // The live's start was still at its first step, the SDK switch, so the service was not asked.
    EXPECT_TRUE(web().empty());
    EXPECT_EQ(getLiveManager().getLiveID(), "");
}

// Leaving a meeting whose live runs ends that live for the meeting left (the ids each in its own
// place) before the status is cleared; without a live nothing is asked of the web service.
TEST_F(LiveTest, LeavingAMeetingEndsItsRunningLiveFirst) {
    // The status change is written to the journal that also gets the web lines, which makes the
    // order of ending the live and clearing the status visible.
    service.On(vt::test::ScriptedMeetingService::Match("meeting", "change-status"),
               [this](const vt::test::MeetingRequest& r) {
                   journal.add("change-status " + r.childText("meet-id"));
                   return std::vector<std::string>{vt::test::ScriptedMeetingService::Result(r, "")};
               });
    getLiveManager().startLive("L1", &result, {});
    ASSERT_TRUE(journal.waitFor("result 0"));
    // Sets the at-meeting state by hand, since this test enters no meeting.
    MeetingManager::instance().slot_setAtMeeting(true);

    EventJournal left;
    JournalResult leftResult(left);
    TaskExitMeeting::instance().start("M9", &leftResult);
    ASSERT_TRUE(left.waitFor("result 0"));
    // The result of leaving goes to its own journal, so this list ends with the status change.
    // Ending the live adds no result line of its own.
    const std::vector<std::string> expected{"web startLiveVideoNext.do", "result 0", "web endLiveVideo.do",
                                            "change-status M9"};
    EXPECT_EQ(journal.events(), expected);
    // The live started under meeting M1, but its end carries M9, the id given to the exit task.
    ASSERT_EQ(web().size(), 2u);
    EXPECT_EQ(web()[1].substr(0, web()[1].find("&from=")),
              "/SolvarVideo/livevideoend/endLiveVideo.do?liveId=L1&meetingId=M9&liveState=2");
    EXPECT_EQ(host.count("idLive = L1,need to end live", 1), 1);
    EXPECT_EQ(getLiveManager().getLiveID(), "");

    // The state is set again so that the second exit also starts from inside a meeting. The
    // difference is that no live id is left, so the number of web requests stays at two.
    MeetingManager::instance().slot_setAtMeeting(true);
    EventJournal again;
    JournalResult againResult(again);
    TaskExitMeeting::instance().start("M9", &againResult);
    ASSERT_TRUE(again.waitFor("result 0"));
    EXPECT_EQ(web().size(), 2u);
}
