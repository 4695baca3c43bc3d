// Message framing of the box protocol: header layout and the incremental reader.
#include <gtest/gtest.h>

#include "BoxProtocol.h"
#include "boxemu/BoxEmulator.h"

using namespace carvo;

namespace {

// Gathers what the reader reports. The callbacks capture this, so the object has to stay where it
// was built: in a copy they would still fill the first one.
struct Collected {
    std::vector<BoxMessage> msgs;
    int bad = 0;
    FrameReader reader;
    Collected()
    {
        reader.onMessage = [this](const BoxMessage& m) { msgs.push_back(m); };
        reader.onBadHeader = [this](const QByteArray&) { ++bad; };
    }
};

TEST(Framing, HeaderMatchesTheIndependentWriter)
{
    // The response flag becomes the top bit of the command: act 81 as an answer travels as 0x8000
    // | 81 = 0x8051.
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

TEST(Framing, ReaderDeliversWholeMessagesHoweverTheBytesArrive)
{
    const QByteArray stream = BuildMessage(2, 1, true, R"({"RspCode":0})") + BuildMessage(83, 7, false, {}) +
                              BuildMessage(8, 2, true, R"({"SN":1})");
    // The header takes 12 bytes, so 12 ends a piece exactly at the first body, 13 takes one body
    // byte along, 1 and 5 split the header itself, and 1000 feeds the whole 57-byte stream at
    // once.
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
        // Nothing may be left half read after the last byte.
        EXPECT_TRUE(c.reader.Idle());
    }
}

TEST(Framing, BadMagicAndOversizedBodyAreDroppedAndReaderResyncs)
{
    struct Case {
        QByteArray junk;
    };
    for (const Case& k : {Case{vt::test::BoxHeader(0x01020304u, 0, 1, 2)},
                          Case{vt::test::BoxHeader(vt::test::kVornMagic, (1u << 20) + 1, 1, 2)}}) {
        Collected c;
        // The junk is a bare header without a body, even where it announces one. The reader must
        // drop no more than that header, or it would eat into message 84.
        const QByteArray s = k.junk + BuildMessage(84, 3, false, "{}");
        c.reader.Feed(s.constData(), s.size());
        EXPECT_EQ(c.bad, 1);
        ASSERT_EQ(c.msgs.size(), 1u);
        EXPECT_EQ(c.msgs[0].act, 84);
    }
    // Exactly 1 MiB is still a message.
    Collected c;
    // 1 << 20 is the largest body length accepted; the second case above announces one byte more.
    const QByteArray big = BuildMessage(81, 1, true, QByteArray(1 << 20, 'a'));
    c.reader.Feed(big.constData(), big.size());
    EXPECT_EQ(c.bad, 0);
    EXPECT_EQ(c.msgs.size(), 1u);
}

TEST(Framing, ResetDropsAHalfMessage)
{
    Collected c;
    const QByteArray m = BuildMessage(2, 1, true, "{\"a\":1}");
    // 15 bytes are the header and 3 of the 7 body bytes. Without Reset the reader would take the
    // first 4 bytes of the next message as the missing end of this body.
    c.reader.Feed(m.constData(), 15);
    c.reader.Reset();
    c.reader.Feed(m.constData(), m.size());
    ASSERT_EQ(c.msgs.size(), 1u);
    EXPECT_EQ(c.msgs[0].body, QByteArray("{\"a\":1}"));
}

}  // namespace
