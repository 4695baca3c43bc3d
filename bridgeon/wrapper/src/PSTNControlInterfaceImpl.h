// IPSTNControl over the engine's VPstnCtrol, when the engine has one.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IPSTNControl.h"

class VPstnCtrol;

class PSTNControlInterfaceImpl : public bridgeon::InterfaceObject<PSTNControlCallback>, public IPSTNControl {
public:
    PSTNControlInterfaceImpl();

    void setCallback(PSTNControlCallback* callback) override;
    bool isPSTNBegin() override;
    void beginConference(const Bridgeon::Contact& contact) override;
    void syncSetPSTNHost(const Bridgeon::Contact& contact) override;
    ZString getPSTNHost() override;
    void syncGetBalance() override;
    void syncCancelCountdown() override;

private:
    // Runs fn with the engine object on the SDK thread; nothing when the engine has none.
    template <class Fn>
    void Call(const char* where, Fn fn);

    VPstnCtrol* m_engine;
};
