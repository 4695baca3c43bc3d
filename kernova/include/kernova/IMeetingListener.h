// The host's receiver of what happens to the meeting it is in; called on the platform thread (or the
// thread a logout reports on), must return quickly.
#pragma once

#include <string>
#include <vector>

#include "kernova/MeetingRecords.h"

class IMeetingListener {
public:
    // reason 1: the service's close notice; 2: the meeting ended by itself; 0: any other stop.
    virtual void onMeetingClose(const std::string& idMeeting, const std::string& jidOperator, int reason) = 0;
    // reason 1: the host's connection stayed down; 2: logging in again failed too often.
    virtual void onExitMeeting(const std::string& idMeeting, int reason) = 0;
    virtual void onConfirmAutoEnd(int nSeconds) = 0;
    virtual void onLoginStateChange(const std::string& idMeeting, int state) = 0;
    virtual void onReloginSuccess() = 0;
    virtual void onMeetingMemberUpdate(const std::string& idMeeting,
                                       const std::vector<CVT::MeetingMember>& members) = 0;
    virtual void onBeenKickout(const std::string& jidOperator) = 0;
    virtual void onBeenReplace(const std::string& resource) = 0;
    virtual void onBeenPhoneReplace(const std::string& phone) = 0;

protected:
    ~IMeetingListener() = default;
};
