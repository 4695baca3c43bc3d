// The private namespaces of the core's stanzas, their extension types and services.
#pragma once

#include <string>

#include <gloox/stanzaextension.h>

constexpr int kExtError = 58;
constexpr int kExtCommand = 76;
constexpr int kExtMeeting = 1050;
constexpr int kExtLive = 1051;
constexpr int kExtSystemConfig = 1052;
static_assert(gloox::ExtUser + 9 == kExtError && gloox::ExtUser + 27 == kExtCommand);

extern const char kNsMeeting[];       // "meeting.solvar"
extern const char kNsCommand[];       // "command.solvar"
extern const char kNsLive[];          // "live.solvar"
extern const char kNsError[];         // "error.solvar"
extern const char kNsSystemConfig[];  // "systemConfig.solvar"
extern const char kServiceDomain[];   // "z", while the own JID has no server

// The service name a push of that extension type must come from ("meeting", "command",
// "system"); null when any sender may push it.
const char* serviceOfExtension(int extensionType);

// "/iq/" + element + "[@xmlns='" + ns + "']"
std::string filterPath(const char* element, const char* ns);
