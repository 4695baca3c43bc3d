/*
 * Checks the mention chooser's order, limits and sizes, and the text range a mention replaces. Ids
 * reduces a list to its ids, so one comparison covers both the order and the closing entry for all
 * members.
 */
#include <gtest/gtest.h>

#include "RoomsLogic/MentionChooser.h"

namespace {

std::vector<std::string> Ids(const std::vector<stAtEntry>& list) {
    std::vector<std::string> out;
    for (const stAtEntry& e : list)
        out.push_back(e.id);
    return out;
}

TEST(MentionChooserTest, FirstLetterMatchesComeFirstTheLastOfThemAtTheTop) {
    // as the store finds them: by phonetic name
    const std::vector<stRoomMemberMatch> found = {
        {"1", "阿丽", "ali"}, {"2", "李明", "liming"}, {"3", "小林", "xiaolin"}, {"4", "Lucy", "lucy"}};
    // Row 2 matches through its phonetic name and row 4 through its name in lower case. Each is
    // inserted at the top in turn, so 4 ends above 2, while 1 and 3 keep their order.
    const std::vector<stAtEntry> list = AtEntriesOf(found, "l", 10);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"4", "2", "1", "3", "all"}));
    EXPECT_EQ(list.back().text, "全体成员(剩余10次)");
    // a Chinese first character matches the name's
    EXPECT_EQ(Ids(AtEntriesOf(found, "小", 10)), (std::vector<std::string>{"3", "1", "2", "4", "all"}));
}

TEST(MentionChooserTest, AnEmptyTextListsFiveMembersAndNothingFoundListsNothing) {
    std::vector<stRoomMemberMatch> found;
    // Eight members are more than the five an empty text may list, so the cut shows. Their
    // phonetic names are empty too, which must not count as a match.
    for (int i = 0; i < 8; ++i)
        found.push_back({std::to_string(i), "m" + std::to_string(i), ""});
    EXPECT_EQ(Ids(AtEntriesOf(found, "", 3)), (std::vector<std::string>{"0", "1", "2", "3", "4", "all"}));
    // With no members found even the entry for all is left out, which lets the chooser hide.
    EXPECT_TRUE(AtEntriesOf({}, "x", 3).empty());
}

TEST(MentionChooserTest, TheHeightStopsAtSixEntriesAndUsedUpMentionsDisableTheAllEntry) {
    struct Case {
        size_t entries;
        int height;
    } cases[] = {{1, 26}, {6, 146}, {10, 146}};
    // One entry gives 24 + 2 = 26; six give 146, and ten stay at that height.
    for (const Case& c : cases)
        EXPECT_EQ(AtChooserHeight(c.entries), c.height) << c.entries;
    EXPECT_EQ(AtAllRemaining(3, kDefaultAtAllMax), 7);
    EXPECT_EQ(AtAllRemaining(10, kDefaultAtAllMax), 0);
    // More used than allowed must stop at 0 and not turn negative.
    EXPECT_EQ(AtAllRemaining(12, kDefaultAtAllMax), 0);
    const stAtEntry used = AtAllEntry(AtAllRemaining(10, kDefaultAtAllMax));
    EXPECT_EQ(used.text, "全体成员(剩余0次)");
    EXPECT_FALSE(used.enabled);
    EXPECT_EQ(used.id, "all");
    EXPECT_TRUE(AtAllEntry(1).enabled);
}

TEST(MentionChooserTest, TheTokenReplacesTheLastAtSignAndWhatFollowsItUpToTheCaret) {
    struct Case {
        std::u16string text;
        long end, start;
    } cases[] = {
        {u"hi @li", 6, 3},
        {u"a@b @", 5, 4},
        {u"no sign", 7, 7},
        {u"", 0, 0},
        // a selection whose text has its last sign after the selection replaces nothing
        {u"ab @c", 1, 1},
    };
    // In "a@b @" the last sign, at 4, wins over the one at 1; without a sign the start equals the
    // end and nothing is replaced.
    for (const Case& c : cases)
        EXPECT_EQ(MentionReplaceStart(c.text, c.end), c.start);
    EXPECT_EQ(MentionTokenText("all", "x"), "@全体成员");
    EXPECT_EQ(MentionTokenText("1001", "李明"), "@李明");
}

}  // namespace
