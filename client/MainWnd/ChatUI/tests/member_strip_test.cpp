// The member strip of a group page filled from the room's member list (0x9009) that the room
// service answers when the page opens; the list still reaches the room pages' slot afterwards.
#include <gtest/gtest.h>

#include "ChatUI/ChatLayout.h"
#include "ChatUITestUtil.h"
#include "Common/MsgPayloads.h"
#include "Logic/OrgCache.h"
#include "WindowParts/PageHost.h"
#include "Records/RoomRecords.h"

namespace {

using namespace chattest;
using DuiLib::CControlUI;

// Must differ from kRoom, which the last test opens as the other room.
constexpr char kStripRoom[] = "cd5678ef@conference.z";

// The room pages' slot: takes every member list it gets, as the room page does.
class CRoomSlotRecorder : public IWndEventMsgHandler {
public:
    // Marks whatever message arrives as handled and takes over a member list's payload, which is
    // freed when the unique_ptr leaves scope. A list without members is recorded too, as
    // "<room>:0".
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) override {
        *handled = TRUE;
        if (msg == MSG_ROOM_PAGE_REFRESH)
            if (std::unique_ptr<stMUCRoomMembers> list = TakeMessagePayload<MSG_ROOM_PAGE_REFRESH>(wParam))
                rooms.push_back(list->roomJid + ":" + std::to_string(list->members.size()));
        return 0;
    }
    bool Notify(DuiLib::TNotifyUI&) override { return false; }
    std::vector<std::string> rooms;
};

class MemberStripTest : public ChatPageTest {
protected:
    void SetUp() override {
        ChatPageTest::SetUp();
        // A fatal failure in the base SetUp only ends that function, so without this check wnd
        // could be used before it is set.
        if (HasFatalFailure())
            return;
        wnd->SetSlotHandler(MainWndSlot::Room, &roomSlot);
    }
    void TearDown() override {
        // The window holds a plain pointer to roomSlot, a member that dies before the base fixture
        // does, so it is unhooked first. TearDown runs even after a failed SetUp, hence the check
        // of wnd.
        if (wnd)
            wnd->SetSlotHandler(MainWndSlot::Room, nullptr);
        ChatPageTest::TearDown();
    }
    // The user must be a decimal number, since std::stoll throws on anything else. The cached JID
    // is the bare "<user>@z".
    void CacheMember(const std::string& user, const std::string& name, const std::string& phonetic) {
        auto m = std::make_shared<stMemberSummary>();
        m->profileid = std::stoll(user);
        m->jid = user + "@z";
        m->name = name;
        m->phoneticize = phonetic;
        core->OrgCache().AddMember(m);
    }
    // The type cached here decides whether the strip shows owner and administrator marks: they are
    // expected for 2 and not for 0.
    void CacheRoom(const std::string& jid, int type) {
        auto room = std::make_shared<stMUCRoomInfo>();
        room->jid = jid;
        room->name = "strip room";
        room->type = type;
        core->OrgCache().AddRoom(room);
    }
    // Call it before Open, as the page asks for the members when it opens. The type served is 2 in
    // all tests; the last one caches the room as 0 and expects no marks.
    void ServeRoom(const std::string& jid, std::vector<std::pair<std::string, int>> members) {
        svc.Locked([&] {
            vt::svc::DirectoryData::Room room;
            room.jid = jid;
            room.name = "strip room";
            room.type = 2;
            room.members = std::move(members);
            svc.Directory().rooms.push_back(room);
        });
    }
    // Shows the page and looks it up at once, giving null if there is none. Its member rows come
    // later from the service, so callers pump until the strip has the expected count. Opening a
    // room again makes its page the shown one.
    CControlUI* Open(const std::string& id, ConversationKind kind) {
        wnd->ChatPages()->UpdateChatLayout(id, "Room", static_cast<ConversationKind>(kind));
        return wnd->ChatPages()->FindChatPage(id);
    }
    // Gives null for a null control, a control that is no container or a name not found, so calls
    // can be nested without checks between them.
    static CControlUI* SubOf(CControlUI* c, const char* name) {
        auto* box = c ? static_cast<DuiLib::CContainerUI*>(c->GetInterface("Container")) : nullptr;
        return box ? box->FindSubControl(name) : nullptr;
    }
    static DuiLib::CListUI* Strip(CControlUI* page) {
        return dynamic_cast<DuiLib::CListUI*>(SubOf(page, "listGroupMembers"));
    }
    // The rows as "<jid>/<rank>/<name>" in order.
    static std::vector<std::string> Rows(CControlUI* page) {
        std::vector<std::string> out;
        DuiLib::CListUI* strip = Strip(page);
        for (int i = 0; strip && i < strip->GetCount(); ++i) {
            CControlUI* row = strip->GetItemAt(i);
            CControlUI* name = SubOf(row, "groupMemberName");
            // A row's user data is its JID and the key of its entry in the strip's model. Rank -1
            // or the name "?" in the result therefore means that row and model disagree or the
            // name label is absent; an uncached member just has an empty name, as in "1001@z/3/".
            const stStripMember* member = dynamic_cast<CChatLayout*>(page)->Strip().Find(row->GetUserData());
            out.push_back(row->GetUserData() + "/" + std::to_string(member ? member->rank : -1) + "/" +
                          (name ? name->GetText() : std::string("?")));
        }
        return out;
    }
    // Posts a list straight to the window, without the service. The strip has its turn before the
    // room slot, so once the slot has recorded the list, a strip left unchanged means the list was
    // refused and not that it is still on its way.
    void Post(const std::string& room, std::vector<std::pair<std::string, int>> members) {
        auto list = std::make_unique<stMUCRoomMembers>();
        list->roomJid = room;
        for (const auto& [jid, affiliation] : members) {
            auto m = std::make_shared<stMUCRoomMember>();
            m->jid = jid;
            m->affiliation = affiliation;
            list->members.push_back(m);
        }
        // Read before posting, or the wait below could miss the arrival it is meant to see.
        const size_t before = roomSlot.rooms.size();
        ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(hwnd, std::move(list)));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return roomSlot.rooms.size() > before; }));
    }

    CRoomSlotRecorder roomSlot;
};

