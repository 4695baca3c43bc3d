/*
 * Runs meeting operations against a scripted meeting service and an SDK engine, then checks the
 * code and text reported to the caller together with the requests and SDK calls that went out.
 * Answers are registered before the operation starts, and one-time answers are used up in the
 * order they were registered. The result objects turn callbacks into reports that the test thread
 * can wait for. Request and call lists keep growing during a test, so counts are taken as
 * differences or as running totals.
 */
#include "MeetingHarness.h"
#include "MemberManager.h"
#include "Tasks/TaskResults.h"
#include "UniversalPlatform.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

struct CreateResult : IMeetingManager::OnCreateMeetingResult, ReportLog {
    void onSuccess(const std::string& id, const std::string& url, const std::string&, const std::string&,
                   const std::string&, const std::map<std::string, std::string>&) override {
        report(0, id + " " + url);
    }
    void onFailure(int code, const std::string& text) override { report(code, text); }
};

// The service refuses the create: the user is held in a meeting (with that inner XML).
void refuseCreate(ScriptedMeetingService& service, const std::string& inner, int times) {
    // The refusal repeats the held meeting's XML beside the error element, which is where the
    // manager finds the id, phone call or resource it decides on. The handler runs after this
    // function has returned, so it captures inner by value.
    service.On(
        ScriptedMeetingService::Match("meeting", "create"),
        [inner](const MeetingRequest& r) {
            return std::vector<std::string>{ScriptedMeetingService::Error(
                r, "<meeting xmlns='meeting.solvar' action='create'>" + inner +
                       "</meeting><error xmlns='error.solvar' code='0190204'/>")};
        },
        times);
}

// The XML inside the refusal decides what happens. A meeting id alone, or one with resource pc,
// leads to one change-status and one more create. An enabled phonecall ends with 27, resource pad
// ends with 26 and the resource as text, and a refusal without a meeting id ends with 11.
TEST_F(MeetingTest, ACreateRefusedForAStaleStatusClearsItOnceAndSendsTheSameRequestAgain) {
    start();
    struct Case {
        const char* inner;
        int refusals;  // then, when the case expects success, one answer
        int code;
        const char* text;
        // Requests this one case is expected to add, not totals over the test.
        size_t creates;
        size_t clears;
    };
    // In the second row both creates are refused. The first refusal clears the status and repeats
    // the request, the second is final, so two creates and one clear end with 11.
    const Case cases[] = {
        {"<meet-id>m7</meet-id>", 1, 0, "m42 http://meet/m42", 2, 1},
        {"<meet-id>m7</meet-id>", 2, 11, "创建会议失败", 2, 1},
        {"<meet-id>m7</meet-id><phonecall enable='1'/>", 1, 27, "已经电话入会", 1, 0},
        {"<meet-id>m7</meet-id><resource>pad</resource>", 1, 26, "pad", 1, 0},
        {"<meet-id>m7</meet-id><resource>pc</resource>", 2, 11, "创建会议失败", 2, 1},
        {"", 1, 11, "创建会议失败", 1, 0},
    };
    // All answers are queued before the first case runs and are served in this order, nine in
    // total: 2, 2, 1, 1, 2 and 1. A row whose refusals do not match its creates would shift the
    // answers of the rows after it.
    for (const Case& c : cases) {
        refuseCreate(service, c.inner, c.refusals);
        if (c.code == 0)
            service.On(
                ScriptedMeetingService::Match("meeting", "create"),
                [](const MeetingRequest& r) {
                    return std::vector<std::string>{ScriptedMeetingService::Result(
                        r,
                        "<meeting xmlns='meeting.solvar' action='create'><meet-id>m42</meet-id><public-url>"
                        "http://meet/m42</public-url></meeting>")};
                },
                1);
    }
    // Registered without a limit, because three of the cases clear a status.
    service.On(ScriptedMeetingService::Match("meeting", "change-status"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
    });
    for (const Case& c : cases) {
        const size_t creates = requestsOf("create").size();
        const size_t clears = requestsOf("change-status").size();
        CreateResult result;
        getMeetingManager().createMeeting("Weekly", &result);
        ASSERT_TRUE(result.waitReport()) << c.inner;
        EXPECT_EQ(result.code, c.code) << c.inner;
        EXPECT_EQ(result.text, c.text) << c.inner;
        EXPECT_EQ(result.reports, 1);
        EXPECT_EQ(requestsOf("create").size() - creates, c.creates) << c.inner;
        const auto statuses = requestsOf("change-status");
        ASSERT_EQ(statuses.size() - clears, c.clears) << c.inner;
        if (c.clears) {
            // The id comes from the refusal, so the clear names the meeting the user was held in
            // and not the one being created.
            EXPECT_EQ(statuses.back().childText("meet-id"), "m7");
            EXPECT_EQ(statuses.back().childText("p-m-status"), "1");
        }
    }
}

