// Conversions between Carvolink's records and the SDK's. Texts are copied byte for byte, never
// re-encoded.
#pragma once

#include <map>
#include <string>

#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"

namespace carvolink {

ZString ToZString(const std::string& text);
std::string ToStdString(const ZString& text);

// Walks the map in its key order; a key already present takes the new value in its place.
CARVOLINK::ZStringMap ToZMap(const std::map<std::string, std::string>& map);

CARVOLINK::BOX_MEETING_INFO ToWrapperBox(const CARVOSDK::BOX_MEETING_INFO& box);
// A later duplicate key of params overwrites an earlier one.
CARVOSDK::BOX_MEETING_INFO ToSdkBox(const CARVOLINK::BOX_MEETING_INFO& box);

// From the SDK's defaults: the plain values copied, the regions as position and size, the window
// lists as sets (duplicates collapse, ascending order).
CARVOSDK::SSCFG ToSdkCaptureCfg(const CARVOLINK::SSCFG& cfg);

}  // namespace carvolink
