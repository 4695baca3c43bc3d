/*
 * Checks the searches over members, rooms, room members, phone contacts, live class members and
 * messages. Each test fills one account through the ordinary stores, then asks the search store
 * for pages or counts and compares sizes, order and edge cases. Keywords must work as plain
 * values: quotes and the LIKE wildcards in them match only themselves. The searches differ in how
 * they number pages and in whether no hits means an empty list or null, so the tests pin both
 * down.
 */
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

namespace {

using datatest::Rows;

class SearchTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("finder")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("finder"), sql); }
    // The jid is built from the id, so member 107 is "107@z"; sessions and room lists must use
    // that form to be joined to the profile.
    void AddMember(int64_t id, const std::string& name, const std::string& spelling) {
        stMemberInfo m;
        m.profileid = id;
        m.jid = std::to_string(id) + "@z";
        m.name = name;
        m.phoneticize = spelling;
        ASSERT_TRUE(Mgr()->Members().AddMemberInfo(m));
    }
    // Content type 1 gets the sections markup and other types a file element, while searchKey
    // holds the bare text. The result 1 means a new row, so conversation and sequence together
    // must not repeat within a test. An ASSERT here ends only this helper, not the calling test.
    void AddMessage(const std::string& conv, int64_t seq, int contentType, const std::string& text,
                    int32_t time) {
        CMessageStruct m;
        m.conversation = CJid(conv);
        m.sender = CJid(conv);
        m.stanzaId = conv + std::to_string(seq);
        m.sequence = seq;
        m.contentType = static_cast<ContentType>(contentType);
        m.datetime = time;
        m.content = contentType == 1 ? "<sections><s type=\"0\"><![CDATA[" + text + "]]></s></sections>"
                                     : "<file fileName=\"" + text + "\"/>";
        m.searchKey = text;
        ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
    }
    template <typename T>
    static size_t Size(const std::unique_ptr<T>& list) {
        // Null counts as 0, so a check through this helper can't tell a null result from an empty
        // list.
        return list ? list->size() : 0;
    }
};

TEST_F(SearchTest, MemberPagesAndSessionMembers) {
    for (int i = 0; i < 30; ++i) {
        char name[16];
        // Zero padding makes alphabetical order equal numeric order, which the expected first
        // names rely on.
        snprintf(name, sizeof name, "li%02d", i);
        AddMember(100 + i, name, name);
    }
    AddMember(500, "wang", "wang");
    struct Case {
        int page;
        size_t size;
        std::string first;
    } const cases[] = {{1, 5, "li00"}, {2, 10, "li05"}, {3, 10, "li15"}, {4, 5, "li25"}, {5, 0, ""}};
    // Page 1 holds 5 hits and later pages up to 10, so page 3 starts at 5 + 10 = 15 and page 4 has
    // the last five, li25 to li29. A page past the end is an empty list, not null.
    for (const auto& c : cases) {
        std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> list(
            Mgr()->Search().SearchMembers("li", c.page));
        ASSERT_EQ(list->size(), c.size) << c.page;
        if (c.size)
            EXPECT_EQ(list->front()->name, c.first);
    }
    CSessionStruct s;
    s.conversation = CJid("107@z");
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
    std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> withSession(
        Mgr()->Search().SearchSessionMembers("li", 1));
    // All thirty names match "li", but only member 107 has a session.
    ASSERT_EQ(withSession->size(), 1u);
    EXPECT_EQ(withSession->front()->profileid, 107);
    EXPECT_EQ(withSession->front()->jid, "107@z");
}

