// The main window: the frame the chat, organisation and moments pages plug into, with the tray
// icon, the popup menus, the heartbeat and the connection watch. UI thread only.
#pragma once

#include <functional>

class CMainWnd;

// Creates and shows the one main window after a login; false when it cannot. onSignedOut runs on
// the UI thread after a sign-out has closed the main window (the program opens the login window
// again); closing the main window to exit posts the quit message instead.
bool OpenMainWindow(std::function<void()> onSignedOut);
