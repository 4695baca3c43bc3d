// Why the connection to the messaging service ended, as the core reports it with the connection's
// state: the XMPP library's numbers (the login logic's tests check them against it), so that the
// windows judge them without the library.
#pragma once

enum ConnectionLoss : int {
    kConnStreamError = 1,
    kConnStreamVersionError = 2,
    kConnStreamClosed = 3,
    kConnIoError = 7,
    kConnParseError = 8,
    kConnConnectionRefused = 9,
    kConnDnsError = 10,
    kConnAuthenticationFailed = 16,
    kConnUserDisconnected = 17,
    kConnNotConnected = 18,
};
