// The transfer controller: the one TCP session with a box, on a thread of its own. Command
// operations may be called from any thread; they reach the controller queued, in call order.
#pragma once

#include <atomic>

#include <QMutex>
#include <QThread>
#include <QTimer>

#include "carvokit/CarvoSDK.h"
#include "core/BoxInfo.h"
#include "core/TransSocket.h"

namespace carvo {

class CatchThread;

class CTransCtrl : public QThread, public CARVOSDK::ITransCtrl {
    Q_OBJECT
public:
    CTransCtrl();
    ~CTransCtrl() override;

    void SetCallBack(CARVOSDK::ITransCtrlCallBack* callBack) override;
    void SetCaptureCfg(const CARVOSDK::SSCFG& cfg) override;
    void Connect(const CARVOSDK::BOX_MEETING_INFO& box) override;
    void CancelConnect() override;
    void Disconnect() override;
    void StartShare() override;
    void StopShare() override;
    int GetState() override { return state_.load(); }
    CARVOSDK::BOX_MEETING_INFO GetCurBox() override;
    void CheckConnect(const char* code) override;

signals:
    void s_connect(carvo::BOX_MEETING_INFO box);
    void s_checkConnect(QString code);
    void s_cancleConnect();
    void s_disconncet();
    void s_startShare();
    void s_stopShare();

private slots:
    void slot_command(short actSN, int act, bool response, QByteArray data);
    void slot_socketNfy(int nty);
    void slot_OnCatchRsp(QByteArray catchData);
    void slot_OnCatchFail(bool bTmpErr);
    void slot_connect(carvo::BOX_MEETING_INFO box);
    void slot_checkConnect(QString code);
    void slot_cancleConnect();
    void slot_disconncet();
    void slot_startShare();
    void slot_stopShare();
    void slot_handShake();
    void slot_connectTimeout();
    void slot_waitForSvrResponse();

protected:
    void run() override;

private:
    void send(int act, const QVariantMap& body);
    void sendHeartbeat(int reconnect);
    void netCode(int code, const QMap<QString, QString>& params);
    void closeSession(bool notify);
    // True when the state is from lowest to highest; otherwise logs where at level and ends the session.
    bool inState(int lowest, int highest, const char* where, int level);
    void notifySessionEnd(const QString& reason);
    void reconnect();
    void restrictStep(const QByteArray& body);
    void setCurBox(const BOX_MEETING_INFO& box);
    BOX_MEETING_INFO curBox();
    QString displayName();

    void OnConnectResponse(const QByteArray& body);
    void OnConnectCodeResponse(const QByteArray& body);
    void OnSvrStartShare(const QByteArray& body);
    void OnStopShareResponse();
    void OnHeartBeatResponse(const QByteArray& body);
    void OnSvrDisconnect(const QByteArray& body);
    void OnSvrReqScreen(const QByteArray& body);
    void OnSvrRepeatScreen();
    void OnSvrShareStopped();

    int sessionId_ = -1;
    bool reconnecting_ = false;
    bool reconnectQueued_ = false;
    // A start asked while the stop waits for the box's answer; sent once the answer came.
    bool startAfterStop_ = false;
    QTimer* handShakeTimer_ = nullptr;
    QTimer* connectTimeoutTimer_ = nullptr;
    QTimer* svrResponseTimer_ = nullptr;
    int heartbeatSn_ = 0;
    std::atomic<int> backstage_{0};
    TransSocket* transSocket_ = nullptr;
    std::atomic<short> sharer_{-1};
    CatchThread* catchThread_;
    QMutex boxMutex_;
    BOX_MEETING_INFO curBox_;
    std::atomic<int> state_{0};
    std::atomic<CARVOSDK::ITransCtrlCallBack*> callBack_;
};

// "Reason" numbers of the box and their texts.
QString ReasonText(int reason);

}  // namespace carvo
