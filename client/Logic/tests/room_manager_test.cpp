// The room manager against the scripted service: the room list and member lists with their change
// tags, the @all count, configuration, owner transfer, the service's pushes, leaving a room and
// the wire form of the room requests.
#include <functional>

#include <gloox/tag.h>

#include "testing/CoreFixture.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/SysConfigMgr.h"
#include "ManagerWnd.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// The part after the @ is also the address the requests go to: RequestsCarryTheirFields expects
// to='conference.z' on the stanza and this full JID in the query's roomjid.
const char kRoom[] = "g7@conference.z";

// Runs the room manager against a scripted service whose directory the tests edit. Results are
// seen in two ways: Sent reads back what the service received, and the two windows count and keep
// what the manager posted. mainWnd gets the pushes and the answers to queries made without a
// window; asker gets the answers to queries that name it.
class RoomManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        notify->SetMainWnd(mainWnd.hwnd);
        // The room is put in the directory before Online(), so the service knows it from the start
        // of the session. kOwn has affiliation 3, which the quitting test treats as owner, and
        // kPeer has 2, a plain member.
        svc.Locked([&] {
            DirectoryData::Room room;
            room.jid = kRoom;
            room.name = room.subject = "Class 7";
            room.type = 1;
            room.orgid = "42";
            room.members = {{kOwn, 3}, {kPeer, 2}};
            svc.Directory().rooms.push_back(room);
        });
        Online();
        rooms = core->Managers().GetMUCRoomMgr();
        ASSERT_TRUE(rooms);
    }
    void TearDown() override {
        rooms.reset();  // not kept beyond the core
        CoreTest::TearDown();
    }
    // The room requests the service received with this action, oldest first.
    std::vector<std::shared_ptr<const gloox::Tag>> Sent(const std::string& action) {
        // Scans the whole log since the start of the test, so indexes and counts cover earlier
        // requests too. The copies share ownership of the stanzas, which keeps them alive while
        // the vector exists.
        std::vector<std::shared_ptr<const gloox::Tag>> out;
        for (const Received& r : svc.AllReceived()) {
            if (!r.tag || r.name != "iq")
                continue;
            // The namespace check leaves out the other iq stanzas of the session, and answers that
            // carry no room query.
            const gloox::Tag* query = r.tag->findChild("query", "xmlns", "conference.solvar");
            if (query && query->findAttribute("action") == action)
                out.push_back(r.tag);
        }
        return out;
    }
    // n is a total since the start of the test, not a number of new requests. A caller that
    // repeats an action has to add the earlier count, as RequestsCarryTheirFields does.
    bool WaitSent(const std::string& action, size_t n) {
        return svc.WaitFor([&] { return Sent(action).size() >= n; }, std::chrono::seconds(5));
    }
    // No namespace is checked because the stanzas come from Sent, which has done it. The returned
    // tag belongs to the iq stanza and lives only as long as that does.
    static const gloox::Tag* Query(const std::shared_ptr<const gloox::Tag>& iq) {
        return iq->findChild("query");
    }

    ManagerWnd mainWnd, asker;
    std::shared_ptr<CMUCRoomMgr> rooms;
};

