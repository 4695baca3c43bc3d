// The main window's own commands: what the tray icon, the tray menu, the own-status menu, the
// main menu and the "+" menu ask for, and the steps of signing out and of exiting, in their order. Plain
// data; the window runs them. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/WinDef.h"

enum class MainWndCommand {
    None,
    ShowInFront,      // the tray's click and "open_panel"
    OpenTrayMenu,     // the tray's right button
    SignOut,          // 0xA008 with 0x2015
    Exit,             // WM_CLOSE (the tray's "exitNimbrel", or the window closed)
    SetStatus,        // 0xA004: the status in lParam
    SoundTipToggled,  // 0xA081
    OpenSettings,     // the main menu's index 2, or 0xA119
    OpenDocuments,    // the main menu's index 0: the cloud documents
    OpenMoments,      // the main menu's index 1: the moments feed
    OpenProjection,   // the main menu's index 3: the box search of screen projection
    StartMeeting,     // the "+" menu's index 4: a video meeting
    CreateSchool,     // the "+" menu's index 6: the school-creation page
    AddContact,       // the "+" menu's index 1: the add window
    ManageOrgs,       // the "+" menu's indexes 2 and 3: the organisation manager (create, join)
    CreateGroup,      // the "+" menu's index 0: the create-group window
};

// msg with its parameters -> the command; None for what the frame does not act on.
MainWndCommand CommandOf(UINT msg, WPARAM wParam, LPARAM lParam);

// Own presence: 1 online, 3 do not disturb, 4 away; anything else is not a status.
bool IsOwnStatus(LPARAM status);

// Whether the main window hides while a screenshot is taken: the user's "hideMainWnd" as stored
// (absent reads 0) is non-zero and the window is on the screen (a hidden or minimised one is
// left as it is, and not brought back afterwards).
bool HidesForScreenshot(int32_t hideMainWnd, bool onScreen);
// How long the screenshot waits for a window it hid to leave the screen (the windows under it
// repaint the place meanwhile).
inline constexpr int kScreenshotHideDelayMs = 250;

enum class MainWndStep {
    SaveDrafts,          // the chat pages' drafts
    FlushPresenceCache,  // the presence manager's write-back cache
    CloseInvitations,    // every meeting invitation window
    CloseOtherWindows,   // every generic frame of the client gets a close message
    ClearOrgCache,       // before the login window comes back
    Logout,              // the core logs out
    UnregisterHandlers,  // the core's stanza handlers go (exit only)
    CloseModuleWindows,  // documents, account, projection
    RemoveTray,          // the tray icon goes
    Unregister,          // off the notifier's window list and its main-window handle
    Destroy,             // the window goes
    HandBack,            // the sign-out callback opens the login window
    PostQuit,            // the message loop ends
};

// When a sign-out or exit may go on: transfersHold when file transfers run and the user chose to
// stay; enabled false while a modal window is up (the window only comes to the front then).
enum class LeaveGate { Go, Stay, BringToFront };
LeaveGate LeaveGateOf(bool transfersHold, bool enabled);
// What the user is asked before a sign-out (signOut) or an exit while file transfers run; "" when
// none run and nothing is asked.
std::string LeaveQuestion(int runningTransfers, bool signOut);
// What the user is asked at exit while the document module has transfers running; "" when none.
std::string DocumentTasksQuestion(bool running);

// The settings window's line about an upgrade check the user asked for: while it runs (asking),
// and its answer (found: a newer client, of targetVersion).
std::string UpgradeCheckTip(bool asking, bool found, const std::string& targetVersion);

std::vector<MainWndStep> SignOutSteps();
std::vector<MainWndStep> ExitSteps();
