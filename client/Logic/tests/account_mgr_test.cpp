// The account manager against the scripted service: verification codes, their confirmation,
// registration and password reset on connections of their own before login, password change and
// confirmation on the logged-in connection, the answers and errors the windows get, and no password
// or code in the log.
#include <gtest/gtest.h>

#include "GroupFixture.h"
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "testing/TempEnv.h"

namespace grouptest {
namespace {

// Drives the account manager and the group manager's user-name lookup against the scripted
// service. A test asks for something, pumps messages until the expected window message has come,
// then compares both sides: what the window got and what the service recorded. The recorder keeps
// earlier messages, so WaitFor takes a running total and the n-th answer is at index n - 1. Before
// login a request has its own short-lived connection, which AllClosed waits out; after SignIn the
// requests share the open one.
class AccountTest : public GroupTest {
protected:
    CAccountMgr& Account() { return *core->Managers().GetAccountMgr(); }
    // Takes a new snapshot of the connections on each poll and succeeds once none is open. When
    // the wait runs out, it adds a failure for each connection with its state, so the one that
    // hung can be told from the rest.
    bool AllClosed() {
        const bool closed = vt::test::PumpUntil([&] {
            auto conns = svc.Connections();
            for (const auto& c : conns)
                if (c.open)
                    return false;
            return true;
        });
        if (!closed)
            for (const auto& c : svc.Connections())
                ADD_FAILURE() << "connection " << c.id << " open " << c.open << " " << c.fullJid;
        return closed;
    }
};

TEST_F(AccountTest, CodesRegistrationAndResetBeforeLoginEachOnAConnectionOfItsOwn) {
    // At debug level the stanzas reach the log, which gives the search for secrets at the end
    // something to search.
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    MakeCore();
    ASSERT_TRUE(core->ApplyLoginServer());
    const std::string mobile = "13912345678";
    // Fixes the code the service hands out, so the test can confirm with it without reading it
    // from a message.
    groups->SetVerifyCode("975310");

    Account().GetVerifyCode(mobile, false);
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTER_RESULT));
    EXPECT_EQ(wnd.Of(MSG_REGISTER_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->CodesSentTo(mobile), std::vector<std::string>{"975310"});
    // Waiting for the close here makes sure the next request does not start while this connection
    // is still open.
    ASSERT_TRUE(AllClosed());

    groups->RefuseVerifyCode("13000000000");
    Account().GetVerifyCode("13000000000", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTER_RESULT, 2));
    EXPECT_EQ(wnd.Of(MSG_REGISTER_RESULT)[1].w, 0u);
    // A refusal carries the stanza error in l. The next check pins gloox's number for it, since
    // the window receives the plain number 3 and another order of the enum would change it.
    EXPECT_EQ(wnd.Of(MSG_REGISTER_RESULT)[1].l, gloox::StanzaErrorForbidden);
    EXPECT_EQ(gloox::StanzaErrorForbidden, 3);

