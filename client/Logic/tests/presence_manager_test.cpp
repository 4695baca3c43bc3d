// The presence manager against the scripted service: presences kept per user and resource, the
// own resources kept but not stored, the write-behind to the store, probes that read stored
// presences first, and the core's availability answer.
#include "testing/CoreFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/PresenceMgr.h"

using namespace coretest;
using namespace vt::svc;

namespace {

class PresenceManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Online();
        presences = core->Managers().GetPresenceMgr();
        ASSERT_TRUE(presences);
    }
    void TearDown() override {
        presences.reset();  // not kept beyond the core
        CoreTest::TearDown();
    }
    void PushPresence(const std::string& from, const std::string& inner, const std::string& type = {}) {
        const std::string own = std::string(kOwn) + "/pc_win";
        svc.Push(own, "<presence from='" + from + "' to='" + own + "'" +
                          (type.empty() ? "" : " type='" + type + "'") + ">" + inner + "</presence>");
    }
    std::map<std::string, int> Stored(const std::vector<std::string>& jids) {
        std::vector<stStoredPresence> rows;
        CDataMgr::GetInstance()->Contacts().GetPresenceOfJids(jids, rows);
        std::map<std::string, int> out;
        for (const auto& r : rows)
            out[r.jid] = r.presence;
        return out;
    }
    std::shared_ptr<CPresenceMgr> presences;
};

TEST_F(PresenceManagerTest, PresencesAreKeptPerResourceAndWrittenBehind) {
    const size_t seen = main.Count(MSG_SERVICE_DATA_SEEN);
    PushPresence("u1002@z/pc_win", "<show>away</show>");
    PushPresence("u1002@z/android", "");
    PushPresence("u1001@z/android", "<show>dnd</show>");  // the user's own other device
    CPresenceMgr::Presence p;
    ASSERT_TRUE(vt::test::PumpUntil([&] { return presences->GetPresence("u1001", p); }));
    EXPECT_EQ(p, (CPresenceMgr::Presence{{"android", 3}}));
    ASSERT_TRUE(presences->GetPresence("u1002", p));
    EXPECT_EQ(p, (CPresenceMgr::Presence{{"android", 0}, {"pc_win", 2}}));
    EXPECT_TRUE(IsAnyResourceAvailable(p));
    EXPECT_FALSE(presences->GetPresence("u1009", p));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVICE_DATA_SEEN) >= seen + 3; }));
    // the main window hears of the other user's changes, not of the own devices'
    auto announced = [&] {
        std::vector<std::string> users;
        for (const auto& m : main.Of(MSG_PRESENCE_CHANGED))
            users.push_back(m.text);
        return users;
    };
    EXPECT_EQ(announced(), (std::vector<std::string>{"u1002", "u1002"}));

    PushPresence("u1002@z/android", "", "unavailable");
    PushPresence("u1002@z/pc_win", "", "unavailable");
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return presences->GetPresence("u1002", p) && !IsAnyResourceAvailable(p); }));
    bool available = true;
    EXPECT_TRUE(core->GetPresence("u1002", &available));
    EXPECT_FALSE(available);
    EXPECT_FALSE(core->GetPresence("u1009", &available));

    // at sign-out the main window flushes them through its presence service: the rows go to the
    // writer at once; the flush waits for its batch only so long, so a loaded machine may still be
    // writing it when the flush returns
    CPresenceMgrService service([this] { return presences; });
    service.FlushCache();
    const std::map<std::string, int> expected{{"u1002@z/android", 5}, {"u1002@z/pc_win", 5}};
    EXPECT_TRUE(vt::test::PumpUntil([&] { return Stored({"u1002@z", "u1001@z"}) == expected; }));
    EXPECT_EQ(Stored({"u1002@z", "u1001@z"}), expected);
}

TEST_F(PresenceManagerTest, TheOwnPhonesComingAndGoingReachTheMainWindow) {
    PushPresence("u1001@z/android", "");
    PushPresence("u1001@z/mac", "");                 // not a phone
    PushPresence("u1002@z/iOS", "", "unavailable");  // another user's
    PushPresence("u1001@z/iOS", "", "unavailable");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_OTHER_DEVICE_PRESENCE) >= 2; }));
    std::vector<std::string> seen;
    for (const auto& m : main.Of(MSG_OTHER_DEVICE_PRESENCE))
        seen.push_back(m.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"android|0", "iOS|5"}));
}

TEST_F(PresenceManagerTest, AProbeReadsStoredPresencesThenAsksTheService) {
    stDBPresence row;
    row.jid = "u1005@z/pc_win";
    row.presence = 2;
    row.time = 100;
    ASSERT_TRUE(CDataMgr::GetInstance()->Contacts().WritePresenceRow(&row));
    svc.Locked([&] { svc.Directory().presences = {{"u1006@z/pc_win", 0}, {"u1006@z/ios", 4}}; });

    presences->ProbeAsync({}, 0);  // nothing
    presences->ProbeAsync({"u1005", "u1006@z"}, 0);
    CPresenceMgr::Presence p;
    // the answer's items are recorded one by one
    ASSERT_TRUE(vt::test::PumpUntil([&] { return presences->GetPresence("u1006", p) && p.size() == 2; }));
    EXPECT_EQ(p, (CPresenceMgr::Presence{{"ios", 4}, {"pc_win", 0}}));
    ASSERT_TRUE(presences->GetPresence("u1005", p));
    EXPECT_EQ(p, (CPresenceMgr::Presence{{"pc_win", 2}}));
    // the answer's user is announced to the main window
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_PRESENCE_CHANGED) >= 1; }));
    EXPECT_EQ(main.Of(MSG_PRESENCE_CHANGED).front().text, "u1006");

    int probes = 0;
    for (const Received& r : svc.AllReceived())
        if (r.tag && r.name == "iq")
            if (const gloox::Tag* q = r.tag->findChild("query", "xmlns", "presence.solvar")) {
                ++probes;
                EXPECT_EQ(r.tag->findAttribute("to"), "presence.z");
                EXPECT_EQ(q->findChildren("item").size(), 2u);
            }
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(svc.Violations().empty());
}

// A probe the service answers without an item for the user still tells the main window it came:
// what waited for the user's presence goes on. An answered user is told once.
TEST_F(PresenceManagerTest, AProbedUserTheServiceKnowsNothingOfIsAnnouncedOnce) {
    svc.Locked([&] { svc.Directory().presences = {{"u1006@z/pc_win", 0}}; });
    presences->ProbeAsync({"u1007", "u1006"}, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_PRESENCE_CHANGED) >= 2; }));
    std::vector<std::string> told;
    for (const auto& m : main.Of(MSG_PRESENCE_CHANGED))
        told.push_back(m.text);
    EXPECT_EQ(told, (std::vector<std::string>{"u1006", "u1007"}));
    CPresenceMgr::Presence p;
    EXPECT_FALSE(presences->GetPresence("u1007", p)) << "nothing recorded of him";
}

}  // namespace
