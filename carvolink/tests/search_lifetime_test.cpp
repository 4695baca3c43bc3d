// The search engine's lifetime against the SDK's: an answer that arrives after the engine is gone
// reaches nobody. The engine is built from its sources, in the test's thread, and a UDP socket of
// the test plays the box so the answer can be held back until the engine is destroyed.
#include <gtest/gtest.h>

#include <QFile>
#include <QUdpSocket>
#include <QtEndian>

#include "CBoxSearchMgr.h"
#include "testing/EventLoop.h"

using vt::test::PumpUntil;

namespace {

class Listener : public CARVOLINK::IBoxSearchCallBack {
public:
    void OnBoxJoin(const CARVOLINK::BOX_MEETING_INFO&) override { ++heard; }
    int heard = 0;
};

// Bytes waiting in the receive queue of the UDP socket bound to 127.0.0.1:port; -1 when none is.
int QueuedBytes(quint16 port) {
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local =
        QByteArray("0100007F:") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 4 && f[1] == local)
            return f[4].split(':').value(1).toInt(nullptr, 16);  // tx_queue:rx_queue
    }
    return -1;
}

QByteArray Answer(quint16 seq) {
    const QByteArray body = R"({"DispName":"Room 101","BoxID":"BX-0001"})";
    QByteArray head(12, '\0');
    auto* p = reinterpret_cast<uchar*>(head.data());
    qToLittleEndian<quint32>(0x566F726Eu, p);
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), p + 4);
    qToLittleEndian<quint16>(seq, p + 8);
    qToLittleEndian<quint16>(0x8001, p + 10);
    return head + body;
}

}  // namespace

TEST(SearchLifetimeTest, AnAnswerAfterTheEngineIsDestroyedReachesNobody) {
    QUdpSocket box;
    ASSERT_TRUE(box.bind(QHostAddress(QHostAddress::LocalHost), 0));
    CARVOSDK::NetSettings net;
    net.discoveryPort = box.localPort();
    net.localDiscoveryPort = 0;
    net.broadcastAddress = "127.0.0.1";
    net.bindAddress = "127.0.0.1";
    CARVOSDK::SetNetSettings(net);

    Listener listener;
    auto* engine = new carvolink::CBoxSearchMgr;
    engine->AddCallBack(&listener);
    engine->Search();
    ASSERT_TRUE(PumpUntil([&] { return box.hasPendingDatagrams(); }));
    QByteArray search(static_cast<int>(box.pendingDatagramSize()), '\0');
    QHostAddress pc;
    quint16 pcPort = 0;
    ASSERT_EQ(box.readDatagram(search.data(), search.size(), &pc, &pcPort), 12);
    const quint16 seq = qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(search.constData()) + 8);

    delete engine;
    ASSERT_GT(box.writeDatagram(Answer(seq), pc, pcPort), 0);
    // The SDK has read the answer (and handed it on) once its socket's queue is empty.
    ASSERT_TRUE(PumpUntil([&] { return QueuedBytes(pcPort) == 0; }));
    EXPECT_EQ(listener.heard, 0);
}
