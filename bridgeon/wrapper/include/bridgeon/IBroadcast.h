// Starting and stopping the meeting's broadcast (getBroadcastInterface). Any thread; calls run on
// the SDK thread while the caller waits. Outcomes come as IBroadcastCallback events.
#pragma once

#include "bridgeon/IBroadcastCallback.h"

class IBroadcast {
public:
    // Passed to the engine whole.
    struct BroadcastConfig {
        int value = 10;
        bool flag = true;
    };

    virtual void setCallback(IBroadcastCallback* callback) = 0;
    virtual void start(const BroadcastConfig& config) = 0;
    virtual void stop() = 0;
    virtual bool isBroadcasting() = 0;

protected:
    ~IBroadcast() = default;
};
