/*
 * Plays the box over a UDP socket and a TCP server. Datagrams are recorded and searches answered
 * at once; TCP bytes gather in inbuf_ until whole messages can be cut out and given to handle,
 * which records them and answers from the public script fields. One PC connection is kept, a newer
 * one replacing it, and the session and sharing flags follow the answers sent. Everything runs in
 * Qt signal handlers, so a script field takes effect from the next message handled.
 */
#include "boxemu/BoxEmulator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace vt::test {

namespace {

// Reads through unsigned bytes, so values from 0x80 up are not sign-extended. The bytes 0C 00 00
// 00 give 12.
quint32 Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<quint32>(u[3]) << 24);
}

quint16 Le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint16>(u[0] | (u[1] << 8));
}

// Anything but a JSON object, broken text included, gives an empty map, whose missing fields then
// read as 0 or an empty string.
QVariantMap ParseObject(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    return doc.isObject() ? doc.object().toVariantMap() : QVariantMap();
}

QByteArray Json(const QVariantMap& m) {
    return QJsonDocument(QJsonObject::fromVariantMap(m)).toJson(QJsonDocument::Compact);
}

}  // namespace

// Writes the lowest byte first on any host: seq 0x0102 goes out as 02 01. The caller appends the
// body.
QByteArray BoxHeader(quint32 magic, quint32 bodyLen, quint16 seq, quint16 cmd) {
    QByteArray h;
    for (int i = 0; i < 4; ++i)
        h.append(static_cast<char>((magic >> (8 * i)) & 0xFF));
    for (int i = 0; i < 4; ++i)
        h.append(static_cast<char>((bodyLen >> (8 * i)) & 0xFF));
    h.append(static_cast<char>(seq & 0xFF));
    h.append(static_cast<char>(seq >> 8));
    h.append(static_cast<char>(cmd & 0xFF));
    h.append(static_cast<char>(cmd >> 8));
    return h;
}

// Both sockets are children of this object and are deleted with it.
BoxEmulator::BoxEmulator() : udp_(new QUdpSocket(this)), server_(new QTcpServer(this)) {
    connect(udp_, &QUdpSocket::readyRead, this, &BoxEmulator::onDatagram);
    connect(server_, &QTcpServer::newConnection, this, &BoxEmulator::onConnection);
}

BoxEmulator::~BoxEmulator() = default;

bool BoxEmulator::Start() { return Start(QHostAddress(QHostAddress::LocalHost), 0, 0); }

bool BoxEmulator::Start(const QHostAddress& address, quint16 udpPort, quint16 tcpPort) {
    return udp_->bind(address, udpPort) && server_->listen(address, tcpPort);
}

QHostAddress BoxEmulator::address() const { return server_->serverAddress(); }

quint16 BoxEmulator::udpPort() const { return udp_->localPort(); }

quint16 BoxEmulator::tcpPort() const { return server_->serverPort(); }

bool BoxEmulator::connected() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }

void BoxEmulator::onDatagram() {
    // Several datagrams may wait behind one signal, so all are read before returning.
    while (udp_->hasPendingDatagrams()) {
        QByteArray d(static_cast<int>(udp_->pendingDatagramSize()), '\0');
        QHostAddress from;
        quint16 port = 0;
        udp_->readDatagram(d.data(), d.size(), &from, &port);
        // Too short to hold a header, so it is dropped without being recorded.
        if (d.size() < 12)
            continue;
        BoxMsg m;
        m.seq = Le16(d.constData() + 8);
        // The top bit of the command marks a response: 0x8001 is act 1 with response true.
        m.act = Le16(d.constData() + 10) & 0x7FFF;
        m.response = (Le16(d.constData() + 10) & 0x8000) != 0;
        m.body = d.mid(12);
        // Recorded before the checks below, so tests also see searches that get no answer.
        searches.append(m);
        if (!answerSearches || Le32(d.constData()) != kVornMagic || m.act != 1)
            continue;
        lastSearcher_ = from;
        lastSearcherPort_ = port;
        lastSearchSeq_ = m.seq;
        answerSearch(m.seq, from, port);
    }
}

// Repeats the search's sequence number, so the searcher can match the answer to it.
void BoxEmulator::answerSearch(quint16 seq, const QHostAddress& to, quint16 port) {
    const QByteArray body = Json(discoveryAnswer);
    const quint32 magic = answerWithRightMagic ? kVornMagic : 0x12345678u;
    udp_->writeDatagram(BoxHeader(magic, static_cast<quint32>(body.size()), seq, 0x8001) + body, to, port);
}

bool BoxEmulator::AnswerAgain() {
    // The port stays 0 until a search has passed the checks in onDatagram; one ignored there does
    // not count.
    if (lastSearcherPort_ == 0)
        return false;
    answerSearch(lastSearchSeq_, lastSearcher_, lastSearcherPort_);
    return true;
}

void BoxEmulator::onConnection() {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        // Must be read before the old connection is dropped, because onPcGone clears sessionHeld_.
        // It decides whether the newcomer is asked for a code.
        busyAtConnect_ = connected() && sessionHeld_;
        if (client_) {
            // With its signals disconnected first, the abort cannot call back into this object.
            client_->disconnect(this);
            client_->abort();
            client_->deleteLater();
        }
        onPcGone();
        client_ = s;
        inbuf_.clear();
        ++connections;
        connect(s, &QTcpSocket::readyRead, this, &BoxEmulator::onData);
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // A signal from a socket that has already been replaced must not clear the newer PC's
            // state.
            if (client_ == s)
                onPcGone();
        });
    }
}