// Follows one list through three queries: a first one with nothing stored, one with a stored list
// and its tag, and one that reports a deletion.
TEST_F(RoomManagerTest, TheRoomListIsStoredWithItsTagAndPostedToTheAsker) {
    svc.Locked([&] {
        for (int i = 0; i < 11; ++i) {
            DirectoryData::Room room;
            room.jid = "r" + std::to_string(i) + "@conference.z";
            room.subject = "Room " + std::to_string(i);
            // Only r3 is set to no notice, so r3 must come out with noticemode 0 and its neighbour
            // r4 with 1. This shows that the flag is read per room.
            room.notice = i != 3;
            svc.Directory().rooms.push_back(room);
        }
    });
    // Nothing is stored yet, so there is no list to return at once and the rooms come only with
    // the posted message. They are 12: r0 to r10 and the room from SetUp.
    EXPECT_EQ(rooms->QueryRooms(asker.hwnd), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_MEMBER_RESULT) == 1; }));
    EXPECT_EQ(asker.rooms.size(), 12u);
    // The room list's tag is kept under the parts 57, 0, 0 and an empty name. A member list's tag
    // has 1 as the second part and the room's JID as the name, so the two do not overwrite each
    // other.
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(57, 0, 0, ""), "r1");
    std::shared_ptr<stMUCRoomInfo> cached = core->OrgCache().FindRoom(kRoom);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->subject, "Class 7");
    EXPECT_EQ(cached->membercount, 2u);
    EXPECT_EQ(cached->orgid, "42");
    EXPECT_EQ(core->OrgCache().FindRoom("r3@conference.z")->noticemode, 0);
    EXPECT_EQ(core->OrgCache().FindRoom("r4@conference.z")->noticemode, 1);

    // the stored list comes back at once; the tag goes with the query; nothing new arrives, and
    // the cache, emptied as by a new sign-in, holds the rooms again
    core->OrgCache().Clear();
    // The returned list belongs to the caller, hence the unique_ptr. With no asking window the
    // result message goes to mainWnd, whose count is still 0 because the first query named asker.
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> stored(rooms->QueryRooms(nullptr));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 12u);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mainWnd.Count(MSG_ROOM_MEMBER_RESULT) == 1; }));
    EXPECT_EQ(Query(Sent("querymucs").back())->findAttribute("etag"), "r1");
    EXPECT_EQ(mainWnd.rooms.size(), 12u);
    ASSERT_TRUE(core->OrgCache().FindRoom(kRoom));
    EXPECT_EQ(core->OrgCache().FindRoom(kRoom)->subject, "Class 7");

    // a room the service lists as deleted leaves the store and the cache
    svc.Locked([&] {
        // The deletion comes with a new tag, r2. The client must drop the row and also replace its
        // stored r1, or its next query would carry an outdated tag. Of the 12 rooms 11 remain.
        svc.Directory().FindRoom("r5@conference.z")->deleted = true;
        svc.Directory().roomsEtag = "r2";
    });
    rooms->QueryRooms(asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_MEMBER_RESULT) == 2; }));
    EXPECT_EQ(asker.rooms.size(), 11u);
    EXPECT_EQ(core->OrgCache().FindRoom("r5@conference.z"), nullptr);
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(57, 0, 0, ""), "r2");
    EXPECT_TRUE(svc.Violations().empty());
}

// Checks that a member query hands back the stored list at once and posts the current one later,
// and that the last argument decides whether the stored tag is sent.
TEST_F(RoomManagerTest, MemberListsFollowTheirTags) {
    EXPECT_EQ(rooms->QueryRoomMembers(kRoom, asker.hwnd, false), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_PAGE_REFRESH) == 1; }));
    EXPECT_EQ(asker.members.roomJid, kRoom);
    ASSERT_EQ(asker.members.members.size(), 2u);
    EXPECT_EQ(CDataMgr::GetInstance()->KeyValues().GetETagByParts(57, 1, 0, kRoom), "m1");

    // a member given by user part joins in the service's domain; the next query sends the tag
    rooms->ManageMembersOp2({"u1003"}, kRoom);
    // The wait makes sure that the first memmanage request is in the log before it is read by
    // index.
    ASSERT_TRUE(WaitSent("memmanage", 1));
    EXPECT_EQ(Query(Sent("memmanage")[0])->findChild("item")->findAttribute("jid"), "u1003@z");
    std::unique_ptr<stMUCRoomMembers> stored(rooms->QueryRoomMembers(kRoom, asker.hwnd, false));
    ASSERT_TRUE(stored);
    // Adding a member does not touch the stored list: it still has the two members of the first
    // answer. The third appears only in the list posted after the new query.
    EXPECT_EQ(stored->members.size(), 2u);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_PAGE_REFRESH) == 2; }));
    EXPECT_EQ(Query(Sent("querymems").back())->findAttribute("etag"), "m1");
    EXPECT_EQ(asker.members.members.size(), 3u);

    // a full query sends no tag
    rooms->QueryRoomMembers(kRoom, asker.hwnd, true);
    // The two queries above were the first and second, so 3 means that the full one has arrived
    // and back() is that one.
    ASSERT_TRUE(WaitSent("querymems", 3));
    // findAttribute gives an empty string for an attribute that is absent, so this holds when the
    // query has no etag at all.
    EXPECT_EQ(Query(Sent("querymems").back())->findAttribute("etag"), "");
}

