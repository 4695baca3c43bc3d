/*
 * Resolves names to IPv4 addresses and converts addresses to text. Addresses travel as integers in
 * network byte order, with 0 meaning failure.
 */
#include "qtutil/DnsHelpers.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace QTUTIL_HIDDEN qtutil {

namespace {

int lookupError(int eai) {
    switch (eai) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
        return DNS_HOST_NOT_FOUND;
    case EAI_AGAIN: return DNS_TRY_AGAIN;
    case EAI_MEMORY: return 8;  // not enough memory
    // errno has to be read before another call can change it.
    case EAI_SYSTEM: return errno ? errno : DNS_NO_RECOVERY;
    default: return DNS_NO_RECOVERY;
    }
}

}  // namespace

int resolveHostIPv4(const QString& host, int* error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type avoids repeated entries for the same address.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const QByteArray name = host.toUtf8();
    int rc = getaddrinfo(name.constData(), nullptr, &hints, &res);
    int ip = 0;
    int err = 0;
    if (rc != 0) {
        err = lookupError(rc);
    } else {
        for (addrinfo* a = res; a; a = a->ai_next) {
            if (a->ai_family == AF_INET && a->ai_addr) {
                ip = int(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
                break;
            }
        }
        if (ip == 0)
            err = DNS_NO_DATA;
    }
    if (res)
        freeaddrinfo(res);
    if (error)
        *error = err;
    return ip;
}

bool isDomainName(const QString& text) {
    for (QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != '.')
            return true;
    }
    return false;
}

QString ipToString(unsigned int addr) {
    return QString("%1.%2.%3.%4")
        .arg(addr & 0xFF)
        .arg((addr >> 8) & 0xFF)
        .arg((addr >> 16) & 0xFF)
        .arg((addr >> 24) & 0xFF);
}

}  // namespace qtutil
