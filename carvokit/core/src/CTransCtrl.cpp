/*
 * Runs the session with one box in its own thread: connect, optional code check, heartbeat, screen
 * sharing and reconnecting. Public calls emit signals whose slots send commands; answers come back
 * through slot_command(), which picks a handler that moves state_ on and tells the host by a
 * numeric code. Frames are made by the capture thread and pass through here to the socket. The
 * states are 0 idle, 1 connecting, 2 connect request sent, 3 code needed, 4 connected, 5 start
 * requested, 6 sharing, 7 repeating the last frame and 8 stop requested.
 */
#include "core/CTransCtrl.h"

#include <QCoreApplication>
#include <QtEndian>

#include "CarvoLog.h"
#include "CatchThread.h"
#include "qtutil/IniFile.h"
#include "qtutil/MapJson.h"
#include "qtutil/ProcessHelpers.h"

namespace carvo {

namespace {

class NullTransCallBack : public CARVOSDK::ITransCtrlCallBack {
public:
    void handleNetRespense(int, std::map<std::string, std::string>) override {}
};
NullTransCallBack g_nullTransCallBack;

QString Tr(const char* text) { return QCoreApplication::translate("CTransCtrl", text); }

int RspCode(const QMap<QString, QString>& map) {
    auto it = map.find(QStringLiteral("RspCode"));
    // An answer without RspCode counts as 7, so it is never taken for success, which is 0.
    return it == map.end() ? 7 : it.value().toInt();
}

QByteArray Utf8(const QString& s) { return s.toUtf8(); }

}  // namespace

// Turns the numeric Reason of a box's message into translated text for the host; unlisted numbers
// share one general text.
QString ReasonText(int reason) {
    switch (reason) {
    case 0: return Tr("connect code time out!");
    case 1: return Tr("meeting over!");
    case 2: return Tr("heartbeat time out!");
    case 3: return Tr("new user connected!");
    case 16: return Tr("is not demo!");
    case 17: return Tr("already start!");
    default: return Tr("unknow reason!");
    }
}

CTransCtrl::CTransCtrl() : catchThread_(new CatchThread()), callBack_(&g_nullTransCallBack) {
    // Registered so that signals queued between threads can carry these types.
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    qRegisterMetaType<carvo::BOX_MEETING_INFO>("carvo::BOX_MEETING_INFO");
    connect(this, &CTransCtrl::s_connect, this, &CTransCtrl::slot_connect);
    connect(this, &CTransCtrl::s_checkConnect, this, &CTransCtrl::slot_checkConnect);
    connect(this, &CTransCtrl::s_cancleConnect, this, &CTransCtrl::slot_cancleConnect);
    connect(this, &CTransCtrl::s_disconncet, this, &CTransCtrl::slot_disconncet);
    connect(this, &CTransCtrl::s_startShare, this, &CTransCtrl::slot_startShare);
    connect(this, &CTransCtrl::s_stopShare, this, &CTransCtrl::slot_stopShare);
    connect(catchThread_, &CatchThread::s_CatchFailed, this, &CTransCtrl::slot_OnCatchFail);
    connect(catchThread_, &CatchThread::s_CatchRsp, this, &CTransCtrl::slot_OnCatchRsp);
    // The object moves into the thread it represents, so its slots run in the exec() loop of run()
    // and not in the thread that created it. The connections above then become queued for callers
    // in other threads, while an emit made inside this thread, for example from a host callback,
    // runs its slot at once.
    moveToThread(this);
    start();
}

CTransCtrl::~CTransCtrl() {
    // The session loop has to end first, because its slots use catchThread_. After wait() no slot
    // can run, and the capture thread can be stopped and deleted.
    quit();
    wait();
    if (catchThread_->isRunning())
        catchThread_->StopCatch();
    delete catchThread_;
}

void CTransCtrl::run() {
    exec();
    // The socket and the timers live in this thread: free them here.
    delete transSocket_;
    transSocket_ = nullptr;
    // These pointers are still null when no connect was ever asked for, and deleting null does
    // nothing.
    delete handShakeTimer_;
    delete connectTimeoutTimer_;
    delete svrResponseTimer_;
    handShakeTimer_ = connectTimeoutTimer_ = svrResponseTimer_ = nullptr;
}

void CTransCtrl::SetCallBack(CARVOSDK::ITransCtrlCallBack* callBack) {
    // The pointer is kept, not owned, so the callback object must outlive its use here. Null
    // selects the empty callback, which spares netCode() a check.
    callBack_ = callBack ? callBack : &g_nullTransCallBack;
}

void CTransCtrl::SetCaptureCfg(const CARVOSDK::SSCFG& cfg) {
    CarvoLog(kDebug, "setCaptureCfg sharer:%d, Backstage:%d, encodetype:%d, width:%d, height:%d",
             sharer_.load(), backstage_.load(), cfg.encodeType, cfg.outputWidth, cfg.outputHeight);
    // Sharer and backstage are the values stored by the last successful start answer, so a call
    // made before that answer passes on the earlier ones. The capture thread applies the settings
    // later, from its own event queue.
    catchThread_->SetCatchCfg(sharer_.load(), cfg, backstage_.load());
}

void CTransCtrl::Connect(const CARVOSDK::BOX_MEETING_INFO& box) {
    BOX_MEETING_INFO in;
    ToInternal(box, in);
    emit s_connect(in);
}

void CTransCtrl::CancelConnect() { emit s_cancleConnect(); }
void CTransCtrl::Disconnect() { emit s_disconncet(); }
void CTransCtrl::StartShare() { emit s_startShare(); }
void CTransCtrl::StopShare() { emit s_stopShare(); }

void CTransCtrl::CheckConnect(const char* code) {
    // A null code is sent as an empty one.
    emit s_checkConnect(QString::fromLocal8Bit(code ? code : ""));
}

CARVOSDK::BOX_MEETING_INFO CTransCtrl::GetCurBox() {
    // May be called from any thread, as curBox() copies the record under boxMutex_ and the
    // conversion works on that copy.
    CARVOSDK::BOX_MEETING_INFO out;
    ToPublic(curBox(), out);
    return out;
}

void CTransCtrl::setCurBox(const BOX_MEETING_INFO& box) {
    QMutexLocker lock(&boxMutex_);
    curBox_ = box;
}

BOX_MEETING_INFO CTransCtrl::curBox() {
    QMutexLocker lock(&boxMutex_);
    return curBox_;
}

QString CTransCtrl::displayName() {
    QMutexLocker lock(&boxMutex_);
    return curBox_.dispName;
}

void CTransCtrl::netCode(int code, const QMap<QString, QString>& params) {
    // Called from slots, so the host's callback runs in the session thread, and a slow callback
    // holds up the socket and the timers.
    callBack_.load()->handleNetRespense(code, ToStdMap(params));
}

void CTransCtrl::send(int act, const QVariantMap& body) {
    // Without a socket, before the first connect, the command is silently dropped.
    if (transSocket_)
        transSocket_->sendCommand(act, qtutil::variantToJson(body), false);
}

void CTransCtrl::sendHeartbeat(int reconnect) {
    QVariantMap body;
    body.insert(QStringLiteral("Reconnect"), reconnect);
    body.insert(QStringLiteral("SN"), heartbeatSn_);
    body.insert(QStringLiteral("SessionID"), sessionId_);
    CarvoLog(kDebug, "send heartbeat SN:%d, sessionID:%d,ReConn:%d!", heartbeatSn_, sessionId_, reconnect);
    // The number grows with each heartbeat, reconnects included, and starts again at 0 when
    // closeSession() ends the session.
    ++heartbeatSn_;
    send(ACT_HEARTBEAT, body);
}

void CTransCtrl::slot_connect(carvo::BOX_MEETING_INFO box) {
    const CARVOSDK::NetSettings net = CurrentNetSettings();
    // Built on the first connect and not in the constructor, because the socket and timers must
    // belong to the session thread, which runs this slot. Later connects and reconnects use the
    // same objects.
    if (!transSocket_) {
        transSocket_ = new TransSocket();
        connect(transSocket_, &TransSocket::s_recvCommand, this, &CTransCtrl::slot_command);
        connect(transSocket_, &TransSocket::s_socketNfy, this, &CTransCtrl::slot_socketNfy);
        handShakeTimer_ = new QTimer();
        connectTimeoutTimer_ = new QTimer();
        svrResponseTimer_ = new QTimer();
        for (QTimer* t : {handShakeTimer_, connectTimeoutTimer_, svrResponseTimer_})
            t->setSingleShot(true);
        connect(handShakeTimer_, &QTimer::timeout, this, &CTransCtrl::slot_handShake);
        connect(connectTimeoutTimer_, &QTimer::timeout, this, &CTransCtrl::slot_connectTimeout);
        connect(svrResponseTimer_, &QTimer::timeout, this, &CTransCtrl::slot_waitForSvrResponse);
    }
    // Only an idle session moves to 1. A reconnect arrives here with a state above 3 and keeps it,
    // which is how slot_socketNfy() tells a resumed session from a new one.
    if (state_ == 0)
        state_ = 1;
    setCurBox(box);
    CarvoLog(kDebug, "connect to addr %s(boxID:)!", Utf8(box.address).constData());
    // The cast restores ports above 32767 that a signed short has made negative.
    transSocket_->connectToBox(box.address, static_cast<quint16>(box.port), net.timeoutMs);
}

void CTransCtrl::slot_socketNfy(int nty) {
    const CARVOSDK::NetSettings net = CurrentNetSettings();
    if (nty == NTY_CONNECTED) {
        CarvoLog(kDebug, "socket notify connect succ, state:%d", state_.load());
        if (state_ == 1) {
            state_ = 2;
            svrResponseTimer_->start(net.timeoutMs);
            const QString version = qtutil::getUpdateInfoVer();
            CarvoLog(kDebug, "send connect request, curVersion:%s!", Utf8(version).constData());
            QVariantMap body;
            body.insert(QStringLiteral("CanPass"), 1);
            body.insert(QStringLiteral("Platform"), 0);
            body.insert(QStringLiteral("Version"), version);
            send(ACT_CONNECT, body);
        } else {
            // A resumed session sends no new connect request, only a heartbeat marked Reconnect 1
            // with the old session ID.
            sendHeartbeat(1);
            connectTimeoutTimer_->start(net.timeoutMs);
            // The socket is up again, so this attempt is over. If the heartbeat gets no answer,
            // slot_connectTimeout() sees false here and starts another reconnect instead of giving
            // up.
            reconnecting_ = false;
        }
        return;
    }
    CarvoLog(kDebug, "socket notify:%d, state:%d", nty, state_.load());
    // Up to state 3 there is no established session to resume, so a loss ends it. In state 0
    // closeSession() returns at once, and a late notice does nothing.
    if (state_ <= 3) {
        closeSession(true);
    } else if (reconnecting_) {
        CarvoLog(kDebug, "reconn to addr %s(boxID:) fail!", Utf8(curBox().address).constData());
        closeSession(true);
    } else if (!reconnectQueued_) {
        // One lost connection raises several notifications; reconnect once, after the socket
        // has finished reporting the loss.
        reconnectQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // closeSession() clears the flag, so a reconnect that was queued before the
                // session ended is dropped here.
                if (!reconnectQueued_)
                    return;
                reconnectQueued_ = false;
                if (state_ > 3)
                    reconnect();
            },
            Qt::QueuedConnection);
    }
}