// Each create form fills the defaults of the shorter ones and writes one log line.
TEST_F(MeetingTest, TheCreateFormsPassTheirDefaultsAndLogOnce) {
    start();
    answerMeetings();
    CreateResult plain, full;
    getMeetingManager().createMeeting("Plain", &plain);
    ASSERT_TRUE(plain.waitReport());
    getMeetingManager().createMeeting("Full", 3, true, {{"k", "v"}}, "srv", &full);
    ASSERT_TRUE(full.waitReport());
    const auto creates = requestsOf("create");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].childText("meet-mode"), "1");
    EXPECT_EQ(creates[0].childText("is-regular"), "0");
    // The short form leaves the element out altogether, so the lookup gives null and not an empty
    // text.
    EXPECT_EQ(creates[0].payload->findChild("server-addtion"), nullptr);
    EXPECT_EQ(creates[1].childText("meet-mode"), "3");
    EXPECT_EQ(creates[1].childText("is-regular"), "1");
    EXPECT_EQ(creates[1].childText("server-addtion"), "srv");
    EXPECT_EQ(host.count("subject = Plain,mode = 1,isRegular = 0", 1), 1);
    EXPECT_EQ(host.count("subject = Full,mode = 3,isRegular = 1", 1), 1);
}

// The cancel falls between the create request and its answer. By then the service has made the
// meeting, so the start has to wait for the id, close that meeting and report 22 without ever
// changing the user's status.
TEST_F(MeetingTest, CancellingAStartAfterTheCreationClosesTheMeetingAndReports22) {
    start();
    // The create answer waits until the test has cancelled.
    std::atomic<bool> cancelled{false};
    // The handler blocks while the test thread goes on, so the flag is atomic. It is captured by
    // reference and has to outlive the handler's run.
    service.On(ScriptedMeetingService::Match("meeting", "create"), [&cancelled](const MeetingRequest& r) {
        vt::test::WaitUntil([&] { return cancelled.load(); });
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r, "<meeting xmlns='meeting.solvar' action='create'><meet-id>m42</meet-id></meeting>")};
    });
    answerMeetings();
    StartResult started;
    getMeetingManager().startMeeting({}, "Weekly", {}, &started, 0, true, "");
    // Without this wait the cancel could come before the create request is out, and the test would
    // no longer cover a meeting that already exists.
    ASSERT_TRUE(service.WaitForRequests(1));
    getMeetingManager().cancelStartMeeting();
    cancelled = true;
    ASSERT_TRUE(started.waitReport());
    EXPECT_EQ(started.code, 22);
    // The report may arrive before the close request does, so the close is waited for separately.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return requestsOf("close").size() == 1; }));
    EXPECT_EQ(requestsOf("close")[0].childText("meet-id"), "m42");
    EXPECT_TRUE(requestsOf("change-status").empty());
    EXPECT_EQ(host.count("need to close meeting", 1), 1);
}

