// The organisation service's answer to a query of mobile numbers: per number the member who uses
// it, registered when the service marks the number valid.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Records/MemberRecords.h"

struct stProfileMobile : stMemberSummary {
    bool registered = false;
};

// mobile number -> its member
using ProfileMobileMap = std::map<std::string, std::shared_ptr<stProfileMobile>>;

// The answer as a message carries it (0xA12A).
struct stProfileMobileAnswer {
    ProfileMobileMap numbers;
};
