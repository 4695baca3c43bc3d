// Two cores in one process, each signed in with a store of its own, as the program hands a store
// down: what one core receives, and what its managers store and read, stays in its own store.
#include <memory>
#include <string>

#include "testing/CoreFixture.h"
#include "Logic/MUCRoomMgr.h"
#include "ManagerWnd.h"

using namespace coretest;

namespace {

const char kRoom[] = "g7@conference.z";

// A numbered chat message from `from` to `to`, as the service delivers it.
std::string NumberedChat(const std::string& from, const std::string& to, const std::string& id,
                         int sequence) {
    return "<message type='chat' id='" + id + "' from='" + from + "' to='" + to +
           "'><body type='1' hasAt='false'>&lt;msg/&gt;</body><x xmlns='jabber:x:data' type='result'>"
           "<field var='date'><value>2026-12-14 10:00:00</value></field><field var='sequence'><value>" +
           std::to_string(sequence) +
           "</value></field><field var='status'><value>1</value></field></x></message>";
}

class CoreStoresTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        svc.Locked([&] {
            vt::svc::DirectoryData::Room room;
            room.jid = kRoom;
            room.name = room.subject = "Class 7";
            room.type = 1;
            room.members = {{kOwn, 4}, {kPeer, 2}};
            svc.Directory().rooms.push_back(room);
        });
        Online();  // the first core, u1001, in the process's store

        otherStore = std::make_unique<CDataMgr>();
        otherNotify = std::make_shared<CNotifyUI>();
        otherNotify->SetMainWnd(otherMain.hwnd);
        otherNotify->AddWnd(otherMain.hwnd);
        stClientDeps deps = Deps();
        deps.notify = otherNotify;
        deps.store = otherStore.get();
        other = std::make_unique<CNimbrelPCClient>(std::move(deps));
        other->Init();
        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(vt::test::PumpUntil([&] { return other->GetLoadServer()->GetLoginServer(host, port); }));
        other->LoginWithAccount("13800000002", "other", 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return other->IsOnline(); }));
    }
    void TearDown() override {
        other.reset();
        otherStore.reset();
        CoreTest::TearDown();
    }
    static bool Holds(CNimbrelPCClient& owner, const std::string& stanzaId) {
        return std::unique_ptr<CMessageStruct>(owner.Store().Messages().GetMessageByStanzaId(stanzaId)) !=
               nullptr;
    }

    std::unique_ptr<CDataMgr> otherStore;
    RecordingWnd otherMain;
    std::shared_ptr<CNotifyUI> otherNotify;
    std::unique_ptr<CNimbrelPCClient> other;
    ManagerWnd asker;
};

TEST_F(CoreStoresTest, EachCoreReceivesAndReadsInItsOwnStore) {
    ASSERT_NE(&core->Store(), &other->Store());

    // a message to each: each core stores its own, with its session, and shows it in its window
    svc.Push(core->GetClientJid(), NumberedChat("u1002@z/mac", core->GetClientJid(), "ToFirst", 3));
    svc.Push(other->GetClientJid(), NumberedChat("u1001@z/mac", other->GetClientJid(), "ToSecond", 4));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return main.Count(MSG_SHOW_MESSAGE) == 1 && otherMain.Count(MSG_SHOW_MESSAGE) == 1; }));
    EXPECT_EQ(main.Of(MSG_SHOW_MESSAGE)[0].message->stanzaId, "ToFirst");
    EXPECT_EQ(otherMain.Of(MSG_SHOW_MESSAGE)[0].message->stanzaId, "ToSecond");
    EXPECT_TRUE(Holds(*core, "ToFirst"));
    EXPECT_FALSE(Holds(*core, "ToSecond"));
    EXPECT_TRUE(Holds(*other, "ToSecond"));
    EXPECT_FALSE(Holds(*other, "ToFirst"));
    EXPECT_TRUE(core->Store().GetSession(kPeer));
    EXPECT_FALSE(core->Store().GetSession(kOwn));
    EXPECT_TRUE(other->Store().GetSession(kOwn));
    EXPECT_FALSE(other->Store().GetSession(kPeer));

    // the first core's room manager stores the member list; the second core's reads its own store
    std::shared_ptr<CMUCRoomMgr> firstRooms = core->Managers().GetMUCRoomMgr();
    std::shared_ptr<CMUCRoomMgr> secondRooms = other->Managers().GetMUCRoomMgr();
    ASSERT_TRUE(firstRooms && secondRooms);
    firstRooms->QueryRoomMembers(kRoom, asker.hwnd, false);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_PAGE_REFRESH) == 1; }));
    ASSERT_EQ(asker.members.members.size(), 2u);
    EXPECT_EQ(firstRooms->StoredAdminCount(kRoom), 1);
    EXPECT_EQ(secondRooms->StoredAdminCount(kRoom), 0);
    EXPECT_FALSE(secondRooms->QuitRoom(kRoom)) << "no stored member list of its own";
}

}  // namespace
