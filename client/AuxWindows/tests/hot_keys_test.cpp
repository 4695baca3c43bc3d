// Global hot keys through the X server: the stored screenshot key fires, a combination another
// program holds reads "冲突", and the settings popup stores what is pressed in its edit.
#include <gtest/gtest.h>

#include <QX11Info>

#include "AuxTestUtil.h"
#include "AuxWindows/HotKeyUI.h"
#include "AuxWindows/ScnShotMenu.h"
#include "Common/ConfigMgr.h"
#include "Common/ProcessValues.h"
#include "testing/TempEnv.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace DuiLib;

namespace {

// Another X client: presses keys as a user would, and can hold a grab of its own.
class OtherClient {
public:
    // The connection is null when no display can be opened. Tests check Ok before they call Press
    // or Grab, which use it unchecked.
    OtherClient() : m_dpy(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool Ok() const { return m_dpy != nullptr; }
    // Keys go down in the given order and up in reverse, so modifiers given first are held around
    // the last key. The flush sends the events now instead of leaving them in the client's buffer.
    void Press(std::vector<KeySym> keys) {
        for (KeySym k : keys)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, k), True, CurrentTime);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, *it), False, CurrentTime);
        XFlush(m_dpy);
    }
    void Grab(KeySym key, unsigned modifiers) {
        XGrabKey(m_dpy, XKeysymToKeycode(m_dpy, key), modifiers, DefaultRootWindow(m_dpy), True,
                 GrabModeAsync, GrabModeAsync);
        // Waits until the server has handled the grab. Otherwise a hot key registered next could
        // still win the combination.
        XSync(m_dpy, False);
    }

private:
    Display* m_dpy;
};

// Gives each test its own config file and an owner window that collects the ids of the hot keys
// that fire.
class HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auxtest::UseSourceSkins();
        SetConfigMgr(&config);
        owner.Make();
        owner.take = [this](UINT m, WPARAM w, LPARAM) {
            if (m == WM_HOTKEY)
                fired.push_back(static_cast<WORD>(w));
        };
    }
    void TearDown() override {
        // The config object is a member, so the global pointer to it is cleared before the fixture
        // goes away.
        owner.DestroyWindow();
        SetConfigMgr(nullptr);
    }
    vt::test::TempEnv env;
    // Must stay below env, since members are built in order of declaration and the path needs env.
    CConfigMgr config{(env.root() / "config.ini").string()};
    auxtest::OwnerWnd owner;
    std::vector<WORD> fired;
    const WORD shotId = GetProcessValues().screenShotHotKeyId;
    const WORD readId = GetProcessValues().readMsgHotKeyId;
};

TEST_F(HotKeysTest, StoredKeyFiresAndATakenOneReadsConflict) {
    ASSERT_TRUE(QX11Info::isPlatformX11());
    OtherClient other;
    ASSERT_TRUE(other.Ok());
    other.Grab(XK_q, ControlMask | Mod1Mask);  // Ctrl+Alt+Q is another program's
    // "836" is read as Ctrl+Shift+S: 83 is the virtual key of S, and 6 is the mask of Ctrl (2)
    // plus Shift (4).
    config.WriteString("", "836", kScnShotHKSection);
    {
        HotKeyUI keys(owner.GetHWND(), "");
        EXPECT_EQ(keys.TextOf(shotId), "Ctrl+Shift+S");
        EXPECT_EQ(keys.TextOf(readId), "冲突");
        other.Press({XK_Control_L, XK_Shift_L, XK_s});
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return !fired.empty(); }));
        // Exactly one entry, so the press fired the screenshot key once and nothing else.
        EXPECT_EQ(fired, std::vector<WORD>{shotId});
        keys.Unregister(shotId);
    }
    fired.clear();
    other.Press({XK_Control_L, XK_Shift_L, XK_s});
    // That something does not happen cannot be waited for, so the loop runs for a set 200 ms
    // before the check.
    CTestDriver::Pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(fired.empty());
}

TEST_F(HotKeysTest, PopupStoresThePressedCombination) {
    HotKeyUI keys(owner.GetHWND(), "");
    EXPECT_EQ(keys.TextOf(shotId), "Alt+A");  // nothing stored
    auto* menu = new CScnShotMenu(owner.GetHWND(), &keys);
    HWND h = menu->ShowAt(200, 200);
    CTestDriver d(h);
    EXPECT_EQ(d.GetText("ScnShotHKEdt"), "Alt+A");
    ASSERT_TRUE(d.Click("ScnShotHKEdt"));
    // a modifier alone and Escape change nothing
    ASSERT_TRUE(d.SendKey(0x10, Qt::ShiftModifier));
    ASSERT_TRUE(d.SendKey(0x1B));
    std::string stored;
    config.ReadString("", stored, kScnShotHKSection);
    EXPECT_EQ(stored, "");
    // One press changes three places, checked in turn: the stored setting, the text in the edit
    // and the combination held by keys.
    ASSERT_TRUE(d.SendKey('S', Qt::ControlModifier | Qt::ShiftModifier));
    config.ReadString("", stored, kScnShotHKSection);
    EXPECT_EQ(stored, "836");
    EXPECT_EQ(d.GetText("ScnShotHKEdt"), "Ctrl+Shift+S");
    EXPECT_EQ(keys.TextOf(shotId), "Ctrl+Shift+S");
    // the option writes at once, clicked on its text or on its box
    ASSERT_TRUE(d.Click("HideMainWndBtn"));
    int32_t hide = 0;
    config.ReadInt("", hide, kHideMainWndSection);
    EXPECT_EQ(hide, 1);
    const RECT box = d.GetPos("HideMainWndOpt");
    ASSERT_GT(box.right, box.left);
    // The button turned the option on; a click in the middle of the box turns it off again, and
    // the stored value follows from 1 to 0.
    ASSERT_TRUE(d.ClickAt(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
    config.ReadInt("", hide, kHideMainWndSection);
    EXPECT_EQ(hide, 0);
    EXPECT_FALSE(static_cast<DuiLib::CCheckBoxUI*>(d.Find("HideMainWndOpt"))->GetCheck());
    ASSERT_TRUE(d.Click("HideMainWndBtn"));
    auxtest::Screenshot(h, "screenshot-settings");
    menu->Close(1);
    EXPECT_TRUE(CTestDriver::WaitFor([&] {
        // The closing notice is a posted message, so the test waits until the owner has recorded
        // it.
        return std::any_of(owner.got.begin(), owner.got.end(), [](const auto& g) { return g.msg == 0x9040; });
    }));
    // Both keys are released while the owner window they were registered with still exists.
    keys.Unregister(shotId);
    keys.Unregister(readId);
}

}  // namespace
