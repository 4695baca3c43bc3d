// The core's services as the windows are handed them: presences pushed by the service read
// through the presence service, the organisation cache through the organisation service.
#include "testing/CoreFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "Records/MemberRecords.h"

using namespace coretest;

namespace {

class CoreServicesTest : public CoreTest {
protected:
    // The services are built from *core, so they are let go before the base fixture's teardown
    // runs.
    void TearDown() override {
        services.reset();
        CoreTest::TearDown();
    }
    std::unique_ptr<CCoreServices> services;
};

TEST_F(CoreServicesTest, PresencesAreReadFromTheCoresPresenceManager) {
    Online();
    services = std::make_unique<CCoreServices>(*core);
    const ClientServices& bundle = services->Bundle();
    ASSERT_TRUE(bundle.account && bundle.org && bundle.presence);
    const std::string own = std::string(kOwn) + "/pc_win";
    svc.Push(own, "<presence from='u1002@z/android' to='" + own + "'/>");
    PresenceMap p;
    // The presence crosses the connection, so the read is repeated while messages are pumped,
    // until the first true.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bundle.presence->GetPresence("u1002", p); }));
    // The map is keyed by the resource of the sender's address: 'u1002@z/android' gives "android".
    // A presence without a show element reads as 0.
    EXPECT_EQ(p, (PresenceMap{{"android", 0}}));
    EXPECT_FALSE(bundle.presence->GetPresence("u1009", p));
    EXPECT_FALSE(bundle.account->IsAccountLoggedIn("u1009"));
}

TEST_F(CoreServicesTest, TheOrganisationServiceAnswersFromTheCache) {
    COrgCache cache;
    COrgCacheService org(cache);
    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 2001;
    member->name = "成员";
    cache.AddMember(member);
    // The expected texts come from the cache itself, so these lines check that the service passes
    // the question on, whatever wording the cache chooses.
    EXPECT_EQ(org.MemberName("2001"), cache.GetMemberNameAndAvatar("2001", nullptr, false));
    EXPECT_EQ(org.MemberAvatarAttr(*member, true), cache.AvatarAttrOf(*member, true));
    EXPECT_EQ(org.OrgDisplayName("2001"), cache.GetOrgDisplayName("2001"));
    // Written through the service and read back from the cache, which shows that both work on the
    // same data.
    org.SetDeptMemberCount("7", 12);
    int count = 0;
    EXPECT_TRUE(cache.GetDeptMemberCount("7", &count));
    EXPECT_EQ(count, 12);
    // a profile that arrived replaces the cached member
    auto arrived = std::make_shared<stMemberSummary>(*member);
    // The new name goes on a copy, because the cached member is a shared object and would
    // otherwise change before AddMember is called.
    arrived->name = "新名";
    org.AddMember(arrived);
    // This compares pointers: the cache must hand out the very object that arrived, not the old
    // one with its fields updated.
    EXPECT_EQ(org.FindMember("2001"), arrived);
}

// A session the user ignored stays ignored through the sign-in and no longer: the next sign-in,
// of the same account too, starts with none ignored.
TEST_F(CoreServicesTest, AnIgnoredSessionStaysIgnoredUntilTheNextSignIn) {
    Online();
    services = std::make_unique<CCoreServices>(*core);
    const ClientServices& bundle = services->Bundle();
    ASSERT_TRUE(bundle.account && bundle.sessions);
    bundle.sessions->SetIgnored("u1002@z", true);
    bundle.sessions->SetIgnored("room1@muc.z", true);
    bundle.sessions->SetIgnored("room1@muc.z", false);
    // A change of the own presence and a ping are ordinary traffic within one sign-in, and neither
    // may clear the ignored sessions.
    bundle.account->SetOwnPresence(4);
    bundle.account->PingServer();
    EXPECT_TRUE(bundle.sessions->IsIgnored("u1002@z"));
    EXPECT_FALSE(bundle.sessions->IsIgnored("room1@muc.z"));
    EXPECT_FALSE(bundle.sessions->IsIgnored("u1003@z"));
    bundle.account->Logout();
    // Nothing is pumped between Logout and this check, so the list must be empty by the time
    // Logout returns, not when the disconnect is reported.
    EXPECT_FALSE(bundle.sessions->IsIgnored("u1002@z")) << "the sign-out forgets it";
    Online();
    EXPECT_FALSE(bundle.sessions->IsIgnored("u1002@z"));
    bundle.sessions->SetIgnored("u1003@z", true);
    EXPECT_TRUE(bundle.sessions->IsIgnored("u1003@z")) << "the new sign-in ignores what it is told";
}

TEST(PresenceMgrServiceTest, WithoutAPresenceManagerNothingIsKnown) {
    // The service asks this function for its manager and here gets a null pointer, which must read
    // as "no presence" and not be followed.
    CPresenceMgrService none([] { return std::shared_ptr<CPresenceMgr>(); });
    PresenceMap p;
    EXPECT_FALSE(none.GetPresence("u1002", p));
}

}  // namespace
