// The engine's login manager: logs into a meeting with an access token and reports the result.
// Called on the engine's thread; its events are emitted there.
#pragma once

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

class PLENOVA_API CLoginMgr : public QObject {
    Q_OBJECT
public:
    virtual bool setProxy(const Plenova::ProxyDat& proxy);
    // Succeeds unless "CLoginMgr::login" is scripted with an error code.
    virtual void login(const QString& token, const std::map<std::string, std::string>& props);
    virtual QString getCurrentNBMT();
    virtual void logout();
    virtual void endMeet();
    virtual void cancelAutoEnd();
    virtual int getState();  // 0 out, 1 logging in, 2 in the meeting
    virtual int getMeetingID();
    virtual int getCurrentSvrTime();
    virtual QString GetMeetStopperName();
    virtual std::string getMeetStopReason();
    virtual int getNetType();
    virtual bool IsWirelessNet();
    virtual int getConnectedAccessID();
    virtual bool IsLoginChangeToVisitor();
    virtual bool isLoginAsMeetingBridge();
    virtual bool isLoginAsMonitorBridge();
    virtual int getConnectionType();
    virtual int loginSuccessCount();

signals:
    void s_needUpdateClientVer(QString version);
    void s_loginSuccess();
    void s_afterLoginSuccess();
    void s_loginFailed(PLENOVA_ERR_DEF code);
    void s_endMeetResult(PLENOVA_ERR_DEF code);
    void s_meetStoped();
    void s_beenKickout(short value, std::string text);
    void s_confirmAutoEnd(int value);
    void s_cancelAutoEndRslt(PLENOVA_ERR_DEF code);
    void s_autoEndCancelled();
    void s_systemDropped();
    void s_netState(int state);
    void s_voiceState(int state);
    void s_loginStateChanged();

private:
    int m_state = 0;
    int m_successCount = 0;
};
