// The top-level window list on an X server of the case's own: windows another X client (a
// connection of the test's own) makes, with what they announce of themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "win/TopWindows.h"

namespace {

// Another X client that makes windows and sets their properties; each call waits until the server
// has done it.
class TopTestClient {
public:
    // A null display name makes xcb take the server from the DISPLAY variable. Windows are made on
    // the first screen that server lists.
    TopTestClient() : m_c(xcb_connect(nullptr, nullptr)) {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    }
    // Under the default close-down mode the server destroys the windows of a client that
    // disconnects, so a test may leave its windows behind. Properties set on the root window are
    // not covered by that and have to be removed by the test.
    ~TopTestClient() { xcb_disconnect(m_c); }
    // The object owns the connection; a copy would disconnect it a second time.
    TopTestClient(const TopTestClient&) = delete;
    TopTestClient& operator=(const TopTestClient&) = delete;

    bool ok() const { return !xcb_connection_has_error(m_c); }
    xcb_window_t root() const { return m_screen->root; }

    // The client picks the id itself, so it is known before the server has created the window. The
    // border width is 0, which keeps the outer size equal to w by h, and a new window starts above
    // its siblings. With map false the window exists but is never shown.
    xcb_window_t make(int x, int y, int w, int h, bool map = true) {
        const xcb_window_t id = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, id, m_screen->root, int16_t(x), int16_t(y), uint16_t(w),
                          uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, 0, nullptr);
        if (map)
            xcb_map_window(m_c, id);
        sync();
        return id;
    }
    // The second argument 0 tells the server to create the atom when nobody has used the name yet,
    // so a test may announce names that the server has not seen. A failed request gives a null
    // reply and hence XCB_ATOM_NONE.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    // Format 8 makes the length a count of bytes. The type is passed by name because UTF8_STRING,
    // unlike STRING, has no predefined atom.
    void setText(xcb_window_t w, const char* property, const char* type, const std::string& text) {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(property), atom(type), 8,
                            uint32_t(text.size()), text.data());
        sync();
    }
    // Format 32 makes the length a count of items, not bytes, and xcb expects them packed as
    // 32-bit values, which a vector of uint32_t already is.
    void set32(xcb_window_t w, const char* property, xcb_atom_t type, const std::vector<uint32_t>& items) {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(property), type, 32, uint32_t(items.size()),
                            items.data());
        sync();
    }
    // The order of the names is kept in the property; for window types it expresses preference,
    // the first being the most wanted.
    void setAtoms(xcb_window_t w, const char* property, std::initializer_list<const char*> names) {
        std::vector<uint32_t> atoms;
        for (const char* n : names)
            atoms.push_back(atom(n));
        set32(w, property, XCB_ATOM_ATOM, atoms);
    }
    void remove(xcb_window_t w, const char* property) {
        xcb_delete_property(m_c, w, atom(property));
        sync();
    }
    // No sibling is named, so the window goes above all the others under the same parent.
    void raise(xcb_window_t w) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        sync();
    }
    void unmap(xcb_window_t w) {
        xcb_unmap_window(m_c, w);
        sync();
    }
    void destroy(xcb_window_t w) {
        xcb_destroy_window(m_c, w);
        sync();
    }
    // The server handles one connection's requests in order, so the reply to this cheap query
    // proves that the earlier ones were carried out. Without the wait, the functions under test
    // could look before the change had arrived.
    void sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t* m_c;
    xcb_screen_t* m_screen = nullptr;
};

// A smaller index means higher on the screen, as the lists run top first. An absent window gives
// -1, which also compares as less than a real place, so a check of order needs a check of presence
// too.
int PlaceOf(const std::vector<uint32_t>& list, uint32_t w) {
    auto it = std::find(list.begin(), list.end(), w);
    return it == list.end() ? -1 : int(it - list.begin());
}

// The result points into the vector passed in and is valid only while that vector lives unchanged;
// null means the window is not listed.
const TopWindowInfo* InfoOf(const std::vector<TopWindowInfo>& infos, uint32_t w) {
    for (const TopWindowInfo& i : infos) {
        if (i.window == w)
            return &i;
    }
    return nullptr;
}

class TopWindowsTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, which would otherwise work
    // on a dead connection.
    void SetUp() override { ASSERT_TRUE(x.ok()); }
    TopTestClient x;
};

}  // namespace

