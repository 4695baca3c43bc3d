// Phone calls: one to a member as the outgoing-call window shows it, one of the account module's
// call records as the call-record popup lists it, and the call part of the settings window's record.
#pragma once

#include <cstdint>
#include <string>

struct stCallingViewInfo {
    std::string avatar;         // the skin's image attribute of the member's avatar
    std::string name;           // the member's name
    std::string calledNumber;   // the member's mobile
    std::string callingNumber;  // the account's login name (its mobile)
    std::string extra;          // empty
};

// A call of the account module's records.
struct stCallRecord {
    std::string id;         // also the name of its list item
    std::string startTime;  // "%4d%2d%2d%2d%2d%2d"
    int64_t duration = 0;   // seconds
    int direction = 0;      // 1 incoming, otherwise outgoing
};

// The call part of the settings window's record, filled from the account's memberships before
// the window opens.
struct stCallSettings {
    std::string callEnabled;   // "enable-call" of the first call-enabled membership, "-1": none
    std::string callNumber;    // its "call-number"
    std::string answerNumber;  // its "answer-number"
    std::string orgId;         // its organisation, decimal
    std::string memberId;      // its member id, decimal
    std::string ownMobile;     // the account's own mobile
};