TEST_F(MemberStripTest, TheRoomsMemberListBuildsRankedRowsAndStillReachesTheRoomPages) {
    // The phonetic keys, not the names or the served order, sort members of equal rank: "aming"
    // comes before "bob", although 9103 is served before 9105.
    CacheMember("9102", "Carol", "carol");
    CacheMember("9103", "Bob", "bob");
    CacheMember("9105", "阿明", "aming");
    CacheRoom(kStripRoom, 2);
    // the resource of a member's JID is dropped; 9104 is not cached and has no name
    ServeRoom(kStripRoom, {{"1001@z", 3}, {"9102@z", 4}, {"9103@z/pc_win", 2}, {"9104@z", 2}, {"9105@z", 2}});
    CControlUI* page = Open(kStripRoom, ConversationKind::GroupChat);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Strip(page) && Strip(page)->GetCount() == 5; }));
    // owner, administrator, then the plain members by their phonetic keys ("" first)
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"1001@z/3/", "9102@z/2/Carol", "9104@z/0/",
                                                    "9105@z/0/阿明", "9103@z/0/Bob"}));
    ASSERT_FALSE(roomSlot.rooms.empty());
    EXPECT_EQ(roomSlot.rooms.back(), std::string(kStripRoom) + ":5");
    EXPECT_EQ(SubOf(page, "groupMemberInfo")->GetText(), "     成员 : 5 人");

    const struct {
        // Index into the sorted rows, not the served list: row 4 is 9103@z, which is served third.
        int row;
        bool flagShown;
        // Not the sort order: affiliation 3 is the owner with rank 3, 4 an administrator with rank
        // 2, and 2 a plain member with rank 0.
        int affiliation;
        const char* flagImage;
        bool spacerShown;
    } flags[] = {{0, true, 3, "SelfGroup_Owner.png", false},
                 {1, true, 4, "SelfGroup_Admin.png", false},
                 {2, false, 2, "", true},
                 {4, false, 2, "", true}};
    for (const auto& f : flags) {
        CControlUI* row = Strip(page)->GetItemAt(f.row);
        SCOPED_TRACE(row->GetUserData());
        CControlUI* flag = SubOf(row, "groupMemberOwnerFlag");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->IsVisible(), f.flagShown);
        EXPECT_EQ(dynamic_cast<CChatLayout*>(page)->Strip().Find(row->GetUserData())->affiliation,
                  f.affiliation);
        EXPECT_EQ(flag->GetBkImage(), f.flagImage);
        EXPECT_EQ(SubOf(row, "tempCtrl")->IsVisible(), f.spacerShown);
        auto* icon = dynamic_cast<DuiLib::CButtonUI*>(SubOf(row, "groupMemberIcon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->GetNormalImage().empty());
    }
    EXPECT_EQ(dynamic_cast<CChatLayout*>(page)->Strip().Find("9102@z")->phonetic, "carol");
}

