/*
 * Reads and changes top-level windows of other programs through the X server. The functions that
 * take or list windows use the calling thread's own connection from ThreadDisplay and give an
 * empty, zero or false result when it is broken. Where several answers are needed, the requests go
 * out together before the first reply is awaited, which saves round trips. Windows can vanish
 * between two requests and their properties are written by other programs, so a missing reply or
 * one of the wrong type or format reads as empty.
 */
#include "win/TopWindows.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>

#include <signal.h>
#include <xcb/xcb.h>

namespace {

// Longest texts and icons read; a window may announce anything.
constexpr uint32_t kTopTitleMaxBytes = 4096;
// Counted in 32-bit items, so at most 4 MiB are read; a longer property arrives cut off.
constexpr uint32_t kTopIconMaxItems = 1u << 20;
// Also bounds width times height to 2^20, far from overflow.
constexpr uint32_t kTopIconMaxSide = 1024;

// Owns one connection and the atoms looked up on it. Atom numbers belong to a running server, so
// the cache lives and dies with the connection. Not locked: one thread uses it.
class TopDisplay {
public:
    // xcb_connect returns an object even when it fails, and that object must be disconnected too.
    // The setup data exists only on a good connection, hence the check. The root is that of the
    // first screen.
    TopDisplay() : m_c(xcb_connect(nullptr, nullptr)) {
        if (ok())
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~TopDisplay() { xcb_disconnect(m_c); }
    TopDisplay(const TopDisplay&) = delete;
    TopDisplay& operator=(const TopDisplay&) = delete;

    bool ok() const { return !xcb_connection_has_error(m_c); }
    xcb_connection_t* c() const { return m_c; }
    xcb_window_t root() const { return m_root; }

    // Interns the names in one round of requests.
    void intern(std::initializer_list<const char*> names) {
        // All requests are sent before the first reply is awaited, so sixteen names cost one round
        // trip instead of sixteen.
        std::vector<std::pair<const char*, xcb_intern_atom_cookie_t>> cookies;
        for (const char* n : names) {
            if (!m_atoms.count(n))
                cookies.emplace_back(n, xcb_intern_atom(m_c, 0, uint16_t(strlen(n)), n));
        }
        for (auto& [n, cookie] : cookies) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(m_c, cookie, nullptr);
            // A failed lookup is stored as well, so the name isn't asked for again on this
            // connection.
            m_atoms[n] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(r);
        }
    }
    // The first use of a name waits for the server; intern the names beforehand where many are
    // needed in a loop.
    xcb_atom_t atom(const char* name) {
        auto it = m_atoms.find(name);
        if (it != m_atoms.end())
            return it->second;
        intern({name});
        return m_atoms[name];
    }

    // Errors of requests whose replies were asked for without an error slot wait as events.
    void drain() {
        // Unread events would pile up in xcb's queue for as long as the connection lives.
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            free(e);
    }

