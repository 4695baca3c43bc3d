// The open windows of one kind, one per room JID: each deletes itself when it ends and tells its
// keeper (Forget) then. The keeper outlives them and closes the ones still open when it goes.
// UI thread.
#pragma once

#include <map>
#include <string>

#include "win/WinDef.h"

template <class Wnd>
class CRoomWindows {
public:
    // How the windows are made: their caption, styles and size.
    struct stLook {
        const char* caption;
        DWORD style;
        DWORD exStyle;
        int width;
        int height;
    };

    explicit CRoomWindows(stLook look) : m_look(look) {}
    ~CRoomWindows();
    CRoomWindows(const CRoomWindows&) = delete;
    CRoomWindows& operator=(const CRoomWindows&) = delete;

    Wnd* Window(const std::string& roomJid) const;
    // The window of the room ends.
    void Forget(const std::string& roomJid, const Wnd* wnd);

protected:
    // Keeps wnd (made with new) as the room's window, makes it and shows it centred. Null when it
    // could not be made (wnd is gone then).
    Wnd* Open(const std::string& roomJid, Wnd* wnd);

private:
    stLook m_look;
    std::map<std::string, Wnd*> m_open;
};
