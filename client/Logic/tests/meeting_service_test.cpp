// The meeting service over the client core's meeting core: the account's sign-in to the meeting
// core carries its full JID, its name and the connection's token and makes the listener set once;
// the panels reach the listeners; without a meeting core nothing is made.
#include <memory>
#include <string>
#include <vector>

#include "Logic/CoreMeetingService.h"
#include "Logic/CoreServices.h"
#include "Logic/xmpp/GxClient.h"
#include "MeetingListenerDoubles.h"
#include "Services/AccountService.h"
#include "testing/CoreFixture.h"

using namespace coretest;
using namespace meetingtest;

namespace {

// The meeting core as the client core holds it: the sign-ins it gets and its managers.
class RecordingMeetingCore : public IMeetingCore {
public:
    void HandleXml(const std::string&) override {}
    void Logout() override {}
    void Login(const std::string& account, const std::string& name, const std::string& token) override {
        logins.push_back(account + "|" + name + "|" + token);
    }
    IMeetingCoreManagers* Managers() override { return &managers; }
    std::vector<std::string> logins;
    RecordingManagers managers;
};

class MeetingServiceTest : public CoreTest {
protected:
    // outlives the core, which may still hand it a stanza until TearDown ends it
    RecordingMeetingCore meeting;
};

}  // namespace

TEST_F(MeetingServiceTest, TheSignInCarriesTheAccountAndTokenAndMakesTheListenersOnce) {
    stClientDeps deps = Deps();
    deps.meeting = &meeting;
    MakeCoreWith(deps);
    Online();
    CCoreServices services(*core);
    ASSERT_NE(services.Bundle().meetings, nullptr);
    auto& meetings = static_cast<CCoreMeetingService&>(*services.Bundle().meetings);

    services.Bundle().account->LoginMeetingCore("张三");
    const std::string token = core->GetJabberClient()->LoginToken();
    ASSERT_FALSE(token.empty());
    ASSERT_EQ(meeting.logins.size(), 1u);
    EXPECT_EQ(meeting.logins[0], core->GetClientJid() + "|张三|" + token);
    const std::vector<std::string> made = meeting.managers.registrations;
    EXPECT_EQ(made.size(), 10u);  // all but the document listener
    CMeetingListeners* set = meetings.GetInstance();
    ASSERT_NE(set, nullptr);

    // a second sign-in (every own summary with a name) registers nothing again
    services.Bundle().account->LoginMeetingCore("张三");
    EXPECT_EQ(meeting.logins.size(), 2u);
    EXPECT_EQ(meetings.GetInstance(), set);
    EXPECT_EQ(meeting.managers.registrations, made);

    // the panels reach the listeners; the document panel registers its listener with the core
    RecordingMemberPanel members;
    RecordingDocPanel docs;
    meetings.SetMemberPanel(&members);
    meetings.SetAudioPanel(&members);
    meetings.SetDocDemoPanel(&docs);
    EXPECT_EQ(set->GetMemberManager()->Handler(), &members);
    EXPECT_EQ(set->GetAudioManager()->Handler(), &members);
    EXPECT_EQ(set->GetDocDemoManager()->Handler(), &docs);
    EXPECT_EQ(meeting.managers.registrations.back(), "docDemo");
    meetings.SetPresenter(true);
    EXPECT_TRUE(meetings.IsPresenter());
    meetings.SetDocDemoPanel(nullptr);
    EXPECT_EQ(meeting.managers.registrations.back(), "docDemo:null");
    EXPECT_EQ(set->GetDocDemoManager()->Handler(), nullptr);
    meetings.SetMemberPanel(nullptr);
    EXPECT_EQ(set->GetMemberManager()->Handler(), nullptr);
}

TEST_F(MeetingServiceTest, WithoutAMeetingCoreNothingIsSignedInOrMade) {
    MakeCore();
    Online();
    CCoreServices services(*core);
    auto& meetings = static_cast<CCoreMeetingService&>(*services.Bundle().meetings);
    services.Bundle().account->LoginMeetingCore("张三");
    EXPECT_EQ(meetings.GetInstance(), nullptr);
    EXPECT_EQ(meetings.MeetingManager(), nullptr);
    RecordingMemberPanel members;
    meetings.SetMemberPanel(&members);  // nothing to set
    EXPECT_FALSE(meetings.IsPresenter());
}
