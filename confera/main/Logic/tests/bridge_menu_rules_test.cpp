// The bridge entries of the host's member menu.
#include "confera_logic/BridgeMenuRules.h"

#include <gtest/gtest.h>

using confera::bridgeMenuEntries;
using confera::MemberMenuEntry;

namespace {

// "29*" a checked entry, "29" an unchecked one, "-" a separator.
std::string bridgeEntryText(const std::vector<MemberMenuEntry>& entries) {
    std::string text;
    for (const MemberMenuEntry& e : entries) {
        if (!text.empty())
            text += ' ';
        text += e.actionId < 0 ? std::string("-") : std::to_string(e.actionId) + (e.checked ? "*" : "");
    }
    return text;
}

}  // namespace

TEST(BridgeMenuRules, EntriesByBridgeTypeAndState) {
    const struct {
        const char* type;
        int outType;
        bool sharing, hidden;
        const char* entries;
    } cases[] = {
        {"monitor", 0, false, false, "29 -"},
        {"monitor", 5, true, true, "29* -"},
        {"monitor", 5, false, false, "29 -"},
        {"meeting", 0, false, false, "29 28* 27 - 30 -"},
        {"meeting", 4, false, true, "29 28 27* - 30* -"},
        {"meeting", 5, true, false, "29* 28 27 - 30 -"},
        {"", 5, true, true, ""},
        {"other", 0, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bridgeEntryText(bridgeMenuEntries(c.type, c.outType, c.sharing, c.hidden)), c.entries)
            << c.type;
    EXPECT_TRUE(confera::isBridgeType("meeting"));
    EXPECT_TRUE(confera::isBridgeType("monitor"));
    EXPECT_FALSE(confera::isBridgeType("Meeting"));
}
