/*
 * Drives the command and transparent channels of a logged-in core from both ends: stanzas pushed
 * by the scripted service must reach the host's listeners, and calls of the managers must leave as
 * exact XML. Incoming commands travel over the scripted connection and are awaited, whereas
 * relayed messages are handed straight to the handler on the platform thread through executeTask.
 * The listeners write each call down as text, and the tests compare whole lists, so a surplus or
 * misplaced call fails as well as a lacking one.
 */
#include "HandlerTransparentIQ.h"
#include "KernovaHarness.h"
#include "Packets/StanzaMeeting.h"
#include "StanzaText.h"
#include "UniversalPlatform.h"
#include "kernova/ICommandListener.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

// Fields are joined with "|" so that empty ones stay visible: an invitation without parameters
// reads "invite c1||||||". The calls come from another thread than the test's, hence the lock in
// add() and the copy returned by get().
struct Commands : ICommandListener {
    void onMeetingInvite(std::string& id, std::string& op, std::string& hostPassword, std::string& meetingId,
                         std::string& subject, std::string& url, std::string& password) override {
        add("invite " + id + "|" + op + "|" + hostPassword + "|" + meetingId + "|" + subject + "|" + url +
            "|" + password);
    }
    void onUserSelect(std::string& id) override { add("select " + id); }
    void add(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    std::mutex mutex;
    std::vector<std::string> calls;
};

class ChannelTest : public KernovaTest {
protected:
    void SetUp() override {
        KernovaTest::SetUp();
        start();
    }
};

TEST_F(ChannelTest, CommandItemsReachTheListenerInOrderUnderTheCommandsId) {
    const std::string items =
        "<item value='meeting-invite'><params name='operator'>o@z</params><params "
        "name='meeting_id'>7</params>"
        "<x name='password'>pw</x><params name='meeting_subject'>S</params><params "
        "name='meeting_url'>u</params>"
        "</item><item value='user-select'/><item name='no-value'/><item value='other'/>"
        "<item value='meeting-invite'/>";
    // Before a listener is set a command is dropped.
    service.Push("<iq type='set' id='c0' from='command.z'><command xmlns='command.solvar'>" + items +
                 "</command></iq>");
    // The first command must have been dealt with before a listener exists, or its items could
    // still reach it. Stanzas are handled in order, so once the core has answered the probe that
    // follows c0, c0 is done, and the listener can be set.
    Commands listener;
    service.Push("<iq type='get' id='probe' from='meeting.z'/>");
    ASSERT_TRUE(service.WaitForRequests(1));
    getCommandManager().setListener(&listener);
    service.Push("<iq type='set' id='c1' from='command.z'><command xmlns='command.solvar'>" + items +
                 "</command></iq>");
    // Five items go in and three calls come out: the item without a value and the unknown "other"
    // give none.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return listener.get().size() == 3; }));
    // The password is found although it sits in an <x> element instead of <params>, so the name
    // attribute decides and not the tag. The host password was not sent and arrives empty. The
    // last item shows that an invitation without parameters is still delivered.
    EXPECT_EQ(listener.get(),
              (std::vector<std::string>{"invite c1|o@z||7|S|u|pw", "select c1", "invite c1||||||"}));
    // The one request counted is the answer to the probe.
    EXPECT_EQ(service.RequestCount(), 1u);  // commands are not answered by the core itself
}

TEST_F(ChannelTest, AnAcknowledgementGoesToTheCommandServiceUnderTheGivenId) {
    const std::map<std::string, std::string> params{{"answer", "1"}};
    getCommandManager().sendCommand("c1", "user-select", &params);
    // A null parameter map is allowed and leaves the item without children, as the second expected
    // XML shows.
    getCommandManager().sendCommand("c2", "meeting-invite", nullptr);
    ASSERT_TRUE(service.WaitForRequests(2));
    auto sent = service.Requests();
    EXPECT_EQ(sent[0].type, "set");
    EXPECT_EQ(sent[0].to, "command.z");
    EXPECT_EQ(sent[0].id, "c1");
    EXPECT_EQ(
        sent[0].payload->xml(),
        "<command xmlns='command.solvar' action='ack'><item name='command-name' value='user-select'><params "
        "name='answer' ptype='pub'>1</params></item></command>");
    EXPECT_EQ(
        sent[1].payload->xml(),
        "<command xmlns='command.solvar' action='ack'><item name='command-name' value='meeting-invite'/>"
        "</command>");
}

struct Transparents : ITransparentListener {
    void onTransparentMessage(std::string& op, int code, std::map<std::string, std::string>& params,
                              std::map<std::string, int>& members) override {
        calls.push_back(op + " " + std::to_string(code) + " " + std::to_string(params.size()) + " " +
                        std::to_string(members.size()));
        // Runs after the call is recorded, so a listener that removes itself in onCall still has
        // this message in its list.
        if (onCall)
            onCall();
    }
    std::vector<std::string> calls;  // platform thread
    std::function<void()> onCall;
};

TEST_F(ChannelTest, RelayedMessagesReachEveryListenerAndAListenerMayLeaveInsideItsCall) {
    auto message = parseXml(
        "<meeting xmlns='meeting.solvar' action='transparent'><operator>o@z</operator>"
        "<params code='201'><k>v</k><member-list><jid>a</jid></member-list></params></meeting>");
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(kAccount), "t1");
    // The IQ takes ownership of the extension, so no one else may delete it. The second IQ carries
    // none and stands for a stanza the handler has to decline.
    iq.addExtension(StanzaMeeting().newInstance(message.get()));
    gloox::IQ empty(gloox::IQ::Set, gloox::JID(kAccount), "t2");

