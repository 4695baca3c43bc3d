// Logs the engine into a meeting and out (getLoginInterface). Any thread; the call runs on the SDK
// thread while the caller waits. Before initialize or after uninit a call returns its default.
#pragma once

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/ILoginCallback.h"

class ILogin {
public:
    // The callback is not owned; null stops the events. Written on the SDK thread, so no event is
    // running in the old callback once this returns.
    virtual void setCallback(ILoginCallback* callback) = 0;
    virtual bool setProxy(const Bridgeon::ProxyDat& proxy) = 0;
    // props: "_jid" and "_login_time"; the token is passed on unchanged.
    virtual void login(const char* token, const ZMap<ZString, ZString>& props) = 0;
    virtual ZString getCurrentNBMT() = 0;
    virtual void logout() = 0;
    virtual void endMeet() = 0;
    virtual void cancelAutoEnd() = 0;
    virtual int getState() = 0;
    virtual int getMeetingID() = 0;
    virtual int getCurrentSvrTime() = 0;
    virtual ZString GetMeetStopperName() = 0;
    virtual ZString getMeetStopReason() = 0;
    virtual int getNetType() = 0;
    virtual bool IsWirelessNet() = 0;
    virtual int getConnectedAccessID() = 0;
    virtual bool IsLoginChangeToVisitor() = 0;
    virtual bool isLoginAsMeetingBridge() = 0;
    virtual bool isLoginAsMonitorBridge() = 0;
    virtual int getConnectionType() = 0;
    virtual int loginSuccessCount() = 0;

protected:
    ~ILogin() = default;
};
