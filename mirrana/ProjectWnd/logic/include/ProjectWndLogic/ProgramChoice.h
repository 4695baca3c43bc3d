// Which top-level windows the program chooser offers, and their item titles.
#pragma once

#include <cstdint>
#include <string>

#include "win/TopWindows.h"

struct ChooserWindowInfo {
    bool visible = true;
    bool toolWindow = false;  // a utility, toolbar or dock window
    bool skipTaskbar = false;
    uint32_t owner = 0;  // WM_TRANSIENT_FOR
    std::string title;
};
bool IsChoosableWindow(const ChooserWindowInfo& window);
// What the chooser reads of a listed window: utility, toolbar and dock windows count as tool
// windows, a minimised one as hidden.
ChooserWindowInfo ChooserInfoOf(const TopWindowInfo& window);

// The title as the chooser shows it: at most 259 characters, never cut inside a character.
std::string ChooserTitle(const std::string& title);
