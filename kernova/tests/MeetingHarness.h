// The meeting managers' tests: the core logged in against the scripted meeting service, which
// answers the create, change-status, system time, transparent, member-sync and close requests of a
// meeting, the engine stand-in behind Bridgeon, and a loopback web server that hands out the SDK
// access token. A listener records the meeting events in order.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "KernovaHarness.h"
#include "kernova/Kernova.h"
#include "plenova/CInvite.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/HttpServer.h"

namespace kernova_test {

// Thread-safe list of event texts.
class EventLog {
public:
    // Callbacks may come from other threads than the test's, so the append is made under the same
    // lock the readers take.
    void add(const std::string& event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    // Returns a copy made under the lock, so a test can walk the list while further events are
    // still being added.
    std::vector<std::string> events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Polls with a fresh snapshot each time. The lambda takes no lock itself because events()
    // locks m_mutex, which is not recursive. The whole text must match, and an event recorded
    // before the call counts too, so a second occurrence of the same text can't be awaited this
    // way.
    bool waitFor(const std::string& event) const {
        return vt::test::WaitUntil([&] {
            for (const auto& e : events())
                if (e == event)
                    return true;
            return false;
        });
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Each callback becomes one line of text, so a test can compare order and arguments in one go. The
// close and exit lines also ask the manager for isAtMeeting() inside the callback: "exit m42 3 at
// 0" means the meeting state was already cleared when the listener heard of the exit.
class MeetingEvents : public IMeetingListener, public EventLog {
public:
    void onMeetingClose(const std::string& id, const std::string& op, int reason) override {
        add("close " + id + " " + op + " " + std::to_string(reason) + " at " +
            (getMeetingManager().isAtMeeting() ? "1" : "0"));
    }
    void onExitMeeting(const std::string& id, int reason) override {
        add("exit " + id + " " + std::to_string(reason) + " at " +
            (getMeetingManager().isAtMeeting() ? "1" : "0"));
    }
    void onConfirmAutoEnd(int n) override { add("confirm " + std::to_string(n)); }
    void onLoginStateChange(const std::string& id, int state) override {
        add("state " + id + " " + std::to_string(state));
    }
    void onReloginSuccess() override { add("relogin"); }
    // Keeps the size of the list alone: the two members of kMembers would give "members m42 2".
    void onMeetingMemberUpdate(const std::string& id, const std::vector<CVT::MeetingMember>& m) override {
        add("members " + id + " " + std::to_string(m.size()));
    }
    void onBeenKickout(const std::string& op) override { add("kickout " + op); }
    void onBeenReplace(const std::string& resource) override { add("replace " + resource); }
    void onBeenPhoneReplace(const std::string& phone) override { add("phone " + phone); }
};

// Waits until the engine stand-in holds a call to that member (the call is made on its thread after
// the invitation is journalled) and copies the call's record.
inline bool waitForCall(const QString& member, Plenova::InvitedMember& call) {
    return vt::test::WaitUntil([&] {
        bool found = false;
        PlenovaControl::instance().runOnEngineThread([&] {
            if (const Plenova::InvitedMember* ringing = getInviteInstance()->findCallMember(member)) {
                call = *ringing;
                found = true;
            }
        });
        return found;
    });
}

// Joins a result interface with ReportLog, so that one object is both the callback and the thing a
// test waits on. A success is reported as code 0 with the id in the text, which lets a test check
// code first and then read the id from text.
template <class Base>
struct RecordingIdResult : Base, ReportLog {
    void onSuccess(const std::string& id) override { report(0, id); }
    void onFailure(int c, const std::string& t) override { report(c, t); }
};
using StartResult = RecordingIdResult<IMeetingManager::OnStartResult>;
using EnterResult = RecordingIdResult<IMeetingManager::OnEnterMeetingResult>;

class MeetingTest : public KernovaTest {
protected:
    // The order matters: the route is registered before the server starts, and the port is known
    // only after Start(), so sdkWebHost is filled in last. A test that overrides SetUp has to call
    // this one before it makes the core fetch a token.
    void SetUp() override {
        KernovaTest::SetUp();
        web.server().Post("/servlet/joinconference",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              {
                                  // The handler runs on a thread of the web server, so the body is
                                  // stored under webMutex, and a test reading tokenBodies needs
                                  // the same lock. The reply is sent after the lock is released. A
                                  // test that wants another tokenReply sets it before the request
                                  // is made.
                                  std::lock_guard<std::mutex> lock(webMutex);
                                  tokenBodies.push_back(req.body);
                              }
                              res.set_content(tokenReply, "application/json");
                          });
        web.Start();
        setting.sdkWebHost = "127.0.0.1:" + std::to_string(web.port());
        PlenovaControl::instance().reset();
    }

    // The usual answers of the meeting service for meeting m42.
    void answerMeetings(const std::string& members = kMembers) {
        using vt::test::MeetingRequest;
        using vt::test::ScriptedMeetingService;
        service.On(ScriptedMeetingService::Match("systemConfig"), [](const MeetingRequest& r) {
            return std::vector<std::string>{
                ScriptedMeetingService::Result(r,
                                               "<systemConfig xmlns='systemConfig.solvar'><item name='$time' "
                                               "value='1797300000'/></systemConfig>")};
        });
        service.On(ScriptedMeetingService::Match("meeting", "create"), [](const MeetingRequest& r) {
            return std::vector<std::string>{ScriptedMeetingService::Result(
                r,
                "<meeting xmlns='meeting.solvar' action='create'><meet-id>m42</meet-id><meet-subject>Weekly"
                "</meet-subject><public-url>http://meet/m42</public-url><meet-pswd>pw</"
                "meet-pswd><host-pswd>hpw"
                "</host-pswd></meeting>")};
        });
        // These actions need no more than an acknowledgement, so each gets an empty result. A test
        // that wants a failure or a payload for one of them registers its own answer.
        for (const char* action :
             {"change-status", "transparent", "close", "delete-member", "change-phone-status", "set-role"})
            service.On(ScriptedMeetingService::Match("meeting", action), [](const MeetingRequest& r) {
                return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
            });
        // members is captured by value because the answer runs long after answerMeetings has
        // returned. The meeting id is taken from the request, so the same member list serves a
        // sync of a meeting other than m42.
        service.On(ScriptedMeetingService::Match("meeting", "syn"), [members](const MeetingRequest& r) {
            return std::vector<std::string>{ScriptedMeetingService::Result(
                r, "<meeting xmlns='meeting.solvar' action='syn' data-id='002'><meet-id>" +
                       r.childText("meet-id") + "</meet-id><lastAnchor>M1</lastAnchor><member-list>" +
                       members + "</member-list></meeting>")};
        });
    }

    // Requests of the service by payload action, in order.
    std::vector<std::string> actions() const {
        // A payload without an action attribute is listed under its element name, so the time
        // request appears as "systemConfig" among entries such as "create" and "syn".
        std::vector<std::string> out;
        for (const auto& r : service.Requests())
            out.push_back(r.action.empty() ? r.element : r.action);
        return out;
    }
    std::vector<vt::test::MeetingRequest> requestsOf(const std::string& action) const {
        std::vector<vt::test::MeetingRequest> out;
        // The element name is compared only if the action is empty. requestsOf("systemConfig")
        // therefore finds the time request, while requestsOf("meeting") does not return a create
        // request, whose action is set.
        for (const auto& r : service.Requests())
            if (r.action == action || (r.action.empty() && r.element == action))
                out.push_back(r);
        return out;
    }
    // Runs fn on the engine stand-in's thread.
    static void engine(std::function<void()> fn) {
        PlenovaControl::instance().runOnEngineThread(std::move(fn));
    }

    // Enters meeting m42 as an ordinary member with stored access data and waits for the outcome.
    void enterM42() {
        // entered lives on this stack frame and the manager is given its address, so the report
        // has to arrive before the function returns. A failed ASSERT leaves just this helper: a
        // test that can't go on without the meeting checks HasFatalFailure() afterwards.
        EnterResult entered;
        getMeetingManager().enterMeeting("m42", "http://meet/m42", "pw", "", 0, &entered);
        ASSERT_TRUE(entered.waitReport());
        ASSERT_EQ(entered.code, 0) << entered.text;
    }

    static constexpr const char* kMembers =
        "<member-info flag='1'><jid>u2@z</jid><resource>pc</resource><role>1</role><p-m-status>0</p-m-status>"
        "</member-info><member-info flag='1'><jid>u3@z</jid><resource>pc</resource><role>1</role>"
        "<p-m-status>2</p-m-status></member-info>";

    vt::test::HttpServer web;
    std::mutex webMutex;
    std::vector<std::string> tokenBodies;
    std::string tokenReply = "{\"RspCode\":0,\"NBMTStr\":\"tok-1\"}";
    MeetingEvents events;
};

}  // namespace kernova_test