void CTransCtrl::reconnect() {
    // Closing the old socket would otherwise send its own notices to slot_socketNfy(), where they
    // would look like another lost connection.
    transSocket_->blockSignals(true);
    transSocket_->directDisconnect();
    transSocket_->blockSignals(false);
    CarvoLog(kWarn, "socket reconn!");
    // Set before the connect starts, so that a failure notice from this attempt ends the session
    // instead of queueing one more reconnect.
    reconnecting_ = true;
    slot_connect(curBox());
}

void CTransCtrl::slot_checkConnect(QString code) {
    // The code itself stays out of the log.
    CarvoLog(kDebug, "send request connect command(code:%s)", code.isEmpty() ? "" : "***");
    QVariantMap body;
    body.insert(QStringLiteral("ConnCode"), code);
    body.insert(QStringLiteral("SessionID"), sessionId_);
    send(ACT_CONNECT_CODE, body);
    // The timer is null until the first connect has built it.
    if (svrResponseTimer_)
        svrResponseTimer_->start(CurrentNetSettings().timeoutMs);
}

void CTransCtrl::slot_cancleConnect() {
    CarvoLog(kDebug, "send cancle connect command!");
    QVariantMap body;
    body.insert(QStringLiteral("SessionID"), sessionId_);
    send(ACT_CANCEL_CONNECT, body);
    // The host asked for this itself, so the session ends without a notice.
    closeSession(false);
}

