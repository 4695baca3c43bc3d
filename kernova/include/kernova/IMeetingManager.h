// Meetings one at a time (getMeetingManager): create, start, enter, leave and close them. Every
// operation runs on the caller's thread, hands the work to a task and returns; the result object
// (may be null) hears the outcome once.
#pragma once

#include <map>
#include <string>

#include "kernova/IMeetingListener.h"
#include "kernova/MeetingRecords.h"
#include "kernova/OnResult.h"

class IMeetingManager {
public:
    class OnCreateMeetingResult {
    public:
        virtual void onSuccess(const std::string& idMeeting, const std::string& meetingURL,
                               const std::string& password, const std::string& hostPassword,
                               const std::string& subject,
                               const std::map<std::string, std::string>& additionInfo) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnCreateMeetingResult() = default;
    };
    class OnStartResult {
    public:
        virtual void onSuccess(const std::string& idMeeting) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnStartResult() = default;
    };
    class OnEnterMeetingResult {
    public:
        virtual void onSuccess(const std::string& idMeeting) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnEnterMeetingResult() = default;
    };

    virtual void createMeeting(const std::string& subject, OnCreateMeetingResult* result) = 0;
    virtual void createMeeting(const std::string& subject,
                               const std::map<std::string, std::string>& additionInfo,
                               OnCreateMeetingResult* result) = 0;
    virtual void createMeeting(const std::string& subject, int mode, bool isRegular,
                               const std::map<std::string, std::string>& additionInfo,
                               OnCreateMeetingResult* result) = 0;
    virtual void createMeeting(const std::string& subject, int mode, bool isRegular,
                               const std::map<std::string, std::string>& additionInfo,
                               const std::string& serverAddition, OnCreateMeetingResult* result) = 0;
    virtual void closeMeeting(const std::string& idMeeting, CVT::OnResult* result) = 0;
    // members: address -> 1 to be reached by telephone, else 0.
    virtual void startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                              const std::map<std::string, std::string>& additionInfo, OnStartResult* result,
                              int context, bool bEnterDirectly, const std::string& serverAddition) = 0;
    virtual void cancelStartMeeting() = 0;
    virtual void enterMeeting(const std::string& idMeeting, const std::string& meetingURL,
                              const std::string& password, const std::string& hostPassword, char role,
                              OnEnterMeetingResult* result) = 0;
    virtual void enterMeeting(const std::string& idMeeting, char role, OnEnterMeetingResult* result) = 0;
    virtual void enterMeeting(const std::string& idMeeting, OnEnterMeetingResult* result) = 0;
    virtual void cancelEnterMeeting() = 0;
    virtual void exitMeeting(CVT::OnResult* result) = 0;
    virtual void exitMeeting(const std::string& idMeeting, CVT::OnResult* result) = 0;
    virtual bool isAtMeeting() = 0;
    // The meeting most recently entered (also after it was left); empty before the first enter.
    virtual std::string getMeetingID() = 0;
    virtual void cancelAutoEnd(CVT::OnResult* result) = 0;
    // Not owned; null silences the notifications. Set once, before the first meeting operation.
    virtual void setListener(IMeetingListener* listener) = 0;
    virtual void syncMeetingStatus(const std::string& idMeeting, CVT::OnResult* result) = 0;
    // members: address -> kind (0 account JID, 3 telephone number).
    virtual void cancelTelephoneInvites(const std::string& idMeeting,
                                        const std::map<std::string, int>& members, CVT::OnResult* result) = 0;
    virtual void changePhoneStatus(const std::string& idMeeting, const std::string& jid,
                                   const std::string& phone, bool phoneEntered, CVT::OnResult* result) = 0;

protected:
    ~IMeetingManager() = default;
};
