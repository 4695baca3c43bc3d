/*
 * Lists visible top-level windows and reads a window's process id by asking the X server through
 * xcb. Both public functions open a Display of their own for the call and check ok() before using
 * it. Property32 reads the window properties for both, and StackedTopWindows supplies the stacking
 * order that EnumTopWindows walks backwards.
 */
#include "mirrana/TopWindows.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

// The 32-bit items of a property, empty when it is missing or of another type.
std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type) {
    std::vector<uint32_t> out;
    if (property == XCB_ATOM_NONE)
        return out;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1 << 16), nullptr);
    if (r && r->type == type && r->format == 32) {
        auto* items = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // The value length is in bytes: 12 bytes are 3 items.
        out.assign(items, items + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return out;
}

// Bottom of the stack first.
std::vector<uint32_t> StackedTopWindows(xcb_connection_t* c, xcb_window_t root) {
    std::vector<uint32_t> list = Property32(c, root, Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    if (!list.empty())
        return list;
    // Children also come bottom first, so both sources give the same order.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree);
        list.assign(children, children + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return list;
}

class Display {
public:
    // xcb_connect returns an object even when it fails, so the error has to be asked for with
    // ok(), and the destructor disconnects in either case.
    Display() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Display() { xcb_disconnect(m_c); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    bool ok() const { return !xcb_connection_has_error(m_c); }
    xcb_connection_t* get() const { return m_c; }
    // The root of the first screen. Valid only after ok(), since a failed connection has no setup
    // data.
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }

private:
    xcb_connection_t* m_c;
};

}  // namespace

void EnumTopWindows(ZArray<uint32_t>& windows) {
    Display d;
    if (!d.ok())
        return;
    xcb_connection_t* c = d.get();
    const std::vector<uint32_t> stack = StackedTopWindows(c, d.root());
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    // All requests are sent before the first reply is awaited, which saves a round trip for each
    // window.
    for (uint32_t w : stack)
        cookies.push_back(xcb_get_window_attributes(c, w));
    // Counts down without going below zero: three windows give 2, 1, 0 and an empty stack gives
    // none.
    for (size_t i = stack.size(); i-- > 0;) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, cookies[i], nullptr);
        // A window destroyed since it was listed has no reply and is skipped.
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            windows.Add(stack[i]);
        free(a);
    }
}

uint32_t WindowProcessId(uint32_t window) {
    Display d;
    if (!d.ok())
        return 0;
    std::vector<uint32_t> pid = Property32(d.get(), window, Atom(d.get(), "_NET_WM_PID"), XCB_ATOM_CARDINAL);
    return pid.empty() ? 0 : pid[0];
}