void BoxEmulator::onPcGone() {
    sessionHeld_ = false;
    sharing_ = false;
}

void BoxEmulator::onData() {
    if (!client_)
        return;
    inbuf_ += client_->readAll();
    // TCP may split or join messages. With a body of 20 bytes a message takes 32; if 30 have come,
    // they stay buffered until the next call.
    while (inbuf_.size() >= 12) {
        const quint32 len = Le32(inbuf_.constData() + 4);
        if (Le32(inbuf_.constData()) != kVornMagic) {
            // Under a wrong magic the length means nothing, so only the 12 header bytes are
            // skipped before looking again.
            inbuf_.remove(0, 12);
            continue;
        }
        if (static_cast<quint32>(inbuf_.size()) < 12 + len)
            return;
        BoxMsg m;
        m.seq = Le16(inbuf_.constData() + 8);
        const quint16 cmd = Le16(inbuf_.constData() + 10);
        m.act = cmd & 0x7FFF;
        m.response = (cmd & 0x8000) != 0;
        m.body = inbuf_.mid(12, static_cast<int>(len));
        inbuf_.remove(0, 12 + static_cast<int>(len));
        // A response to command 81 carries a binary frame, so it is not parsed and its json stays
        // empty.
        if (!(m.act == 81 && m.response))
            m.json = ParseObject(m.body);
        handle(m);
    }
}

void BoxEmulator::handle(const BoxMsg& m) {
    received.append(m);
    // Send repeats this number in its responses, so only requests from the PC may change it.
    if (!m.response)
        lastPcSeq_ = m.seq;
    switch (m.act) {
    case 2: {
        if (!answerConnect)
            break;
        // A copy, so that setting NeedCode below leaves the test's script unchanged.
        QVariantMap answer = connectAnswer;
        if (codeOnlyWhenBusy)
            answer["NeedCode"] = busyAtConnect_ ? 1 : 0;
        Send(2, answer, true);
        // A connect accepted with NeedCode 1 does not hold the session yet; the code in command 4
        // has to be accepted first.
        sessionHeld_ = answer.value("RspCode").toInt() == 0 && answer.value("NeedCode").toInt() == 0;
        break;
    }
    case 4: {
        const QString code = m.json.value("ConnCode").toString();
        const QVariantMap answer = codeAnswers.contains(code) ? codeAnswers.value(code) : defaultCodeAnswer;
        Send(4, answer, true);
        sessionHeld_ = answer.value("RspCode").toInt() == 0;
        break;
    }
    case 5: onPcGone(); break;
    case 6:
        if (answerStartShare) {
            Send(6, startShareAnswer, true);
            // Sharing follows the scripted answer; with no answer sent, the flag keeps its value.
            sharing_ = startShareAnswer.value("RspCode").toInt() == 0;
        }
        break;
    case 7:
        sharing_ = false;
        if (answerStopShare)
            Send(7, QVariantMap{{"RspCode", 0}}, true);
        break;
    case 8:
        if (answerHeartbeats) {
            Send(8, QVariantMap{{"SN", m.json.value("SN")}, {"RspCode", heartbeatResult}}, true);
        }
        break;
    case 81:
        if (m.response && m.body.size() >= 4) {
            // A body of 10 bytes gives a session id and a frame of 6. The frame is stored before
            // decoding, so frames also holds the refused ones.
            frameSessionIds.append(static_cast<int>(Le32(m.body.constData())));
            frames.append(m.body.mid(4));
            std::string why;
            if (!screen.Decode(frames.last().toStdString(), &why))
                refusedFrames.append(
                    QString("sn %1: %2").arg(screen.info.sn).arg(QString::fromStdString(why)));
        }
        break;
    default: break;
    }
}

void BoxEmulator::Send(int act, const QVariantMap& body, bool response) {
    const QByteArray b = Json(body);
    // Responses take the PC's number; the box's own messages count up separately and wrap to 0
    // after 65535.
    const quint16 seq = response ? lastPcSeq_ : seq_++;
    SendRaw(BoxHeader(kVornMagic, static_cast<quint32>(b.size()), seq,
                      static_cast<quint16>((response ? 0x8000 : 0) | act)) +
            b);
}

void BoxEmulator::SendRaw(const QByteArray& bytes) {
    if (client_) {
        client_->write(bytes);
        // Hands the bytes to the system now, without waiting for the event loop.
        client_->flush();
    }
}

void BoxEmulator::DropConnection() {
    if (client_) {
        client_->disconnect(this);
        client_->abort();
        client_->deleteLater();
        client_ = nullptr;
    }
    // The disconnected signal was cut off above, so the session state is cleared here directly.
    onPcGone();
}

void BoxEmulator::StopShareFromBox() {
    Send(83, QVariantMap());
    // The share counts as ended at once, without waiting for the PC to react.
    sharing_ = false;
}

void BoxEmulator::StopListening() { server_->close(); }

int BoxEmulator::Count(int act) const {
    int n = 0;
    for (const BoxMsg& m : received)
        n += m.act == act ? 1 : 0;
    return n;
}

// Searches from the newest message back and gives null when there is none. The pointer leads into
// received, so use it before more messages are processed.
const BoxMsg* BoxEmulator::Last(int act) const {
    for (auto it = received.crbegin(); it != received.crend(); ++it)
        if (it->act == act)
            return &*it;
    return nullptr;
}

}  // namespace vt::test
