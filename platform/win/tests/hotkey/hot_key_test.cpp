// System-wide hot keys through the X server: a pressed combination reaches the window that
// registered it, one another X client holds is refused, and the key tables.
#include <gtest/gtest.h>

#include <QObject>

#include <vector>

#include "testing/EventLoop.h"
#include "win/HotKey.h"
#include "win/WinUser.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Another X client: presses keys as a user would, and can hold a grab of its own.
class HotKeyOtherClient {
public:
    // A null name takes the server from DISPLAY. Without one m_dpy stays null, and since press,
    // grab and keycode use it unchecked, a test asserts ok() first.
    HotKeyOtherClient() : m_dpy(XOpenDisplay(nullptr)) {}
    ~HotKeyOtherClient() { close(); }
    bool ok() const { return m_dpy != nullptr; }
    // Keys go down in list order and up in reverse, so modifiers listed first are held around the
    // last key. The server treats XTest events as real input, so they trigger grabs.
    void press(const std::vector<KeySym>& keys) {
        for (KeySym k : keys)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, k), True, CurrentTime);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, *it), False, CurrentTime);
        // Sends the queued requests, which would otherwise sit in this client's buffer while the
        // test waits. It does not wait for delivery.
        XFlush(m_dpy);
    }
    void grab(KeySym key, unsigned modifiers) {
        XGrabKey(m_dpy, XKeysymToKeycode(m_dpy, key), modifiers, DefaultRootWindow(m_dpy), True,
                 GrabModeAsync, GrabModeAsync);
        // Waits until the server has handled the grab, so that a registration made next over
        // another connection already meets it.
        XSync(m_dpy, False);
    }
    unsigned keycode(KeySym key) const { return XKeysymToKeycode(m_dpy, key); }
    void close() {
        // Closing the connection also drops its grabs. The null afterwards lets the destructor run
        // after an explicit close.
        if (m_dpy)
            XCloseDisplay(m_dpy);
        m_dpy = nullptr;
    }

private:
    Display* m_dpy;
};

// One WM_HOTKEY as received: keys carries the virtual key above bit 16 and the modifiers below it.
struct FiredHotKey {
    HWND hwnd;
    WPARAM id;
    LPARAM keys;
};

class HotKeyTest : public ::testing::Test {
protected:
    HWND makeWindow() {
        HWND h = RegisterWindowHandle(&context, [this](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == WM_HOTKEY)
                fired.push_back({hwnd, w, l});
            return 0;
        });
        windows.push_back(h);
        return h;
    }
    void TearDown() override {
        for (HWND h : windows) {
            // Tries ids 0 to 7 without looking at the results, since few of them are registered. A
            // test using a higher id has to raise this bound.
            for (int id = 0; id < 8; ++id)
                UnregisterHotKey(h, id);
            DestroyWindowHandle(h);
        }
    }
    // Looks through all that was recorded since the last clear, so an id that fired earlier
    // satisfies it at once.
    bool waitFired(WPARAM id) {
        return vt::test::PumpUntil([&] {
            for (const FiredHotKey& f : fired)
                if (f.id == id)
                    return true;
            return false;
        });
    }
    bool hasFired(WPARAM id) const {
        for (const FiredHotKey& f : fired)
            if (f.id == id)
                return true;
        return false;
    }

    QObject context;
    std::vector<HWND> windows;
    std::vector<FiredHotKey> fired;
};

TEST_F(HotKeyTest, PressedCombinationReachesItsWindowUntilUnregistered) {
    HotKeyOtherClient other;
    ASSERT_TRUE(other.ok());
    HWND a = makeWindow();
    HWND b = makeWindow();
    ASSERT_TRUE(RegisterHotKey(a, 3, MOD_CONTROL | MOD_SHIFT, 'M'));
    ASSERT_TRUE(RegisterHotKey(b, 1, MOD_CONTROL | MOD_ALT, 'K'));
    other.press({XK_Control_L, XK_Shift_L, XK_m});
    ASSERT_TRUE(waitFired(3));
    EXPECT_EQ(fired[0].hwnd, a);
    // 'M' is 0x4D, so the upper part is 0x4D0000.
    EXPECT_EQ(fired[0].keys, LPARAM(('M' << 16) | MOD_CONTROL | MOD_SHIFT));
    // Num Lock on does not change the combination.
    other.press({XK_Num_Lock});
    // X reports Num Lock as a modifier and a key grab matches modifiers exactly, so a grab of
    // Ctrl+Alt alone would miss this press.
    other.press({XK_Control_L, XK_Alt_L, XK_k});
    ASSERT_TRUE(waitFired(1));
    EXPECT_EQ(fired.back().hwnd, b);
    // A second press switches Num Lock back for what follows.
    other.press({XK_Num_Lock});

    // Unregistered, the key is the focused window's again: a later registered key fires alone.
    fired.clear();
    EXPECT_TRUE(UnregisterHotKey(a, 3));
    EXPECT_FALSE(UnregisterHotKey(a, 3));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HOTKEY_NOT_REGISTERED));
    other.press({XK_Control_L, XK_Shift_L, XK_m});
    // Pressed after the unregistered combination, so once this one has arrived the other would
    // have too; its absence can then be checked without a sleep.
    other.press({XK_Control_L, XK_Alt_L, XK_k});
    ASSERT_TRUE(waitFired(1));
    EXPECT_FALSE(hasFired(3));
}