// An account whose id only occurs inside the own JID ("1@z" in "u1@z/pc") is another account.
TEST_F(MeetingTest, AStatusSyncClearsTheFirstMeetingOfTheOwnAccountOnly) {
    // The service returns two accounts. The item for 1@z must be skipped although its text occurs
    // in the own JID, and of the own records m5 and m6 only the first is cleared.
    start();
    service.On(ScriptedMeetingService::Match("meeting", "query-status"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r,
            "<meeting xmlns='meeting.solvar' action='query-status'>"
            "<item><jid>1@z</jid><records><confs-record><meet-id>x1</meet-id></confs-record></records></item>"
            "<item><jid>u1@z</jid><records><confs-record><meet-id>m5</meet-id></confs-record><confs-record>"
            "<meet-id>m6</meet-id></confs-record></records></item></meeting>")};
    });
    answerMeetings();
    RecordingResult synced;
    getMeetingManager().syncMeetingStatus("", &synced);
    ASSERT_TRUE(synced.waitReport());
    EXPECT_EQ(synced.code, 0);
    const auto statuses = requestsOf("change-status");
    // Exactly one request rules out both a clear for x1 and a second one for m6.
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].childText("meet-id"), "m5");
    EXPECT_EQ(statuses[0].childText("p-m-status"), "1");
}

// Three notices are pushed: one while the user is not host, one for another meeting and one that
// fits. Only the last may look up the number and cancel the call.
TEST_F(MeetingTest, AHangUpNoticeStopsTheCallOnlyForTheHostOfTheCurrentMeeting) {
    start();
    answerMeetings();
    enterM42();
    const auto hangup = [&](const char* id) {
        // The static counter gives each pushed stanza its own id: h1, h2 and h3.
        static int n = 0;
        service.Push("<iq type='set' from='meeting.z' id='h" + std::to_string(++n) +
                     "'><meeting xmlns='meeting.solvar' action='hangup'><meet-id>" + id +
                     "</meet-id><phone>13912345678</phone></meeting></iq>");
    };
    hangup("m42");  // not the host
    // The host flag may change only after the first notice has been dealt with, or that notice
    // would be judged as if the user were host.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return host.count("action = hangup", 0) == 1; }));
    UniversalPlatform::instance().executeTask([] {});  // that notice is handled whole
    static_cast<MemberManager&>(getMemberManager()).setHost(true);
    hangup("m9");  // another meeting
    hangup("m42");
    // The fitting notice is pushed last, so the one for m9 has had its turn when the cancel shows
    // up.
    ASSERT_TRUE(vt::test::WaitUntil(
        [] { return !PlenovaControl::instance().findCall("CInvite::cancelCall").isEmpty(); }));
    // The notice carries 13912345678, while the engine is asked for the dialled form with 0086 in
    // front. A single lookup shows that the first two notices stopped before this step.
    EXPECT_EQ(
        PlenovaControl::instance().callTexts().filter("CInvite::findCallMember(008613912345678)").size(), 1);
}

}  // namespace
}  // namespace kernova_test

namespace kernova_test {
namespace {

// Keeps the ids of the delivered page. They are stored before report is called, because the test
// reads them as soon as its wait ends.
struct PageResult : IMeetingRecordManager::OnGetMeetingRecordResult, ReportLog {
    void onSuccess(const std::vector<CVT::MeetingRecord>& records) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ids.clear();
            for (const auto& r : records)
                ids.push_back(r.idMeeting);
        }
        report(0, "success");
    }
    void onFailure(int code, const std::string& text) override { report(code, text); }
    std::vector<std::string> ids;
};

// The service sends the older record first, yet the first page holds record 2, the one with the
// later start time. The second and third arguments act as offset and page size, so offset 1 with
// size 1 gives record 1.
TEST_F(MeetingTest, TheFirstRecordPageFollowsASyncAndLaterPagesComeFromTheStore) {
    start();
    service.On(ScriptedMeetingService::Match("meeting", "syn"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r,
            "<meeting xmlns='meeting.solvar' action='syn' "
            "data-id='001'><lastAnchor>A1</lastAnchor><meet-list>"
            "<meet-info><meet-id>1</meet-id><start-time>2026-01-01 10:00:00</start-time></meet-info>"
            "<meet-info><meet-id>2</meet-id><start-time>2026-01-02 10:00:00</start-time></meet-info>"
            "</meet-list></meeting>")};
    });
    PageResult first;
    getMeetingRecordManager().getMeetingRecord(-1, 0, 1, &first);
    ASSERT_TRUE(first.waitReport());
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.ids, std::vector<std::string>{"2"});
    PageResult second;
    getMeetingRecordManager().getMeetingRecord(-1, 1, 1, &second);
    ASSERT_TRUE(second.waitReport());
    EXPECT_EQ(second.ids, std::vector<std::string>{"1"});
    // Still one request after two pages, so the second page was read without asking the service.
    EXPECT_EQ(service.RequestCount(), 1u);
}

