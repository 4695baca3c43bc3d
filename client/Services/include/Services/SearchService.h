// The searches of the search boxes: four searches of the account's store, each answered to hwnd
// (0xA135 members with a conversation, 0xA092 rooms, 0xA093 phone contacts, 0xA121 organisation
// members; an empty result as well), and the organisation service's search of profiles (0xA091).
// Pages: page 1 holds up to 5 rows, page n >= 2 up to 10 from row 10n-15. UI thread.
// The searches of the stored rows and of the organisation service, as the search boxes use them.
// The answers are posted to the window given (to the main window once it has gone). UI thread.
#pragma once

#include <string>

#include "win/WinDef.h"

enum class StoreSearch { SessionMembers, Rooms, PhoneContacts, Members };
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
    // Queued on the client's request thread; text in UTF-8.
    virtual void SearchStore(StoreSearch which, HWND hwnd, const std::string& text, int page) = 0;
    // key: the text as the service matches it ("%" around the typed text).
    virtual void SearchProfiles(HWND hwnd, const std::string& key, int page) = 0;
    // Queues the search of the stored rows for text (matched as typed: "%" and "_" are no
    // wildcards); page 1 holds the first 5 matches, page n the 10 from position 10·n − 15.
    virtual void SearchStored(StoredSearch which, const std::string& text, int page, HWND hwnd) = 0;
    // Asks the organisation service for the members matching the pattern (its own wildcards), in
    // pages as above; the answer comes as 0xA091.
    virtual void SearchProfiles(const std::string& pattern, int page, HWND hwnd) = 0;
};
