// The searches of the search boxes: four searches of the account's store, each answered to hwnd
// (0xA135 members with a conversation, 0xA092 rooms, 0xA093 phone contacts, 0xA121 organisation
// members; an empty result as well), and the organisation service's search of profiles (0xA091).
// Pages: page 1 holds up to 5 rows, page n >= 2 up to 10 from row 10n-15. UI thread.
#pragma once

#include <string>

#include "win/WinDef.h"

enum class StoreSearch { SessionMembers, Rooms, PhoneContacts, Members };

class ISearchService {
public:
    virtual ~ISearchService() = default;
    // Queued on the client's request thread; text in UTF-8.
    virtual void SearchStore(StoreSearch which, HWND hwnd, const std::string& text, int page) = 0;
    // key: the text as the service matches it ("%" around the typed text).
    virtual void SearchProfiles(HWND hwnd, const std::string& key, int page) = 0;
};