// No service answer is scripted here, so the reported success rests on the SDK's reply to
// cancelAutoEnd.
TEST_F(MeetingTest, CancellingTheAutomaticEndSucceedsOnTheSdksAnswer) {
    start();
    RecordingResult cancelled;
    getMeetingManager().cancelAutoEnd(&cancelled);
    ASSERT_TRUE(cancelled.waitReport());
    EXPECT_EQ(cancelled.code, 0);
    EXPECT_EQ(host.count("cancle autoend error 0", 2), 1);
    EXPECT_FALSE(PlenovaControl::instance().findCall("CLoginMgr::cancelAutoEnd").isEmpty());
}

// The next request of that meeting action gets an empty result, or an error when refuse is set.
void answerOnce(ScriptedMeetingService& service, const char* action, bool refuse) {
    // Each call queues a single answer, and refuse is fixed at that moment. Calling with false and
    // then true gives a result to the first request and an error to the second.
    service.On(
        ScriptedMeetingService::Match("meeting", action),
        [refuse](const MeetingRequest& r) {
            return std::vector<std::string>{refuse ? ScriptedMeetingService::Error(r, "")
                                                   : ScriptedMeetingService::Result(r, "")};
        },
        1);
}

// Cover selects the modify-type: "0" replaces the information, "1" merges it. The three rows end
// with the three outcomes of a request: a result, an error reported as 1, and no answer reported
// as 3.
TEST_F(MeetingTest, ModifyingAMeetingReplacesOrMergesItsInformationAndReportsTheAnswer) {
    struct Case {
        const char* name;
        bool cover;
        const char* modifyType;
        int code;
    };
    const Case cases[] = {
        {"taken, replacing", true, "0", 0},
        {"refused, merging", false, "1", 1},
        {"unanswered", true, "0", 3},
    };
    start();
    // The order has to match the table. Nothing is queued for the third row, which therefore runs
    // into the timeout.
    answerOnce(service, "modify-meeting-info", false);
    answerOnce(service, "modify-meeting-info", true);
    speedUp(100);  // the unanswered request's 30 s in 0.3 s
    size_t n = 0;
    for (const Case& c : cases) {
        RecordingResult modified;
        getMeetingRecordManager().modifyMeetingInfo("m42", "Weekly", {{"room", "7"}}, &modified, c.cover);
        ASSERT_TRUE(modified.waitReport()) << c.name;
        EXPECT_EQ(modified.code, c.code) << c.name;
        EXPECT_EQ(modified.text, c.code == 0 ? "success" : textOf(c.code)) << c.name;
        const std::vector<MeetingRequest> sent = service.Requests();
        // One more request per row, so neither a refusal nor a timeout makes the manager send
        // again.
        ASSERT_EQ(sent.size(), ++n) << c.name;
        EXPECT_EQ(sent.back().type, "set") << c.name;
        EXPECT_EQ(sent.back().to, "meeting.z") << c.name;
        // The tag belongs to the request's payload, so sent has to stay in scope as long as item
        // and the text lambda are used.
        const gloox::Tag* item = sent.back().payload->findChild("item");
        ASSERT_TRUE(item) << c.name;
        // The "(none)" text tells a missing child apart from an empty one when a check fails.
        auto text = [item](const char* name) {
            const gloox::Tag* child = item->findChild(name);
            return child ? child->cdata() : std::string("(none)");
        };
        EXPECT_EQ(text("meet-id"), "m42") << c.name;
        EXPECT_EQ(text("modify-type"), c.modifyType) << c.name;
        EXPECT_EQ(text("meet-subject"), "Weekly") << c.name;
    }
}

