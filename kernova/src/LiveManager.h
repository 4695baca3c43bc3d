// The live manager behind getLiveManager: runs live sequences (broadcast switch and web request,
// chained by TaskSwitchLive), the live web service's other requests, and answers the service's
// live notices (platform thread), passing them to the listener. Keeps the live state and id.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include <gloox/iqhandler.h>

#include "Tasks/TaskStartVideoRecord.h"
#include "kernova/ILiveManager.h"

class LiveManager : public ILiveManager, public gloox::IqHandler {
public:
    static LiveManager& instance();

    void setListener(ILiveListener* listener) override;
    void startLive(const std::string& idLive, CVT::OnResult* result, const BroadcastConfig& config) override;
    void endLive(const std::string& idLive, CVT::OnResult* result) override;
    void suspendLive(const std::string& idLive, CVT::OnResult* result) override;
    void resumeLive(const std::string& idLive, const BroadcastConfig& config, CVT::OnResult* result) override;
    void requestVideoRecord(const std::string& idBox, const std::string& idProfile,
                            CVT::OnResult* result) override;
    void stopVideoRecord(const std::string& idLive, CVT::OnResult* result) override;
    void startBroadcast(const BroadcastConfig& config, CVT::OnResult* result) override;
    void stopBroadcast(CVT::OnResult* result) override;
    bool isBroadcasting() override;
    void getLivingList(OnGetLivingListResult* result) override;
    int getLiveState() override;
    std::string getLiveID() override;
    void queryLiveStatus(const std::string& jid, int tokenType, const std::string& password,
                         OnQueryLiveStatusResult* result) override;
    void clearLiveStatus(const std::string& idMeeting, const std::string& idLive,
                         CVT::OnResult* result) override;

    // Ends the live of that meeting (leaving a meeting).
    void endLive(const std::string& idMeeting, const std::string& idLive, CVT::OnResult* result);
    // A recording on a box, one request at a time (TaskStartVideoRecord); the caller waits while the
    // platform thread takes the request.
    void startVideoRecord(const std::string& idBox, const std::string& idProfile, CVT::OnResult* result);
    void setLiveState(int state) { m_state = state; }
    void setLiveID(const std::string& idLive);

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ&, int) override {}

private:
    LiveManager();
    void queueSequence(int operation, const std::string& idLive, const std::string& idMeeting,
                       CVT::OnResult* result, const BroadcastConfig& config);

    std::atomic<ILiveListener*> m_listener{nullptr};
    std::mutex m_mutex;  // the live id
    std::string m_idLive;
    std::atomic<int> m_state{1};
    TaskStartVideoRecord m_videoRecord;  // platform thread
};
