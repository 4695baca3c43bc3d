// A projection box on a loopback address for tests: answers search datagrams and plays the box's
// side of the transfer-control session from a script. Written apart from the SDK (own framing, own JSON
// handling), so one mistake cannot hide on both sides. Lives on the thread that creates it, which
// must process Qt events.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "boxemu/FrameDecoder.h"

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace vt::test {

struct BoxMsg {
    quint16 seq = 0;
    int act = 0;
    bool response = false;
    QByteArray body;
    QVariantMap json;  // the body parsed, when it is a JSON object
};

class BoxEmulator : public QObject {
public:
    BoxEmulator();
    ~BoxEmulator() override;

    // Binds UDP and TCP on 127.0.0.1 at free ports.
    bool Start();
    // Binds UDP and TCP on address (any of 127/8 is on the loopback), at the given ports (0: free).
    bool Start(const QHostAddress& address, quint16 udpPort, quint16 tcpPort);
    QHostAddress address() const;
    quint16 udpPort() const;
    quint16 tcpPort() const;

    // Discovery.
    QVariantMap discoveryAnswer{{"DispName", "Room 101"}, {"BoxID", "BX-0001"}};
    bool answerWithRightMagic = true;
    bool answerSearches = true;
    QList<BoxMsg> searches;
    // Answers the last search once more, with the discovery answer as it is now (a box that
    // announces itself again); false when no search has come.
    bool AnswerAgain();

    // Session script. A code answer is chosen by the code; others get defaultCodeAnswer.
    bool answerConnect = true;
    QVariantMap connectAnswer{{"RspCode", 0}, {"NeedCode", 0}, {"SessionID", 77}};
    // A box that asks for the connection code only while another PC holds its session (its
    // "NeedCode" is then 1, else 0), whatever connectAnswer says.
    bool codeOnlyWhenBusy = false;
    // A PC holds a session: its connect request or code was accepted and it has not left.
    bool sessionHeld() const { return sessionHeld_; }
    // The PC's share was accepted and has not ended (stopped by either side, or the PC gone).
    bool sharing() const { return sharing_; }
    QMap<QString, QVariantMap> codeAnswers;
    QVariantMap defaultCodeAnswer{{"RspCode", 4}};
    bool answerStartShare = true;
    QVariantMap startShareAnswer{{"RspCode", 0}, {"Sharer", 3}, {"Backstage", 0}};
    bool answerStopShare = true;
    bool answerHeartbeats = true;
    int heartbeatResult = 0;  // "RspCode" of heartbeat answers, which also echo the "SN"

    QList<BoxMsg> received;  // every message from the PC, in order
    int connections = 0;
    bool connected() const;

    // Messages from the box to the PC.
    void Send(int act, const QVariantMap& body, bool response = false);
    void SendRaw(const QByteArray& bytes);
    // Closes the PC's connection, as a lost network would.
    void DropConnection();
    // Ends the share from the box's side (command 83), as its own stop button does.
    void StopShareFromBox();
    // Stops accepting new connections (a box that went away).
    void StopListening();

    // Frames the PC sent in answer to command 81: the body after the 4-byte session id.
    QList<QByteArray> frames;
    QList<int> frameSessionIds;
    // The box's picture: every frame is decoded onto it as it arrives. A frame the box refuses
    // leaves "sn <n>: <reason>" here; tests expect none.
    FrameDecoder screen;
    QStringList refusedFrames;

    int Count(int act) const;
    const BoxMsg* Last(int act) const;

private:
    void onDatagram();
    void answerSearch(quint16 seq, const QHostAddress& to, quint16 port);
    void onConnection();
    void onData();
    void handle(const BoxMsg& m);
    void onPcGone();

    QUdpSocket* udp_;
    QTcpServer* server_;
    QTcpSocket* client_ = nullptr;
    QByteArray inbuf_;
    quint16 seq_ = 1;
    quint16 lastPcSeq_ = 0;
    QHostAddress lastSearcher_;
    quint16 lastSearcherPort_ = 0;
    quint16 lastSearchSeq_ = 0;
    bool sessionHeld_ = false;
    bool busyAtConnect_ = false;  // another PC held the session when this connection came
    bool sharing_ = false;
};

// The 12-byte header of the box protocol, little-endian, magic "Vorn" read as a number.
QByteArray BoxHeader(quint32 magic, quint32 bodyLen, quint16 seq, quint16 cmd);
constexpr quint32 kVornMagic = ('V' << 24) | ('o' << 16) | ('r' << 8) | 'n';

}  // namespace vt::test
