// The host's receiver of the command service's pushes; called on the platform thread.
#pragma once

#include <string>

class ICommandListener {
public:
    virtual void onMeetingInvite(std::string& id, std::string& operatorJid, std::string& hostPassword,
                                 std::string& meetingId, std::string& meetingSubject, std::string& meetingUrl,
                                 std::string& password) = 0;
    virtual void onUserSelect(std::string& id) = 0;

protected:
    ~ICommandListener() = default;
};
