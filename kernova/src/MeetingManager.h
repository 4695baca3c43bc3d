// The meeting manager (getMeetingManager): the current meeting id and the in-meeting flag, the
// enter/start/create/close/exit operations handed to their tasks, and the meeting service's notices
// and the SDK's meeting events, which it turns into listener calls (after leaving the meeting when
// an event ends the user's part in it). Lives on the platform thread; its operations may be called
// from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>
#include <gloox/iqhandler.h>

#include "Tasks/SyncResults.h"
#include "kernova/IMeetingManager.h"

class MeetingManager : public QObject, public IMeetingManager, public gloox::IqHandler {
    Q_OBJECT
public:
    class OnGetMeetingNBMTReuslt {
    public:
        virtual void onSuccess(const std::string& token) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnGetMeetingNBMTReuslt() = default;
    };

    static MeetingManager& instance();

    void createMeeting(const std::string& subject, OnCreateMeetingResult* result) override;
    void createMeeting(const std::string& subject, const std::map<std::string, std::string>& additionInfo,
                       OnCreateMeetingResult* result) override;
    void createMeeting(const std::string& subject, int mode, bool isRegular,
                       const std::map<std::string, std::string>& additionInfo,
                       OnCreateMeetingResult* result) override;
    void createMeeting(const std::string& subject, int mode, bool isRegular,
                       const std::map<std::string, std::string>& additionInfo,
                       const std::string& serverAddition, OnCreateMeetingResult* result) override;
    void closeMeeting(const std::string& idMeeting, CVT::OnResult* result) override;
    void startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                      const std::map<std::string, std::string>& additionInfo, OnStartResult* result,
                      int context, bool bEnterDirectly, const std::string& serverAddition) override;
    void cancelStartMeeting() override;
    void enterMeeting(const std::string& idMeeting, const std::string& meetingURL,
                      const std::string& password, const std::string& hostPassword, char role,
                      OnEnterMeetingResult* result) override;
    void enterMeeting(const std::string& idMeeting, char role, OnEnterMeetingResult* result) override;
    void enterMeeting(const std::string& idMeeting, OnEnterMeetingResult* result) override;
    void cancelEnterMeeting() override;
    void exitMeeting(CVT::OnResult* result) override;
    void exitMeeting(const std::string& idMeeting, CVT::OnResult* result) override;
    bool isAtMeeting() override { return m_atMeeting.load(); }
    std::string getMeetingID() override;
    void cancelAutoEnd(CVT::OnResult* result) override;
    void setListener(IMeetingListener* listener) override;
    void syncMeetingStatus(const std::string& idMeeting, CVT::OnResult* result) override;
    void cancelTelephoneInvites(const std::string& idMeeting, const std::map<std::string, int>& members,
                                CVT::OnResult* result) override;
    void changePhoneStatus(const std::string& idMeeting, const std::string& jid, const std::string& phone,
                           bool phoneEntered, CVT::OnResult* result) override;

    void closeMeeting(const std::string& idMeeting, int reason, CVT::OnResult* result);
    void enterMeeting(const std::string& idMeeting, const std::string& meetingURL,
                      const std::string& password, const std::string& hostPassword, char role,
                      OnEnterMeetingResult* result, bool syncMember);
    void getMeetingNBMT(const std::string& idMeeting, const std::string& meetingURL, const std::string& name,
                        const std::string& password, OnGetMeetingNBMTReuslt* result);
    void loginMeeting(const std::string& idMeeting, const std::string& hostPassword, char role,
                      const std::string& token, CVT::OnResult* result);
    // Stops the meeting daemon, then logs the SDK out of the current meeting; the logout resets the
    // in-meeting state when it ends.
    void logoutMeeting(CVT::OnResult* result);
    // Back to not being in a meeting: the flag, the member cache and what the media managers
    // registered with addResetHandler. The meeting id stays.
    void resetMeetingState();
    // Work that resetMeetingState runs too (the media managers' own in-meeting state).
    void addResetHandler(std::function<void()> handler);

    void slot_setAtMeeting(bool bAtMeeting) { m_atMeeting = bAtMeeting; }
    IMeetingListener* listener() const { return m_listener.load(); }

    // Events of the service and the SDK (platform thread).
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ&, int) override {}
    void onMeetingClose(const std::string& idMeeting, const std::string& jidOperator, int reason);
    void onBeenReplace(const std::string& resource);
    void onBeenPhoneReplace(const std::string& phone);
    void onClientOfflineTimeout();
    void setDemonstrating(bool bDemonstrating);
    bool isDemonstrating() const { return m_demonstrating.load(); }

    void slot_loginSuccess();
    void slot_meetingClose();
    void slot_confirmAutoEnd(int nSeconds);
    void slot_loginStateChange();
    void slot_beenKickout(short idOperator, std::string reason);

private:
    class SyncMeetingMemberResult : public OnSyncMeetingMemberResult {
    public:
        void onSuccess(const std::string& idMeeting, const std::vector<CVT::MeetingMember>& members) override;
        void onFailure(int code, const std::string& text) override;
    };

    MeetingManager();
    void setMeetingId(const std::string& idMeeting);
    // Logout of the host (host thread): ends the start, enter and exit work and waits for it.
    void stopMeetingWork();
    // Logs out of the meeting and then makes the listener call, success or not.
    void logoutThenTell(int failLevel, std::function<void(IMeetingListener&)> tell);

    SyncMeetingMemberResult m_syncMemberResult;
    std::atomic<IMeetingListener*> m_listener{nullptr};
    std::atomic<bool> m_atMeeting{false};
    std::atomic<bool> m_demonstrating{false};
    mutable std::mutex m_mutex;  // m_meetingId, m_resetHandlers
    std::string m_meetingId;
    std::vector<std::function<void()>> m_resetHandlers;
};
