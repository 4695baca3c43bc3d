// Receives the timers it armed with ZTimerManager; called on the platform thread.
#pragma once

class ZTimerListener {
public:
    virtual void timeout(int timerId) = 0;

protected:
    ~ZTimerListener() = default;
};
