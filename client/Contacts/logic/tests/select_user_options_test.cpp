/*
 * Checks the decisions behind the user selection window: the skin, tabs, conversations and phone
 * contacts that a parameter block leads to, the limits in each caller's preset, and the handling
 * of search texts, numbers and result pages. Most tests walk a table of inputs and expected
 * results, so a new rule usually means a new row. The option values 0x2F, 0x30E and 0x16 recur
 * from the tab and session tests in the presets, so a change in what their bits do shows up in
 * several tests.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "ContactsLogic/SelectUserOptions.h"
#include "ContactsLogic/SelectUserSearch.h"
#include "Records/SessionStruct.h"
#include "testing/FakeServices.h"

// The three rows with bit 0x10 set (0x10, 0x16, 0x110) expect mode 2, the other two mode 1. The
// skin needs more than that bit: 0x110 also carries 0x100 and gets the plain skin, so neither
// result can be derived from the other.
TEST(SelectUserOptionsTest, SkinAndTreeModeFollowTheBits) {
    const struct {
        int options;
        const char* skin;
        int mode;
    } cases[] = {
        {0x10, "skin\\SelectUserWnd_1.xml", 2}, {0x16, "skin\\SelectUserWnd_1.xml", 2},
        {0x110, "skin\\SelectUserWnd.xml", 2},  {0x30E, "skin\\SelectUserWnd.xml", 1},
        {0x2F, "skin\\SelectUserWnd.xml", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectUserSkin(c.options), c.skin) << c.options;
        EXPECT_EQ(SelectUserTreeMode(c.options), c.mode) << c.options;
    }
}

TEST(SelectUserOptionsTest, TabsFollowTheBitsAndRoomMemberModeHidesTheOthers) {
    stSelectUserParam p;
    p.optionBits = 0x2F;
    stSelectTabs t = SelectUserTabs(p);
    EXPECT_TRUE(t.session && t.rooms && t.organization && t.friends);
    EXPECT_FALSE(t.phoneContacts || t.meetingTitleRow);
    EXPECT_EQ(t.firstTab, "Session");

    p.optionBits = 0x30E;
    t = SelectUserTabs(p);
    EXPECT_TRUE(t.phoneContacts && t.meetingTitleRow);
    EXPECT_FALSE(t.rooms);
    p.meetingTitleSwitch = 0;
    EXPECT_FALSE(SelectUserTabs(p).meetingTitleRow);

    p.optionBits = 0x16;
    EXPECT_EQ(SelectUserTabs(p).firstTab, "Organization");

    // 0x7FF sets the eleven low bits, so the tabs found missing below are hidden by room member
    // mode and not by an absent bit.
    p.optionBits = 0x7FF;
    p.roomJid = "r@conference.z";
    ASSERT_TRUE(IsRoomMemberMode(p));
    t = SelectUserTabs(p);
    EXPECT_FALSE(t.rooms || t.phoneContacts || t.friends || t.organization);
    EXPECT_TRUE(t.session);
    p.roomJid.clear();
    EXPECT_FALSE(IsRoomMemberMode(p));
}

// The Chat rows that fail have an address without a user part, a service or notice domain, or an
// entry in filterNames. The same room passes under 0x2F and fails under 0x30E, just as the rooms
// tab does in the tab test.
TEST(SelectUserOptionsTest, SessionsOfferedByPeerKindAndMode) {
    const struct {
        const char* jid;
        ConversationKind kind;
        int options;
        bool offered;
    } cases[] = {
        {"12@z", ConversationKind::Chat, 0x2F, true},
        {"sec.z", ConversationKind::Chat, 0x2F, false},
        {"relnotice.z", ConversationKind::Chat, 0x2F, false},
        {"7@service.z", ConversationKind::Chat, 0x2F, false},
        {"5@schnotice.z", ConversationKind::Chat, 0x2F, false},
        {"r@conference.z", ConversationKind::GroupChat, 0x2F, true},
        {"r@conference.z", ConversationKind::GroupChat, 0x30E, false},
        {"12@z", ConversationKind::Sms, 0x2F, false},
        {"me@z", ConversationKind::Chat, 0x2F, false},  // excluded
    };
    for (const auto& c : cases) {
        stSelectUserParam p;
        p.optionBits = c.options;
        p.filterNames = {"me@z"};
        CSessionStruct s;
        s.conversation = CJid(c.jid);
        s.msgType = c.kind;
        EXPECT_EQ(IsSessionOffered(s, p), c.offered) << c.jid << " " << static_cast<int>(c.kind);
    }
    for (int type : {0, 1, 2, 3})
        EXPECT_EQ(IsRoomShown(type), type == 1 || type == 2) << type;
}

// The key is the phonetic text, or the name when that is empty, in upper case. A first character
// that is not a letter is replaced by a lower-case a, so 9lives becomes aLIVES. In byte order a
// (0x61) comes after Z (0x5A), which puts such keys last without a special comparison.
TEST(SelectUserOptionsTest, PhoneContactsWithoutALetterSortLast) {
    EXPECT_EQ(PhoneContactSortKey("zhang san", "张三"), "ZHANG SAN");
    EXPECT_EQ(PhoneContactSortKey("", "bob"), "BOB");
    EXPECT_EQ(PhoneContactSortKey("", ""), "A");  // "a", upper-cased
    EXPECT_EQ(PhoneContactSortKey("", "9lives"), "aLIVES");
    std::vector<std::string> keys = {PhoneContactSortKey("", "9lives"), PhoneContactSortKey("zoe", ""),
                                     PhoneContactSortKey("adam", "")};
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys.back(), "aLIVES");
}

// Follows stored contacts to the rows offered: a number from the card, a member from the profile
// id, exclusion, then order by key. Five contacts go in and four come out, since 没有号码 has a card
// without a phone entry.
TEST(SelectUserOptionsTest, PhoneContactsOfferedByTheirCardsInKeyOrder) {
    FakeOrgService org;
    FakeContactService contacts(&org);
    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 61;
    member->mobile = "13800000061";
    org.members["61"] = member;
    const struct {
        const char* name;
        const char* phonetic;
        const char* profile;
        const char* number;  // "" : the card has none
    } stored[] = {
        {"9号仓库", "", "", "13800000009"},  {"张三", "zhang san", "61", "13800000061"},
        {"Bob", "", "Null", "13800000002"},  {"没有号码", "mei you", "", ""},
        {"阿姨", "a yi", "", "13800000003"},
    };
    for (const auto& c : stored) {
        auto contact = std::make_shared<stPhoneContactStruct>();
        contact->luid = c.name;
        contact->name = c.name;
        contact->phoneticize = c.phonetic;
        contact->primaryProfileID = c.profile;
        // This text doubles as the key of the fake's card table, so two contacts with the same
        // text would overwrite each other's card.
        contact->detailInfo = std::string("card of ") + c.name;
        stContactCard card;
        card.name = c.name;
        if (*c.number)
            card.entries[stContactCard::kPhone] = {{"mobile", c.number}, {"work", "010-1"}};
        contacts.cards[contact->detailInfo] = card;
        contacts.stored.push_back(contact);
    }
    stSelectUserParam param;
    // Captures param by reference, so the filterNames set further down take effect in the second
    // call.
    auto numbers = [&] {
        std::vector<std::string> out;
        for (const stSelectPhoneRow& row : OfferedPhoneContacts(contacts.stored, param, contacts, &org))
            out.push_back(row.number);
        return out;
    };
    // by key: A YI, BOB, ZHANG SAN, then the one whose name begins with a digit
    EXPECT_EQ(numbers(),
              (std::vector<std::string>{"13800000003", "13800000002", "13800000061", "13800000009"}));
    const auto rows = OfferedPhoneContacts(contacts.stored, param, contacts, &org);
    EXPECT_EQ(rows[2].member, member);
    EXPECT_EQ(rows[2].name, "张三");
    // a matched member whose number is excluded is left out
    param.filterNames = {"13800000061"};
    EXPECT_EQ(numbers(), (std::vector<std::string>{"13800000003", "13800000002", "13800000009"}));
}

TEST(SelectUserOptionsTest, PresetsOfTheCallers) {
    auto chosen = std::make_shared<stSelection>(stSelection{{1, "x@z"}});
    stSelectUserParam f = ForwardPreset("me@z", chosen);
    EXPECT_EQ(std::tie(f.minPeople, f.maxPeople, f.optionBits), std::make_tuple(1, 1, 0x2F));
    EXPECT_EQ(f.filterNames, (std::vector<std::string>{"me@z"}));
    EXPECT_EQ(f.selection, chosen);

    auto trees = std::make_shared<stChosenMap>();
    // Gives a head count of 12 for id 3. The chosen total below is therefore 12 for the first
    // entry plus 1 for a@z, which makes 13.
    auto counts = [](const std::string& id) -> std::optional<int> {
        return id == "3" ? std::optional<int>(12) : std::nullopt;
    };
    stSelectUserParam m = MomentReceiversPreset(
        std::make_shared<stSelection>(stSelection{{0, "3"}, {1, "a@z"}}), trees, counts);
    EXPECT_EQ(std::tie(m.minPeople, m.maxPeople, m.optionBits), std::make_tuple(1, -1, 0x16));
    EXPECT_EQ(m.title, "请选择接收人");
    EXPECT_EQ(m.chosen, 13);
    EXPECT_EQ(m.chosenTrees, trees);

    stSelectUserParam n = NoticeReceiversPreset(nullptr, std::make_shared<stChosenMap>());
    EXPECT_EQ(std::tie(n.minPeople, n.maxPeople, n.optionBits), std::make_tuple(1, -1, 0x16));
    EXPECT_TRUE(n.selection && n.chosenNames && !n.orgOrder);

    // The limits in numbers: 200 gives a new group a maximum of 199, and 0 gives 99. Adding to a
    // group of 200 with two members listed leaves 198. For a meeting, 5 leaves 27, and 5 + 27 = 32
    // is one more than the 31 of a new meeting.
    const struct {
        stSelectUserParam p;
        int minPeople, maxPeople, options;
    } cases[] = {
        {CreateGroupPreset("me@z"), 2, 499, 0x86},
        {MainCreateGroupPreset(0), 2, 99, 0x46},
        {MainCreateGroupPreset(200), 2, 199, 0x46},
        {AddGroupMembersPreset(200, "me@z", {"a@z", "b@z"}), 1, 198, 0x6},
        {StartMeetingPreset(), 1, 31, 0x30E},
        {AddMeetingMembersPreset(5), 1, 27, 0x30E},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::tie(c.p.minPeople, c.p.maxPeople, c.p.optionBits),
                  std::make_tuple(c.minPeople, c.maxPeople, c.options));
        EXPECT_TRUE(c.p.selection);
    }
    EXPECT_EQ(cases[3].p.filterNames, (std::vector<std::string>{"me@z", "a@z", "b@z"}));
    EXPECT_EQ(cases[5].p.meetingTitleSwitch, 0);
}

// An offered number has eleven digits once a leading +86 or 86- is gone, and its first three
// digits count too: 138, 147, 150 and 186 pass, while 154, 179 and 181 do not.
TEST(SelectUserSearchTest, TextsSearchedAndNumbersOffered) {
    EXPECT_FALSE(IsSearchText(""));
    EXPECT_FALSE(IsSearchText("搜索"));
    EXPECT_TRUE(IsSearchText("张"));
    const struct {
        const char* text;
        bool offered;
    } numbers[] = {
        {"13812345678", true},  {"+8613812345678", true}, {"86-13812345678", true}, {"15412345678", false},
        {"1381234567", false},  {"138123456789", false},  {"15012345678", true},    {"14712345678", true},
        {"17912345678", false}, {"x13812345678", false},  {"18112345678", false},   {"18612345678", true},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(IsOfferedPhoneNumber(n.text), n.offered) << n.text;
    EXPECT_EQ(MemberSearchPattern("ab_%"), "%ab_%%");
}

// Page 1 is full at 5 hits and later pages at 10; a full page means more may follow. A short local
// page sends the user on to the service, counting from 0 again, while a short page from the
// service disables the button. nextPage holds the last page fetched, and the next request adds
// one.
TEST(SelectUserSearchTest, MemberPagesOfferTheNextStep) {
    const struct {
        bool local;
        int page;
        size_t count;
        MemberMorePage button;
        int nextPage;
        bool more;
    } cases[] = {
        {true, 1, 5, MemberMorePage::LocalNext, 1, true},
        {true, 1, 4, MemberMorePage::ToServer, 0, true},  // the service starts at page 0 + 1
        {true, 2, 10, MemberMorePage::LocalNext, 2, true},
        {true, 2, 9, MemberMorePage::ToServer, 0, true},
        {false, 1, 5, MemberMorePage::More, 1, true},
        {false, 1, 4, MemberMorePage::More, 1, false},
        {false, 3, 10, MemberMorePage::More, 3, true},
    };
    for (const auto& c : cases) {
        stMemberPageOffer o = MemberPageOffer(c.local, c.page, c.count);
        EXPECT_EQ(o.button, c.button) << c.local << c.page << c.count;
        EXPECT_EQ(o.nextPage, c.nextPage) << c.local << c.page << c.count;
        EXPECT_EQ(o.moreEnabled, c.more) << c.local << c.page << c.count;
    }
    EXPECT_EQ(ResultPage(true, false, false), SearchResultPage::NothingLocal);
    EXPECT_EQ(ResultPage(false, false, false), SearchResultPage::NothingAtService);
    EXPECT_EQ(ResultPage(true, false, true), SearchResultPage::Results);
    EXPECT_EQ(ResultPage(false, true, false), SearchResultPage::Results);
    EXPECT_STREQ(MoreButtonText(false), "无更多结果");
}
