#include "ContactsLogic/AddContact.h"

#include <regex>

#include "Services/ClientWindows.h"
#include "Services/OrgService.h"

bool IsMobilePrefix(const std::string& text) {
    static const std::regex prefix("(^1{0,1})|(^1[35789](\\d{0,9}))", std::regex::ECMAScript);
    return std::regex_match(text, prefix);
}

std::string SearchPageAddress(const std::string& requested,
                              const std::function<bool(const std::string&)>& authorised,
                              const std::string& webBase) {
    if (!requested.empty() && authorised && authorised(requested))
        return requested;
    return webBase + kSearchTavloPath;
}

int AddWindowPage(const std::string& selectedId) { return selectedId == "1" ? 1 : 0; }
