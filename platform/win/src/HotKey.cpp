#include "win/HotKey.h"

#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include "win/WinUser.h"

namespace {

struct VirtualKeyRow {
    unsigned vk;
    unsigned long keysym;
};

// The keys outside the letters, digits, numeric pad digits and function keys.
const VirtualKeyRow kVirtualKeyRows[] = {
    {0x08, 0xff08}, {0x09, 0xff09}, {0x0D, 0xff0d}, {0x1B, 0xff1b}, {0x20, 0x20},   {0x21, 0xff55},
    {0x22, 0xff56}, {0x23, 0xff57}, {0x24, 0xff50}, {0x25, 0xff51}, {0x26, 0xff52}, {0x27, 0xff53},
    {0x28, 0xff54}, {0x2C, 0xff61}, {0x2D, 0xff63}, {0x2E, 0xffff}, {0x10, 0xffe1}, {0x11, 0xffe3},
    {0x12, 0xffe9}, {0x6A, 0xffaa}, {0x6B, 0xffab}, {0x6D, 0xffad}, {0x6E, 0xffae}, {0x6F, 0xffaf},
    {0xBA, 0x3b},   {0xBB, 0x3d},   {0xBC, 0x2c},   {0xBD, 0x2d},   {0xBE, 0x2e},   {0xBF, 0x2f},
    {0xC0, 0x60},   {0xDB, 0x5b},   {0xDC, 0x5c},   {0xDD, 0x5d},   {0xDE, 0x27},
};

// Caps Lock and Num Lock do not change a hot key: each combination is grabbed with all four.
constexpr uint16_t kHotKeyLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                         XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t kHotKeyModifierMask =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

struct HotKeyGrab {
    HWND hwnd;
    int id;
    UINT modifiers;
    UINT vk;
    xcb_keycode_t keycode;
    uint16_t state;
};

uint16_t xStateOfModifiers(UINT modifiers) {
    uint16_t state = 0;
    if (modifiers & MOD_ALT)
        state |= XCB_MOD_MASK_1;
    if (modifiers & MOD_CONTROL)
        state |= XCB_MOD_MASK_CONTROL;
    if (modifiers & MOD_SHIFT)
        state |= XCB_MOD_MASK_SHIFT;
    if (modifiers & MOD_WIN)
        state |= XCB_MOD_MASK_4;
    return state;
}

// The display connection that holds the grabs and reads their key presses. Made on first use and
// kept for the process; its notifier belongs to the application object.
class HotKeyDisplay {
public:
    static HotKeyDisplay* get() {
        static HotKeyDisplay* display = nullptr;
        if (!display) {
            int screen = 0;
            xcb_connection_t* c = xcb_connect(nullptr, &screen);
            if (xcb_connection_has_error(c)) {
                xcb_disconnect(c);
                return nullptr;
            }
            display = new HotKeyDisplay(c, screen);  // kept for the process
        }
        return display;
    }

    xcb_connection_t* connection() const { return m_c; }
    xcb_window_t root() const { return m_root; }
    std::vector<HotKeyGrab>& grabs() { return m_grabs; }

    // The notifier lives with the application object: made again for a new one.
    bool watch() {
        if (m_notifier)
            return true;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return false;
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, app);
        QObject::connect(m_notifier, &QSocketNotifier::activated, app, [this] { readEvents(false); });
        return true;
    }