TEST_F(RoomManagerTest, AtCountConfigurationAndOwnerTransferReachTheAsker) {
    // The count is set to exactly the maximum, the lowest value at which CanAtAllInRoom must
    // already answer false.
    svc.Locked([&] { svc.Directory().FindRoom(kRoom)->atCount = CSysConfigMgr::GetAtMaxCount(); });
    rooms->QueryAtCount(kRoom, asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_MENTION_ALL_COUNT) == 1; }));
    EXPECT_EQ(asker.texts[MSG_ROOM_MENTION_ALL_COUNT], kRoom);
    EXPECT_EQ(asker.lParams[MSG_ROOM_MENTION_ALL_COUNT], CSysConfigMgr::GetAtMaxCount());
    EXPECT_FALSE(core->OrgCache().CanAtAllInRoom(kRoom));

    rooms->SetRoomSubject(kRoom, "New name");
    // Sent after the new subject, so the answer shows whether the service took the change: the
    // room began as "Class 7" and must come back as "New name".
    rooms->QueryRoomConfig(kRoom, asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_MEMBER_LIST_CHANGED) == 1; }));
    const stMUCRoomConfig& config = asker.configs[MSG_ROOM_MEMBER_LIST_CHANGED];
    EXPECT_EQ(config.roomJid, kRoom);
    EXPECT_EQ(config.subject, "New name");
    EXPECT_EQ(config.needaudit, -1);

    rooms->TransferOwner(asker.hwnd, kRoom, kPeer, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_ROOM_OWNER_TRANSFERRED) == 1; }));
    // The message text joins the new owner and the room with a bar, in that order.
    EXPECT_EQ(asker.texts[MSG_ROOM_OWNER_TRANSFERRED], std::string(kPeer) + "|" + kRoom);
}

TEST_F(RoomManagerTest, PushesOfAChangedOrDestroyedRoomAreStoredAndPosted) {
    // The rooms are fetched first so that the store and the cache hold kRoom; without it the
    // pushes would have no room to rename or remove.
    rooms->QueryRooms(nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mainWnd.Count(MSG_ROOM_MEMBER_RESULT) == 1; }));
    const std::string own = std::string(kOwn) + "/pc_win";
    svc.Push(own, "<iq type='set' id='p1' from='conference.z' to='" + own +
                      "'><query xmlns='conference.solvar' action='configchange' roomjid='" + kRoom +
                      "'><config subject='Renamed' needaudit='1'/></query></iq>");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mainWnd.Count(MSG_ROOM_CONFIG_CHANGED) == 1; }));
    EXPECT_EQ(mainWnd.configs[MSG_ROOM_CONFIG_CHANGED].subject, "Renamed");
    // The push names only subject and needaudit. The avatar it leaves out arrives as this marker
    // text rather than as an empty string, so a receiver can tell "unchanged" from "cleared".
    EXPECT_EQ(mainWnd.configs[MSG_ROOM_CONFIG_CHANGED].avatar, "info_not_change");
    EXPECT_EQ(mainWnd.configs[MSG_ROOM_CONFIG_CHANGED].needaudit, 1);
    EXPECT_EQ(core->OrgCache().FindRoom(kRoom)->subject, "Renamed");

    svc.Push(own, "<iq type='set' id='p2' from='conference.z' to='" + own +
                      "'><query xmlns='conference.solvar' action='destroy' roomjid='" + kRoom + "'/></iq>");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mainWnd.Count(MSG_ROOM_CHANGE) == 1; }));
    EXPECT_EQ(mainWnd.texts[MSG_ROOM_CHANGE], kRoom);
    EXPECT_EQ(core->OrgCache().FindRoom(kRoom), nullptr);
    // The list belongs to the caller. Both a null pointer and an empty list count as no rooms
    // left.
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> left(
        CDataMgr::GetInstance()->Rooms().GetMucRooms());
    EXPECT_TRUE(!left || left->empty());
    // both pushes were answered
    EXPECT_TRUE(svc.WaitFor(
        [&] {
            // Adds 1 for each iq of type result that carries the id of one of the pushes. The tag
            // is tested first, so a record without one adds 0 and is not read.
            int results = 0;
            for (const Received& r : svc.AllReceived())
                results += r.tag && r.name == "iq" && r.tag->findAttribute("type") == "result" &&
                           (r.tag->findAttribute("id") == "p1" || r.tag->findAttribute("id") == "p2");
            return results == 2;
        },
        std::chrono::seconds(5)));
}

