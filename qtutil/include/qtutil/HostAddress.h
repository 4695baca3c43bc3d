// The computer's IPv4 address, and the MAC address and subnet mask of the interface that carries a
// given IPv4 address. Plain functions without locking: set the override before other threads read.
#pragma once

struct ifaddrs;

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Stores an address (at most 15 characters, longer texts are cut) that getHostIp returns from then
// on; an empty text clears it.
void setHostIpOverride(const char* ip);
// Writes the override, else the first IPv4 address of an interface that is up and not loopback,
// into out (16 bytes). False with out empty when there is none.
bool getHostIp(char* out);
// Writes the MAC address of the interface that carries ip into out (18 bytes) as
// "00-1A-2B-3C-4D-5E". False with out empty when no interface has ip or it has no MAC address.
bool getMacByIp(const char* ip, char* out);
// Writes the subnet mask of ip into out (16 bytes). False with out empty when no interface has ip.
bool getMaskByIp(const char* ip, char* out);

// The same over a given interface list (without the override).
bool hostIpFromInterfaces(const ifaddrs* list, char* out);
bool macFromInterfaces(const ifaddrs* list, const char* ip, char* out);
bool maskFromInterfaces(const ifaddrs* list, const char* ip, char* out);

// The names the meeting code uses for the first two.
inline bool getLocalIpText(char* out) { return getHostIp(out); }
inline bool getMacText(const char* ip, char* out) { return getMacByIp(ip, out); }

}  // namespace qtutil
