#include "TaskStartScreenShare.h"

#include "bridgeon/Bridgeon.h"
#include "bridgeon/IScreenShare.h"

TaskStartScreenShare& TaskStartScreenShare::instance() {
    static TaskStartScreenShare task;
    return task;
}

void TaskStartScreenShare::startInSdk() { getScreenShare().Start(); }
