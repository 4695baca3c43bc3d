#include "core/TransSocket.h"

#include "CarvoLog.h"

namespace carvo {

TransSocket::TransSocket(QObject* parent) : QTcpSocket(parent) {
    setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(this, &QTcpSocket::connected, this, &TransSocket::slot_connected);
    connect(this, &QTcpSocket::disconnected, this, &TransSocket::slot_disconnected);
    connect(this, &QTcpSocket::readyRead, this, &TransSocket::slot_readyRead);
    connect(this, &QAbstractSocket::errorOccurred, this, &TransSocket::slot_error);
    reader_.onHeader = [this](const BOX_CMD_HEAD& h) {
        if (h.cmd & 0x8000)
            ++reqSeq_;
        else
            peerReqSeq_ = h.seq;
    };
    reader_.onMessage = [this](const BoxMessage& m) {
        emit s_recvCommand(static_cast<short>(m.seq), m.act, m.response, m.body);
    };
    reader_.onBadHeader = [](const QByteArray& bad) {
        CarvoLog(kDebug, "Unmatch header format:%s", bad.toHex().constData());
    };
}

TransSocket::~TransSocket() {
    // Closed here, silently: the base class would report the close to the slots of an object
    // that is already half destroyed.
    blockSignals(true);
    abort();
}

void TransSocket::connectToBox(const QString& host, quint16 port, int timeoutMs) {
    // The end of an earlier connection is not news about this attempt.
    blockSignals(true);
    abort();
    blockSignals(false);
    // A message cut off by the old connection is continued by the new one's first bytes; a later
    // header's magic brings the reader back into step.
    connectToHost(host, port, QIODevice::ReadWrite);
    if (!waitForConnected(timeoutMs)) {
        CarvoLog(kDebug, "waitForConnected error:%d, socket state:", static_cast<int>(error()));
        abort();
        emit s_socketNfy(NTY_CONNECT_FAILED);
    }
}

void TransSocket::sendCommand(int act, const QByteArray& body, bool response) {
    QByteArray block = BuildMessage(act, response ? peerReqSeq_ : reqSeq_, response, body);
    qint64 n = write(block);
    if (n != block.size()) {
        CarvoLog(kDebug, "Send data length unmatch:%d, data length: %d, send length: %d", act,
                 static_cast<int>(block.size()), static_cast<int>(n));
        emit s_socketNfy(NTY_WRITE_FAILED);
    }
}

void TransSocket::directDisconnect() {
    if (state() == QAbstractSocket::UnconnectedState)
        return;
    CarvoLog(kDebug, "directDisconnect");
    disconnectFromHost();
    if (state() != QAbstractSocket::UnconnectedState)
        waitForDisconnected(1000);
    if (state() == QAbstractSocket::UnconnectedState)
        CarvoLog(kDebug, "disconnect succ");
}

void TransSocket::slot_readyRead() {
    QByteArray data = readAll();
    if (!data.isEmpty())
        reader_.Feed(data.constData(), static_cast<int>(data.size()));
}

void TransSocket::slot_disconnected() {
    CarvoLog(kDebug, "socket disconnected");
    emit s_socketNfy(NTY_CLOSED);
}

void TransSocket::slot_error(QAbstractSocket::SocketError err) {
    CarvoLog(kWarn, "socket error:%d", static_cast<int>(err));
    if (err == QAbstractSocket::ConnectionRefusedError || err == QAbstractSocket::SocketTimeoutError)
        emit s_socketNfy(NTY_CONNECT_FAILED);
    else
        emit s_socketNfy(NTY_ERROR);
}

void TransSocket::slot_connected() {
    CarvoLog(kDebug, "socket connected");
    emit s_socketNfy(NTY_CONNECTED);
}

}  // namespace carvo
