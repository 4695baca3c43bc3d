// Message framing of the box protocol: header layout and the incremental reader.
#include <algorithm>
#include <memory>
#include <vector>

#include <QTcpServer>
#include <gtest/gtest.h>

#include "boxemu/BoxEmulator.h"
#include "core/BoxProtocol.h"
#include "core/TransSocket.h"
#include "testing/EventLoop.h"

using namespace carvo;

namespace {

// Gathers what a FrameReader reports. The callbacks hold this object's address, so it must stay
// where it was constructed and not be copied or moved.
struct Collected {
    std::vector<BoxMessage> msgs;
    int bad = 0;
    FrameReader reader;
    Collected() {
        reader.onMessage = [this](const BoxMessage& m) { msgs.push_back(m); };
        reader.onBadHeader = [this](const QByteArray&) { ++bad; };
    }
};

TEST(Framing, HeaderMatchesTheIndependentWriter) {
    // The body length of 2 leaves out the head, and a response is marked by 0x8000 on top of the
    // command number, so 81 travels as 0x8051.
    const QByteArray ours = BuildMessage(81, 0xBEEF, true, QByteArray("xy"));
    EXPECT_EQ(ours, vt::test::BoxHeader(vt::test::kVornMagic, 2, 0xBEEF, 0x8000 | 81) + "xy");
    // The letters travel in reverse order.
    EXPECT_EQ(ours.left(4), QByteArray("nroV"));
    const BOX_CMD_HEAD h = DecodeHead(ours.constData());
    EXPECT_EQ(h.magic, kBoxMagic);
    EXPECT_EQ(h.bodyLen, 2u);
    EXPECT_EQ(h.seq, 0xBEEF);
    EXPECT_EQ(h.cmd, 0x8000 | 81);
}

TEST(Framing, ReaderDeliversWholeMessagesHoweverTheBytesArrive) {
    // The middle message has no body, so the reader must finish it at its head and not take the
    // next head as its body.
    const QByteArray stream = BuildMessage(2, 1, true, R"({"RspCode":0})") + BuildMessage(83, 7, false, {}) +
                              BuildMessage(8, 2, true, R"({"SN":1})");
    // A chunk of 1 cuts at every byte, 5 cuts inside the heads, and 1000 hands over the whole
    // stream in one call that must yield three messages.
    for (int chunk : {1, 5, 12, 13, 1000}) {
        SCOPED_TRACE(chunk);
        Collected c;
        for (int i = 0; i < stream.size(); i += chunk)
            c.reader.Feed(stream.constData() + i, std::min<int>(chunk, stream.size() - i));
        ASSERT_EQ(c.msgs.size(), 3u);
        EXPECT_EQ(c.msgs[0].act, 2);
        EXPECT_TRUE(c.msgs[0].response);
        EXPECT_EQ(c.msgs[0].body, QByteArray(R"({"RspCode":0})"));
        EXPECT_EQ(c.msgs[1].act, 83);
        EXPECT_FALSE(c.msgs[1].response);
        EXPECT_TRUE(c.msgs[1].body.isEmpty());
        EXPECT_EQ(c.msgs[1].seq, 7);
        EXPECT_EQ(c.msgs[2].body, QByteArray(R"({"SN":1})"));
        // Nothing may be left over after the last message.
        EXPECT_TRUE(c.reader.Idle());
    }
}

TEST(Framing, BadMagicAndOversizedBodyAreDroppedAndReaderResyncs) {
    struct Case {
        QByteArray junk;
    };
    // One head with a foreign magic, one with a body length a single byte over 1 MiB. Neither is
    // followed by a body, so the reader must not wait for the claimed length.
    for (const Case& k : {Case{vt::test::BoxHeader(0x01020304u, 0, 1, 2)},
                          Case{vt::test::BoxHeader(vt::test::kVornMagic, (1u << 20) + 1, 1, 2)}}) {
        Collected c;
        const QByteArray s = k.junk + BuildMessage(84, 3, false, "{}");
        c.reader.Feed(s.constData(), s.size());
        // The bad head is reported once, not once for every byte skipped on the way to the next
        // message.
        EXPECT_EQ(c.bad, 1);
        ASSERT_EQ(c.msgs.size(), 1u);
        EXPECT_EQ(c.msgs[0].act, 84);
    }
    // Exactly 1 MiB is still a message.
    Collected c;
    const QByteArray big = BuildMessage(81, 1, true, QByteArray(1 << 20, 'a'));
    c.reader.Feed(big.constData(), big.size());
    EXPECT_EQ(c.bad, 0);
    EXPECT_EQ(c.msgs.size(), 1u);
}

TEST(Framing, ResetDropsAHalfMessage) {
    Collected c;
    const QByteArray m = BuildMessage(2, 1, true, "{\"a\":1}");
    // 15 bytes end inside the message. Without the Reset, the start of the next Feed would be
    // taken as its missing rest.
    c.reader.Feed(m.constData(), 15);
    c.reader.Reset();
    c.reader.Feed(m.constData(), m.size());
    ASSERT_EQ(c.msgs.size(), 1u);
    EXPECT_EQ(c.msgs[0].body, QByteArray("{\"a\":1}"));
}

// A TransSocket and a box on 127.0.0.1 that accepts its connections.
class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, which Accept reads back with serverPort().
        ASSERT_TRUE(box.listen(QHostAddress::LocalHost, 0));
        QObject::connect(pc.get(), &TransSocket::s_recvCommand,
                         [&](short seq, int act, bool response, QByteArray body) {
                             // The signal carries the number as a short, so 0xBEEF would arrive as
                             // -16657; the cast restores the unsigned value.
                             got.push_back(BoxMessage{static_cast<uint16_t>(seq), act, response, body});
                         });
        QObject::connect(pc.get(), &TransSocket::s_socketNfy, [&](int n) { notes.push_back(n); });
    }
    // Connects the socket; the box's end of the connection.
    QTcpSocket* Accept() {
        pc->connectToBox("127.0.0.1", box.serverPort(), 5000);
        // Both ends live in this thread, so the event loop has to run for the connection to come
        // about. Callers check for null, which means that it didn't arrive in time.
        if (!vt::test::PumpUntil([&] { return box.hasPendingConnections(); }))
            return nullptr;
        // The server stays the owner of the returned socket, so tests don't delete it.
        return box.nextPendingConnection();
    }
    QTcpServer box;
    std::unique_ptr<TransSocket> pc = std::make_unique<TransSocket>();
    // Declared after pc and so destroyed before it, like notes. The handlers write to both, so a
    // socket that reported something from its destructor would reach dead vectors.
    std::vector<BoxMessage> got;
    std::vector<int> notes;
};