// The windows are made in a known order, each with another mix of properties, then the list, the
// details and the single queries are compared with that. The last part takes the editor window
// through raising, unmapping and destruction.
TEST_F(TopWindowsTest, VisibleWindowsTopFirstWithWhatTheyAnnounce) {
    const xcb_window_t editor = x.make(10, 10, 200, 100);
    x.setText(editor, "_NET_WM_NAME", "UTF8_STRING", "编辑器 — 文档");
    // Both names are set so that the expected title shows which one wins.
    x.setText(editor, "WM_NAME", "STRING", "old name");
    x.set32(editor, "_NET_WM_PID", XCB_ATOM_CARDINAL, {4242});
    x.setAtoms(editor, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_NORMAL"});
    const xcb_window_t latin = x.make(20, 20, 200, 100);
    // The byte E9 is é in Latin-1; the title is expected as the two UTF-8 bytes C3 A9.
    x.setText(latin, "WM_NAME", "STRING", "caf\xe9");
    const xcb_window_t tool = x.make(30, 30, 50, 50);
    x.setAtoms(tool, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_NORMAL"});
    const xcb_window_t owned = x.make(40, 40, 50, 50);
    x.set32(owned, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW, {editor});
    x.setAtoms(owned, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"});
    const xcb_window_t panel = x.make(50, 50, 50, 50);
    x.setAtoms(panel, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_HIDDEN"});
    // This type has no counterpart among the values checked here and must come out as Other, not
    // as Normal.
    x.setAtoms(panel, "_NET_WM_WINDOW_TYPE", {"_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"});
    const xcb_window_t unmapped = x.make(60, 60, 50, 50, false);
    // It has a name but was never mapped, so a name alone must not bring it into the list.
    x.setText(unmapped, "_NET_WM_NAME", "UTF8_STRING", "never shown");

    // Made later is higher; the first list and the full one agree.
    const std::vector<uint32_t> list = ListTopWindows();
    EXPECT_EQ(PlaceOf(list, unmapped), -1);
    // This has to come before the comparisons: with panel at 0 or above, the rising chain below
    // proves that the other four windows are listed as well.
    ASSERT_GE(PlaceOf(list, panel), 0);
    EXPECT_LT(PlaceOf(list, panel), PlaceOf(list, owned));
    EXPECT_LT(PlaceOf(list, owned), PlaceOf(list, tool));
    EXPECT_LT(PlaceOf(list, tool), PlaceOf(list, latin));
    EXPECT_LT(PlaceOf(list, latin), PlaceOf(list, editor));
    const std::vector<TopWindowInfo> infos = ListTopWindowInfos();
    std::vector<uint32_t> infoOrder;
    for (const TopWindowInfo& i : infos)
        infoOrder.push_back(i.window);
    EXPECT_EQ(infoOrder, list);

    // An owner or pid of 0 and an empty title stand for a window that announced none.
    struct Want {
        const char* name;
        xcb_window_t window;
        std::string title;
        uint32_t owner, pid;
        TopWindowType type;
        bool hidden, skipTaskbar;
    } wants[] = {
        {"utf-8 name first", editor, "编辑器 — 文档", 0, 4242, TopWindowType::Normal, false, false},
        {"latin-1 name", latin, "caf\xc3\xa9", 0, 0, TopWindowType::Normal, false, false},
        {"first known type", tool, "", 0, 0, TopWindowType::Toolbar, false, false},
        {"owned", owned, "", editor, 0, TopWindowType::Dialog, false, false},
        {"states, unknown type", panel, "", 0, 0, TopWindowType::Other, true, true},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        const TopWindowInfo* info = InfoOf(infos, w.window);
        // Stops before the pointer is used when the window has no entry.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->title, w.title);
        EXPECT_EQ(info->owner, w.owner);
        EXPECT_EQ(info->pid, w.pid);
        EXPECT_EQ(info->type, w.type);
        EXPECT_EQ(info->hidden, w.hidden);
        EXPECT_EQ(info->skipTaskbar, w.skipTaskbar);
    }
    EXPECT_EQ(TopWindowProcessId(editor), 4242u);
    EXPECT_EQ(TopWindowProcessId(latin), 0u);

    // Raised, unmapped, destroyed.
    x.raise(editor);
    EXPECT_EQ(PlaceOf(ListTopWindows(), editor), 0);
    EXPECT_TRUE(IsTopWindowVisible(editor));
    x.unmap(editor);
    // Unmapping takes the window out of the list and makes it invisible, yet it still exists; only
    // destroying it changes that answer too.
    EXPECT_EQ(PlaceOf(ListTopWindows(), editor), -1);
    EXPECT_FALSE(IsTopWindowVisible(editor));
    EXPECT_TRUE(TopWindowExists(editor));
    x.destroy(editor);
    EXPECT_FALSE(TopWindowExists(editor));
    EXPECT_FALSE(IsTopWindowVisible(editor));
    EXPECT_EQ(TopWindowProcessId(editor), 0u);
    EXPECT_FALSE(TopWindowExists(0));
}

TEST_F(TopWindowsTest, TheWindowManagersStackingListWhenItKeepsOne) {
    const xcb_window_t lower = x.make(10, 10, 80, 80);
    const xcb_window_t upper = x.make(20, 20, 80, 80);
    const xcb_window_t hidden = x.make(30, 30, 80, 80, false);
    // Bottom first, and the other way round from the server's own stacking.
    x.set32(x.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, {upper, hidden, lower});
    EXPECT_EQ(ListTopWindows(), (std::vector<uint32_t>{lower, upper}));
    const std::vector<TopWindowInfo> infos = ListTopWindowInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].window, lower);
    // Without the property the order must come from the window tree again, where upper, made
    // later, stands higher.
    x.remove(x.root(), "_NET_CLIENT_LIST_STACKING");
    const std::vector<uint32_t> tree = ListTopWindows();
    EXPECT_LT(PlaceOf(tree, upper), PlaceOf(tree, lower));
}

TEST_F(TopWindowsTest, RectangleWithTheFrameAndRestackingBelowATarget) {
    const xcb_window_t target = x.make(30, 40, 200, 100);
    RECT r{};
    ASSERT_TRUE(GetTopWindowRect(target, &r));
    // Right and bottom are exclusive: 30 + 200 = 230 and 40 + 100 = 140.
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 230);
    EXPECT_EQ(r.bottom, 140);
    x.set32(target, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {1, 2, 3, 4});  // left, right, top, bottom
    ASSERT_TRUE(GetTopWindowRect(target, &r));
    // The frame widens the rectangle on all sides: left 30 - 1 = 29, top 40 - 3 = 37, right 230 +
    // 2 = 232, bottom 140 + 4 = 144. Four different widths reveal any mix-up of the sides.
    EXPECT_EQ(r.left, 29);
    EXPECT_EQ(r.top, 37);
    EXPECT_EQ(r.right, 232);
    EXPECT_EQ(r.bottom, 144);

    // A window above the target goes directly below it, under nothing else.
    const xcb_window_t between = x.make(0, 0, 10, 10);
    const xcb_window_t border = x.make(25, 35, 210, 110);
    ASSERT_TRUE(RestackTopWindowBelow(border, target));
    std::vector<uint32_t> list = ListTopWindows();
    EXPECT_LT(PlaceOf(list, between), PlaceOf(list, target));
    EXPECT_EQ(PlaceOf(list, border), PlaceOf(list, target) + 1);
    // And follows it when the target is raised and restacked again.
    x.raise(target);
    ASSERT_TRUE(RestackTopWindowBelow(border, target));
    list = ListTopWindows();
    EXPECT_EQ(PlaceOf(list, target), 0);
    EXPECT_EQ(PlaceOf(list, border), 1);

    x.destroy(target);
    EXPECT_FALSE(GetTopWindowRect(target, &r));
    // Border itself still exists here, so the refusal comes from the missing target. A window
    // cannot be placed below itself either.
    EXPECT_FALSE(RestackTopWindowBelow(border, target));
    EXPECT_FALSE(RestackTopWindowBelow(border, border));
}

TEST_F(TopWindowsTest, AnotherProgramsWindowIsHiddenShownAndRaised) {
    const xcb_window_t shared = x.make(10, 10, 100, 80);
    const xcb_window_t above = x.make(20, 20, 100, 80);
    ASSERT_TRUE(IsTopWindowVisible(shared));
    ASSERT_TRUE(HideTopWindow(shared));
    EXPECT_FALSE(IsTopWindowVisible(shared));
    EXPECT_EQ(PlaceOf(ListTopWindows(), shared), -1);
    ASSERT_TRUE(ShowTopWindowNormal(shared));
    EXPECT_TRUE(IsTopWindowVisible(shared));
    // Shared was made first and lies under above, so the order checked next can only come from a
    // raise.
    ASSERT_TRUE(ActivateTopWindow(shared));
    const std::vector<uint32_t> list = ListTopWindows();
    EXPECT_LT(PlaceOf(list, shared), PlaceOf(list, above));

    x.destroy(shared);
    EXPECT_FALSE(HideTopWindow(shared));
    EXPECT_FALSE(ShowTopWindowNormal(shared));
    EXPECT_FALSE(ActivateTopWindow(shared));
    EXPECT_FALSE(ActivateTopWindow(0));
    x.destroy(above);
}

// The property holds icons one after the other, each as width, height and then width times height
// ARGB pixels. The two icons have different solid colours, so a pixel tells which one was chosen.
TEST_F(TopWindowsTest, TheIconNearestTheSizeAskedFor) {
    const xcb_window_t w = x.make(0, 0, 40, 40);
    EXPECT_TRUE(GetTopWindowIcon(w, 32).argb.empty());
    std::vector<uint32_t> data = {16, 16};
    data.insert(data.end(), 16 * 16, 0xFF0000FFu);
    data.push_back(32);
    data.push_back(32);
    data.insert(data.end(), 32 * 32, 0xFFFF0000u);
    x.set32(w, "_NET_WM_ICON", XCB_ATOM_CARDINAL, data);
    struct Case {
        int size, width;
        uint32_t pixel;
    } cases[] = {{32, 32, 0xFFFF0000u}, {16, 16, 0xFF0000FFu}, {20, 16, 0xFF0000FFu},
                 {24, 32, 0xFFFF0000u}, {64, 32, 0xFFFF0000u}, {8, 16, 0xFF0000FFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const TopWindowIcon icon = GetTopWindowIcon(w, c.size);
        EXPECT_EQ(icon.width, c.width);
        EXPECT_EQ(icon.height, c.width);
        ASSERT_EQ(icon.argb.size(), size_t(c.width) * c.width);
        // The first and last pixels show that the block starts behind its own size pair and stops
        // before the next one.
        EXPECT_EQ(icon.argb.front(), c.pixel);
        EXPECT_EQ(icon.argb.back(), c.pixel);
    }

    // Sizes that claim more pixels than there are: the good icons before them still count.
    struct Bad {
        const char* name;
        std::vector<uint32_t> data;
        int width;
    } bads[] = {
        {"short", {4, 4, 1, 2, 3}, 0},  {"zero", {0, 5}, 0},
        {"huge", {70000, 70000, 1}, 0}, {"good then short", {1, 1, 7, 8, 8, 1}, 1},
        {"lone size", {2}, 0},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.name);
        x.set32(w, "_NET_WM_ICON", XCB_ATOM_CARDINAL, b.data);
        EXPECT_EQ(GetTopWindowIcon(w, 32).width, b.width);
    }
    // The property exists but has another type and format, and must count as no icon.
    x.setText(w, "_NET_WM_ICON", "STRING", "not an icon");
    EXPECT_TRUE(GetTopWindowIcon(w, 32).argb.empty());
}

TEST_F(TopWindowsTest, OwnerMinimisedStateAndTranslucency) {
    const xcb_window_t owner = x.make(10, 10, 100, 100);
    const xcb_window_t w = x.make(20, 20, 100, 100);
    EXPECT_EQ(TopWindowOwner(w), 0u);
    x.set32(w, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW, {owner});
    EXPECT_EQ(TopWindowOwner(w), owner);

    EXPECT_FALSE(IsTopWindowMinimized(w));
    x.setAtoms(w, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR"});
    EXPECT_FALSE(IsTopWindowMinimized(w));
    // The hidden state stands second, so the whole list has to be searched, not just its first
    // entry.
    x.setAtoms(w, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_HIDDEN"});
    EXPECT_TRUE(IsTopWindowMinimized(w));

    // The root visual has no alpha; the opacity property decides.
    EXPECT_FALSE(IsTopWindowTranslucent(w));
    // All bits set means fully opaque; the value after it is about half of that.
    x.set32(w, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL, {0xFFFFFFFFu});
    EXPECT_FALSE(IsTopWindowTranslucent(w));
    x.set32(w, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL, {0x80000000u});
    EXPECT_TRUE(IsTopWindowTranslucent(w));

    x.destroy(w);
    EXPECT_EQ(TopWindowOwner(w), 0u);
    EXPECT_FALSE(IsTopWindowMinimized(w));
    EXPECT_FALSE(IsTopWindowTranslucent(w));
    EXPECT_EQ(TopWindowOwner(0), 0u);
}

TEST(TopWindowProcess, LivenessOfAnAnnouncedProcess) {
    EXPECT_TRUE(IsAnnouncedProcessAlive(uint32_t(getpid())));
    EXPECT_TRUE(IsAnnouncedProcessAlive(1));  // another user's process runs too
    const pid_t child = fork();
    // _exit leaves the child without running the exit handlers or flushing the buffers it copied
    // from the test program.
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // A finished child keeps its process id until its parent has waited for it, so the check below
    // is only meaningful after this.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(IsAnnouncedProcessAlive(uint32_t(child)));
    EXPECT_FALSE(IsAnnouncedProcessAlive(0));
    EXPECT_FALSE(IsAnnouncedProcessAlive(0xFFFFFFFFu));  // would be -1: every process
}
