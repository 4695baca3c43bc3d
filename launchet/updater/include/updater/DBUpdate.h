// The one-off migrations of local data that an update runs when it crosses a version boundary,
// after a successful update step (also when nothing had to be updated). Engine thread.
#pragma once

#include <string>

namespace launchet {

// The product identifier (string 1003) of the one edition whose 3.6.18 migration switches the
// private encryption off.
inline constexpr const char* kPrivateAesEdition = "TavloPrivate";

class CDBUpdate {
public:
    virtual ~CDBUpdate() = default;
    // Runs the migrations between the two versions; always 0.
    int updateDB(const std::string& oldVersion, const std::string& newVersion);
    int updateDB_3_6_18();
};

}  // namespace launchet
