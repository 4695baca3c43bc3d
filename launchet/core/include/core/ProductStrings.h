// The product string table (ids 1000 to 1015): everything that tells one product edition from
// another. It is the file "<program name>.strings" beside the program, UTF-8, one "<id>=<text>"
// line per string (the text runs to the end of the line); blank lines and lines beginning with
// '#' are skipped.
#pragma once

#include <map>
#include <string>

#include "win/WinDef.h"

namespace launchet {

class CProductStrings {
public:
    // The table file of a program.
    static std::string PathFor(const std::string& programPath);

    // Replaces the table by the file's strings; false (and an empty table) when it cannot be read.
    bool LoadFile(const std::string& path);
    void Set(unsigned id, const std::string& text) { strings_[id] = text; }

    // At most capacity - 1 characters. A missing or empty string gives "" and the ERR line
    // "Get resouce(%d) failed! (err:%d)" (module "AgentMain").
    std::string LoadResString(unsigned id, size_t capacity = 256) const;
    // The whole string; "" without a log line when missing.
    std::string LoadString(unsigned id) const;
    // The text of language in a "code:text|code:text" string, else that of "@", else "".
    std::string GetLocalizedResString(unsigned id, const std::string& language) const;

private:
    std::map<unsigned, std::string> strings_;
    DWORD missingError_ = 1814;  // ERROR_RESOURCE_NAME_NOT_FOUND, or why the file did not load
};

// Ids of the table.
enum ProductString : unsigned {
    IDS_PRODUCT_NAME = 1000,
    IDS_COMPANY_NAME = 1001,
    IDS_WEB_HOST = 1002,
    IDS_OEM_NAME = 1003,
    IDS_TEST_PRODUCT_NAME = 1004,
    IDS_SERVERS = 1005,
    IDS_ROLE_TEXTS = 1006,
    IDS_TUNNEL = 1007,
    IDS_WEB_ENTRY = 1008,
    IDS_UI_ITEMS = 1009,
    IDS_CONF_INFO = 1010,
    IDS_PLUGIN_MAP = 1011,
    IDS_COMPANY_DOMAIN2 = 1012,
    IDS_URL_PROTOCOL = 1013,
    IDS_PRODUCT_ID = 1014,
    IDS_DIALOG_COLOURS = 1015,
};

}  // namespace launchet
