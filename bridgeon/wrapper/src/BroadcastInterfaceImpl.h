// IBroadcast over the engine's CBroadCast; its answers reach the registered IBroadcastCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IBroadcast.h"

class BroadcastInterfaceImpl : public bridgeon::InterfaceObject<IBroadcastCallback>, public IBroadcast {
public:
    BroadcastInterfaceImpl();

    void setCallback(IBroadcastCallback* callback) override;
    void start(const BroadcastConfig& config) override;
    void stop() override;
    bool isBroadcasting() override;
};
