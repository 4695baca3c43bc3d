// Type 15: application and notification forms (contact requests, join notifications, conference
// invitations, school notices), possibly wrapped in a "package".
#pragma once

#include <cstdint>
#include <string>

#include "Bodies/Body.h"

// Where an application stands; also the page of its bubble's state tab.
enum class ApplyState : int32_t { Pending = 0, Accepted = 1, Rejected = 2, Handled = 3 };

class CApplyBody : public CBody {
public:
    enum Kind {
        kOther = 0,
        kNotify = 1,
        kContact = 2,
        kConference = 3,
        kSchoolNotice = 4,
        kSchoolNotice2 = 5
    };

    std::string name, mobile, profileId, info, failInfo;
    ApplyState state = ApplyState::Pending;
    std::string roomJid, jid, manager, inviteJid;
    int sex = -1;
    std::string thread;
    int kind = kOther;
    std::string serviceName, schoolId, questionText, answerText;

    std::string GetPreviewText() const override { return name + info; }
    int GetType() const override { return 15; }
};
