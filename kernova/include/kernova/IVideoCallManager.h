// Video calls between users' programs (getVideoCallManager): invitations and their answers travel
// as transparent messages 201 to 210 through the meeting service. Operations run on the caller's
// thread and queue the message; the result object (may be null) hears whether it was sent.
#pragma once

#include <map>
#include <string>

#include "kernova/IMeetingManager.h"
#include "kernova/MeetingRecords.h"
#include "kernova/OnResult.h"

// The host's receiver of the video-call messages; called on the platform thread.
class IVideoCallListener {
public:
    virtual void onVideoCall(const std::string& idMeeting, const std::string& subject,
                             const std::string& caller, int context) = 0;
    virtual void onEnableEnter(const std::string& idMeeting, const std::string& sender) = 0;
    virtual void onAcceptVideoCall(const std::string& idMeeting, const std::string& sender) = 0;
    virtual void onRejectVideoCall(const std::string& idMeeting, const std::string& sender, int reason) = 0;
    virtual void onCancelVideoCall(const std::string& idMeeting, const std::string& sender) = 0;
    virtual void onMemberNotice(const std::string& idMeeting, const std::string& sender) = 0;
    virtual void onMemberListNotice(const std::string& idMeeting, const std::string& sender,
                                    std::map<std::string, int>& members) = 0;
    virtual void onSwitchToTelephoneResult(const std::string& idMeeting, int errorCode,
                                           const std::string& errorText) = 0;
    // result 1 or 2.
    virtual void onAccountNotice(const std::string& idMeeting, int result) = 0;

protected:
    ~IVideoCallListener() = default;
};

class IVideoCallManager {
public:
    virtual void sendMemberNotice(const std::string& idMeeting, const std::string& jidMember,
                                  CVT::OnResult* result) = 0;
    // members: address -> kind (0 account JID, 3 telephone number).
    virtual void sendMemberListNotice(const std::string& jidMember, const std::string& idMeeting,
                                      const std::map<std::string, int>& members, CVT::OnResult* result) = 0;
    virtual void requestSwitchToTelephone(const std::string& jidHost, const std::string& idMeeting,
                                          const std::string& jidMember, CVT::OnResult* result) = 0;
    // Asks the meeting's host to dial the own telephone; result hears the host's answer.
    virtual void switchToTelephone(const std::string& ownJid, CVT::OnResult* result) = 0;
    virtual void startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                              const std::map<std::string, std::string>& additionInfo,
                              IMeetingManager::OnStartResult* result, int context, bool bEnterDirectly,
                              const std::string& serverAddition) = 0;
    // members: address -> 1 to be reached by telephone, else 0.
    virtual void videoCall(const std::string& idMeeting, const std::map<CVT::Account, int>& members,
                           CVT::OnResult* result, int context) = 0;
    virtual void cancelVideoCall(const std::string& idMeeting, const std::map<CVT::Account, int>& members,
                                 CVT::OnResult* result) = 0;
    virtual void sendAccountNotice(const std::string& idMeeting, CVT::OnResult* result) = 0;
    virtual void acceptVideoCall(const std::string& idMeeting, const std::string& jidCaller,
                                 CVT::OnResult* result) = 0;
    virtual void rejectVideoCall(const std::string& idMeeting, const std::string& jidCaller, int reason,
                                 CVT::OnResult* result) = 0;
    // Not owned; null: none.
    virtual void setVideoCallListener(IVideoCallListener* listener) = 0;

protected:
    ~IVideoCallManager() = default;
};
