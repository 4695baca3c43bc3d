// Another X client with windows to share; see README.md for its commands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Both are set at the start of main, before the helpers below use them unchecked.
xcb_connection_t* g_programConn = nullptr;
xcb_screen_t* g_programScreen = nullptr;

// Asks the server and waits for the reply, creating the atom when the name is new. A failed
// request gives XCB_ATOM_NONE.
xcb_atom_t ProgramAtom(const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        g_programConn, xcb_intern_atom(g_programConn, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// items counts units of format bits, not bytes: an 18-character title is 18 items of format 8, a
// process id one item of format 32. The request is only queued; an error shows up in SyncProgram.
void SetProgramProperty(xcb_window_t w, const char* property, xcb_atom_t type, uint8_t format,
                        const void* data, size_t items) {
    xcb_change_property(g_programConn, XCB_PROP_MODE_REPLACE, w, ProgramAtom(property), type, format,
                        uint32_t(items), data);
}

// The window stays unmapped until main maps it. The id is made on the client side, so properties
// can be set on it without waiting for the server. The server paints the background colour itself,
// so no expose events need handling.
xcb_window_t MakeProgramWindow(const std::string& title, int x, int y, int w, int h, uint32_t color) {
    const xcb_window_t id = xcb_generate_id(g_programConn);
    const uint32_t values[] = {color};
    xcb_create_window(g_programConn, XCB_COPY_FROM_PARENT, id, g_programScreen->root, int16_t(x), int16_t(y),
                      uint16_t(w), uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      g_programScreen->root_visual, XCB_CW_BACK_PIXEL, values);
    SetProgramProperty(id, "_NET_WM_NAME", ProgramAtom("UTF8_STRING"), 8, title.data(), title.size());
    SetProgramProperty(id, "WM_NAME", XCB_ATOM_STRING, 8, title.data(), title.size());
    const uint32_t pid = uint32_t(getpid());
    SetProgramProperty(id, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, &pid, 1);
    return id;
}

void SetProgramType(xcb_window_t w, const char* type) {
    const xcb_atom_t atom = ProgramAtom(type);
    SetProgramProperty(w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32, &atom, 1);
}

// A 16x16 icon: a blue square with a white cross.
void SetProgramIcon(xcb_window_t w) {
    // The property starts with width and height, then holds the ARGB pixels row by row: 2 + 16 *
    // 16 = 258 items. Columns and rows 7 and 8 form the cross, with 7 pixels on either side.
    std::vector<uint32_t> icon = {16, 16};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            icon.push_back(x == 7 || x == 8 || y == 7 || y == 8 ? 0xFFFFFFFFu : 0xFF2F6FD0u);
    }
    SetProgramProperty(w, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 32, icon.data(), icon.size());
}

// Waits until the server has done every request sent; false when one failed.
bool SyncProgram() {
    // The server handles requests in order, so the reply to this harmless query shows that the
    // earlier ones are done and their errors have arrived.
    xcb_get_input_focus_reply_t* r =
        xcb_get_input_focus_reply(g_programConn, xcb_get_input_focus(g_programConn), nullptr);
    free(r);
    bool failed = false;
    // Empties the whole queue, since an error left in it would be blamed on the next command. A
    // response_type of 0 marks an error; other events are thrown away.
    while (xcb_generic_event_t* e = xcb_poll_for_event(g_programConn)) {
        failed = failed || e->response_type == 0;
        free(e);
    }
    return r != nullptr && !failed;
}

}  // namespace

int main() {
    g_programConn = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(g_programConn)) {
        std::fprintf(stderr, "vt-program-windows: no X display\n");
        return 1;
    }
    g_programScreen = xcb_setup_roots_iterator(xcb_get_setup(g_programConn)).data;

    std::map<std::string, xcb_window_t> windows;
    windows["first"] = MakeProgramWindow("Program window one", 100, 120, 420, 300, 0xFFF4F4F0);
    windows["second"] = MakeProgramWindow("Program window two", 600, 160, 360, 260, 0xFFE8F0F8);
    windows["tool"] = MakeProgramWindow("Program tool", 1000, 120, 160, 200, 0xFFDDDDDD);
    windows["owned"] = MakeProgramWindow("Program dialog", 200, 480, 240, 140, 0xFFFFF4E0);
    SetProgramType(windows["first"], "_NET_WM_WINDOW_TYPE_NORMAL");
    SetProgramType(windows["second"], "_NET_WM_WINDOW_TYPE_NORMAL");
    SetProgramType(windows["tool"], "_NET_WM_WINDOW_TYPE_UTILITY");
    SetProgramType(windows["owned"], "_NET_WM_WINDOW_TYPE_DIALOG");
    SetProgramProperty(windows["owned"], "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW, 32, &windows["first"], 1);
    SetProgramIcon(windows["first"]);
    for (const char* name : {"first", "second", "tool", "owned"})
        xcb_map_window(g_programConn, windows[name]);
    // Nothing is printed unless all the windows were created and mapped.
    if (!SyncProgram())
        return 1;
    // A fixed list keeps this order; walking the map would give first, owned, second, tool.
    for (const char* name : {"first", "second", "tool", "owned"})
        std::cout << name << ' ' << windows[name] << '\n';
    // endl flushes the window ids together with this line, so a reader that sees "ready" has them
    // all.
    std::cout << "ready" << std::endl;

    std::string line;
    // The end of the input stops the program just as "quit" does, and neither prints an answer.
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command, name;
        in >> command >> name;
        if (command == "quit")
            break;
        auto it = windows.find(name);
        // An unknown or missing name, and so an empty line too, is answered with "error".
        bool done = it != windows.end();
        if (done && command == "hide") {
            xcb_unmap_window(g_programConn, it->second);
        } else if (done && command == "show") {
            xcb_map_window(g_programConn, it->second);
        } else if (done && command == "close") {
            xcb_destroy_window(g_programConn, it->second);
            // Forgetting the name makes later commands for it answer "error" instead of using a
            // destroyed window's id.
            windows.erase(it);
        } else if (done && command == "minimize") {
            // What a window manager announces of a minimised window; no window manager runs here.
            const xcb_atom_t hidden = ProgramAtom("_NET_WM_STATE_HIDDEN");
            // Replaces the whole state list; the window itself stays mapped.
            SetProgramProperty(it->second, "_NET_WM_STATE", XCB_ATOM_ATOM, 32, &hidden, 1);
        } else if (done && command == "restore") {
            xcb_delete_property(g_programConn, it->second, ProgramAtom("_NET_WM_STATE"));
        } else if (done && command == "move") {
            int x = 0, y = 0, w = 0, h = 0;
            // All four numbers are required and the size must be positive: "move first 10 20 300
            // 200" is carried out, while "move first 10 20 0 200" answers "error" and sends
            // nothing. A negative position is allowed.
            done = bool(in >> x >> y >> w >> h) && w > 0 && h > 0;
            const uint32_t values[] = {uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h)};
            if (done)
                xcb_configure_window(g_programConn, it->second,
                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                         XCB_CONFIG_WINDOW_HEIGHT,
                                     values);
        } else {
            done = false;
        }
        // SyncProgram stands first so that it runs even when done is already false. The answer
        // therefore comes only after the server has carried out the command, and a request it
        // refused turns "ok" into "error".
        done = SyncProgram() && done;
        std::cout << (done ? "ok" : "error") << std::endl;
    }
    // Closing the connection also destroys the windows that are left.
    xcb_disconnect(g_programConn);
    return 0;
}
