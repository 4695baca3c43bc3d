#include "AuxWindows/GlobalHotKeys.h"

#include <map>
#include <memory>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QX11Info>

#include <xcb/xcb.h>

#include "AuxWindowsLogic/HotKeyText.h"
#include "win/WinUser.h"

// Xlib last: its macros would rename names above.
#include <X11/Xlib.h>

namespace {

struct Grab {
    HWND hwnd;
    xcb_keycode_t keycode;
    uint16_t modifiers;
};

// The modifier bits that do not change a hot key: Caps Lock and Num Lock.
constexpr uint16_t kIgnored[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

class HotKeyFilter : public QAbstractNativeEventFilter {
public:
    std::map<std::pair<HWND, WORD>, Grab> grabs;

    bool nativeEventFilter(const QByteArray& type, void* message, long*) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
        uint16_t state = k->state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        for (const auto& [key, g] : grabs) {
            if (g.keycode == k->detail && g.modifiers == state) {
                PostMessage(g.hwnd, WM_HOTKEY, key.second, 0);
                return true;
            }
        }
        return false;
    }
};

HotKeyFilter* Filter() {
    static HotKeyFilter* filter = [] {
        auto* f = new HotKeyFilter;  // lives with the application
        QCoreApplication::instance()->installNativeEventFilter(f);
        return f;
    }();
    return filter;
}

uint16_t ModifiersOf(unsigned mask) {
    uint16_t m = 0;
    if (mask & kModAlt)
        m |= XCB_MOD_MASK_1;
    if (mask & kModCtrl)
        m |= XCB_MOD_MASK_CONTROL;
    if (mask & kModShift)
        m |= XCB_MOD_MASK_SHIFT;
    return m;
}

void Ungrab(xcb_connection_t* c, const Grab& g) {
    for (uint16_t extra : kIgnored)
        xcb_ungrab_key(c, g.keycode, QX11Info::appRootWindow(), g.modifiers | extra);
    xcb_flush(c);
}

}  // namespace

bool RegisterGlobalHotKey(HWND hwnd, WORD id, unsigned vk, unsigned mask) {
    if (!QX11Info::isPlatformX11() || !QCoreApplication::instance())
        return false;
    xcb_connection_t* c = QX11Info::connection();
    Display* dpy = QX11Info::display();
    unsigned long keysym = KeysymOfVirtualKey(vk);
    if (!c || !dpy || !keysym)
        return false;
    xcb_keycode_t keycode = static_cast<xcb_keycode_t>(XKeysymToKeycode(dpy, keysym));
    if (!keycode)
        return false;
    Grab g{hwnd, keycode, ModifiersOf(mask)};
    bool ok = true;
    for (uint16_t extra : kIgnored) {
        xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, QX11Info::appRootWindow(), g.modifiers | extra,
                                                        keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* err = xcb_request_check(c, cookie)) {
            ok = false;  // BadAccess: another program holds it
            free(err);
        }
    }
    if (!ok) {
        Ungrab(c, g);
        return false;
    }
    HotKeyFilter* f = Filter();
    auto key = std::make_pair(hwnd, id);
    if (auto it = f->grabs.find(key);
        it != f->grabs.end() && (it->second.keycode != g.keycode || it->second.modifiers != g.modifiers))
        Ungrab(c, it->second);
    f->grabs[key] = g;
    return true;
}

bool UnregisterGlobalHotKey(HWND hwnd, WORD id) {
    if (!QX11Info::isPlatformX11() || !QCoreApplication::instance())
        return false;
    HotKeyFilter* f = Filter();
    auto it = f->grabs.find(std::make_pair(hwnd, id));
    if (it == f->grabs.end())
        return false;
    Ungrab(QX11Info::connection(), it->second);
    f->grabs.erase(it);
    return true;
}
