// Type 15: application and notification forms (contact requests, join notifications, conference
// invitations, school notices), possibly wrapped in a "package".
#pragma once

#include <string>

#include "Bodies/Body.h"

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
    int state = 0;
    std::string roomJid, jid, manager, inviteJid;
    int sex = -1;
    std::string thread;
    int kind = kOther;
    std::string serviceName, schoolId, questionText, answerText;

    std::string GetPreviewText() const override { return name + info; }
    int GetType() const override { return 15; }
};
