// The one screen-share start: presenter right first, then IScreenShare::Start, confirmed by the
// SDK's start notice (the screen-share converter calls onSuccess).
#pragma once

#include "Tasks/TaskPresenterStart.h"

class TaskStartScreenShare : public TaskPresenterStart {
public:
    static TaskStartScreenShare& instance();

    // Caller's thread; result is not owned and may be null.
    void start(CVT::OnResult* result);
    // The SDK's start notice (platform thread).
    void onSuccess();

protected:
    void startInSdk() override;
    void reportFailure(int code, const std::string& text) override;

private:
    TaskStartScreenShare() = default;

    CVT::OnResult* m_result = nullptr;
};
