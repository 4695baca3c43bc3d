// The classification of windows for a program share and the chooser's rows, over a desktop made up
// in the test.
#include <gtest/gtest.h>

#include <map>

#include "confera_share_logic/ShareWindowRules.h"

using namespace confera;

namespace {

// The defaults describe a window that is gone: process 0, no owner, opaque.
struct FakeWindow {
    uint32_t pid = 0;
    uint32_t owner = 0;
    bool translucent = false;
};

// Windows not in the map are gone: no process, no owner. Counts the translucency questions.
class FakeDesktop final : public ShareWindowQueries {
public:
    uint32_t processId(uint32_t w) const override { return at(w).pid; }
    uint32_t owner(uint32_t w) const override { return at(w).owner; }
    bool translucent(uint32_t w) const override {
        // The queries are const, so the counter has to be mutable.
        ++translucencyAsked;
        return at(w).translucent;
    }
    // Returns a copy, so a missing window can be answered with the defaults without being added to
    // the map.
    FakeWindow at(uint32_t w) const {
        auto it = windows.find(w);
        return it == windows.end() ? FakeWindow{} : it->second;
    }

    std::map<uint32_t, FakeWindow> windows;
    mutable int translucencyAsked = 0;
};

}  // namespace

TEST(ShareWindowClass, EveryCaseOfTheTable) {
    // All four combinations of the two flags against the three modes. Only translucent windows
    // depend on the mode: a belonging one changes from 0 to 1 at mode 2, a foreign one from 0 to
    // -1 at mode 1.
    struct Case {
        bool belongs, translucent;
        int mode0, mode1, mode2;
    } cases[] = {
        {true, false, 1, 1, 1},
        {true, true, 0, 0, 1},
        {false, false, -1, -1, -1},
        {false, true, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "belongs " << c.belongs << " translucent " << c.translucent);
        EXPECT_EQ(shareWindowClass(c.belongs, c.translucent, 0), c.mode0);
        EXPECT_EQ(shareWindowClass(c.belongs, c.translucent, 1), c.mode1);
        EXPECT_EQ(shareWindowClass(c.belongs, c.translucent, 2), c.mode2);
    }
}

class ShareClassifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Program 100: main window 1 with dialog 2 owning pop-up 3. Program 200: window 4, and a
        // pop-up 5 owned by 2 though it runs in program 200. 6 is a translucent window of 200; 7 and
        // 8 own each other; 9 has been closed.
        desktop.windows = {{1, {100, 0, false}}, {2, {100, 1, false}}, {3, {100, 2, false}},
                           {4, {200, 0, false}}, {5, {200, 2, false}}, {6, {200, 0, true}},
                           {7, {300, 8, false}}, {8, {300, 7, false}}};
    }
    // Always asks the made-up desktop, so no real window influences a result.
    int classify(const ShareWndFilter& filter, uint32_t w) { return classifyShareWindow(filter, w, desktop); }

    FakeDesktop desktop;
};

TEST_F(ShareClassifyTest, ByProcessOwnerChainAndWindowSet) {
    // The filter's braces hold the mode, the process ids and the windows, in that order. Window 3
    // reaches the set {1} through its owner 2, and then 2's owner 1. Closed window 9 has neither
    // process nor owner and so belongs to nothing, yet it matches when the set names it, because
    // that comparison needs no query.
    struct Case {
        const char* name;
        ShareWndFilter filter;
        uint32_t window;
        int want;
    } cases[] = {
        {"window of a shared process", {2, {100}, {}}, 3, 1},
        {"window of another process", {2, {100}, {}}, 4, -1},
        {"one of several processes", {2, {100, 200}, {}}, 4, 1},
        {"in the window set", {2, {}, {4}}, 4, 1},
        {"owner chain reaches the set", {2, {}, {1}}, 3, 1},
        {"another process's pop-up owned by a shared window", {2, {}, {1}}, 5, 1},
        {"the set's window does not make its owner belong", {2, {}, {2}}, 1, -1},
        {"process set misses, window set finds", {2, {300}, {1}}, 2, 1},
        {"owners in a circle end", {2, {}, {1}}, 7, -1},
        {"empty sets", {2, {}, {}}, 1, -1},
        {"closed window", {2, {100, 200, 300}, {1}}, 9, -1},
        {"closed window in the set", {2, {}, {9}}, 9, 1},
        {"translucent, shared, mode 2", {2, {200}, {}}, 6, 1},
        {"translucent, shared, mode 1", {1, {200}, {}}, 6, 0},
        {"translucent, shared, mode 0", {0, {200}, {}}, 6, 0},
        {"translucent, not shared, mode 0", {0, {100}, {}}, 6, 0},
        {"translucent, not shared, mode 1", {1, {100}, {}}, 6, -1},
        {"translucent, empty sets, mode 0", {0, {}, {}}, 6, 0},
        {"translucent, empty sets, mode 2", {2, {}, {}}, 6, -1},
        {"opaque, shared, mode 0", {0, {100}, {}}, 1, 1},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, since all rows share one check.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classify(c.filter, c.window), c.want);
    }
}

