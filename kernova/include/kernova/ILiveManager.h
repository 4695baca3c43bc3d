// Live broadcasts of a meeting: the SDK's broadcast stream and the live web service's record of
// the live, kept in step. Every operation returns at once; its result object is called once later
// (on the task thread or the platform thread) and never deleted by the core.
#pragma once

#include <string>
#include <vector>

#include "kernova/ILiveListener.h"
#include "kernova/OnResult.h"

class ILiveManager {
public:
    // Passed to the SDK whole.
    struct BroadcastConfig {
        int value = 10;
        bool flag = true;
    };

    class OnQueryLiveStatusResult {
    public:
        virtual void onSuccess(const std::string& idMeeting, const std::string& idLive, int liveType) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnQueryLiveStatusResult() = default;
    };

    class OnGetLivingListResult {
    public:
        virtual void onSuccess(const std::vector<std::string>& idLives) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnGetLivingListResult() = default;
    };

    // Not owned; null removes it.
    virtual void setListener(ILiveListener* listener) = 0;
    // Broadcast first, then the web service; failures 8 (broadcast), 16 (authentication), 1.
    virtual void startLive(const std::string& idLive, CVT::OnResult* result,
                           const BroadcastConfig& config) = 0;
    virtual void endLive(const std::string& idLive, CVT::OnResult* result) = 0;
    // The web service first, then the broadcast stops (undone on the service when it cannot).
    virtual void suspendLive(const std::string& idLive, CVT::OnResult* result) = 0;
    virtual void resumeLive(const std::string& idLive, const BroadcastConfig& config,
                            CVT::OnResult* result) = 0;
    virtual void requestVideoRecord(const std::string& idBox, const std::string& idProfile,
                                    CVT::OnResult* result) = 0;
    virtual void stopVideoRecord(const std::string& idLive, CVT::OnResult* result) = 0;
    virtual void startBroadcast(const BroadcastConfig& config, CVT::OnResult* result) = 0;
    virtual void stopBroadcast(CVT::OnResult* result) = 0;
    virtual bool isBroadcasting() = 0;
    virtual void getLivingList(OnGetLivingListResult* result) = 0;
    // 1 no live, 0 running, 2 paused.
    virtual int getLiveState() = 0;
    virtual std::string getLiveID() = 0;
    virtual void queryLiveStatus(const std::string& jid, int tokenType, const std::string& password,
                                 OnQueryLiveStatusResult* result) = 0;
    virtual void clearLiveStatus(const std::string& idMeeting, const std::string& idLive,
                                 CVT::OnResult* result) = 0;

protected:
    ~ILiveManager() = default;
};
