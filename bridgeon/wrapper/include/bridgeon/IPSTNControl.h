// Telephone-conference control (getPSTNControlInterface). Any thread; calls run on the SDK thread
// while the caller waits. Before initialize, after uninit, or when the engine has no telephone
// control, a call returns its default.
#pragma once

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/PSTNControlCallback.h"

class IPSTNControl {
public:
    virtual void setCallback(PSTNControlCallback* callback) = 0;
    virtual bool isPSTNBegin() = 0;
    virtual void beginConference(const Bridgeon::Contact& contact) = 0;
    virtual void syncSetPSTNHost(const Bridgeon::Contact& contact) = 0;
    virtual ZString getPSTNHost() = 0;
    virtual void syncGetBalance() = 0;
    virtual void syncCancelCountdown() = 0;

protected:
    ~IPSTNControl() = default;
};