    // A wrong code gets w 0 and must not spoil the right one, which is confirmed straight
    // afterwards.
    Account().ConfirmVerifyCode(mobile, "000000", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_PASSWORD_RESULT));
    EXPECT_EQ(wnd.Of(MSG_PASSWORD_RESULT)[0].w, 0u);
    Account().ConfirmVerifyCode(mobile, "975310", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_PASSWORD_RESULT, 2));
    EXPECT_EQ(wnd.Of(MSG_PASSWORD_RESULT)[1].w, 1u);

    // The comma in the password is deliberate: rows are comma-separated lists, so it has to be
    // escaped on the way out and must come back as one value.
    Account().AddProfile(mobile, "975310", "Secret,One");
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTRATION_RESULT));
    EXPECT_EQ(wnd.Of(MSG_REGISTRATION_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->PasswordOf(mobile), "Secret,One");
    auto add = groups->RequestsOf("add-profile").at(0);
    // The whole row is compared, so a column too many fails as well as a missing or wrong one.
    EXPECT_EQ(add.tables[0][0],
              (vt::svc::GroupRow{{"mobile", mobile}, {"password", "Secret,One"}, {"vc", "975310"}}));
    Account().AddProfile(mobile, "975310", "again");  // the number is taken now
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTRATION_RESULT, 2));
    EXPECT_EQ(wnd.Of(MSG_REGISTRATION_RESULT)[1].w, 0u);

    // The purpose string decides which message answers: "reset-Password" brings
    // MSG_VERIFY_USER_NAME with the profile id as text, while "regist" brings
    // MSG_USER_NAME_RESULT.
    Group().GetUserNameAsync(mobile.c_str(), "reset-Password");
    ASSERT_TRUE(wnd.WaitFor(MSG_VERIFY_USER_NAME));
    const std::string profileId = wnd.Of(MSG_VERIFY_USER_NAME)[0].text;
    ASSERT_FALSE(profileId.empty());
    Account().ModifyPassword(profileId, "Second-Secret");
    ASSERT_TRUE(wnd.WaitFor(MSG_MOBILE_BIND_RESULT));
    EXPECT_EQ(wnd.Of(MSG_MOBILE_BIND_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->PasswordOf(mobile), "Second-Secret");
    // A reset has no old password to offer, so the column must be absent, not just empty.
    EXPECT_FALSE(groups->RequestsOf("modify-profile").at(0).tables[0][0].count("old-password"));
    ASSERT_TRUE(AllClosed());
    for (const auto& r : groups->Requests())
        EXPECT_TRUE(r.beforeLogin) << r.oper;

    // The core is destroyed before the log is read, so what it writes while shutting down is
    // searched too. Account() and Group() need the core and cannot be used after this.
    core.reset();
    const std::string log = vt::test::ReadFile(CLogFile::GetInstance()->GetPath());
    // The level is shared by the whole process, so it is set back for the tests that follow.
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    EXPECT_NE(log.find("get-vc"), std::string::npos) << "the stanzas are logged at debug level";
    // The third spelling is how the escaped password would look in a logged stanza: the comma as
    // &#44, with its ampersand escaped again for XML. Searching for the plain password alone would
    // miss it.
    for (const char* secret : {"975310", "Secret,One", "Secret&amp;#44One", "Second-Secret"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log";
}

// Right after start-up, before any login was tried, the requests of the registration and the reset
// reach the login server the start-up's lookup found.
TEST_F(AccountTest, RequestsBeforeAnyLoginGoToTheServerTheStartUpFound) {
    // ApplyLoginServer is deliberately not called here, unlike in the other tests that start with
    // MakeCore.
    MakeCore();
    const std::string mobile = "13912345670";
    Group().GetUserNameAsync(mobile.c_str(), "regist");
    ASSERT_TRUE(wnd.WaitFor(MSG_USER_NAME_RESULT))
        << "unreachable: " << wnd.Of(MSG_SERVICE_UNREACHABLE).size();
    EXPECT_EQ(wnd.Of(MSG_USER_NAME_RESULT)[0].w, 0u);
    Account().GetVerifyCode(mobile, false);
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTER_RESULT));
    EXPECT_EQ(wnd.Of(MSG_REGISTER_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->CodesSentTo(mobile).size(), 1u);
    EXPECT_TRUE(wnd.Of(MSG_SERVICE_UNREACHABLE).empty());
    ASSERT_TRUE(AllClosed());
}

// The windows may ask again before the previous request's connection is closed: the next request
// (the user-name lookup's too) waits for it and gets a connection of its own.
TEST_F(AccountTest, RequestsAskedAtOnceEachGetTheirAnswerOnAConnectionOfTheirOwn) {
    MakeCore();
    ASSERT_TRUE(core->ApplyLoginServer());
    groups->SetVerifyCode("246801");
    const std::vector<std::string> mobiles{"13911110001", "13911110002", "13911110003"};
    Group().GetUserNameAsync(kTeacherLogin, "reset-Password");
    // Nothing is pumped between these calls, so they pile up: one lookup, three codes and one
    // confirmation make five requests.
    for (const std::string& mobile : mobiles)
        Account().GetVerifyCode(mobile, false);
    Account().ConfirmVerifyCode(mobiles[0], "246801", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTER_RESULT, mobiles.size()));
    ASSERT_TRUE(wnd.WaitFor(MSG_PASSWORD_RESULT));
    ASSERT_TRUE(wnd.WaitFor(MSG_VERIFY_USER_NAME));
    EXPECT_EQ(wnd.Of(MSG_VERIFY_USER_NAME)[0].text, kTeacher);
    for (const Got& got : wnd.Of(MSG_REGISTER_RESULT))
        EXPECT_EQ(got.w, 1u);
    EXPECT_EQ(wnd.Of(MSG_PASSWORD_RESULT)[0].w, 1u);
    for (const std::string& mobile : mobiles)
        EXPECT_EQ(groups->CodesSentTo(mobile), std::vector<std::string>{"246801"}) << mobile;
    ASSERT_TRUE(AllClosed());
    // one request on each connection
    std::vector<size_t> requestsPerConnection;
    // The service still lists closed connections, so the requests can be counted per connection
    // after the fact. Connections without an iq are left out.
    for (const auto& c : svc.Connections()) {
        const auto got = svc.ReceivedFrom(c.id);
        const size_t iqs =
            std::count_if(got.begin(), got.end(), [](const auto& r) { return r.name == "iq"; });
        if (iqs)
            requestsPerConnection.push_back(iqs);
    }
    // The parentheses matter: this is a vector of 3 + 2 = 5 elements, each 1, while braces would
    // give the two elements 5 and 1. Two requests sharing a connection would show as a 2 and a
    // shorter list.
    EXPECT_EQ(requestsPerConnection, std::vector<size_t>(mobiles.size() + 2, 1));
}

