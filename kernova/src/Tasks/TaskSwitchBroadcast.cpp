#include "TaskSwitchBroadcast.h"

#include <algorithm>

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "LiveManager.h"
#include "Plenova/ConvertBroadcastCallback.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IBroadcast.h"

TaskSwitchBroadcast::TaskSwitchBroadcast(bool start, const ILiveManager::BroadcastConfig& config,
                                         CVT::OnResult* result)
    : ZTask(std::string()), m_start(start), m_config(config), m_result(result) {}

void TaskSwitchBroadcast::run() {
    KLOG(0, "bStart = " << m_start);
    // Listening and the SDK call happen on the platform thread, so the answer (queued there from
    // the SDK thread) cannot arrive before the task listens, and is taken there.
    UniversalPlatform::instance().postTask([this] {
        static const bool connected = [] {
            QObject::connect(&ConvertBroadcastCallback::instance(),
                             &ConvertBroadcastCallback::s_modifyBroadcastResponse,
                             &UniversalPlatform::instance(), &TaskSwitchBroadcast::dispatch);
            return true;
        }();
        (void)connected;
        waiting().push_back(this);
        if (m_start) {
            IBroadcast::BroadcastConfig config;
            config.value = m_config.value;
            config.flag = m_config.flag;
            getBroadcastInterface().start(config);
        } else {
            getBroadcastInterface().stop();
        }
    });
}

std::vector<TaskSwitchBroadcast*>& TaskSwitchBroadcast::waiting() {
    static std::vector<TaskSwitchBroadcast*> list;
    return list;
}

void TaskSwitchBroadcast::dispatch(int type, int code) {
    const std::vector<TaskSwitchBroadcast*> now = waiting();
    for (TaskSwitchBroadcast* task : now)
        if (std::find(waiting().begin(), waiting().end(), task) != waiting().end())
            task->onResponse(type, code);
}

void TaskSwitchBroadcast::onResponse(int type, int code) {
    KLOG(0, "bStart = " << m_start << ",type = " << type << ",errCode = " << code);
    if ((type == 1) != m_start) {
        KLOG(2, "type = " << (type == 1 ? 1 : 0) << ",operation is not matching");
        return;
    }
    auto& list = waiting();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (m_result) {
        if (code != 0) {
            m_result->onFailure(8, ErrorCodeText::instance().getText(8));
        } else {
            LiveManager::instance().setLiveState(m_start ? 0 : 2);
            m_result->onSuccess();
        }
    }
    finish();
}

void TaskSwitchBroadcast::cancelWaiting(int code) {
    std::vector<TaskSwitchBroadcast*> now;
    now.swap(waiting());
    for (TaskSwitchBroadcast* task : now)
        task->abort(code);
}

void TaskSwitchBroadcast::abort(int code) {
    if (m_result)
        m_result->onFailure(code, ErrorCodeText::instance().getText(code));
    finish();
}