    Transparents host1, host2, core;
    core.onCall = [&core] { HandlerTransparentIQ::instance().removeListener(&core); };
    HandlerTransparentIQ::instance().addListener(&core);
    getTransparentManager().setTransparentListener(&host1);
    // Setting the same listener twice must not make it hear a message twice, which the single
    // entry in host1.calls checks.
    getTransparentManager().setTransparentListener(&host1);
    // handledEmpty starts as true so that the later false can only come from the handler. Both
    // flags are read without a lock, which relies on executeTask returning after the task has run.
    bool handled = false, handledEmpty = true;
    UniversalPlatform& platform = UniversalPlatform::instance();
    platform.executeTask([&] { handled = HandlerTransparentIQ::instance().handleIq(iq); });
    platform.executeTask([&] { handledEmpty = HandlerTransparentIQ::instance().handleIq(empty); });
    getTransparentManager().setTransparentListener(&host2);
    platform.executeTask([&] { HandlerTransparentIQ::instance().handleIq(iq); });
    getTransparentManager().setTransparentListener(nullptr);
    platform.executeTask([&] { HandlerTransparentIQ::instance().handleIq(iq); });
    EXPECT_TRUE(handled);
    EXPECT_FALSE(handledEmpty);
    // The message is handled three times. host1 hears the first, host2 takes its place for the
    // second, and none is set for the third. core removed itself during the first, so it has one
    // entry too. "o@z 201 1 1" is the code, one parameter (k) and one member (a); the member list
    // is not counted as a parameter.
    EXPECT_EQ(host1.calls, std::vector<std::string>{"o@z 201 1 1"});
    EXPECT_EQ(host2.calls, std::vector<std::string>{"o@z 201 1 1"});
    EXPECT_EQ(core.calls, std::vector<std::string>{"o@z 201 1 1"});
}

TEST_F(ChannelTest, TheExportedSendCarriesNoMuteOrMemberList) {
    service.On(ScriptedMeetingService::Match("meeting", "transparent"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
    });
    RecordingResult result;
    getTransparentManager().sendMessage({}, {{"k", "v"}}, 203, 1, &result);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 0);
    // The empty recipient list is still written as <tos/>, while no mute or member-list element
    // appears at all.
    EXPECT_EQ(
        service.Requests()[0].payload->xml(),
        "<meeting xmlns='meeting.solvar' action='transparent'><tos/><params code='203'><k>v</k></params>"
        "<trans-strategy>1</trans-strategy></meeting>");
    EXPECT_EQ(host.count("code = 203", 0), 1);
}

}  // namespace
}  // namespace kernova_test