TEST_F(ShareClassifyTest, AncestorWalkStartsAtTheOwner) {
    EXPECT_TRUE(hasAncestorIn(3, {1}, desktop));
    EXPECT_TRUE(hasAncestorIn(3, {2}, desktop));
    // A window is not its own ancestor. classifyShareWindow therefore looks for the window itself
    // in the set before it walks the owners.
    EXPECT_FALSE(hasAncestorIn(3, {3}, desktop));
    // Window 1 has no owner, so the walk ends before its first step.
    EXPECT_FALSE(hasAncestorIn(1, {1}, desktop));
    EXPECT_FALSE(hasAncestorIn(7, {7}, desktop));  // the circle comes back to the window itself
    // The circle does not hide the other member: 8 is met on the first step, before anything
    // repeats.
    EXPECT_TRUE(hasAncestorIn(7, {8}, desktop));
    EXPECT_FALSE(hasAncestorIn(9, {1, 2}, desktop));
    EXPECT_FALSE(hasAncestorIn(3, {}, desktop));

    // The window's own process counts, not its owner's: 5 runs in 200 though its owner 2 runs in
    // 100.
    EXPECT_TRUE(isWindowOfProcesses(5, {200}, desktop));
    EXPECT_FALSE(isWindowOfProcesses(5, {100}, desktop));
    EXPECT_FALSE(isWindowOfProcesses(9, {0}, desktop));  // gone: no process, not even 0
}

TEST_F(ShareClassifyTest, ListKeepsOrderAppendsAndAsksTranslucencyOnlyWhenItCounts) {
    // The list starts with a foreign entry, which must survive in front because results are
    // appended.
    std::vector<std::pair<uint32_t, int>> out = {{42, 7}};
    classifyShareWindows({6, 4, 1, 9}, {2, {200}, {}}, out, desktop);
    // The results follow the input order 6, 4, 1, 9, not the window numbers, and the closed window
    // 9 keeps its place with -1.
    const std::vector<std::pair<uint32_t, int>> want = {{42, 7}, {6, 1}, {4, 1}, {1, -1}, {9, -1}};
    EXPECT_EQ(out, want);
    // In mode 2 translucency changes nothing: 6 and 4 get 1 and the others -1 either way.
    EXPECT_EQ(desktop.translucencyAsked, 0);

    out.clear();
    classifyShareWindows({6, 1}, {1, {200}, {}}, out, desktop);
    EXPECT_EQ(out, (std::vector<std::pair<uint32_t, int>>{{6, 0}, {1, -1}}));
    // In mode 1 only a belonging window is asked, here 6; window 1 is foreign and gets -1 without
    // a question. The counter was still 0 from the first list.
    EXPECT_EQ(desktop.translucencyAsked, 1);
}

TEST(ShareChooserRows, TitledUnownedOrdinaryWindowsOnly) {
    // Builds a row from the four properties that the rule reads; the window number is the same for
    // all, as it plays no part.
    auto window = [](TopWindowType type, uint32_t owner, const char* title, bool skipTaskbar) {
        TopWindowInfo info;
        info.window = 5;
        info.type = type;
        info.owner = owner;
        info.title = title;
        info.skipTaskbar = skipTaskbar;
        return info;
    };
    // Each refused row differs from an accepted one in a single property, so it shows that this
    // property alone is enough. An unowned dialog is offered, for example, and an owned one is
    // not.
    struct Case {
        const char* name;
        TopWindowInfo info;
        bool offered;
    } cases[] = {
        {"normal", window(TopWindowType::Normal, 0, "Editor", false), true},
        {"unowned dialog", window(TopWindowType::Dialog, 0, "Find", false), true},
        {"unknown type", window(TopWindowType::Other, 0, "Player", false), true},
        {"owned", window(TopWindowType::Dialog, 3, "Save as", false), false},
        {"no title", window(TopWindowType::Normal, 0, "", false), false},
        {"utility", window(TopWindowType::Utility, 0, "Palette", false), false},
        {"toolbar", window(TopWindowType::Toolbar, 0, "Tools", false), false},
        {"menu", window(TopWindowType::Menu, 0, "Menu", false), false},
        {"dock", window(TopWindowType::Dock, 0, "Panel", false), false},
        {"splash", window(TopWindowType::Splash, 0, "Starting", false), false},
        {"desktop", window(TopWindowType::Desktop, 0, "Desktop", false), false},
        {"off the task bar", window(TopWindowType::Normal, 0, "Notes", true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isChoosableShareWindow(c.info), c.offered);
    }
}

TEST(ShareChooserRows, LongTitlesAreCutWithoutSplittingACharacter) {
    // The bytes are read as UTF-8, and a short title comes through unchanged.
    EXPECT_EQ(shareChooserTitle("编辑器 — 文档"), QString::fromUtf8("编辑器 — 文档"));
    // 259 is the longest title kept whole; one more letter is cut off again.
    const std::string exact(259, 'a');
    EXPECT_EQ(shareChooserTitle(exact).size(), 259);
    EXPECT_EQ(shareChooserTitle(exact + "b"), QString::fromStdString(exact));
    // U+1F600 takes two UTF-16 units: at the edge it goes whole.
    const std::string edge = std::string(258, 'a') + "\xF0\x9F\x98\x80" + "tail";
    // The pair takes units 259 and 260. Cutting at 259 would keep only its first half, so that is
    // dropped as well and 258 letters remain.
    EXPECT_EQ(shareChooserTitle(edge), QString(258, QLatin1Char('a')));
    const std::string fits = std::string(257, 'a') + "\xF0\x9F\x98\x80" + "tail";
    // Here the pair takes units 258 and 259 and just fits, so only the tail is lost: 257 + 2 =
    // 259.
    EXPECT_EQ(shareChooserTitle(fits).size(), 259);
}
