// The one screen-share start: presenter right first, then IScreenShare::Start, confirmed by the
// SDK's start notice (the screen-share converter calls onSuccess).
#pragma once

#include "Tasks/TaskPresenterStart.h"

class TaskStartScreenShare : public TaskPresenterStart {
public:
    static TaskStartScreenShare& instance();

protected:
    void startInSdk() override;

private:
    TaskStartScreenShare() = default;
};
