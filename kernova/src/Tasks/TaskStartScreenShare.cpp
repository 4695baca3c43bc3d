#include "TaskStartScreenShare.h"

#include <utility>

#include "bridgeon/Bridgeon.h"
#include "bridgeon/IScreenShare.h"

TaskStartScreenShare& TaskStartScreenShare::instance() {
    static TaskStartScreenShare task;
    return task;
}

void TaskStartScreenShare::start(CVT::OnResult* result) {
    if (!reserve()) {
        if (result)
            reportBusy([result](int code, const std::string& text) { result->onFailure(code, text); });
        return;
    }
    m_result = result;
    queue();
}

void TaskStartScreenShare::startInSdk() { getScreenShare().Start(); }

void TaskStartScreenShare::onSuccess() {
    if (!confirm())
        return;
    if (CVT::OnResult* result = std::exchange(m_result, nullptr))
        result->onSuccess();
    finish();
}

void TaskStartScreenShare::reportFailure(int code, const std::string& text) {
    if (CVT::OnResult* result = std::exchange(m_result, nullptr))
        result->onFailure(code, text);
}
