// The search page's decisions: typing, starting, paging, the sections' plans and heights, the
// member rows' order and the highlighting of the searched text.
#include <gtest/gtest.h>

#include "ContactsLogic/SearchLogic.h"
#include "testing/FakeServices.h"

namespace {

using Action = CSearchTyping::Action;

TEST(SearchTyping, EveryNewTextRestartsTheTimerTheSameTextDoesNothingAndNoTextLeaves) {
    CSearchTyping typing;
    for (const char* text : {"B", "Bo", "Bob"})
        EXPECT_EQ(typing.OnTextChanged(text), Action::Wait) << text;
    EXPECT_EQ(typing.OnTextChanged("Bob"), Action::None);
    EXPECT_EQ(typing.OnTextChanged(""), Action::Leave);
    EXPECT_EQ(typing.OnTextChanged(kSearchPlaceholder), Action::Leave);
    EXPECT_EQ(kSearchDelayMs, 200);
    EXPECT_EQ(kSearchTimerId, 0x204Fu);
}

TEST(SearchTyping, TheTextShownIsNotSearchedAgainWhileTheSearchPageIsShown) {
    EXPECT_EQ(DecideSearchStart("", "Bob", true), SearchStart::Leave);
    EXPECT_EQ(DecideSearchStart(kSearchPlaceholder, "", false), SearchStart::Leave);
    EXPECT_EQ(DecideSearchStart("Bob", "Bob", true), SearchStart::Shown);
    EXPECT_EQ(DecideSearchStart("Bob", "Bob", false), SearchStart::Search);
    EXPECT_EQ(DecideSearchStart("Bo", "Bob", true), SearchStart::Search);
}

TEST(SearchStart, TheFourStoreSearchesAskPageOneInTheirOrder) {
    FakeSearchService search;
    StartStoreSearches(search, reinterpret_cast<HWND>(1), "Bob");
    EXPECT_EQ(search.searches,
              (std::vector<std::string>{"sessions Bob 1", "rooms Bob 1", "phones Bob 1", "members Bob 1"}));
    EXPECT_EQ(ServerSearchKey("Bob"), "%Bob%");
    EXPECT_EQ(SearchPageRows(1), 5);
    EXPECT_EQ(SearchPageRows(2), 10);
    EXPECT_EQ(SearchPageRows(0), 10);
}

TEST(SearchSections, AnAnswerHidesFinishesDropsOrFills) {
    const struct {
        size_t count;
        int tag;
        bool firstShown;
        bool hide, finished, fill;
    } cases[] = {
        {0, 1, false, true, false, false},   // nothing on the first page: hidden
        {0, 2, false, false, true, false},   // nothing on a later page: no more
        {5, 1, false, false, false, true},   // a full first page
        {4, 1, false, false, true, true},    // the last page
        {10, 2, false, false, false, true},  // a full later page
        {9, 2, false, false, true, true},   {5, 2, true, false, false, false},  // the page is shown already
    };
    for (const auto& c : cases) {
        const stSectionPlan plan = PlanSection(c.count, c.tag, c.firstShown);
        EXPECT_EQ(plan.hide, c.hide);
        EXPECT_EQ(plan.finished, c.finished);
        EXPECT_EQ(plan.fill, c.fill);
    }
}

TEST(SearchSections, TheContactSectionGoesFromLocalPagesToServerPages) {
    const struct {
        bool local;
        size_t count;
        int tag;
        int moreTab;
        bool finished, tagToZero;
    } cases[] = {
        {true, 5, 1, 2, false, false},  // a full local page offers "loalNextPageBtn"
        {true, 4, 1, 1, false, true},   // then the server search, from its page 1
        {true, 0, 1, 1, false, true},  {false, 5, 1, 0, false, false},  // a full server page keeps "更多"
        {false, 9, 2, 0, true, false},                                  // the server's last page
    };
    for (const auto& c : cases) {
        const stContactPaging paging = PlanContactPaging(c.local, c.count, c.tag);
        EXPECT_EQ(paging.moreTab, c.moreTab);
        EXPECT_EQ(paging.finished, c.finished);
        EXPECT_EQ(paging.tagToZero, c.tagToZero);
    }
    // nothing found locally: page 2; then nothing on the server either: page 1
    EXPECT_EQ(ResultTabAfterMembers(true, true), 2);
    EXPECT_EQ(ResultTabAfterMembers(false, true), 1);
    EXPECT_EQ(ResultTabAfterMembers(true, false), 0);
    EXPECT_EQ(ResultTabAfterMembers(false, false), 0);
    EXPECT_TRUE(OffersServerSearch(0, 1, 0));
    EXPECT_TRUE(OffersServerSearch(0, 0, 2));
    EXPECT_FALSE(OffersServerSearch(0, 0, 0));
    EXPECT_FALSE(OffersServerSearch(1, 1, 1));
}

TEST(SearchSections, FiveLiveClassRowsKeepTheMoreButtonFourDoNot) {
    EXPECT_FALSE(LiveClassFinished(5));
    EXPECT_TRUE(LiveClassFinished(4));
    EXPECT_TRUE(LiveClassFinished(0));
}

TEST(SearchSections, HeightsFollowTheRows) {
    EXPECT_EQ(SearchSectionHeight(SearchListHeight(3)), 169);
    EXPECT_EQ(LocalTabHeight(SearchListHeight(3)), 137);
    EXPECT_TRUE(PutsMemberFirst("BOB", "bob"));
    EXPECT_FALSE(PutsMemberFirst("BO", "bob"));
    EXPECT_EQ(RelationFlag(true), 0);
    EXPECT_EQ(RelationFlag(false), 1);
}

TEST(SearchHighlight, MatchesIgnoreCaseKeepTheNamesLettersAndEscapeOthersText) {
    const struct {
        const char* name;
        const char* key;
        const char* markup;
    } cases[] = {
        {"ABCab", "ab", "{f 2}{c #FF0000}AB{/c}C{c #FF0000}ab{/c}{/f}"},
        {"Bob", "x", "{f 2}Bob{/f}"},
        {"<b>{x 9}", "x", "{f 2}<<b>{{{c #FF0000}x{/c} 9}{/f}"},
        {"<b>{x 9}", "<B>", "{f 2}{c #FF0000}<<b>{/c}{{x 9}{/f}"},
        {"张三Ab", "ab", "{f 2}张三{c #FF0000}Ab{/c}{/f}"},
        {"aaa", "aa", "{f 2}{c #FF0000}aa{/c}a{/f}"},  // occurrences do not overlap
        {"<b>", "", "<<b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HighlightKeyword(c.name, c.key), c.markup) << c.name << " / " << c.key;
}

}  // namespace