TEST_F(HotKeyTest, ACombinationHeldElsewhereIsRefused) {
    HotKeyOtherClient other;
    ASSERT_TRUE(other.ok());
    HWND a = makeWindow();
    HWND b = makeWindow();
    // The X form of the Ctrl+Alt+Q that is registered next.
    other.grab(XK_q, ControlMask | Mod1Mask);
    EXPECT_FALSE(RegisterHotKey(a, 0, MOD_CONTROL | MOD_ALT, 'Q'));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HOTKEY_ALREADY_REGISTERED));
    // The other program let it go.
    other.close();
    // A new client does the pressing, as the first has no display any more.
    HotKeyOtherClient presser;
    ASSERT_TRUE(RegisterHotKey(a, 0, MOD_CONTROL | MOD_ALT, 'Q'));
    // Another window of this process cannot take it either.
    EXPECT_FALSE(RegisterHotKey(b, 2, MOD_CONTROL | MOD_ALT, 'Q'));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HOTKEY_ALREADY_REGISTERED));
    // The same id registered again moves to the new combination.
    ASSERT_TRUE(RegisterHotKey(a, 0, MOD_SHIFT, 0x70));  // Shift+F1
    // Succeeds only because the first window's id 0 has moved to Shift+F1 and given up Ctrl+Alt+Q.
    EXPECT_TRUE(RegisterHotKey(b, 2, MOD_CONTROL | MOD_ALT, 'Q'));
    presser.press({XK_Shift_L, XK_F1});
    presser.press({XK_Control_L, XK_Alt_L, XK_q});
    ASSERT_TRUE(waitFired(2));
    ASSERT_TRUE(waitFired(0));
    // A window that ended gives its combinations back.
    DestroyWindowHandle(b);
    // The ended window never unregistered its id 2 itself, so the new window gets the combination
    // only if destroying the old one released it.
    HWND c = makeWindow();
    EXPECT_TRUE(RegisterHotKey(c, 5, MOD_CONTROL | MOD_ALT, 'Q'));
}

TEST_F(HotKeyTest, RefusedWithoutAWindowOrAKey) {
    HWND a = makeWindow();
    EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_CONTROL, 'A'));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    // 0xFF has no keysym in the key table, so there is nothing to grab.
    EXPECT_FALSE(RegisterHotKey(a, 1, MOD_CONTROL, 0xFF));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HOTKEY_NOT_REGISTERED));
}

TEST(HotKeyTables, VirtualKeysAndKeysyms) {
    const struct {
        unsigned vk;
        unsigned long keysym;
    } rows[] = {{'S', XK_s},           {'0', XK_0},          {0x60, XK_KP_0},  {0x69, XK_KP_9},
                {0x70, XK_F1},         {0x87, XK_F24},       {0x25, XK_Left},  {0x2E, XK_Delete},
                {0x6E, XK_KP_Decimal}, {0xBA, XK_semicolon}, {0xBB, XK_equal}, {0xC0, XK_grave},
                {0xDC, XK_backslash},  {0xDE, XK_apostrophe}};
    for (const auto& r : rows) {
        // Each row is checked both ways. Letters map to the lower-case keysym, though the
        // upper-case one reads back as the same virtual key.
        EXPECT_EQ(KeysymOfVirtualKey(r.vk), r.keysym) << r.vk;
        EXPECT_EQ(VirtualKeyOfKeysym(r.keysym), r.vk) << r.vk;
    }
    EXPECT_EQ(VirtualKeyOfKeysym(XK_S), unsigned('S'));
    // Zero means no counterpart, in both directions.
    EXPECT_EQ(KeysymOfVirtualKey(0xFF), 0ul);
    EXPECT_EQ(VirtualKeyOfKeysym(XK_Shift_R), 0u);
    EXPECT_EQ(VirtualKeyOfKeysym(XK_exclam), 0u);
}

TEST(HotKeyTables, KeycodesReadTheirUnshiftedKey) {
    HotKeyOtherClient other;
    ASSERT_TRUE(other.ok());
    // The keycode is asked of the server, as its number depends on the keyboard map. F1 is 0x70,
    // so F5 is 0x74.
    EXPECT_EQ(VirtualKeyOfKeycode(other.keycode(XK_1)), unsigned('1'));
    EXPECT_EQ(VirtualKeyOfKeycode(other.keycode(XK_m)), unsigned('M'));
    EXPECT_EQ(VirtualKeyOfKeycode(other.keycode(XK_F5)), 0x74u);
    EXPECT_EQ(VirtualKeyOfKeycode(other.keycode(XK_space)), 0x20u);
    EXPECT_EQ(VirtualKeyOfKeycode(0), 0u);
}

}  // namespace