void CTransCtrl::slot_disconncet() {
    QVariantMap body;
    body.insert(QStringLiteral("SessionID"), sessionId_);
    // An active share is stopped first. Setting the state to 4 then lets the next test send the
    // disconnect as well, so a session in state 6 sends stop share followed by disconnect.
    if (state_ > 5) {
        send(ACT_STOP_SHARE, body);
        state_ = 4;
        // The share is over: the capture thread must not keep running.
        if (catchThread_->isRunning())
            catchThread_->StopCatch();
    }
    if (state_ == 4)
        send(ACT_DISCONNECT, body);
    const BOX_MEETING_INFO box = curBox();
    CarvoLog(kDebug, "pc active disconnected with %s:%s(%d)!", Utf8(box.dispName).constData(),
             Utf8(box.boxId).constData(), state_.load());
    // The pause comes after the last command and before closeSession(), which closes the socket.
    qtutil::msSleep(100);
    closeSession(false);
}

void CTransCtrl::slot_startShare() {
    // The box has not yet confirmed the stop. The start is remembered, and OnStopShareResponse()
    // runs it once the state is back at 4.
    if (state_ == 8) {
        CarvoLog(kDebug, "screen start share after the stop's answer!");
        startAfterStop_ = true;
        return;
    }
    // A start in any other state is refused and also ends the session with a notice to the host;
    // when idle, closeSession() does nothing.
    if (state_ != 4) {
        CarvoLog(kWarn, "screen start share refuse:%d!", state_.load());
        closeSession(true);
        return;
    }
    state_ = 5;
    svrResponseTimer_->start(CurrentNetSettings().timeoutMs);
    CarvoLog(kDebug, "send start share command!");
    QVariantMap body;
    body.insert(QStringLiteral("SessionID"), sessionId_);
    send(ACT_START_SHARE, body);
}

