// The main window's left tabs: each shows its own list page, header and empty text.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "MainWndLogic/MainTabs.h"

TEST(MainTabsTest, EachTabHasItsOwnPageTitleAndEmptyText) {
    size_t count = 0;
    const stMainTab* tabs = MainTabTable(&count);
    ASSERT_EQ(count, 3u);
    // Sets drop duplicates, so a size below count means that two tabs share a page, title or text.
    std::set<int> switchPages, headPages;
    std::set<std::string> titles, empties;
    for (size_t i = 0; i < count; ++i) {
        const stMainTab& tab = tabs[i];
        // Compares addresses, not contents: the lookup must return the table's own entry, and an
        // option name used twice would fail here for the later entry.
        EXPECT_EQ(MainTabOf(tab.option), &tab) << tab.option;
        switchPages.insert(tab.switchPage);
        headPages.insert(tab.headPage);
        titles.insert(tab.title);
        empties.insert(tab.emptyText);
        EXPECT_STRNE(tab.emptyText, "") << tab.option;
    }
    EXPECT_EQ(switchPages.size(), count);
    EXPECT_EQ(headPages.size(), count);
    EXPECT_EQ(titles.size(), count);
    EXPECT_EQ(empties.size(), count);

    struct Case {
        const char* option;
        int switchPage;
        const char* title;
    };
    // The page numbers have a gap, 0, 1 and then 4, so a tab's position in the table cannot stand
    // in for its switchPage.
    const Case cases[] = {{"message", 0, "最近会话"}, {"group", 1, "组织架构"}, {"service", 4, "服务号"}};
    for (const Case& c : cases) {
        const stMainTab* tab = MainTabOf(c.option);
        ASSERT_NE(tab, nullptr) << c.option;
        EXPECT_EQ(tab->switchPage, c.switchPage) << c.option;
        EXPECT_STREQ(tab->title, c.title) << c.option;
    }
    // An option that is not a tab, such as another button's name, gives null, so callers have to
    // check the result.
    EXPECT_EQ(MainTabOf("btnMainMenu"), nullptr);
    EXPECT_EQ(MainTabOf(""), nullptr);
}
