// The demo's meeting service: the lines of testing/demo/meeting.txt that the meeting service reads
// (the engine stand-in skips them), and the answers to the clients' meeting core built from them.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "testing/ScriptedMeetingService.h"

namespace demo {

struct DemoMeetingRecord {
    std::string login;  // the account whose record list holds it
    std::string id;
    std::string startTime;  // "yyyy-MM-dd HH:mm:ss"
    std::string subject;
};

// What the meeting service plays: each account's records, and the script's meeting (its "meeting"
// line) running, hosted by the first login of the "running" line with the others as members.
struct DemoMeetingScript {
    std::string runningId;
    std::string runningSubject;
    std::vector<std::string> runningLogins;  // host first; empty: no meeting runs
    std::vector<DemoMeetingRecord> records;
};

// Reads the service's lines of a meeting script:
//   record <login> <meeting id> <yyyy-MM-ddTHH:mm:ss> <subject...>
//   running <host login> <member login...>
// and the "meeting" line's id and subject; every other line belongs to the engine stand-in.
// False with the line's number and what is wrong in error.
bool ReadMeetingScript(const std::string& text, DemoMeetingScript* out, std::string* error);
// The demo's own script (testing/demo/meeting.txt); throws std::runtime_error when it cannot be read.
DemoMeetingScript DemoMeetingScriptFile();

// The meeting service of the demo: record syncs by account (the running meeting first, started at
// started), meeting information, member syncs, creating meetings (ids "demo-c1", ...), the
// transparent messages relayed to the accounts they name, and an empty success for the status,
// role, member and close requests.
void FillMeetings(vt::test::ScriptedMeetingService& meetings, const DemoMeetingScript& script,
                  std::time_t started);

// The meeting SDK's web server for the meeting core's access token ("/servlet/joinconference").
inline constexpr char kMeetingTokenPath[] = "/servlet/joinconference";
inline constexpr char kMeetingTokenReply[] = "{\"RspCode\":0,\"NBMTStr\":\"demo-meeting-token\"}";

}  // namespace demo