void CTransCtrl::slot_stopShare() {
    // A start is still waiting for the answer to the previous stop. Dropping it is enough, since
    // the stop itself has already been sent.
    if (startAfterStop_) {
        startAfterStop_ = false;
        return;
    }
    if (state_ < 6) {
        CarvoLog(kWarn, "screen has stop share:%d!", state_.load());
        return;
    }
    // Blocks until the capture thread has ended. Frames it emitted before that are still queued
    // for this thread and are handled after this slot.
    catchThread_->StopCatch();
    state_ = 8;
    CarvoLog(kDebug, "send stop share command!");
    QVariantMap body;
    body.insert(QStringLiteral("SessionID"), sessionId_);
    send(ACT_STOP_SHARE, body);
    svrResponseTimer_->start(CurrentNetSettings().timeoutMs);
}

void CTransCtrl::slot_OnCatchRsp(QByteArray catchData) {
    if (state_ > 5 && transSocket_) {
        // The body is the session ID in four little-endian bytes, followed by the encoded frame
        // unchanged.
        QByteArray body(4, '\0');
        qToLittleEndian<qint32>(sessionId_, reinterpret_cast<uchar*>(body.data()));
        body += catchData;
        // The frame number sits in bytes 2 to 5 of the frame, so at least 6 bytes are needed;
        // shorter data logs 0. It is used for the log only.
        int sn = catchData.size() >= 6
                     ? qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(catchData.constData()) + 2)
                     : 0;
        CarvoLog(kDebug, "send a frame sn:%d!", sn);
        transSocket_->sendCommand(ACT_SVR_REQ_SCREEN, body, true);
    } else {
        int sn = catchData.size() >= 6
                     ? qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(catchData.constData()) + 2)
                     : 0;
        CarvoLog(kDebug, "catchRsp sn=%d, but screen share allready stopped!", sn);
    }
}

void CTransCtrl::slot_OnCatchFail(bool bTmpErr) {
    CarvoLog(kDebug, "catchFail:%d, stop share!", bTmpErr ? 1 : 0);
    // Both kinds of failure stop the share; the flag is only logged. The connection itself stays
    // open.
    slot_stopShare();
}

void CTransCtrl::slot_handShake() {
    // Runs once the box has been silent for heartbeatMs, because slot_command() starts the timer
    // again with each command it handles. The timeout started below is stopped by the next command
    // of any kind, not only by a heartbeat answer.
    if (state_ > 3)
        sendHeartbeat(0);
    connectTimeoutTimer_->start(CurrentNetSettings().timeoutMs);
}

