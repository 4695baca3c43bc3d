// Switches the SDK's broadcast on or off and waits (platform thread) for the SDK's answer of the
// same kind; an answer of the other kind is logged and ignored. With a result object, success sets
// the live state (0 after a start, 2 after a stop) and an SDK error reports 8. There is no time
// limit; a logout ends a switch still waiting (cancelWaiting).
#pragma once

#include <vector>

#include "Tasks/ZTask.h"
#include "kernova/ILiveManager.h"

class TaskSwitchBroadcast : public ZTask {
public:
    TaskSwitchBroadcast(bool start, const ILiveManager::BroadcastConfig& config, CVT::OnResult* result);

    void run() override;
    void abort(int code) override;
    // Platform thread: every switch still waiting for the SDK reports code and finishes.
    static void cancelWaiting(int code);

private:
    // The SDK's answer, handed to every switch still waiting (platform thread). A switch leaves the
    // list before it reports, so a late answer never reaches a finished one.
    static void dispatch(int type, int code);
    static std::vector<TaskSwitchBroadcast*>& waiting();
    void onResponse(int type, int code);

    bool m_start;
    ILiveManager::BroadcastConfig m_config;
    CVT::OnResult* m_result;
};
