// The notice page's decisions: the lists without repeats, the receivers by state with the moves of
// read reports, the list sizes and counts, the area toggle, the answers kept to the notice shown,
// the older notices with the wheel's guard and the effects of a live notice.
#include <gtest/gtest.h>

#include "NoticesLogic/NoticePageRules.h"

namespace {

std::shared_ptr<stReliableNotice> Notice(const std::string& id, int64_t sequence = 0) {
    auto n = std::make_shared<stReliableNotice>();
    n->id = id;
    n->sequence = sequence;
    return n;
}

std::vector<std::string> Ids(const ReliableNoticeList& list) {
    std::vector<std::string> out;
    for (const auto& n : list)
        out.push_back(n->id);
    return out;
}

TEST(NoticePageRulesTest, AListTakesEachNoticeOnce) {
    const ReliableNoticeList loaded{Notice("a"), Notice("b"), nullptr, Notice("a"), Notice("c")};
    EXPECT_EQ(Ids(NoticesToAdd({}, loaded)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Ids(NoticesToAdd({"b"}, loaded)), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(NoticesToAdd({"a", "b", "c"}, loaded).empty());
}

TEST(NoticePageRulesTest, ReceiversSplitByStateAndReadersMove) {
    const std::map<std::string, int> states{{"u3", 3}, {"u1", 4}, {"u2", 0}, {"u4", 4}};
    stReceiverLists lists = SplitReceivers(&states);
    EXPECT_EQ(lists.read, (std::vector<std::string>{"u1", "u4"}));
    EXPECT_EQ(lists.unread, (std::vector<std::string>{"u2", "u3"}));
    EXPECT_TRUE(SplitReceivers(nullptr).read.empty());

    MoveReader(lists, "u3");
    EXPECT_EQ(lists.read.size(), 3u);
    EXPECT_EQ(lists.unread, (std::vector<std::string>{"u2"}));
    // a second report of the same reader adds a second read row and leaves the unread ones
    MoveReader(lists, "u3");
    EXPECT_EQ(lists.read.size(), 4u);
    EXPECT_EQ(lists.unread.size(), 1u);
}

TEST(NoticePageRulesTest, SizesCountsAndTheAreaToggle) {
    const struct {
        size_t rows;
        int member, result;
    } sizes[] = {{0, 1, 1}, {1, 27, 70}, {3, 81, 210}};
    for (const auto& s : sizes) {
        EXPECT_EQ(MemberListHeight(s.rows), s.member);
        EXPECT_EQ(ResultListHeight(s.rows), s.result);
    }
    EXPECT_EQ(PeopleCount(0), "0 人");
    EXPECT_EQ(PeopleCount(12), "12 人");
    const std::pair<int, int> widths[] = {{20, 180}, {0, 180}, {21, 20}, {180, 20}, {500, 20}};
    for (const auto& [from, to] : widths)
        EXPECT_EQ(ToggledReceiverAreaWidth(from), to) << from;
}

TEST(NoticePageRulesTest, AnswersApplyOnlyToTheNoticeShown) {
    EXPECT_TRUE(AnswerApplies("n1", "n1"));
    EXPECT_FALSE(AnswerApplies("n2", "n1"));
    EXPECT_FALSE(AnswerApplies("", ""));
}

TEST(NoticePageRulesTest, OlderNoticesComeFromAboveSequenceOneUnderTheWheelGuard) {
    EXPECT_FALSE(OlderNoticesBelow(1));
    EXPECT_FALSE(OlderNoticesBelow(0));
    EXPECT_EQ(OlderNoticesBelow(5), 5);

    CNoticeWheelGuard guard;
    EXPECT_TRUE(guard.TryStart(1000));
    EXPECT_FALSE(guard.TryStart(1001));
    EXPECT_FALSE(guard.TryStart(1499));
    EXPECT_TRUE(guard.TryStart(1500));
    EXPECT_TRUE(guard.TryStart(100)) << "a clock that went back does not lock the wheel";
    // the guard's timer clears it before the clock says so
    EXPECT_FALSE(guard.TryStart(101));
    guard.Clear();
    EXPECT_TRUE(guard.TryStart(102));
}

TEST(NoticePageRulesTest, ALiveNoticeWithStatusZeroNeitherMovesBlinksNorSounds) {
    const struct {
        int status;
        bool soundOn, active;
        stLiveNoticeEffects e;
    } cases[] = {
        {3, true, true, {3, true, true, true, false}},
        {3, false, false, {3, true, true, false, true}},
        {0, true, false, {0, false, false, false, true}},
        {0, true, true, {0, false, false, false, false}},
    };
    for (const auto& c : cases) {
        const stLiveNoticeEffects e = LiveNoticeEffects(c.status, c.soundOn, c.active);
        EXPECT_EQ(e.unread, c.e.unread);
        EXPECT_EQ(e.moveToTop, c.e.moveToTop);
        EXPECT_EQ(e.blink, c.e.blink);
        EXPECT_EQ(e.sound, c.e.sound);
        EXPECT_EQ(e.flash, c.e.flash);
    }
    EXPECT_EQ(NoticeCentreId("z"), "relnotice.z");
    EXPECT_TRUE(IsNoticeCentre("relnotice.z"));
    EXPECT_FALSE(IsNoticeCentre("u1@z"));
}

}  // namespace