TEST_F(AccountTest, LoggedInChangesRideOnTheOpenConnection) {
    SignIn();
    // The refused change comes first, so the later requests also prove that a refusal leaves the
    // connection usable.
    Account().ModifyPasswordRequest(kTeacher, "wrong", "new-one", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_MOBILE_BIND_RESULT));
    EXPECT_EQ(wnd.Of(MSG_MOBILE_BIND_RESULT)[0].w, 0u);
    groups->SetVerifyCode("1357");
    // The last argument is true here; the next test passes false while signed in and expects the
    // same connection to be used.
    Account().GetVerifyCode(kTeacherLogin, true);
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTER_RESULT));
    Account().ConfirmVerifyCode(kTeacherLogin, "1357", true);
    ASSERT_TRUE(wnd.WaitFor(MSG_PASSWORD_RESULT));
    EXPECT_EQ(wnd.Of(MSG_PASSWORD_RESULT)[0].w, 1u);
    Account().ModifyPasswordRequest(kTeacher, kTeacherPassword, "new-one", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_MOBILE_BIND_RESULT, 2));
    EXPECT_EQ(wnd.Of(MSG_MOBILE_BIND_RESULT)[1].w, 1u);
    // a ping answered after the answers shows the connection still serves
    const size_t seen = wnd.Of(MSG_SERVICE_DATA_SEEN).size();
    core->PingServer();
    ASSERT_TRUE(wnd.WaitFor(MSG_SERVICE_DATA_SEEN, seen + 1));
    EXPECT_TRUE(core->IsOnline());
    size_t online = 0;
    for (const auto& c : svc.Connections())
        online += c.online && c.open;
    EXPECT_EQ(online, 1u);
    // Index 0 is the refused change, hence the wrong old password. Unlike a reset, this request
    // must carry the column, and at() throws if it is missing.
    auto change = groups->RequestsOf("modify-profile").at(0);
    EXPECT_EQ(change.tables[0][0].at("old-password"), "wrong");
    EXPECT_FALSE(change.beforeLogin);
}

// Registration, reset and codes asked while signed in go on the signed-in connection; their answers
// leave it open.
TEST_F(AccountTest, RequestsForAConnectionOfTheirOwnRideOnTheSignedInOne) {
    SignIn();
    // Closed connections stay in the list, so comparing its size at the end also catches an extra
    // connection that was opened and closed in between.
    const size_t connections = svc.Connections().size();
    const std::string mobile = "13912345670";
    groups->SetVerifyCode("864200");
    Account().GetVerifyCode(mobile, false);
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTER_RESULT));
    EXPECT_EQ(wnd.Of(MSG_REGISTER_RESULT)[0].w, 1u);
    Account().ConfirmVerifyCode(mobile, "864200", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_PASSWORD_RESULT));
    EXPECT_EQ(wnd.Of(MSG_PASSWORD_RESULT)[0].w, 1u);
    Account().AddProfile(mobile, "864200", "Third-Secret");
    ASSERT_TRUE(wnd.WaitFor(MSG_REGISTRATION_RESULT));
    EXPECT_EQ(wnd.Of(MSG_REGISTRATION_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->PasswordOf(mobile), "Third-Secret");
    Account().ModifyPassword(kTeacher, "Fourth-Secret");
    ASSERT_TRUE(wnd.WaitFor(MSG_MOBILE_BIND_RESULT));
    EXPECT_EQ(wnd.Of(MSG_MOBILE_BIND_RESULT)[0].w, 1u);
    EXPECT_FALSE(groups->RequestsOf("modify-profile").at(0).tables[0][0].count("old-password"));

    // a ping answered shows the connection still serves
    const size_t seen = wnd.Of(MSG_SERVICE_DATA_SEEN).size();
    core->PingServer();
    ASSERT_TRUE(wnd.WaitFor(MSG_SERVICE_DATA_SEEN, seen + 1));
    EXPECT_TRUE(core->IsOnline());
    EXPECT_EQ(svc.Connections().size(), connections);
    size_t online = 0;
    for (const auto& c : svc.Connections())
        online += c.online && c.open;
    EXPECT_EQ(online, 1u);
    // The answers checked above prove that each of these requests was made, so no inner loop
    // passes for want of entries.
    for (const char* oper : {"get-vc", "confirm-vc", "add-profile", "modify-profile"})
        for (const auto& r : groups->RequestsOf(oper))
            EXPECT_FALSE(r.beforeLogin) << oper;
}

TEST_F(AccountTest, AnUnreachableServiceIsReported) {
    MakeCore();
    ASSERT_TRUE(core->ApplyLoginServer());
    // The service stops after the login server was applied, so the address is known and it is the
    // connecting that fails.
    svc.Stop();
    Account().GetVerifyCode("13912345678", false);
    ASSERT_TRUE(wnd.WaitFor(MSG_SERVICE_UNREACHABLE));
    EXPECT_EQ(wnd.Of(MSG_SERVICE_UNREACHABLE)[0].w, 0u);
    // Asking again after a failure shows that the failed connection does not hold up the next
    // request. The message's w differs by request: 0 for the code, 1 for this lookup.
    Group().GetUserNameAsync("13912345678", "regist");
    ASSERT_TRUE(wnd.WaitFor(MSG_SERVICE_UNREACHABLE, 2));
    EXPECT_EQ(wnd.Of(MSG_SERVICE_UNREACHABLE)[1].w, 1u);
}

}  // namespace
}  // namespace grouptest
