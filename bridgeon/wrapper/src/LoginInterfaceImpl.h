// ILogin over the engine's CLoginMgr.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/ILogin.h"

// Holds no login state of its own: what the getters return is asked of the engine at the time of
// the call, so two calls in a row may differ.
class LoginInterfaceImpl : public bridgeon::InterfaceObject<ILoginCallback>, public ILogin {
public:
    LoginInterfaceImpl();

    void setCallback(ILoginCallback* callback) override;
    bool setProxy(const Bridgeon::ProxyDat& proxy) override;
    // token may be null and then counts as empty. No result is returned; success and failure
    // events go to the callback.
    void login(const char* token, const ZMap<ZString, ZString>& props) override;
    ZString getCurrentNBMT() override;
    void logout() override;
    void endMeet() override;
    void cancelAutoEnd() override;
    int getState() override;
    int getMeetingID() override;
    int getCurrentSvrTime() override;
    ZString GetMeetStopperName() override;
    ZString getMeetStopReason() override;
    int getNetType() override;
    bool IsWirelessNet() override;
    int getConnectedAccessID() override;
    bool IsLoginChangeToVisitor() override;
    bool isLoginAsMeetingBridge() override;
    bool isLoginAsMonitorBridge() override;
    int getConnectionType() override;
    int loginSuccessCount() override;
};