TEST_F(SocketTest, NextConnectionContinuesAMessageCutByTheLastOne) {
    const QByteArray message = BuildMessage(84, 5, false, R"({"Restrict":0})");
    // The box sends the header and part of the body, then the connection ends.
    QTcpSocket* first = Accept();
    ASSERT_NE(first, nullptr);
    // 16 bytes cover the head and the first bytes of the body. disconnectFromHost sends what is
    // still waiting to be written before it closes.
    first->write(message.left(16));
    first->disconnectFromHost();
    // The socket must have seen the end of the first connection before it connects again.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return std::count(notes.begin(), notes.end(), NTY_CLOSED) == 1; }));
    EXPECT_TRUE(got.empty());
    // The reader still holds the cut message: the new connection's first bytes complete it.
    QTcpSocket* second = Accept();
    ASSERT_NE(second, nullptr);
    // These bytes have no head of their own, so they make a message only if the reader kept its
    // state across the connections.
    second->write(message.mid(16));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !got.empty(); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].act, 84);
    EXPECT_EQ(got[0].seq, 5);
    EXPECT_EQ(got[0].body, QByteArray(R"({"Restrict":0})"));
}

TEST_F(SocketTest, SocketDestroyedWhileConnectedReportsNothing) {
    ASSERT_NE(Accept(), nullptr);
    ASSERT_EQ(notes, std::vector<int>{NTY_CONNECTED});
    // Destroys the socket with the connection still open. The list must stay as it was, without an
    // NTY_CLOSED.
    pc.reset();
    EXPECT_EQ(notes, std::vector<int>{NTY_CONNECTED});
}

}  // namespace
