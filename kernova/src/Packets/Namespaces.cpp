/*
 * Defines the namespace strings, maps extension types to the service that must push them, and
 * builds the filter expressions stanza classes give to gloox.
 */
#include "Packets/Namespaces.h"

const char kNsMeeting[] = "meeting.solvar";
const char kNsCommand[] = "command.solvar";
const char kNsLive[] = "live.solvar";
const char kNsError[] = "error.solvar";
const char kNsSystemConfig[] = "systemConfig.solvar";
const char kServiceDomain[] = "z";

const char* serviceOfExtension(int extensionType) {
    switch (extensionType) {
    case kExtMeeting: return "meeting";
    case kExtCommand: return "command";
    case kExtLive:
    case kExtSystemConfig: return "system";
    default: return nullptr;
    }
}

// For "error" and kNsError this gives /iq/error[@xmlns='error.solvar'], so an element of that name
// in another namespace does not match.
std::string filterPath(const char* element, const char* ns) {
    return std::string("/iq/") + element + "[@xmlns='" + ns + "']";
}