void CTransCtrl::slot_connectTimeout() {
    // An attempt that is already a reconnect ends the session; otherwise the silence is treated as
    // a lost connection and a reconnect is tried.
    if (reconnecting_) {
        CarvoLog(kWarn, "socket reconnect time out:%d", state_.load());
        closeSession(true);
    } else {
        CarvoLog(kWarn, "handShake timeout, server maybe disconnected, reconn");
        reconnect();
    }
}

void CTransCtrl::slot_waitForSvrResponse() {
    switch (state_.load()) {
    case 2: CarvoLog(kDebug, "wait for svr connecting response timeout!"); break;
    case 3: CarvoLog(kDebug, "wait for svr checking response timeout!"); break;
    case 5: CarvoLog(kDebug, "wait for svr start share response timeout!"); break;
    case 8: CarvoLog(kDebug, "wait for svr stop share response timeout!"); break;
    // The state has moved on and no longer waits for an answer, so the timeout means nothing.
    default: return;
    }
    closeSession(true);
}

// Guards the answer handlers: an answer outside its range of states closes the session with a
// notice, and the caller must return on false. In state 0 closeSession() does nothing, so an
// answer that arrives after the end is only logged.
bool CTransCtrl::inState(int lowest, int highest, const char* where, int level) {
    const int state = state_.load();
    if (state >= lowest && state <= highest)
        return true;
    CarvoLog(level, "%s, state error:%d", where, state);
    closeSession(true);
    return false;
}

void CTransCtrl::closeSession(bool notify) {
    if (state_ == 0)
        return;
    // Must come before state_ is cleared: both the text and the code sent by notifySessionEnd()
    // depend on the state in which the session ended.
    if (notify)
        notifySessionEnd(state_ == 1 ? Tr("connect fail!") : Tr("server is not stable!"));
    state_ = 0;
    sessionId_ = -1;
    heartbeatSn_ = 0;
    reconnecting_ = false;
    reconnectQueued_ = false;
    startAfterStop_ = false;
    for (QTimer* t : {handShakeTimer_, connectTimeoutTimer_, svrResponseTimer_})
        if (t)
            t->stop();
    // Closed after the state is 0, so that a loss notice from the socket finds nothing left to
    // end.
    if (transSocket_)
        transSocket_->directDisconnect();
}

void CTransCtrl::notifySessionEnd(const QString& reason) {
    const int s = state_;
    if (s == 0)
        return;
    QMap<QString, QString> params;
    params.insert(QStringLiteral("Reason"), reason);
    // The code tells how far the session got: 7 before the box accepted the request, 4 while the
    // code was open, 14 once connected. In states 6 to 8 the capture thread is stopped before the
    // host hears of it.
    if (s == 1 || s == 2) {
        netCode(7, params);
    } else if (s == 3) {
        netCode(4, params);
    } else {
        if (s >= 6 && catchThread_->isRunning())
            catchThread_->StopCatch();
        netCode(14, params);
    }
}

void CTransCtrl::restrictStep(const QByteArray& body) {
    CarvoLog(kDebug, "CTransCtrl::OnSvrRequest_h264_only!");
    QMap<QString, QString> map = qtutil::parseJsonMap(body);
    // The host can count on finding the key: a box that sends no Restrict is reported with "0".
    // Code 16 is sent in both cases.
    if (!map.contains(QStringLiteral("Restrict")))
        map.insert(QStringLiteral("Restrict"), QStringLiteral("0"));
    int restrict = map[QStringLiteral("Restrict")].toInt();
    if (restrict != 0) {
        CarvoLog(kDebug, "Restrict:%d, OutputWidth:%d, OutputHeight:%d, DefaultKbps:%d", restrict,
                 map[QStringLiteral("OutputWidth")].toInt(), map[QStringLiteral("OutputHeight")].toInt(),
                 map[QStringLiteral("DefaultKbps")].toInt());
    }
    netCode(16, map);
}

