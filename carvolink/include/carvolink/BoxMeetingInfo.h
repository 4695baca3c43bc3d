// One projection box as it crosses between Carvolink and the projection module. Plain integers
// and ZUtils containers only, all inline, so each side creates, copies and frees its own copies.
#pragma once

#include <cstdint>

#include "zutils/ZMap.h"
#include "zutils/ZString.h"

namespace CARVOLINK {

using ZStringMap = ZMap<ZString, ZString>;

struct BOX_MEETING_INFO {
    ZString BoxID;      // as the box reports it; empty for a box entered by address or picked from the list
    int32_t port = 0;   // TCP port of the box's transfer service; set by every producer
    ZString address;    // IPv4, dotted decimal
    ZStringMap params;  // extra properties; empty in search answers
    ZString DispName;
};

}  // namespace CARVOLINK
