// Which bridge entries the host's member menu gets for a bridge member: a bridge to another meeting
// ("meeting") or a monitoring point ("monitor"), each with its output type (0 the meeting goes out
// to the bridge, 4 the bridge's meeting is watched, 5 screen share) and hidden floating video.
#pragma once

#include <string>
#include <vector>

namespace confera {

struct MemberMenuEntry {
    int actionId = -1;  // -1 a separator
    bool checkable = false;
    bool checked = false;
};

// The "bridgeType" attribute names a bridge.
bool isBridgeType(const std::string& bridgeType);
// The entries in menu order, closing separator included; none for a member that is no bridge.
std::vector<MemberMenuEntry> bridgeMenuEntries(const std::string& bridgeType, int outType, bool screenSharing,
                                               bool floatMainVideoHidden);

}  // namespace confera
