// Host-name lookups and IPv4 address texts.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Socket error codes of a failed lookup (the Windows numbers the callers know).
enum : int {
    DNS_HOST_NOT_FOUND = 11001,
    DNS_TRY_AGAIN = 11002,
    DNS_NO_RECOVERY = 11003,
    DNS_NO_DATA = 11004,
};

// The first IPv4 address of the host as its 32-bit value (network byte order in memory), 0 when
// the lookup fails or finds none; error (when given) receives 0 or the failure's code. Blocks for
// as long as the resolver takes; thread-safe.
int resolveHostIPv4(const QString& host, int* error = nullptr);
// True when the text holds any character other than digits and '.'.
bool isDomainName(const QString& text);
// The four bytes of addr, lowest first, in decimal joined by '.'.
QString ipToString(unsigned int addr);

}  // namespace qtutil