void CTransCtrl::slot_command(short actSN, int act, bool response, QByteArray data) {
    Q_UNUSED(actSN);
    Q_UNUSED(response);
    // Any command proves that the box is alive, so all waiting ends here. This has to come before
    // the dispatch, because a handler may start a timer of its own, as slot_startShare() does when
    // it runs from OnStopShareResponse().
    for (QTimer* t : {handShakeTimer_, connectTimeoutTimer_, svrResponseTimer_})
        if (t)
            t->stop();
    switch (act) {
    case ACT_CONNECT: OnConnectResponse(data); break;
    case ACT_CONNECT_CODE: OnConnectCodeResponse(data); break;
    case ACT_START_SHARE: OnSvrStartShare(data); break;
    case ACT_STOP_SHARE: OnStopShareResponse(); break;
    case ACT_HEARTBEAT: OnHeartBeatResponse(data); break;
    case ACT_SVR_DISCONNECT: OnSvrDisconnect(data); break;
    case ACT_SVR_REQ_SCREEN: OnSvrReqScreen(data); break;
    case ACT_SVR_REPEAT_SCREEN: OnSvrRepeatScreen(); break;
    case ACT_SVR_SHARE_STOPPED: OnSvrShareStopped(); break;
    case ACT_SVR_RESTRICT: restrictStep(data); break;
    default: break;
    }
    // Tested after the handler has run, so a session it has just closed gets no further heartbeat.
    if (state_ > 3 && handShakeTimer_)
        handShakeTimer_->start(CurrentNetSettings().heartbeatMs);
}

void CTransCtrl::OnConnectResponse(const QByteArray& body) {
    if (!inState(2, 2, "OnConnectResponse", kDebug))
        return;
    QMap<QString, QString> map = qtutil::parseJsonMap(body);
    const int result = RspCode(map);
    const BOX_MEETING_INFO box = curBox();
    if (result == 0) {
        sessionId_ = map[QStringLiteral("SessionID")].toInt();
        auto need = map.find(QStringLiteral("NeedCode"));
        // Only an explicit NeedCode of 0 skips the code; a missing key means that one is needed.
        if (need != map.end() && need.value().toInt() == 0) {
            state_ = 4;
            CarvoLog(kDebug, "%s(boxID:%s) connected, SessionID:%d!", Utf8(box.dispName).constData(),
                     Utf8(box.boxId).constData(), sessionId_);
            netCode(9, map);
            // The same answer can carry the restriction, so the host gets code 9 first and then
            // code 16.
            restrictStep(body);
        } else {
            state_ = 3;
            CarvoLog(kDebug, "%s(boxID:%s) connect request succ, SessionID:%d!",
                     Utf8(box.dispName).constData(), Utf8(box.boxId).constData(), sessionId_);
            netCode(8, map);
        }
        return;
    }
    // Results 2 and 3 keep their number and all others become 1, including the 7 used when RspCode
    // is missing.
    netCode(result == 2 ? 2 : result == 3 ? 3 : 1, map);
    CarvoLog(kDebug, "%s:%s connect request fail:%d", Utf8(box.dispName).constData(),
             Utf8(box.boxId).constData(), result);
    state_ = 0;
}

void CTransCtrl::OnConnectCodeResponse(const QByteArray& body) {
    if (!inState(3, 3, "OnConnectCodeResponse", kWarn))
        return;
    QMap<QString, QString> map = qtutil::parseJsonMap(body);
    const int result = RspCode(map);
    const BOX_MEETING_INFO box = curBox();
    if (result == 0) {
        state_ = 4;
        CarvoLog(kDebug, "%s(boxID:%s) has connected", Utf8(box.dispName).constData(),
                 Utf8(box.boxId).constData());
        netCode(9, map);
        restrictStep(body);
        return;
    }
    if (result == 3) {
        // insert() replaces a Reason sent by the box with the translated text.
        map.insert(QStringLiteral("Reason"), Tr("other user connected!"));
        netCode(3, map);
    } else if (result == 4) {
        map.insert(QStringLiteral("Reason"), Tr("connect code error!"));
        netCode(4, map);
    } else {
        netCode(1, map);
    }
    CarvoLog(kDebug, "%s:%s connected fail:%d", Utf8(box.dispName).constData(), Utf8(box.boxId).constData(),
             result);
    state_ = 0;
}

