// A phone call to a member as the outgoing-call window shows it.
#pragma once

#include <string>

struct stCallingViewInfo {
    std::string avatar;         // the skin's image attribute of the member's avatar
    std::string name;           // the member's name
    std::string calledNumber;   // the member's mobile
    std::string callingNumber;  // the account's login name (its mobile)
    std::string extra;          // empty
};
