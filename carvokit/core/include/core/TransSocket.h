// The transfer-control TCP socket: writes framed messages and reads them back. Lives in the
// controller's thread.
#pragma once

#include <QTcpSocket>

#include "core/BoxProtocol.h"

namespace carvo {

enum SOCKET_NTY : int {
    NTY_CONNECTED = 0,
    NTY_ERROR = 1,
    NTY_CONNECT_FAILED = 2,
    NTY_CLOSED = 3,
    NTY_WRITE_FAILED = 4,
};

class TransSocket : public QTcpSocket {
    Q_OBJECT
public:
    explicit TransSocket(QObject* parent = nullptr);
    ~TransSocket() override;

    // Blocks the calling thread for up to timeoutMs.
    void connectToBox(const QString& host, quint16 port, int timeoutMs);
    void sendCommand(int act, const QByteArray& body, bool response);
    void directDisconnect();

    quint16 reqSeq() const { return reqSeq_; }
    quint16 peerReqSeq() const { return peerReqSeq_; }

signals:
    void s_recvCommand(short sn, int act, bool response, QByteArray data);
    void s_socketNfy(int nty);

private slots:
    void slot_readyRead();
    void slot_disconnected();
    void slot_error(QAbstractSocket::SocketError err);
    void slot_connected();

private:
    quint16 reqSeq_ = 1;
    quint16 peerReqSeq_ = 1;
    FrameReader reader_;
};

}  // namespace carvo