void CTransCtrl::OnSvrStartShare(const QByteArray& body) {
    if (!inState(5, 5, "OnSvrStartShare", kWarn))
        return;
    QMap<QString, QString> map = qtutil::parseJsonMap(body);
    const int result = RspCode(map);
    // Taken now because the map is emptied below when it holds a Reason, and the failure log still
    // needs the description.
    const QString desc = map.value(QStringLiteral("RspDesc"));
    if (map.contains(QStringLiteral("Reason"))) {
        const QString text = ReasonText(map.value(QStringLiteral("Reason")).toInt());
        map.clear();
        map.insert(QStringLiteral("Reason"), text);
    }
    if (result == 0) {
        state_ = 6;
        // Read as the box's other keys are: a key it left out is handed on, empty.
        sharer_ = static_cast<short>(map[QStringLiteral("Sharer")].toInt());
        backstage_ = map[QStringLiteral("Backstage")].toInt();
        catchThread_->StartCatch();
        CarvoLog(kDebug, "OnSvrStartShare sharer:%d, Backstage:%d", sharer_.load(), backstage_.load());
        netCode(10, map);
        return;
    }
    // A refused start costs only the share: the state goes back to 4 and the host may try again.
    netCode(result == 5 ? 5 : 11, map);
    state_ = 4;
    CarvoLog(kDebug, "OnSvrStartShare fail:%d %s", result, Utf8(desc).constData());
}

void CTransCtrl::OnStopShareResponse() {
    if (!inState(8, 8, "OnStopShareResponse", kWarn))
        return;
    CarvoLog(kDebug, "stop share response!");
    // Set before the host is told and before the waiting start runs, since slot_startShare()
    // accepts a start only in state 4.
    state_ = 4;
    netCode(12, {});
    if (startAfterStop_) {
        // Cleared first, so the waiting start runs once.
        startAfterStop_ = false;
        slot_startShare();
    }
}

void CTransCtrl::OnHeartBeatResponse(const QByteArray& body) {
    const QMap<QString, QString> map = qtutil::parseJsonMap(body);
    const int sn = map.contains(QStringLiteral("SN")) ? map.value(QStringLiteral("SN")).toInt() : -1;
    if (map.contains(QStringLiteral("RspCode"))) {
        const int rsp = map.value(QStringLiteral("RspCode")).toInt();
        CarvoLog(kDebug, "HeartBeat response SN:%d,RspCode:%d!", sn, rsp);
        // Only RspCode 6 ends the session. Other codes, or none, are just logged; the heartbeat
        // has done its work by being answered.
        if (rsp == 6)
            closeSession(true);
    } else {
        CarvoLog(kDebug, "HeartBeat response SN:%d!", sn);
    }
}

void CTransCtrl::OnSvrDisconnect(const QByteArray& body) {
    if (state_ == 0)
        return;
    const QMap<QString, QString> map = qtutil::parseJsonMap(body);
    const QString reason = map.contains(QStringLiteral("Reason"))
                               ? ReasonText(map.value(QStringLiteral("Reason")).toInt())
                               : QString();
    CarvoLog(kDebug, "OnSvrDisconnect:%s!", Utf8(reason).constData());
    notifySessionEnd(reason);
    // The host already has the box's own reason, so the close must not send a second notice.
    closeSession(false);
}

void CTransCtrl::OnSvrReqScreen(const QByteArray& body) {
    if (!inState(6, 8, "OnSvrReqSCreen", kWarn))
        return;
    const QMap<QString, QString> map = qtutil::parseJsonMap(body);
    SCDoCatch req;
    req.iFrame = map.value(QStringLiteral("IFrame")).toInt() != 0;
    req.sn = map.value(QStringLiteral("SN")).toInt();
    // Only state 6 captures a new picture. In states 7 and 8 the request is still answered, by
    // encoding the last frame again.
    req.catchScreen = state_ == 6;
    CarvoLog(kDebug, "svr request a frame, isI:%d, sn:%d", req.iFrame ? 1 : 0, req.sn);
    catchThread_->DoCatch(req);
}

void CTransCtrl::OnSvrRepeatScreen() {
    if (!inState(6, 8, "OnSvrReqSCreen", kWarn))
        return;
    // From now on requests repeat the last frame. State 6, and with it fresh captures, comes back
    // only through a new start answer.
    state_ = 7;
}

void CTransCtrl::OnSvrShareStopped() {
    // Below 6 no share is running, so the message is ignored without ending the session, unlike in
    // the handlers that use inState().
    if (state_ < 6) {
        CarvoLog(kDebug, "OnSvrShareStopped but already stopped!");
        return;
    }
    CarvoLog(kDebug, "OnSvrShareStopped");
    netCode(13, {});
    state_ = 4;
    catchThread_->StopCatch();
}

}  // namespace carvo