// The shown group's strip follows a member's new summary (0x9002), his messages on the page too;
// once the organisations' display names exist (MSG_MEMBER_NAMES_CHANGED 1) the strip shows the
// names the cache holds.
TEST_F(MemberStripTest, TheStripFollowsNewSummariesAndTheOrganisationsNames) {
    CacheMember("9102", "Carol", "carol");
    CacheMember("9103", "Bob", "bob");
    CacheRoom(kStripRoom, 2);
    ServeRoom(kStripRoom, {{"1001@z", 3}, {"9102@z", 2}, {"9103@z", 2}});
    CControlUI* page = Open(kStripRoom, ConversationKind::GroupChat);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Strip(page) && Strip(page)->GetCount() == 3; }));
    // Looks the row up anew on each call, so it holds no control across a refill of the strip.
    auto nameOf = [&](const std::string& jid) {
        for (int i = 0; i < Strip(page)->GetCount(); ++i)
            if (Strip(page)->GetItemAt(i)->GetUserData() == jid)
                return SubOf(Strip(page)->GetItemAt(i), "groupMemberName")->GetText();
        return std::string("?");
    };
    auto* output = dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
    ASSERT_NE(output, nullptr);
    CMessageStruct said = Msg(ContentType::Text, false, true, MessageState::Read, TextBody("开会"));
    // The sender carries a resource while the strip's rows and the new summary use the bare JID,
    // so the label changes only if the resource is ignored in the match.
    said.sender = CJid("9102@z/pc_win");
    said.conversation = CJid(kStripRoom);
    chat->CreateChatItem(output, said, false, false, "", -1);
    CControlUI* element = output->FindSubControl(said.stanzaId);
    CControlUI* nick = SubOf(element, "NickFrom");
    ASSERT_NE(nick, nullptr);
    // a file message of his names him too
    CMessageStruct sent =
        Msg(ContentType::File, false, true, MessageState::Read,
            "<file fileName=\"plan.pdf\" fileSize=\"2048\"><fileUrl>http://h/plan.pdf</fileUrl></file>");
    sent.sender = CJid("9102@z/pc_win");
    sent.conversation = CJid(kStripRoom);
    chat->CreateChatItem(output, sent, false, false, "", -1);
    CControlUI* fileNick = SubOf(output->FindSubControl(sent.stanzaId), "NickFrom");
    ASSERT_NE(fileNick, nullptr);
    EXPECT_EQ(output->FindSubControl(sent.stanzaId)->GetUserData(), "9102");

    auto renamed = std::make_unique<stMemberSummary>();
    renamed->profileid = 9102;
    renamed->jid = "9102@z";
    renamed->name = "Caroline";
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(hwnd, std::move(renamed)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return nameOf("9102@z") == "Caroline"; })) << nameOf("9102@z");
    // The label was fetched before the renaming and is read without a wait of its own, so this
    // same control must have its new text by the time the strip's row shows it.
    EXPECT_EQ(nick->GetText(), "Caroline");
    EXPECT_EQ(fileNick->GetText(), "Caroline");
    EXPECT_EQ(nameOf("9103@z"), "Bob");

    // the names the cache holds now
    CacheMember("9103", "Robert", "robert");
    // Posted after the cache changed, because the message carries no names and the strip reads
    // them from the cache.
    ASSERT_TRUE(PostMessage(hwnd, MSG_MEMBER_NAMES_CHANGED, 1, 0));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return nameOf("9103@z") == "Robert"; })) << nameOf("9103@z");
}

TEST_F(MemberStripTest, ListsThatDoNotFitLeaveTheStripAsItIs) {
    // Both rooms are cached, so the list for kRoom below is refused for belonging to another room
    // and not for being unknown.
    CacheRoom(kStripRoom, 0);
    CacheRoom(kRoom, 0);
    ServeRoom(kStripRoom, {{"1001@z", 3}, {"9102@z", 2}});
    CControlUI* page = Open(kStripRoom, ConversationKind::GroupChat);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Strip(page) && Strip(page)->GetCount() == 2; }));
    const std::vector<std::string> shown = Rows(page);
    // a room of type 0 shows no marks of its own
    EXPECT_EQ(SubOf(Strip(page)->GetItemAt(0), "groupMemberOwnerFlag")->GetBkImage(), "");

    // an empty list, a list of another room, a room unknown to the cache
    Post(kStripRoom, {});
    Post(kRoom, {{"9103@z", 2}});
    Post("zz9@conference.z", {{"9103@z", 2}});
    EXPECT_EQ(Rows(page), shown);

    // the page no longer shown
    CControlUI* other = Open(kRoom, ConversationKind::GroupChat);
    ASSERT_NE(other, nullptr);
    Post(kStripRoom, {{"9103@z", 2}});
    EXPECT_EQ(Rows(page), shown);

    // a strip of 50 rows or more is kept
    Open(kStripRoom, ConversationKind::GroupChat);
    std::vector<std::pair<std::string, int>> many;
    for (int i = 0; i < 50; ++i)
        many.emplace_back(std::to_string(9200 + i) + "@z", 2);
    // The strip has fewer than 50 rows here, so this list is still taken. It then holds exactly
    // 50, the lowest count that is kept, and the one-member list that follows must not shrink it
    // to 1.
    Post(kStripRoom, many);
    ASSERT_EQ(Strip(page)->GetCount(), 50);
    Post(kStripRoom, {{"9103@z", 2}});
    EXPECT_EQ(Strip(page)->GetCount(), 50);
}

}  // namespace
