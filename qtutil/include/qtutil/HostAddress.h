// The computer's IPv4 address and its adapter's MAC address and mask, from the interface list.
// Any thread.
#pragma once

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Sets the address getHostIp answers (at most 15 characters; longer texts are cut); empty clears it.
void setHostIpOverride(const char* ip);
// The override, else the first IPv4 address of an interface that is up and not loopback; out
// (16 bytes) is empty and the result false when there is none.
bool getHostIp(char* out);
// The hardware address of the interface holding ip (compared exactly), as "00-1A-2B-3C-4D-5E" in
// out (18 bytes); false with out empty when no interface holds it or it has no hardware address.
bool getMacByIp(const char* ip, char* out);
// The subnet mask of ip in dotted form in out (16 bytes); false with out empty when unknown.
bool getMaskByIp(const char* ip, char* out);

inline bool getLocalIpText(char* out) { return getHostIp(out); }
inline bool getMacText(const char* ip, char* out) { return getMacByIp(ip, out); }

}  // namespace qtutil
