// The searches of the stored rows and of the organisation service, as the search boxes use them.
// The answers are posted to the window given (to the main window once it has gone). UI thread.
#pragma once

#include <string>

#include "win/WinDef.h"

// What a search of the stored rows looks through, and the message its answer comes as.
enum class StoredSearch {
    Members,         // 0xA121
    Rooms,           // 0xA092
    PhoneContacts,   // 0xA093
    SessionMembers,  // 0xA135
};

class ISearchService {
public:
    virtual ~ISearchService() = default;
    // Queues the search of the stored rows for text (matched as typed: "%" and "_" are no
    // wildcards); page 1 holds the first 5 matches, page n the 10 from position 10·n − 15.
    virtual void SearchStored(StoredSearch which, const std::string& text, int page, HWND hwnd) = 0;
    // Asks the organisation service for the members matching the pattern (its own wildcards), in
    // pages as above; the answer comes as 0xA091.
    virtual void SearchProfiles(const std::string& pattern, int page, HWND hwnd) = 0;
};
