// Where the main window's host sends each private message: one row per message, naming the window
// itself or the page that owns that kind of work and decides for it (the page host, PageHost.h).
// A slot whose page is not built yet takes nothing; the message queue then frees what the message
// carried.
#pragma once

#include <cstddef>
#include <string>

#include "win/WinDef.h"

enum class MainWndSlot {
    None,       // not a message of the main window
    Self,       // connection, heartbeat, tray, menus of the frame, tasks, settings
    Chat,       // messages, sessions, chat menus
    FileTrans,  // transfers and their progress
    Room,       // group rooms and their members
    Notice,     // reliable notices
    Service,    // service accounts
    Org,        // organisation, members, profiles and avatars
    Moments,    // moments results
    Meeting,    // meetings and video calls
    Documents,  // files handed over by the document module
    Upgrade,    // the upgrade check
    LiveClass,  // live-class lists, records, logos and leave results
    Contacts,   // friends, phone contacts and their matches, contact requests
    Search,     // answers of the search box's searches
    Calls,      // call records, call-back answers and the call page's own
};

struct stMainWndRoute {
    UINT msg = 0;
    MainWndSlot slot = MainWndSlot::None;
};

MainWndSlot RouteOf(UINT msg);
// The table's rows, in order (*count of them).
const stMainWndRoute* MainWndRouteTable(size_t* count);
// The slot's name, for logs.
const char* SlotName(MainWndSlot slot);