// In the member list, 3 marks a telephone number and 0 an account. Numbers have their calls
// cancelled in the engine, and both kinds go into a single delete-member request.
TEST_F(MeetingTest, RemovingMembersStopsTheCallsOfTheirNumbersAndDeletesThemInOneRequest) {
    start();
    // The first removal is refused by the service.
    answerOnce(service, "delete-member", true);
    // The refusal registered before this is served first, and these general answers take over once
    // it is used up.
    answerMeetings();
    getMemberInviteManager().callTelephone({{"13912345678", "u5@z"}}, nullptr);
    Plenova::InvitedMember call;
    // The call has to exist in the engine before the removal, or there would be nothing to cancel.
    ASSERT_TRUE(waitForCall(QStringLiteral("u5@z"), call));
    PlenovaControl& sdk = PlenovaControl::instance();

    RecordingResult refused;
    // The service's refusal is what the caller hears, but the call is cancelled all the same.
    getMeetingManager().cancelTelephoneInvites("m42", {{"u3@z", 0}, {"13912345678", 3}}, &refused);
    ASSERT_TRUE(refused.waitReport());
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.text, textOf(1));
    // The ringing call, found by its dialled number, is cancelled once.
    EXPECT_EQ(sdk.callTexts().filter("CInvite::cancelCall(").size(), 1);
    EXPECT_EQ(sdk.callTexts().filter("CInvite::findCallMember(008613912345678)").size(), 1);
    // The engine gave the call its id (the first it gives).
    EXPECT_EQ(sdk.findCall("CInvite::cancelCall("), "CInvite::cancelCall(1/6)");
    // Every round fetches the call anew, so state is the engine's current value. After a cancel it
    // becomes 5.
    ASSERT_TRUE(
        vt::test::WaitUntil([&] { return waitForCall(QStringLiteral("u5@z"), call) && call.state == 5; }));
    std::vector<MeetingRequest> deleted = requestsOf("delete-member");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].type, "get");
    // Phones are written before accounts although the list was passed the other way round.
    EXPECT_EQ(deleted[0].payload->xml(),
              "<meeting xmlns='meeting.solvar' action='delete-member'><meet-id>m42</meet-id><jids><phone>"
              "13912345678</phone><jid>u3@z</jid></jids></meeting>");

    // An account member alone calls nobody off.
    RecordingResult removed;
    getMeetingManager().cancelTelephoneInvites("m42", {{"u3@z", 0}}, &removed);
    ASSERT_TRUE(removed.waitReport());
    EXPECT_EQ(removed.code, 0);
    // The count is still the one from the first removal.
    EXPECT_EQ(sdk.callTexts().filter("CInvite::cancelCall(").size(), 1);
    deleted = requestsOf("delete-member");
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(
        deleted[1].payload->xml(),
        "<meeting xmlns='meeting.solvar' action='delete-member'><meet-id>m42</meet-id><jids><jid>u3@z</jid>"
        "</jids></meeting>");
    // The hung-up call's state ends the calling batch.
    engine([call] { emit getInviteInstance()->s_inviteStateChanged(Plenova::INVITE_CALL, call); });
    // None of the one called member was reached, which is why the line reads 0(1).
    ASSERT_TRUE(host.waitLog("call 0(1) members successfully"));
}

// Both calls ring at the same time, and the number passed to the cancel has to lead to the call of
// u6@z alone.
TEST_F(MeetingTest, CancellingOneOfSeveralRingingCallsStopsThatCallOnly) {
    start();
    getMemberInviteManager().callTelephone({{"13912345678", "u5@z"}, {"13912345679", "u6@z"}}, nullptr);
    Plenova::InvitedMember first;
    Plenova::InvitedMember second;
    ASSERT_TRUE(waitForCall(QStringLiteral("u5@z"), first));
    ASSERT_TRUE(waitForCall(QStringLiteral("u6@z"), second));
    // Calls are cancelled by id, so two calls sharing one could not be stopped separately.
    EXPECT_NE(first.contact.id, second.contact.id);

    RecordingResult cancelled;
    getMemberInviteManager().cancelCallTelephone("13912345679", &cancelled);
    ASSERT_TRUE(cancelled.waitReport());
    EXPECT_EQ(cancelled.code, 0);
    ASSERT_TRUE(vt::test::WaitUntil(
        [&] { return waitForCall(QStringLiteral("u6@z"), second) && second.state == 5; }));
    // The earlier copy was taken before the cancel, so the call is read again. State 1 means it is
    // still ringing.
    ASSERT_TRUE(waitForCall(QStringLiteral("u5@z"), first));
    EXPECT_EQ(first.state, 1);
}

}  // namespace
}  // namespace kernova_test