    // Events xcb read while waiting for a reply sit in its queue: the socket shows nothing more.
    void readEvents(bool queuedOnly) {
        while (xcb_generic_event_t* e =
                   queuedOnly ? xcb_poll_for_queued_event(m_c) : xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS)
                keyPressed(*reinterpret_cast<xcb_key_press_event_t*>(e));
            free(e);
        }
        if (xcb_connection_has_error(m_c) && m_notifier)
            m_notifier->setEnabled(false);
    }

    xcb_keycode_t keycodeOf(unsigned long keysym) {
        xcb_keycode_t found = 0;
        forEachKeysym([&](xcb_keycode_t code, unsigned long sym) {
            if (sym == keysym && !found)
                found = code;
        });
        return found;
    }

    unsigned virtualKeyOf(xcb_keycode_t keycode) {
        unsigned vk = 0;
        forEachKeysym([&](xcb_keycode_t code, unsigned long sym) {
            if (code == keycode && !vk)
                vk = VirtualKeyOfKeysym(sym);
        });
        return vk;
    }

    void ungrab(const HotKeyGrab& g) {
        for (uint16_t lock : kHotKeyLockMasks)
            xcb_ungrab_key(m_c, g.keycode, m_root, g.state | lock);
        xcb_flush(m_c);
    }

    // False when another X client holds one of the four grabs (those made are taken back).
    bool grab(xcb_keycode_t keycode, uint16_t state) {
        xcb_void_cookie_t cookies[std::size(kHotKeyLockMasks)];
        for (size_t i = 0; i < std::size(kHotKeyLockMasks); ++i)
            cookies[i] = xcb_grab_key_checked(m_c, 1, m_root, state | kHotKeyLockMasks[i], keycode,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        bool ok = true;
        for (xcb_void_cookie_t cookie : cookies) {
            if (xcb_generic_error_t* err = xcb_request_check(m_c, cookie)) {
                ok = false;
                free(err);
            }
        }
        readEvents(true);
        if (!ok) {
            // Taking back a grab another client holds does nothing: X ungrabs only the caller's own.
            ungrab(HotKeyGrab{nullptr, 0, 0, 0, keycode, state});
        }
        return ok;
    }

private:
    HotKeyDisplay(xcb_connection_t* c, int screen) : m_c(c) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data ? it.data->root : 0;
    }

    template <typename F>
    void forEachKeysym(F&& f) {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const xcb_keycode_t first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, first, uint8_t(count)), nullptr);
        if (!reply)
            return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int perCode = reply->keysyms_per_keycode;
        const int total = xcb_get_keyboard_mapping_keysyms_length(reply);
        for (int i = 0; i < total; ++i)
            if (syms[i] != 0 && perCode > 0)
                f(xcb_keycode_t(first + i / perCode), syms[i]);
        free(reply);
        readEvents(true);
    }

    void keyPressed(const xcb_key_press_event_t& k) {
        const uint16_t state = k.state & kHotKeyModifierMask;
        for (const HotKeyGrab& g : m_grabs) {
            if (g.keycode == k.detail && g.state == state) {
                PostMessage(g.hwnd, WM_HOTKEY, WPARAM(g.id), LPARAM((g.vk << 16) | (g.modifiers & 0xffff)));
                return;
            }
        }
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    QPointer<QSocketNotifier> m_notifier;
    std::vector<HotKeyGrab> m_grabs;
};

}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    HotKeyDisplay* display = HotKeyDisplay::get();
    const unsigned long keysym = KeysymOfVirtualKey(vk);
    const xcb_keycode_t keycode = display && keysym ? display->keycodeOf(keysym) : 0;
    if (!keycode || !display->watch()) {
        SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
        return FALSE;
    }
    const uint16_t state = xStateOfModifiers(modifiers);
    std::vector<HotKeyGrab>& grabs = display->grabs();
    // A window that ended without unregistering gives its combinations back.
    for (auto it = grabs.begin(); it != grabs.end();) {
        if (IsWindow(it->hwnd)) {
            ++it;
        } else {
            display->ungrab(*it);
            it = grabs.erase(it);
        }
    }
    HotKeyGrab* mine = nullptr;
    for (HotKeyGrab& g : grabs) {
        if (g.hwnd == hwnd && g.id == id) {
            mine = &g;
        } else if (g.keycode == keycode && g.state == state) {
            SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
            return FALSE;
        }
    }
    const bool same = mine && mine->keycode == keycode && mine->state == state;
    if (!same && !display->grab(keycode, state)) {
        SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
        return FALSE;
    }
    const HotKeyGrab next{hwnd, id, modifiers, vk, keycode, state};
    if (mine) {
        if (!same)
            display->ungrab(*mine);
        *mine = next;
    } else {
        grabs.push_back(next);
    }
    return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
    HotKeyDisplay* display = HotKeyDisplay::get();
    if (display) {
        std::vector<HotKeyGrab>& grabs = display->grabs();
        for (auto it = grabs.begin(); it != grabs.end(); ++it) {
            if (it->hwnd == hwnd && it->id == id) {
                display->ungrab(*it);
                grabs.erase(it);
                return TRUE;
            }
        }
    }
    SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
    return FALSE;
}

unsigned long KeysymOfVirtualKey(unsigned vk) {
    if (vk >= 'A' && vk <= 'Z')
        return 'a' + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return vk;
    if (vk >= 0x60 && vk <= 0x69)
        return 0xffb0 + (vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87)
        return 0xffbe + (vk - 0x70);
    for (const VirtualKeyRow& k : kVirtualKeyRows)
        if (k.vk == vk)
            return k.keysym;
    return 0;
}

unsigned VirtualKeyOfKeysym(unsigned long keysym) {
    if (keysym >= 'a' && keysym <= 'z')
        return unsigned('A' + (keysym - 'a'));
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
        return unsigned(keysym);
    if (keysym >= 0xffb0 && keysym <= 0xffb9)
        return unsigned(0x60 + (keysym - 0xffb0));
    if (keysym >= 0xffbe && keysym <= 0xffd5)
        return unsigned(0x70 + (keysym - 0xffbe));
    for (const VirtualKeyRow& k : kVirtualKeyRows)
        if (k.keysym == keysym)
            return k.vk;
    return 0;
}

unsigned VirtualKeyOfKeycode(unsigned keycode) {
    HotKeyDisplay* display = HotKeyDisplay::get();
    return display && keycode > 0 && keycode < 256 ? display->virtualKeyOf(xcb_keycode_t(keycode)) : 0;
}
