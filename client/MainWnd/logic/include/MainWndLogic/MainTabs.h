// The main window's left tabs: which list page ("switch") and header page ("tabHeadMiddle") each
// option shows, the header's title and the text of the list while it is empty. Any thread.
#pragma once

#include <cstddef>
#include <string>

struct stMainTab {
    const char* option;     // the option's name in the skin
    int switchPage;         // page of "switch"
    int headPage;           // page of "tabHeadMiddle"
    const char* head;       // the header label's name
    const char* title;      // the header's text
    const char* emptyName;  // the label shown while the list is empty
    const char* emptyText;
    bool listsSessions;  // its list is the session list: back on it, the selected conversation shows
};

// The tab of an option; null for another control.
const stMainTab* MainTabOf(const std::string& option);
// All tabs, in the order of the skin (*count of them).
const stMainTab* MainTabTable(size_t* count);
