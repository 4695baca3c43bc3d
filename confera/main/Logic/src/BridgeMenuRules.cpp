#include "confera_logic/BridgeMenuRules.h"

namespace confera {

namespace {

constexpr int kBridgeWatchAction = 27;
constexpr int kBridgeOutputAction = 28;
constexpr int kBridgeScreenShareAction = 29;
constexpr int kBridgeHideFloatVideoAction = 30;

}  // namespace

bool isBridgeType(const std::string& bridgeType) {
    return bridgeType == "meeting" || bridgeType == "monitor";
}

std::vector<MemberMenuEntry> bridgeMenuEntries(const std::string& bridgeType, int outType, bool screenSharing,
                                               bool floatMainVideoHidden) {
    std::vector<MemberMenuEntry> entries;
    if (!isBridgeType(bridgeType))
        return entries;
    entries.push_back({kBridgeScreenShareAction, true, outType == 5 && screenSharing});
    if (bridgeType == "meeting") {
        entries.push_back({kBridgeOutputAction, true, outType == 0});
        entries.push_back({kBridgeWatchAction, true, outType == 4});
        entries.push_back({});
        entries.push_back({kBridgeHideFloatVideoAction, true, floatMainVideoHidden});
    }
    entries.push_back({});
    return entries;
}

}  // namespace confera