    // The length counts 4-byte units whatever the property's format: 1024 items are up to 4096
    // bytes of text. Each cookie needs its reply taken or discarded.
    xcb_get_property_cookie_t askProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                          uint32_t items) {
        return xcb_get_property(m_c, 0, w, property, type, 0, items);
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::map<std::string, xcb_atom_t> m_atoms;
};

// The calling thread's connection, made again when the display has gone.
TopDisplay& ThreadDisplay() {
    // One connection for each thread, closed when the thread ends. The result may still be broken
    // if connecting failed, so callers check ok(). A later call can replace the object: don't keep
    // the reference beyond the current operation.
    thread_local std::unique_ptr<TopDisplay> display;
    if (!display || !display->ok())
        display = std::make_unique<TopDisplay>();
    display->drain();
    return *display;
}

// The 32-bit items of a property reply of the type, empty when it is missing or another type.
std::vector<uint32_t> TakeProperty32(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t type) {
    std::vector<uint32_t> out;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    if (r && r->type == type && r->format == 32) {
        auto* items = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes, hence the division. xcb packs these items in 32 bits each,
        // unlike Xlib, which hands them out as long.
        out.assign(items, items + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return out;
}

// The bytes of an 8-bit property reply; *type receives its type.
std::string TakeProperty8(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t* type) {
    std::string out;
    *type = XCB_ATOM_NONE;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    if (r && r->format == 8) {
        *type = r->type;
        out.assign(static_cast<const char*>(xcb_get_property_value(r)),
                   size_t(xcb_get_property_value_length(r)));
    }
    free(r);
    return out;
}

// Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough: 0xE9 becomes
// 0xC3 0xA9.
std::string Latin1ToUtf8(const std::string& in) {
    std::string out;
    for (unsigned char ch : in) {
        if (ch < 0x80) {
            out += char(ch);
        } else {
            out += char(0xC0 | (ch >> 6));
            out += char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

// Bottom of the stack first.
std::vector<uint32_t> StackedWindows(TopDisplay& d) {
    std::vector<uint32_t> list = TakeProperty32(
        d.c(), d.askProperty(d.root(), d.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 1 << 16),
        XCB_ATOM_WINDOW);
    // An empty list means that no window manager keeps one, or that it has no clients. The root's
    // children take its place; the server also reports them bottom first.
    if (!list.empty())
        return list;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(d.c(), xcb_query_tree(d.c(), d.root()), nullptr);
    if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree);
        list.assign(children, children + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return list;
}

// Viewable means that the window and all its ancestors are mapped; a mapped window in an unmapped
// parent doesn't count. A window that is gone has no reply and counts as not viewable.
bool Viewable(xcb_connection_t* c, xcb_get_window_attributes_cookie_t cookie) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, cookie, nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
}

// No announced type means Normal, while a list of only unknown types means Other. An unknown type
// followed by the dialog type gives Dialog.
TopWindowType TypeOf(TopDisplay& d, const std::vector<uint32_t>& types) {
    static const std::pair<const char*, TopWindowType> kTopTypeNames[] = {
        {"_NET_WM_WINDOW_TYPE_NORMAL", TopWindowType::Normal},
        {"_NET_WM_WINDOW_TYPE_DIALOG", TopWindowType::Dialog},
        {"_NET_WM_WINDOW_TYPE_UTILITY", TopWindowType::Utility},
        {"_NET_WM_WINDOW_TYPE_TOOLBAR", TopWindowType::Toolbar},
        {"_NET_WM_WINDOW_TYPE_DOCK", TopWindowType::Dock},
        {"_NET_WM_WINDOW_TYPE_MENU", TopWindowType::Menu},
        {"_NET_WM_WINDOW_TYPE_SPLASH", TopWindowType::Splash},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", TopWindowType::Desktop},
    };
    if (types.empty())
        return TopWindowType::Normal;
    // The list is in order of preference: the first known type wins.
    for (uint32_t t : types) {
        for (const auto& [name, type] : kTopTypeNames) {
            if (d.atom(name) == t)
                return type;
        }
    }
    return TopWindowType::Other;
}

}  // namespace

std::vector<uint32_t> ListTopWindows() {
    std::vector<uint32_t> out;
    TopDisplay& d = ThreadDisplay();
    if (!d.ok())
        return out;
    const std::vector<uint32_t> stack = StackedWindows(d);
    // Cookies stay parallel to the stack: entry i of one belongs to entry i of the other.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(stack.size());
    for (uint32_t w : stack)
        cookies.push_back(xcb_get_window_attributes(d.c(), w));
    std::vector<bool> viewable(stack.size());
    for (size_t i = 0; i < stack.size(); ++i)
        viewable[i] = Viewable(d.c(), cookies[i]);
    // Turns the order round to topmost first: a stack of 10, 20, 30 with 20 unmapped gives 30, 10.
    // The index is tested before it is decremented, so an empty stack doesn't wrap it.
    for (size_t i = stack.size(); i-- > 0;) {
        if (viewable[i])
            out.push_back(stack[i]);
    }
    return out;
}

std::vector<TopWindowInfo> ListTopWindowInfos() {
    std::vector<TopWindowInfo> out;
    TopDisplay& d = ThreadDisplay();
    if (!d.ok())
        return out;
    // Fills the cache up front; otherwise the atom() calls in the loops below would each wait for
    // a reply the first time.
    d.intern({"_NET_CLIENT_LIST_STACKING", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID",
              "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR",
              "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY",
              "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_MENU",
              "_NET_WM_WINDOW_TYPE_SPLASH", "_NET_WM_WINDOW_TYPE_DESKTOP"});
    xcb_connection_t* c = d.c();
    const std::vector<uint32_t> stack = StackedWindows(d);
    // The open requests for one window. Each cookie must be used exactly once, by reading its
    // reply or discarding it.
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t netName, name, pid, owner, type, state;
    };
    std::vector<Asked> asked;
    asked.reserve(stack.size());
    const uint32_t titleItems = kTopTitleMaxBytes / 4;
    for (uint32_t w : stack) {
        // The values follow the member order of Asked; as all the properties share one cookie
        // type, a swap would compile unnoticed.
        asked.push_back({xcb_get_window_attributes(c, w),
                         d.askProperty(w, d.atom("_NET_WM_NAME"), d.atom("UTF8_STRING"), titleItems),
                         d.askProperty(w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, titleItems),
                         d.askProperty(w, d.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1),
                         d.askProperty(w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
                         d.askProperty(w, d.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32),
                         d.askProperty(w, d.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32)});
    }
    std::vector<TopWindowInfo> bottomUp;
    bottomUp.reserve(stack.size());
    for (size_t i = 0; i < stack.size(); ++i) {
        const Asked& a = asked[i];
        if (!Viewable(c, a.attributes)) {
            // Replies that nobody collects would stay in xcb's memory until the connection closes.
            for (xcb_get_property_cookie_t p : {a.netName, a.name, a.pid, a.owner, a.type, a.state})
                xcb_discard_reply(c, p.sequence);
            continue;
        }
        TopWindowInfo info;
        info.window = stack[i];
        xcb_atom_t type = XCB_ATOM_NONE;
        info.title = TakeProperty8(c, a.netName, &type);
        xcb_atom_t nameType = XCB_ATOM_NONE;
        // Read even when the UTF-8 title is there, because its reply has to be taken anyway.
        std::string name = TakeProperty8(c, a.name, &nameType);
        // Only the STRING type is defined as Latin-1; text of another type is passed on byte for
        // byte.
        if (info.title.empty())
            info.title = nameType == XCB_ATOM_STRING ? Latin1ToUtf8(name) : name;
        const std::vector<uint32_t> pid = TakeProperty32(c, a.pid, XCB_ATOM_CARDINAL);
        // The number is what the window's program announced, not something the server verified; 0
        // stands for none.
        info.pid = pid.empty() ? 0 : pid[0];
        const std::vector<uint32_t> owner = TakeProperty32(c, a.owner, XCB_ATOM_WINDOW);
        info.owner = owner.empty() ? 0 : owner[0];
        info.type = TypeOf(d, TakeProperty32(c, a.type, XCB_ATOM_ATOM));
        for (uint32_t s : TakeProperty32(c, a.state, XCB_ATOM_ATOM)) {
            if (s == d.atom("_NET_WM_STATE_HIDDEN"))
                info.hidden = true;
            else if (s == d.atom("_NET_WM_STATE_SKIP_TASKBAR"))
                info.skipTaskbar = true;
        }
        bottomUp.push_back(std::move(info));
    }
    // bottomUp is walked backwards to give topmost first, the same order as ListTopWindows; the
    // entries are moved, not copied.
    out.assign(std::make_move_iterator(bottomUp.rbegin()), std::make_move_iterator(bottomUp.rend()));
    return out;
}

bool TopWindowExists(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return false;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(d.c(), xcb_get_geometry(d.c(), window), nullptr);
    free(g);
    return g != nullptr;
}

bool IsTopWindowVisible(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    return d.ok() && window != 0 && Viewable(d.c(), xcb_get_window_attributes(d.c(), window));
}

uint32_t TopWindowProcessId(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return 0;
    const std::vector<uint32_t> pid = TakeProperty32(
        d.c(), d.askProperty(window, d.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1), XCB_ATOM_CARDINAL);
    return pid.empty() ? 0 : pid[0];
}

// Gives the outer rectangle in root coordinates, frame included. A client area of 800 x 600 at
// (105, 130) with extents 5, 5, 25, 5 gives left 100, top 105, right 910, bottom 735. On failure
// the rectangle is left untouched.
bool GetTopWindowRect(uint32_t window, RECT* rect) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0 || !rect)
        return false;
    xcb_connection_t* c = d.c();
    xcb_get_geometry_cookie_t geometry = xcb_get_geometry(c, window);
    // The position in the geometry reply is relative to the parent, which may be the window
    // manager's frame, so the window's own (0, 0) is translated to the root instead.
    xcb_translate_coordinates_cookie_t origin = xcb_translate_coordinates(c, window, d.root(), 0, 0);
    xcb_get_property_cookie_t extents =
        d.askProperty(window, d.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, geometry, nullptr);
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(c, origin, nullptr);
    // Taken before the other replies are judged, so that it isn't left behind when the window is
    // gone.
    const std::vector<uint32_t> frame = TakeProperty32(c, extents, XCB_ATOM_CARDINAL);
    const bool found = g && t;
    if (found) {
        rect->left = t->dst_x;
        rect->top = t->dst_y;
        rect->right = t->dst_x + g->width;
        rect->bottom = t->dst_y + g->height;
        if (frame.size() == 4) {  // left, right, top, bottom
            // The extents come from a property; the cap keeps a huge value from overflowing the
            // LONG arithmetic.
            rect->left -= LONG(std::min<uint32_t>(frame[0], 0xFFFF));
            rect->right += LONG(std::min<uint32_t>(frame[1], 0xFFFF));
            rect->top -= LONG(std::min<uint32_t>(frame[2], 0xFFFF));
            rect->bottom += LONG(std::min<uint32_t>(frame[3], 0xFFFF));
        }
    }
    free(g);
    free(t);
    return found;
}

// The property is a row of icons, each a width, a height and then width times height ARGB pixels.
// The scan picks the one whose longer side suits the size best and copies only that one. No usable
// icon gives the default result.
TopWindowIcon GetTopWindowIcon(uint32_t window, int size) {
    TopWindowIcon best;
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return best;
    const std::vector<uint32_t> data = TakeProperty32(
        d.c(), d.askProperty(window, d.atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, kTopIconMaxItems),
        XCB_ATOM_CARDINAL);
    size_t at = 0;
    long bestDistance = -1;
    size_t bestAt = 0;
    // at never passes the end, because an icon is stepped over only after its pixels were found to
    // fit; the unsigned subtraction therefore can't wrap.
    while (data.size() - at >= 2) {
        const uint32_t w = data[at], h = data[at + 1];
        // A bad or cut-off icon ends the scan, since the start of the next one can't be known. The
        // best found before it still counts.
        if (w == 0 || h == 0 || w > kTopIconMaxSide || h > kTopIconMaxSide ||
            size_t(w) * h > data.size() - at - 2)
            break;
        const long side = long(std::max(w, h));
        // Doubling leaves room for a tie-break of 1 in favour of the larger icon, which shrinks
        // better than a small one grows. For size 32, a side of 48 scores 32 and a side of 16
        // scores 33, but 24 wins over both with 17.
        const long distance = side >= size ? (side - size) * 2 : (size - side) * 2 + 1;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            bestAt = at;
            best.width = int(w);
            best.height = int(h);
        }
        at += 2 + size_t(w) * h;
    }
    // The 2 skips the width and height in front of the pixels.
    if (bestDistance >= 0)
        best.argb.assign(data.begin() + long(bestAt) + 2,
                         data.begin() + long(bestAt) + 2 + long(best.width) * best.height);
    return best;
}

// True means that the server took the request without an error, not that the window manager has
// carried it out.
bool RestackTopWindowBelow(uint32_t window, uint32_t sibling) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0 || sibling == 0 || window == sibling)
        return false;
    xcb_connection_t* c = d.c();
    const xcb_atom_t restack = d.atom("_NET_RESTACK_WINDOW");
    const std::vector<uint32_t> supported = TakeProperty32(
        c, d.askProperty(d.root(), d.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 1 << 12), XCB_ATOM_ATOM);
    xcb_void_cookie_t done;
    // With a window manager that frames its windows, the two clients needn't be siblings, and the
    // server refuses a direct restack relative to a non-sibling. The message lets the manager move
    // its frames, so it is preferred where announced as supported.
    if (std::find(supported.begin(), supported.end(), restack) != supported.end()) {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window;
        ev.type = restack;
        ev.data.data32[0] = 2;  // from a pager-like tool: the window manager follows it
        ev.data.data32[1] = sibling;
        ev.data.data32[2] = XCB_STACK_MODE_BELOW;
        done = xcb_send_event_checked(
            c, 0, d.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&ev));
    } else {
        const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
        done = xcb_configure_window_checked(c, window,
                                            XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    // Waits for the server's verdict on the checked request; null means success.
    xcb_generic_error_t* error = xcb_request_check(c, done);
    const bool restacked = error == nullptr;
    free(error);
    return restacked;
}

bool IsAnnouncedProcessAlive(uint32_t pid) {
    // 0 and values that are no process id would address a process group or every process.
    if (pid == 0 || pid > uint32_t(INT32_MAX))
        return false;
    // Signal 0 delivers nothing and only tests the target. EPERM means that the process exists but
    // this one may not signal it. errno is read only after kill has failed. A reused number counts
    // as alive too.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

namespace {

// A client message to the root window, as EWMH asks tools to send them.
xcb_void_cookie_t SendRootMessage(TopDisplay& d, uint32_t window, xcb_atom_t type,
                                  std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = type;
    // data32 has five slots, so callers may pass at most five values; those not given stay zero.
    int i = 0;
    for (uint32_t v : data)
        ev.data.data32[i++] = v;
    return xcb_send_event_checked(d.c(), 0, d.root(),
                                  XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                  reinterpret_cast<const char*>(&ev));
}

// Needs the cookie of a checked request. It waits for the server and takes the error out, so the
// error doesn't turn up later as an event.
bool Checked(xcb_connection_t* c, xcb_void_cookie_t cookie) {
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    const bool ok = error == nullptr;
    free(error);
    return ok;
}

}  // namespace

// Unmaps the window itself instead of asking for it to be minimised, so a successful unmap drops
// it from the lists, which hold viewable windows only.
bool HideTopWindow(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return false;
    return Checked(d.c(), xcb_unmap_window_checked(d.c(), window));
}

bool ShowTopWindowNormal(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return false;
    // The result rests on mapping alone; an error from the state message after it is ignored.
    if (!Checked(d.c(), xcb_map_window_checked(d.c(), window)))
        return false;
    // _NET_WM_STATE_REMOVE (0) of the hidden state, from a pager-like tool (2).
    Checked(d.c(),
            SendRootMessage(d, window, d.atom("_NET_WM_STATE"), {0, d.atom("_NET_WM_STATE_HIDDEN"), 0, 2}));
    return true;
}

bool ActivateTopWindow(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return false;
    // Stack mode Above without a sibling raises the window to the top of its siblings. This
    // checked request also catches a window that no longer exists, before activation is asked for.
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    if (!Checked(d.c(), xcb_configure_window_checked(d.c(), window, XCB_CONFIG_WINDOW_STACK_MODE, above)))
        return false;
    // The values are the source (2, a pager-like tool), the time and the requester's active
    // window, 0 for none. Its outcome is not passed on, so true doesn't prove that the window got
    // the focus.
    Checked(d.c(), SendRootMessage(d, window, d.atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0}));
    return true;
}

uint32_t TopWindowOwner(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return 0;
    const std::vector<uint32_t> owner = TakeProperty32(
        d.c(), d.askProperty(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1), XCB_ATOM_WINDOW);
    return owner.empty() ? 0 : owner[0];
}

bool IsTopWindowMinimized(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return false;
    // Both names in one round trip; the atom() calls below then come from the cache.
    d.intern({"_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"});
    const std::vector<uint32_t> states = TakeProperty32(
        d.c(), d.askProperty(window, d.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), d.atom("_NET_WM_STATE_HIDDEN")) != states.end();
}

// Translucent means either a 32-bit depth, which has room for alpha even if each pixel is opaque,
// or an announced opacity below the maximum: 0x7FFFFFFF counts, 0xFFFFFFFF or no property doesn't.
bool IsTopWindowTranslucent(uint32_t window) {
    TopDisplay& d = ThreadDisplay();
    if (!d.ok() || window == 0)
        return false;
    xcb_connection_t* c = d.c();
    xcb_get_geometry_cookie_t geometry = xcb_get_geometry(c, window);
    xcb_get_property_cookie_t opacity =
        d.askProperty(window, d.atom("_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL, 1);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, geometry, nullptr);
    const bool alphaVisual = g && g->depth == 32;
    free(g);
    // Read before the result is worked out, so that the reply is collected even when the depth
    // alone decides.
    const std::vector<uint32_t> level = TakeProperty32(c, opacity, XCB_ATOM_CARDINAL);
    return alphaVisual || (!level.empty() && level[0] < 0xFFFFFFFFu);
}
