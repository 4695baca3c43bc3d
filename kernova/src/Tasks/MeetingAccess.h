// What a meeting is entered with: its URL, its password and, for the host, the host password.
#pragma once

#include <string>

#include "kernova_records/MeetingRecords.h"

struct MeetingAccess {
    std::string url;
    std::string password;
    std::string hostPassword;

    static MeetingAccess of(const CVT::MeetingInfo& info) {
        return {info.meetingURL, info.password, info.hostPassword};
    }
    void fill(CVT::MeetingInfo& info) const {
        info.meetingURL = url;
        info.password = password;
        info.hostPassword = hostPassword;
    }
};