TEST_F(SearchTest, KeywordsAreValuesNotStatementText) {
    AddMember(1, "100% sure", "a");
    AddMember(2, "1000 sure", "b");
    AddMember(3, "it's", "c");
    AddMember(4, "a_b", "d");
    AddMember(5, "axb", "e");
    // As a wildcard, the percent sign would also match "1000 sure", and the underscore below would
    // also match "axb".
    EXPECT_EQ(Size(Mgr()->Search().SearchMembers("100%", 1)), 1u);
    EXPECT_EQ(Size(Mgr()->Search().SearchMembers("it's", 1)), 1u);
    EXPECT_EQ(Size(Mgr()->Search().SearchMembers("a_b", 1)), 1u);
    EXPECT_EQ(Size(Mgr()->Search().SearchMembers("'); delete from member_profile; --", 1)), 0u);
    EXPECT_EQ(Size(Mgr()->Search().SearchMucRooms("x' or '1'='1", 1)), 0u);
    EXPECT_EQ(Size(Mgr()->Search().SearchPhoneContacts("%", 1)), 0u);
    EXPECT_EQ(Q("select count(*) from member_profile")[0][0], "5");
    // A message search without hits gives an empty list that the caller owns, not null.
    std::unique_ptr<MessageList> none(Mgr()->Search().SearchMessage("", 1, 20, nullptr, -1, "' or 1=1 --"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(SearchTest, FuzzyPatternAndRooms) {
    struct Case {
        std::string keyword, pattern;
    } const cases[] = {{"zhang", "z%h%an%g%"}, {"ai", "ai%"},        {"an", "an%"}, {"An", "A%n%"}, {"", ""},
                       {"张三", "张%三%"},     {"5%_", "5%\\%%\\_%"}};
    // Each character is followed by a percent sign, but lower-case "ai" and "an" stay whole, so
    // zhang splits into z, h, an, g, while "An" is split. Wildcards typed by the user get a
    // backslash before them.
    for (const auto& c : cases)
        EXPECT_EQ(CSearchStore::MakeFuzzyPattern(c.keyword), c.pattern) << c.keyword;

    for (auto [jid, name] : {std::pair{"r1@muc", "庄"}, {"r2@muc", "王"}, {"r3@muc", ""}}) {
        stMUCRoomInfo r;
        r.jid = jid;
        r.name = name;
        // The conversion to std::string makes this compare text; jid itself is a character
        // pointer.
        r.subject = std::string(jid) == "r3@muc" ? "zhang's room" : "";
        ASSERT_TRUE(Mgr()->Rooms().AddOrUpdateMucRoom(r));
    }
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> rooms(
        Mgr()->Search().SearchMucRooms("zhang", 1));
    // "zhuang" fits z%h%an%g% because the gap after h takes the u.
    ASSERT_EQ(rooms->size(), 2u);  // zhuang by pinyin, and the subject
    EXPECT_EQ(Size(Mgr()->Search().SearchMucRooms("wa", 1)), 1u);
}

TEST_F(SearchTest, RoomMemberSearch) {
    AddMember(1, "B", "b");
    AddMember(2, "Ac", "AC");
    AddMember(3, "Ab", "ab");
    AddMember(4, "Zed", "zed");
    stMUCRoomMembers list;
    list.roomJid = "room@muc";
    for (auto jid : {"1@z", "2@z", "3@z", "9@z"}) {
        auto m = std::make_shared<stMUCRoomMember>();
        m->jid = jid;
        list.members.push_back(m);
    }
    ASSERT_TRUE(Mgr()->SetMucRoomMembers(list));
    using Hits = std::unique_ptr<std::vector<std::tuple<std::string, std::string, std::string>>>;
    Hits all(Mgr()->Search().SearchMucRoomMembers("room@muc", ""));
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);  // 9@z has no profile, 4 is not in the room
    // The order ignores case: by byte value "AC" would come before "ab".
    EXPECT_EQ(std::get<2>((*all)[0]), "ab");
    EXPECT_EQ(std::get<2>((*all)[1]), "AC");
    EXPECT_EQ(std::get<2>((*all)[2]), "b");
    EXPECT_EQ(std::get<0>((*all)[0]), "3");
    Hits b(Mgr()->Search().SearchMucRoomMembers("room@muc", "b"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), 2u);
    // With no hits this search returns null rather than an empty list, both for an unmatched
    // keyword and for a room without members.
    EXPECT_FALSE(Mgr()->Search().SearchMucRoomMembers("room@muc", "q'"));
    EXPECT_FALSE(Mgr()->Search().SearchMucRoomMembers("other@muc", ""));
}

TEST_F(SearchTest, PhoneContactsAndLiveClassMembers) {
    for (int i = 0; i < 7; ++i) {
        stPhoneContactStruct c;
        c.luid = "l" + std::to_string(i);
        c.name = "zhao" + std::to_string(i);
        ASSERT_TRUE(Mgr()->Contacts().AddOrUpdatePhoneContact(&c));
    }
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> p1(
        Mgr()->Search().SearchPhoneContacts("zhao", 1));
    // Seven contacts split into 5 on the first page and 2 on the second.
    ASSERT_EQ(p1->size(), 5u);
    EXPECT_EQ(p1->front()->detailInfo, "");
    EXPECT_EQ(Size(Mgr()->Search().SearchPhoneContacts("zhao", 2)), 2u);

    EXPECT_FALSE(Mgr()->Search().SearchTavloMembers("li", 0, 20));  // no table yet
    for (int i = 0; i < 3; ++i) {
        stTavloMember m;
        m.id = std::to_string(i);
        m.name = "li" + std::to_string(i);
        ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloMembers(m));
    }
    // Pages count from 0 here and the caller sets their size: three members in twos give 2, then
    // 1, then null.
    EXPECT_EQ(Size(Mgr()->Search().SearchTavloMembers("li", 0, 2)), 2u);
    EXPECT_EQ(Size(Mgr()->Search().SearchTavloMembers("li", 1, 2)), 1u);
    EXPECT_FALSE(Mgr()->Search().SearchTavloMembers("li", 2, 2));
}

TEST_F(SearchTest, MessageSearchPagesAndCounts) {
    for (int i = 1; i <= 41; ++i)
        AddMessage("p@z", i, 1, i % 2 ? "weekly report" : "report", 1000 + i);
    AddMessage("p@z", 100, 3, "report.pdf", 2000);
    AddMessage("p@z", 101, 64, "offer.bin", 2001);
    AddMessage("q@z", 1, 1, "report 100%", 2002);

    int pages = 0;
    std::unique_ptr<MessageList> first(Mgr()->Search().SearchMessage("p@z", 1, 20, &pages, 1, "report"));
    // All 41 texts contain "report", so pages of 20 make 3, and the last holds one message.
    // report.pdf is left out because of type 1. Newest messages come first.
    EXPECT_EQ(pages, 3);
    ASSERT_EQ(first->size(), 20u);
    EXPECT_EQ(first->front()->sequence, 41);
    std::unique_ptr<MessageList> third(Mgr()->Search().SearchMessage("p@z", 3, 20, &pages, 1, "report"));
    EXPECT_EQ(third->size(), 1u);
    int skip = -1;
    std::unique_ptr<MessageList> files(Mgr()->Search().SearchMessage("p@z", 1, 20, &skip, 3, ""));
    // For type 3 with an empty keyword the page count isn't written, so the caller's own value
    // survives.
    EXPECT_EQ(skip, -1);
    EXPECT_EQ(files->size(), 2u);  // types 3 and 64 together
    EXPECT_EQ(Size(Mgr()->Search().SearchMessage("p@z", 1, 20, nullptr, 3, "report")), 1u);
    // The 41 texts, report.pdf and the message in q@z; offer.bin doesn't match.
    EXPECT_EQ(Size(Mgr()->Search().SearchMessage("", 1, 50, nullptr, -1, "report")),
              43u);  // every conversation
    EXPECT_EQ(Size(Mgr()->Search().SearchMessage("", 1, 50, nullptr, -1, "100%")), 1u);
    // If the underscore were a wildcard it would match the space in "weekly report".
    EXPECT_EQ(Size(Mgr()->Search().SearchMessage("", 1, 50, nullptr, -1, "weekly_")), 0u);

    // The bound is inclusive: times 1040, 1041, 2000 and 2001 count. Of these only 1041 is a text
    // with "weekly", as odd numbers have that word.
    EXPECT_EQ(Mgr()->Search().GetCountAfterDatetime("p@z", 1040, -1, ""), 4);
    EXPECT_EQ(Mgr()->Search().GetCountAfterDatetime("p@z", 1040, 1, "weekly"), 1);
}

TEST_F(SearchTest, SectionCounts) {
    const int64_t day = 86400, start = 1600000000;
    AddMessage("p@z", 1, 1, "a", start + 10);
    AddMessage("p@z", 2, 1, "b", start + 20);
    AddMessage("p@z", 3, 1, "c", start + 2 * day + 5);
    AddMessage("p@z", 4, 1, "d", start + 3 * day);
    std::map<int64_t, int32_t> counts;
    // The end is exclusive, so "d" at exactly start + 3 * day isn't counted. "a" and "b" share the
    // first day and "c" falls in the third; the empty second day gets no entry, hence two entries
    // with a total of 3.
    ASSERT_TRUE(Mgr()->Search().GetSectionRecordCount("p@z", start, start + 3 * day, 86400, counts, -1, ""));
    ASSERT_EQ(counts.size(), 2u);
    int total = 0;
    for (auto& [time, n] : counts) {
        EXPECT_GE(time, start);
        total += n;
    }
    EXPECT_EQ(total, 3);
    EXPECT_EQ(counts.rbegin()->second, 1);
}

}  // namespace
