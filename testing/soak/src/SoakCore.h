// veltis-soak's client core process: one real client core and its store (no windows), signed in
// through the load balancer at lookupPort, driven by command lines on standard input and
// reporting on standard output. Its data folder is the one the environment names (APPDATA).
#pragma once

#include <string>

namespace soak {

struct CoreOptions {
    std::string login;
    std::string password;
    int lookupPort = 0;
};

// Commands: "send TAG TO TYPE HEXTEXT [picture]" (type 1 one-to-one, 4 a room; a picture after the
// text), "file TAG TO TYPE BYTES" (a file through the file server; accepted once its message is
// stored), "recall ID TO" (an own message the service numbered), "open JID", "close", "fill JID" (walk
// the conversation's pages as the chat page loads them, asking the service for every gap),
// "resend ID", "storelimit on|off", "quit". Reports: "ready", "online", "offline CODE", "handback
// CODE", "accepted TAG ID", "failed ID", "resent ID", "notresent ID", "recalled ID", "notrecalled ID",
// "storelimit PAGES FREEPAGES", "filled JID", "fillstuck JID OFFSET BELOW".
int RunCore(const CoreOptions& options);

}  // namespace soak
