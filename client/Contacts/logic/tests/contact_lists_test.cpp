// The contacts page's lists without a window: merging change lists, the order of the rows, the
// headers, the heights and the offline fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContactsLogic/ContactLists.h"
#include "ContactsTestRecords.h"

namespace {

// Rows as the list holds them: the key and the name shown; "sec.z" is the assistant.
template <class Record>
class VectorRows : public IContactRows<Record> {
public:
    int Count() override { return static_cast<int>(rows.size()); }
    bool IsAssistant(int index) override { return rows[index].first == kAssistantJid; }
    int Find(const std::string& key) override {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first == key)
                return static_cast<int>(i);
        return -1;
    }
    void Remove(int index) override { rows.erase(rows.begin() + index); }
    int Add(const Record& record) override {
        rows.emplace_back(ContactKey(record), "");
        return Count() - 1;
    }
    void Update(int index, const Record& record) override { rows[index].second = record.name; }
    std::vector<std::pair<std::string, std::string>> rows;
};

TEST(ContactLists, MergingAddsUpdatesAndRemovesByFlagAndAFullListKeepsOnlyTheAssistant) {
    VectorRows<stFriendInfo> rows;
    rows.rows = {{kAssistantJid, "assistant"}};
    MergeContactRows(rows, std::vector{Friend(1, "a"), Friend(2, "b"), Friend(3, "c")}, false);
    ASSERT_EQ(rows.Count(), 4);
    MergeContactRows(
        rows, std::vector{Friend(2, "B", 1), Friend(3, "", 2), Friend(9, "", 2), Friend(4, "", 7)}, false);
    EXPECT_EQ(rows.rows, (std::vector<std::pair<std::string, std::string>>{
                             {kAssistantJid, "assistant"}, {"1@z", "a"}, {"2@z", "B"}}));
    MergeContactRows(rows, std::vector<std::shared_ptr<stFriendInfo>>{}, true);
    EXPECT_EQ(rows.rows, (std::vector<std::pair<std::string, std::string>>{{kAssistantJid, "assistant"}}));

    VectorRows<stPhoneContactStruct> phones;
    MergeContactRows(phones, std::vector{PhoneContact("x", "X"), PhoneContact("y", "Y")}, false);
    MergeContactRows(phones, std::vector{PhoneContact("z", "Z")}, true);
    EXPECT_EQ(phones.rows, (std::vector<std::pair<std::string, std::string>>{{"z", "Z"}}));
}

TEST(ContactLists, FriendsSortAssistantThenOnlineThenByPinyinWithoutCase) {
    struct Row {
        bool assistant;
        bool online;
        std::shared_ptr<stFriendInfo> record;
    };
    std::vector<Row> rows = {
        {false, false, Friend(1, "Zed", 0, "zed")}, {false, true, Friend(2, "bob", 0, "Bob")},
        {false, false, Friend(3, "9lives", 0, "")}, {true, false, Friend(0, "assistant")},
        {false, true, Friend(4, "Amy", 0, "amy")},  {false, false, Friend(5, "", 0, "")},
    };
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return CompareFriendRows(a.assistant || a.online, FriendSortKey(a.assistant, *a.record),
                                 b.assistant || b.online, FriendSortKey(b.assistant, *b.record)) < 0;
    });
    std::vector<int64_t> order;
    for (const Row& r : rows)
        order.push_back(r.record->profileid);
    // ranks: the assistant and the online first; "9lives" sorts as "alives", the nameless as "a"
    EXPECT_EQ(order, (std::vector<int64_t>{4, 2, 0, 5, 3, 1}));
}

TEST(ContactLists, APhoneContactWhosePinyinStartsWithADigitSortsAfterTheLetters) {
    auto digit = PhoneContact("1", "x");
    digit->phoneticize = "9jia";
    auto zed = PhoneContact("2", "y");
    zed->phoneticize = "zed";
    auto amy = PhoneContact("3", "Amy");
    EXPECT_EQ(PhoneSortKey(*digit), "aJIA");
    EXPECT_EQ(PhoneSortKey(*amy), "AMY");
    std::vector<std::string> keys = {PhoneSortKey(*digit), PhoneSortKey(*zed), PhoneSortKey(*amy)};
    std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return ComparePhoneKeys(a, b) < 0; });
    EXPECT_EQ(keys, (std::vector<std::string>{"AMY", "ZED", "aJIA"}));
    EXPECT_EQ(ComparePhoneKeys("A", "A"), 0);
    EXPECT_EQ(ComparePhoneKeys("B", "A"), 1);
}

TEST(ContactLists, HeadersCountTheRows) {
    EXPECT_EQ(PhoneHeaderText(10), "手机通迅录 ( 10 )");
    EXPECT_EQ(PhoneHeaderText(0), "手机通迅录");
    EXPECT_EQ(FriendsHeaderText(1), "我的好友 ( 1 )");
    EXPECT_EQ(FriendsHeaderText(0), "我的好友");
}

TEST(ContactLists, TheLayoutsHeightFollowsTheSectionsShown) {
    const struct {
        stContactSections sections;
        int tabPage, phoneTab, friendList, layout;
    } cases[] = {
        {{10, 3}, 0, 340, 102, 538},  // 3 x 32 + 102 + 340
        {{0, 3}, 1, 175, 102, 373},   // the empty page
        {{0, 0}, 1, 175, 1, 272},     // an empty friend list is 1 high
        {{10, 3, true, false}, 0, 340, 102, 437},
        {{10, 3, false, true, false}, 0, 340, 102, 167},
    };
    for (const auto& c : cases) {
        const stContactHeights h = ContactLayoutHeights(c.sections);
        EXPECT_EQ(h.phoneTabPage, c.tabPage);
        EXPECT_EQ(h.phoneTab, c.phoneTab);
        EXPECT_EQ(h.friendList, c.friendList);
        EXPECT_EQ(h.layout, c.layout);
    }
}

TEST(ContactLists, AnOfflineFriendsAvatarIsFadedOnceAndAnOnlineOnesNever) {
    bool changed = false;
    const std::string faded = AvatarForPresence("file='a.png'", false, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(faded, "file='a.png' fade='102'");
    EXPECT_EQ(AvatarForPresence(faded, false, &changed), faded);
    EXPECT_FALSE(changed);
    EXPECT_EQ(AvatarForPresence(faded + kOfflineFade, true, &changed), "file='a.png'");
    EXPECT_TRUE(changed);
}

TEST(ContactLists, TheAssistantsMenuHoldsOneRow) {
    EXPECT_EQ(FriendMenuSize(true).width, 90);
    EXPECT_EQ(FriendMenuSize(true).height, 24);
    EXPECT_EQ(FriendMenuSize(false).width, 90);
    EXPECT_EQ(FriendMenuSize(false).height, 72);
}

}  // namespace