// QuitRoom chooses its requests from the member list in the store. A sole owner destroys the room;
// an owner with others passes it to the next member and then removes himself; a plain member only
// removes himself. If the user is not in the list, it returns false and sends nothing.
TEST_F(RoomManagerTest, QuittingUsesTheStoredMemberList) {
    struct Case {
        std::vector<std::pair<std::string, int>> members;
        bool result;
        std::vector<std::string> actions;  // the requests sent, in order
    } cases[] = {
        {{{kOwn, 3}}, true, {"destroy"}},
        {{{kOwn, 3}, {kPeer, 2}, {"u1003@z", 2}}, true, {"transferowner", "memmanage"}},
        {{{kPeer, 3}, {kOwn, 2}}, true, {"memmanage"}},
        {{{kPeer, 3}}, false, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own room, q0 to q3, so no stored list or directory entry carries over
        // from the case before.
        const std::string room = "q" + std::to_string(n++) + "@conference.z";
        stMUCRoomMembers list;
        list.roomJid = room;
        for (const auto& [jid, affiliation] : c.members) {
            auto m = std::make_shared<stMUCRoomMember>();
            m->jid = jid;
            m->affiliation = affiliation;
            list.members.push_back(m);
        }
        // The list is written straight to the store, so no member query is needed before quitting.
        // The same room is then added to the directory for the service to act on.
        ASSERT_TRUE(CDataMgr::GetInstance()->SetMucRoomMembers(list));
        svc.Locked([&] {
            DirectoryData::Room r;
            r.jid = room;
            r.members = c.members;
            svc.Directory().rooms.push_back(r);
        });
        const size_t before = svc.AllReceived().size();
        EXPECT_EQ(rooms->QuitRoom(room), c.result) << room;
        std::vector<std::string> actions;
        auto collect = [&] {
            // WaitFor may call this many times, so the list is built anew on each pass. It starts
            // at the log's earlier size and sees only this room's requests. The last case expects
            // none, so there the first pass is enough.
            actions.clear();
            auto all = svc.AllReceived();
            for (size_t i = before; i < all.size(); ++i)
                if (all[i].tag && all[i].name == "iq")
                    if (const gloox::Tag* q = all[i].tag->findChild("query", "xmlns", "conference.solvar"))
                        actions.push_back(q->findAttribute("action"));
            return actions.size() >= c.actions.size();
        };
        ASSERT_TRUE(svc.WaitFor(collect, std::chrono::seconds(5))) << room;
        EXPECT_EQ(actions, c.actions) << room;
        if (c.actions.size() == 2) {
            // Of the two others in the second case, kPeer comes first in the stored list and
            // becomes owner. The memmanage that follows carries the user's own JID with
            // affiliation 0, the value that removes a member.
            EXPECT_EQ(Query(Sent("transferowner").back())->findAttribute("owner"), kPeer);
            const gloox::Tag* item = Query(Sent("memmanage").back())->findChild("item");
            EXPECT_EQ(item->findAttribute("jid"), kOwn);
            EXPECT_EQ(item->findAttribute("affiliation"), "0");
        }
    }
}

// Each case makes one call and compares the request it leads to. Attributes are looked up by name
// on the query or its first child, so the table does not say which of the two holds them.
TEST_F(RoomManagerTest, RequestsCarryTheirFields) {
    struct Case {
        std::function<void()> call;
        std::string action;
        std::vector<std::pair<std::string, std::string>> attributes;  // of the query, or of its first child
    } cases[] = {
        {[&] { rooms->AcceptInvite("t1", kRoom, kOwn, "u1009@z", kPeer); },
         "invite",
         {{"status", "accept"},
          {"thread", "t1"},
          {"invited", kOwn},
          {"manager", "u1009@z"},
          {"inviter", kPeer}}},
        {[&] { rooms->RejectInvite("t2", kRoom, kOwn, "u1009@z", kPeer); }, "invite", {{"status", "reject"}}},
        {[&] {
             rooms->SetAdmin(kRoom, {{kPeer, true}});
         },
         "setadmin",
         {{"jid", kPeer}, {"admin", "1"}}},
        {[&] { rooms->SetRoomNoticeFlag(kRoom, false); }, "memconfig", {{"notice", "0"}}},
        {[&] { rooms->SetRoomConfigField(kRoom, "avatar", "http://a/b.png"); },
         "config",
         {{"avatar", "http://a/b.png"}}},
        {[&] { rooms->RemoveMember(kRoom, kPeer); }, "memmanage", {{"jid", kPeer}, {"affiliation", "0"}}},
        {[&] { rooms->ManageMembers({"u1004@z"}, kRoom); },
         "memmanage",
         {{"jid", "u1004@z"}, {"affiliation", "2"}}},
    };
    for (const Case& c : cases) {
        // Some actions occur twice in the table. RemoveMember sends the first memmanage, so for
        // ManageMembers the count is 1 and the wait is for 2; otherwise the earlier request would
        // be taken for the new one.
        const size_t before = Sent(c.action).size();
        c.call();
        ASSERT_TRUE(WaitSent(c.action, before + 1)) << c.action;
        std::shared_ptr<const gloox::Tag> iq = Sent(c.action).back();
        EXPECT_EQ(iq->findAttribute("type"), "set");
        EXPECT_EQ(iq->findAttribute("to"), "conference.z");
        const gloox::Tag* query = Query(iq);
        EXPECT_EQ(query->findAttribute("roomjid"), kRoom);
        // A query without children stands in for its own child, since front() must not be called
        // on an empty list.
        const gloox::Tag* child = query->children().empty() ? query : query->children().front();
        for (const auto& [name, value] : c.attributes) {
            const gloox::Tag* holder = query->hasAttribute(name) ? query : child;
            EXPECT_EQ(holder->findAttribute(name), value) << c.action << " " << name;
        }
    }
    // a new room: the members by their bare JIDs, then stored and listed
    rooms->CreateRoom({std::string(kPeer) + "/pc_win"}, "Team", 2, true);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mainWnd.Count(MSG_ROOM_MEMBER_RESULT) == 1; }));
    // The fourth argument, true, becomes needaudit='1', and the member given as kPeer with the
    // resource /pc_win is sent without it.
    const gloox::Tag* create = Query(Sent("create").back());
    EXPECT_EQ(create->findAttribute("name"), "Team");
    EXPECT_EQ(create->findAttribute("needaudit"), "1");
    EXPECT_EQ(create->findChild("item")->findAttribute("jid"), kPeer);
    ASSERT_TRUE(core->OrgCache().FindRoom("g1@conference.z"));
    EXPECT_EQ(core->OrgCache().FindRoom("g1@conference.z")->subject, "Team");
    EXPECT_TRUE(svc.Violations().empty());
}

}  // namespace
