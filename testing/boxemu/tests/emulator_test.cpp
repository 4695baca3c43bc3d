// The box emulator as a box: the frames it accepts and refuses, written here byte by byte, and its
// answers on the transfer connection.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include "DemoBoxScreen.h"
#include "boxemu/BoxEmulator.h"
#include "boxemu/BroadcastRelay.h"
#include "boxemu/FrameDecoder.h"
#include "testing/EventLoop.h"

using vt::test::FrameDecoder;

namespace {

// Written as 0x00RRGGBB, the form FrameDecoder's canvas holds. At 24 bits a colour survives coding
// unchanged, so the tests compare for equality.
constexpr uint32_t kRed = 0x00FF0000, kGreen = 0x0000FF00, kBlue = 0x000000FF;
constexpr uint32_t kWhite = 0x00FFFFFF, kBlack = 0;

std::string Le(uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// The header's flag word: bit 0 key, bits 1 to 11 width, 12 to 22 height, 23 to 28 depth, 29 the
// H.264 coding. A key frame of 70 x 50 at 24 bits is 0x0C03208D. Bits 30 and 31 are left clear;
// the tests that need one set add it with an or.
uint32_t Flags(bool key, int w, int h, int depth = 24, bool h264 = false) {
    return (key ? 1u : 0u) | (static_cast<uint32_t>(w) << 1) | (static_cast<uint32_t>(h) << 12) |
           (static_cast<uint32_t>(depth) << 23) | ((h264 ? 1u : 0u) << 29);
}

// The length field is taken from the payload, so it is right by construction; the mismatch test
// appends a byte to the finished container instead. Tag and sn are parameters because one test
// breaks the tag and another looks for sn 2 in the refusal.
std::string Container(uint32_t flags, const std::string& payload, uint16_t tag = 0x0101, int sn = 1) {
    return Le(tag, 2) + Le(static_cast<uint32_t>(sn), 4) + Le(3, 4) + Le(flags, 4) + Le(payload.size(), 4) +
           payload;
}

// The 8-byte head shared by block types 2 to 5. Arguments come as width, height, but the head
// stores height first, from bit 30, and width from bit 41. Nothing is checked here, so a test can
// build a forbidden colour count; extra sets bits outside the fields, such as the reserved bit 60.
std::string Head(int type, int x, int y, int w, int h, int colors, uint64_t extra = 0) {
    return Le(static_cast<uint64_t>(type) | (static_cast<uint64_t>(x) << 8) |
                  (static_cast<uint64_t>(y) << 19) | (static_cast<uint64_t>(h) << 30) |
                  (static_cast<uint64_t>(w) << 41) | (static_cast<uint64_t>(colors) << 52) | extra,
              8);
}

// A pixel at 24 bits: blue, green, red.
std::string Rgb(uint32_t c) { return Le(c, 3); }

std::string Palette(const std::vector<uint32_t>& colours) {
    std::string s;
    for (uint32_t c : colours)
        s += Rgb(c);
    return s;
}

std::string OneColor(int x, int y, int w, int h, const std::string& pixel = Rgb(kRed), int colors = 0,
                     uint64_t extra = 0) {
    return Head(2, x, y, w, h, colors, extra) + pixel;
}

// Indices packed from the top bits of each byte; the last byte's unused bits are zero unless a
// padding value is given.
std::string BitColor(int x, int y, int w, int h, const std::vector<uint32_t>& colours,
                     const std::function<int(int)>& index, int padding = 0) {
    const int n = static_cast<int>(colours.size());
    // The decoder's BitsPerIndex rule written out again; a change to one needs the same change in
    // the other. Beyond 16 colours it stays at 4 bits, which is enough for the 17-colour case, as
    // that is refused by its count.
    const int bits = n <= 2 ? 1 : (n <= 4 ? 2 : 4);
    std::string packed((static_cast<size_t>(w) * h * bits + 7) / 8, '\0');
    for (int i = 0; i < w * h; ++i) {
        const int bit = i * bits;
        // The mask keeps an index from spilling into its neighbours. It does not hold it to the
        // palette: with three colours a 3 fits into 2 bits and reaches the decoder, as the test of
        // an index beyond the palette needs.
        packed[static_cast<size_t>(bit / 8)] |=
            static_cast<char>((index(i) & ((1 << bits) - 1)) << (8 - bits - bit % 8));
    }
    // Lands on unused bits only where the last byte has some: 6 x 26 pixels of 1 bit are 156 bits,
    // leaving 4 free in the 20th byte. At 32 x 24 nothing is free, and a padding value would
    // change the last pixels.
    packed.back() |= static_cast<char>(padding);
    return Head(3, x, y, w, h, n) + Palette(colours) + packed;
}

std::string Index(int x, int y, int w, int h, const std::vector<uint32_t>& colours,
                  const std::function<int(int)>& index) {
    std::string s = Head(4, x, y, w, h, static_cast<int>(colours.size())) + Palette(colours);
    for (int i = 0; i < w * h; ++i)
        s += static_cast<char>(index(i));
    return s;
}

// Gives each pixel of a 6 x 24 block a colour of its own, since 143 * 0x010203 still fits 24 bits;
// pixel 1 is 0x010203.
uint32_t Gradient(int i) { return static_cast<uint32_t>(i * 0x010203) & 0x00FFFFFF; }

std::string Raw(int x, int y, int w, int h, int colors = 0) {
    std::string s = Head(5, x, y, w, h, colors);
    for (int i = 0; i < w * h; ++i)
        s += Rgb(Gradient(i));
    return s;
}

// compressBound gives the worst-case size and compress2 replaces len with the real one, hence the
// resize. trailing goes behind the stream but is counted in the block's length, so the decoder
// meets it as leftover input and not as a further item.
std::string Zlib(const std::string& content, const std::string& trailing = "") {
    uLongf len = compressBound(content.size());
    std::string z(len, '\0');
    compress2(reinterpret_cast<Bytef*>(&z[0]), &len, reinterpret_cast<const Bytef*>(content.data()),
              content.size(), 7);
    z.resize(len);
    z += trailing;
    return Le(9 | (z.size() << 8), 4) + z;
}

std::string Cursor(int x, int y, uint32_t extra = 0) {
    return Le((static_cast<uint32_t>(x) << 8) | (static_cast<uint32_t>(y) << 19) | extra, 4);
}

// data need not be a real JPEG for the grid test: the decoder places the rectangle before it
// decodes, so four letters are enough.
std::string Jpg(int x, int y, int w, int h, const std::string& data) {
    return "\x06" +
           Le(static_cast<uint64_t>(x) | (static_cast<uint64_t>(y) << 11) | (static_cast<uint64_t>(h) << 22) |
                  (static_cast<uint64_t>(w) << 33) | (static_cast<uint64_t>(data.size()) << 44),
              8) +
           data;
}

std::string H264Block(const std::string& data) { return Le(10 | (data.size() << 8), 4) + data; }

// A 70 x 50 image: grid columns at 0, 32, 64 (6 wide) and rows at 0 and 24, the row at 48 being
// under 16 high and joined to the one above. Every cell is sent, in every block type but Jpg.
const int kW = 70, kH = 50;
const std::string kA = OneColor(0, 0, 32, 24);
const std::string kB = BitColor(32, 0, 32, 24, {kWhite, kBlack}, [](int i) { return i % 3 == 0 ? 1 : 0; });
const std::string kC = Zlib(Raw(64, 0, 6, 24));
const std::string kD = Index(0, 24, 32, 26, {kRed, kGreen, kBlue}, [](int i) { return i % 3; });
// Covers two grid columns, 32 and 6 wide, and the joined last row. The colour changes every 7
// pixels: 0 to 6 red, 7 to 13 green, 14 to 20 blue. The last pixel is number 987, and 987 / 7 =
// 141 is divisible by 3, so 69, 49 is red.
const std::string kE =
    Zlib(BitColor(32, 24, 38, 26, {kRed, kGreen, kBlue}, [](int i) { return (i / 7) % 3; }));
// The blocks stand in the order Place demands, by top and then by left, with the cursor word last.
// The constants above have to be defined first, as globals like these are initialised from top to
// bottom within a file.
const std::string kKeyFrame = Container(Flags(true, kW, kH), kA + kB + kC + kD + kE + Cursor(5, 6));

uint32_t NonKey() { return Flags(false, kW, kH); }

// Two pictures of 64 x 48 from FFmpeg's H.264 encoder: a key picture and one that builds on it.
struct H264Pictures {
    // Both stay empty when the libx264 encoder is absent or does not open;
    // AcceptsWhatTheBoxAccepts asserts that they are filled.
    std::string key, next;
    H264Pictures() {
        av_log_set_level(AV_LOG_ERROR);
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec)
            return;
        AVCodecContext* c = avcodec_alloc_context3(codec);
        c->width = 64;
        c->height = 48;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = AVRational{1, 8};
        // The long key interval lets the second picture build on the first. Without B-frames
        // pictures leave in the order they went in, and zerolatency makes the encoder give each
        // packet at once, which the send-and-receive pair below relies on.
        c->gop_size = 1000;
        c->max_b_frames = 0;
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        AVFrame* f = av_frame_alloc();
        AVPacket* pkt = av_packet_alloc();
        if (avcodec_open2(c, codec, nullptr) == 0) {
            f->format = c->pix_fmt;
            f->width = c->width;
            f->height = c->height;
            av_frame_get_buffer(f, 0);
            for (int n = 0; n < 2; ++n) {
                // The encoder may still hold a reference to the earlier picture's buffer, so it is
                // made writable before the next one is drawn into it.
                av_frame_make_writable(f);
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x)
                        f->data[0][y * f->linesize[0] + x] = static_cast<uint8_t>(x * 3 + y + n * 20);
                for (int p = 1; p < 3; ++p)
                    for (int y = 0; y < 24; ++y)
                        std::memset(f->data[p] + y * f->linesize[p], 128, 32);
                f->pts = n;
                if (avcodec_send_frame(c, f) == 0 && avcodec_receive_packet(c, pkt) == 0) {
                    (n ? next : key)
                        .assign(reinterpret_cast<const char*>(pkt->data), static_cast<size_t>(pkt->size));
                    av_packet_unref(pkt);
                }
            }
        }
        av_packet_free(&pkt);
        av_frame_free(&f);
        avcodec_free_context(&c);
    }
};

// Encoded once, on the first call, and shared from then on.
const H264Pictures& Pictures() {
    static const H264Pictures p;
    return p;
}

std::string H264KeyFrame() {
    return Container(Flags(true, 64, 48, 32, true), H264Block(Pictures().key) + Cursor(1, 1));
}

// The picture builds on the one before it; key only sets the flag in the header. With key true the
// two contradict each other, which the decoder has to notice.
std::string H264Next(bool key = false) {
    return Container(Flags(key, 64, 48, 32, true), H264Block(Pictures().next));
}

TEST(FrameDecoder, AcceptsWhatTheBoxAccepts) {
    ASSERT_FALSE(Pictures().key.empty());
    ASSERT_FALSE(Pictures().next.empty());
    struct Pixel {
        int x, y;
        uint32_t value;
    };
    struct Case {
        const char* what;
        std::vector<std::string> frames;
        std::vector<Pixel> pixels;
    };
    // Pixel positions follow from the block definitions: 32 + 7 % 38, 24 + 7 / 38 is pixel 7 of
    // kE, the first green one. A frame after kKeyFrame checks old content too, as 32, 0 must stay
    // black when only the bottom-left cell turns blue. The empty payload passes because that frame
    // is neither key nor new, and the 0 x 0 key frame because it has no cell to cover.
    const std::vector<Case> cases = {
        {"key frame of every block type",
         {kKeyFrame},
         {{0, 0, kRed},
          {32, 0, kBlack},
          {33, 0, kWhite},
          {65, 0, Gradient(1)},
          {1, 24, kGreen},
          {34, 24, kRed},
          {32 + 7 % 38, 24 + 7 / 38, kGreen},
          {69, 49, kRed}}},
        {"the whole payload packed in one zlib block",
         {Container(Flags(true, kW, kH), Zlib(kA + kB + kC + kD + kE + Cursor(5, 6)))},
         {{0, 0, kRed}, {1, 24, kGreen}}},
        {"one changed rectangle over the joined last row",
         {kKeyFrame, Container(NonKey(), OneColor(0, 24, 32, 26, Rgb(kBlue)))},
         {{0, 49, kBlue}, {32, 0, kBlack}}},
        {"one zlib-wrapped rectangle as the whole payload",
         {kKeyFrame, Container(NonKey(), kC)},
         {{65, 0, Gradient(1)}}},
        {"an unchanged frame", {kKeyFrame, Container(NonKey(), "")}, {{0, 0, kRed}}},
        {"a cursor word alone on an empty image", {Container(Flags(true, 0, 0), Cursor(3, 4))}, {}},
        {"H.264 key picture, then one that builds on it", {H264KeyFrame(), H264Next()}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A decoder per case, so that no canvas or earlier header leaks in; within a case the
        // frames share it and build on each other.
        FrameDecoder d;
        for (const std::string& frame : c.frames) {
            std::string err;
            ASSERT_TRUE(d.Decode(frame, &err)) << err;
        }
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(d.Pixel(p.x, p.y), p.value) << p.x << "," << p.y;
    }
}

TEST(FrameDecoder, RefusesMalformedFramesWithTheirReason) {
    // What the decoder has accepted before the bad frame. After kBlockFrame or kH264Frame a frame
    // of the same size, depth and coding is no longer a first one, so it can break the one rule
    // under test without failing for coverage; kNothing is for the first-frame rule itself.
    enum Before { kNothing, kBlockFrame, kH264Frame };
    struct Case {
        const char* what;
        Before before;
        std::string frame;
        std::string reason;
    };
    const std::string kBlockOver = "rectangle off the split grid";
    const std::string kBadWrap = "zlib block does not wrap one BitColor, Index or Raw block";
    const std::string kNotLast = "cursor word is not the last item";
    const std::string kNewPicture = "first frame of its size, depth or coding does not cover the image";
    const std::vector<Case> cases = {
        {"wrong tag", kBlockFrame, Container(NonKey(), "", 0x0102), "bad frame tag"},
        {"one byte more than the payload length", kBlockFrame, Container(NonKey(), "") + "x",
         "payload length mismatch"},
        {"flag bit 30", kBlockFrame, Container(NonKey() | 1u << 30, ""), "reserved frame flag bits set"},
        {"flag bit 31", kBlockFrame, Container(NonKey() | 1u << 31, ""), "reserved frame flag bits set"},
        {"depth 12", kBlockFrame, Container(Flags(false, kW, kH, 12), ""), "unknown block depth 12"},
        {"block type 7", kBlockFrame, Container(NonKey(), std::string("\x07", 1) + std::string(7, '\0')),
         "unexpected block type 7"},
        {"rectangle beyond the right edge", kBlockFrame, Container(NonKey(), OneColor(64, 24, 32, 26)),
         "rectangle outside the image"},
        {"left edge between columns", kBlockFrame, Container(NonKey(), OneColor(16, 0, 32, 24)), kBlockOver},
        {"bottom edge between rows", kBlockFrame, Container(NonKey(), OneColor(0, 0, 32, 25)), kBlockOver},
        {"the short last row as a row of its own", kBlockFrame, Container(NonKey(), OneColor(0, 48, 32, 2)),
         kBlockOver},
        {"a row that stops where the short last row began", kBlockFrame,
         Container(NonKey(), OneColor(0, 24, 32, 24)), kBlockOver},
        {"jpg block off the grid", kBlockFrame, Container(NonKey(), Jpg(8, 0, 32, 24, "jpeg")), kBlockOver},
        {"right before left", kBlockFrame,
         Container(NonKey(), OneColor(32, 0, 32, 24) + OneColor(0, 0, 32, 24)), "rectangle out of X order"},
        {"lower row first", kBlockFrame,
         Container(NonKey(), OneColor(0, 24, 32, 26) + OneColor(32, 0, 32, 24)), "rectangle out of X order"},
        {"overlap within a row", kBlockFrame,
         Container(NonKey(), OneColor(0, 0, 64, 24) + OneColor(32, 0, 32, 24)), "rectangles overlap"},
        {"overlap across rows", kBlockFrame,
         Container(NonKey(), OneColor(0, 0, 32, 50) + OneColor(0, 24, 32, 26)), "rectangles overlap"},
        {"key frame without one cell", kBlockFrame, Container(Flags(true, kW, kH), kA + kB + kC + kD),
         "key frame does not cover the image"},
        {"new size, one cell", kBlockFrame, Container(Flags(false, 64, 48), OneColor(0, 0, 32, 24)),
         kNewPicture},
        {"new depth, one cell", kBlockFrame,
         Container(Flags(false, kW, kH, 16), OneColor(0, 0, 32, 24, Le(0xF800, 2))), kNewPicture},
        {"first frame, one cell", kNothing, Container(NonKey(), kA), kNewPicture},
        {"bare Raw block", kBlockFrame, Container(NonKey(), Raw(64, 0, 6, 24)),
         "Raw block not wrapped in zlib"},
        {"bare Raw block in the packed payload", kBlockFrame,
         Container(NonKey(), Zlib(Raw(64, 0, 6, 24) + OneColor(0, 24, 32, 26))),
         "Raw block not wrapped in zlib"},
        {"zlib around a 1Color block", kBlockFrame, Container(NonKey(), Zlib(kA) + Cursor(1, 1)), kBadWrap},
        {"zlib around two blocks beside a cursor word", kBlockFrame,
         Container(NonKey(), Zlib(kB + kD) + Cursor(1, 1)), kBadWrap},
        {"packed payload inside a packed payload", kBlockFrame,
         Container(NonKey(), Zlib(Zlib(kA + kB) + Cursor(1, 1))), kBadWrap},
        {"cursor word before a block", kBlockFrame, Container(NonKey(), Cursor(1, 1) + kA), kNotLast},
        {"two cursor words", kBlockFrame, Container(NonKey(), Cursor(1, 1) + Cursor(2, 2)), kNotLast},
        {"cursor word before a block in the packed payload", kBlockFrame,
         Container(NonKey(), Zlib(Cursor(1, 1) + kA)), kNotLast},
        {"cursor bit 30", kBlockFrame, Container(NonKey(), Cursor(1, 1, 1u << 30)),
         "reserved cursor bits set"},
        {"block head bit 60", kBlockFrame,
         Container(NonKey(), OneColor(0, 0, 32, 24, Rgb(kRed), 0, 1ull << 60)),
         "reserved block head bits set"},
        {"bytes after the zlib stream", kBlockFrame,
         Container(NonKey(), Zlib(Raw(64, 0, 6, 24), std::string(2, '\0'))),
         "trailing bytes after zlib stream"},
        {"BitColor padding bits set", kBlockFrame,
         Container(NonKey(), BitColor(
                                 64, 24, 6, 26, {kRed, kBlue}, [](int i) { return i & 1; }, 1)),
         "non-zero BitColor padding"},
        {"colour count on a 1Color block", kBlockFrame,
         Container(NonKey(), OneColor(0, 0, 32, 24, Rgb(kRed), 1)), "colour count on a 1Color block"},
        {"colour count on a Raw block", kBlockFrame, Container(NonKey(), Zlib(Raw(64, 0, 6, 24, 2))),
         "colour count on a Raw block"},
        {"BitColor of one colour", kBlockFrame,
         Container(NonKey(), BitColor(0, 0, 32, 24, {kRed}, [](int) { return 0; })),
         "BitColor colour count outside 2 to 16"},
        {"BitColor of 17 colours", kBlockFrame,
         Container(NonKey(), BitColor(0, 0, 32, 24, std::vector<uint32_t>(17, kRed), [](int) { return 0; })),
         "BitColor colour count outside 2 to 16"},
        {"Index of no colour", kBlockFrame,
         Container(NonKey(), Index(0, 0, 32, 24, {}, [](int) { return 0; })),
         "Index colour count outside 1 to 64"},
        {"Index of 65 colours", kBlockFrame,
         Container(NonKey(), Index(0, 0, 32, 24, std::vector<uint32_t>(65, kRed), [](int) { return 0; })),
         "Index colour count outside 1 to 64"},
        {"index beyond a palette of three", kBlockFrame,
         Container(NonKey(),
                   BitColor(0, 0, 32, 24, {kRed, kGreen, kBlue}, [](int i) { return i == 5 ? 3 : 0; })),
         "index beyond palette"},
        {"zlib block longer than the payload", kBlockFrame,
         Container(NonKey(), Le(9 | (100 << 8), 4) + "abc"), "zlib block too long"},
        {"zlib block of junk", kBlockFrame, Container(NonKey(), Le(9 | (4 << 8), 4) + "junk"),
         "bad zlib data"},
        {"key H.264 frame with a picture that is not a key picture", kH264Frame, H264Next(true),
         "key frame without a key picture"},
        {"key H.264 frame without a picture", kH264Frame, Container(Flags(true, 64, 48, 32, true), ""),
         "key frame without a key picture"},
        {"first H.264 frame without a picture", kNothing, Container(Flags(false, 64, 48, 32, true), ""),
         "first frame of its size, depth or coding without a key picture"},
        {"two h264 blocks", kH264Frame,
         Container(Flags(false, 64, 48, 32, true), H264Block(Pictures().next) + H264Block(Pictures().next)),
         "second h264 block"},
        {"cursor word before the h264 block", kH264Frame,
         Container(Flags(false, 64, 48, 32, true), Cursor(1, 1) + H264Block(Pictures().next)), kNotLast},
        {"1Color block in an H.264 frame", kH264Frame, Container(Flags(false, 64, 48, 32, true), kA),
         "unexpected block type 2 in an h264 frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDecoder d;
        std::string err;
        if (c.before != kNothing) {
            ASSERT_TRUE(d.Decode(c.before == kBlockFrame ? kKeyFrame : H264KeyFrame(), &err)) << err;
        }
        EXPECT_FALSE(d.Decode(c.frame, &err));
        // Comparing the exact text shows that the intended rule refused the frame and not another
        // one; rewording a message in FrameDecoder means changing it here.
        EXPECT_EQ(err, c.reason);
    }
}

// Reads one message of the box protocol from the socket.
QVariantMap ReadAnswer(QTcpSocket& s, quint16* seq, quint16* cmd) {
    // The header is 12 bytes, little-endian: body length at 4, number at 8, command at 10, then a
    // JSON body. Returns an empty map and leaves seq and cmd alone if the message does not come in
    // time. Everything read is taken as one message, so the next may be requested only after this
    // one was read.
    QByteArray in;
    auto whole = [&] {
        in += s.readAll();
        if (in.size() < 12)
            return false;
        const quint32 len = qFromLittleEndian<quint32>(in.constData() + 4);
        return static_cast<quint32>(in.size()) >= 12 + len;
    };
    if (!vt::test::PumpUntil(whole))
        return {};
    *seq = qFromLittleEndian<quint16>(in.constData() + 8);
    *cmd = qFromLittleEndian<quint16>(in.constData() + 10);
    return QJsonDocument::fromJson(in.mid(12)).object().toVariantMap();
}

// Each test gets a running emulator with one PC already connected to it. pc is declared after emu
// and so is destroyed first, which closes the connection while the emulator still exists.
class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emu.Start());
        pc.connectToHost(QHostAddress::LocalHost, emu.tcpPort());
        ASSERT_TRUE(pc.waitForConnected(5000));
        // waitForConnected speaks for the PC's side only, so the test also waits until the
        // emulator reports the connection.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return emu.connected(); }));
    }
    void Send(quint16 seq, quint16 cmd, const QByteArray& body) {
        pc.write(vt::test::BoxHeader(vt::test::kVornMagic, static_cast<quint32>(body.size()), seq, cmd) +
                 body);
        pc.flush();
    }
    vt::test::BoxEmulator emu;
    QTcpSocket pc;
};

TEST_F(EmulatorTest, HeartbeatAnswerCarriesTheNumberAndTheResult) {
    for (int result : {0, 6}) {
        SCOPED_TRACE(result);
        emu.heartbeatResult = result;
        // The number changes with the result, 40 and 46, so an answer cannot be taken for the
        // other round's. An answer's command is the request's with bit 15 set: 8 comes back as
        // 0x8008.
        Send(static_cast<quint16>(40 + result), 8, R"({"Reconnect":0,"SN":12,"SessionID":77})");
        quint16 seq = 0, cmd = 0;
        const QVariantMap answer = ReadAnswer(pc, &seq, &cmd);
        EXPECT_EQ(cmd, 0x8008);
        EXPECT_EQ(seq, 40 + result);
        EXPECT_EQ(answer, (QVariantMap{{"SN", 12}, {"RspCode", result}}));
    }
}

// A box like the demo's asks for its code only while another PC holds its session: a free box
// connects at once, a second PC must give the code, and the box is free again once that PC left.
TEST_F(EmulatorTest, TheCodeIsAskedOnlyWhileAnotherPcHoldsTheBox) {
    emu.codeOnlyWhenBusy = true;
    // The configured answer asks for the code; with codeOnlyWhenBusy set, a free box is still
    // expected to answer NeedCode 0.
    emu.connectAnswer = {{"RspCode", 0}, {"NeedCode", 1}, {"SessionID", 5}};
    emu.codeAnswers.insert("1234", QVariantMap{{"RspCode", 0}});
    auto send = [](QTcpSocket& s, quint16 cmd, const QByteArray& body) {
        s.write(vt::test::BoxHeader(vt::test::kVornMagic, static_cast<quint32>(body.size()), 1, cmd) + body);
        s.flush();
    };
    auto ask = [&](QTcpSocket& s, quint16 cmd, const QByteArray& body) {
        send(s, cmd, body);
        quint16 seq = 0, answerCmd = 0;
        const QVariantMap answer = ReadAnswer(s, &seq, &answerCmd);
        EXPECT_EQ(answerCmd, 0x8000 | cmd);
        return answer;
    };
    auto newPc = [&](QTcpSocket& s) {
        // pc is connected already, so the test waits for the count to go up by one instead of for
        // connected().
        const int before = emu.connections;
        s.connectToHost(QHostAddress::LocalHost, emu.tcpPort());
        return s.waitForConnected(5000) && vt::test::PumpUntil([&] { return emu.connections == before + 1; });
    };
    const QByteArray request = R"({"CanPass":1,"Platform":0,"Version":""})";

    // the first PC finds the box free
    EXPECT_EQ(ask(pc, 2, request).value("NeedCode").toInt(), 0);
    EXPECT_TRUE(emu.sessionHeld());
    // a second PC while the first holds it: the code, then the box is its
    QTcpSocket second;
    ASSERT_TRUE(newPc(second));
    EXPECT_EQ(ask(second, 2, request).value("NeedCode").toInt(), 1);
    EXPECT_FALSE(emu.sessionHeld());
    EXPECT_EQ(ask(second, 4, R"({"ConnCode":"1234","SessionID":5})").value("RspCode").toInt(), 0);
    EXPECT_TRUE(emu.sessionHeld());
    // it says goodbye: the next PC finds the box free again
    send(second, 5, R"({"SessionID":5})");
    // The goodbye is not read back as an answer, so the test waits on the emulator's state before
    // the third PC connects.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !emu.sessionHeld(); }));
    QTcpSocket third;
    ASSERT_TRUE(newPc(third));
    EXPECT_EQ(ask(third, 2, request).value("NeedCode").toInt(), 0);
}

TEST_F(EmulatorTest, FramesReachTheScreenAndRefusalsAreKept) {
    auto frame = [&](const std::string& container) {
        // A frame travels as command 81 with bit 15 set, its container behind a 4-byte
        // little-endian session number: 4D 00 00 00 is 77. The explicit length 4 is needed, as the
        // literal contains zero bytes that would end a plain string.
        Send(1, 0x8000 | 81, QByteArray("\x4D\x00\x00\x00", 4) + QByteArray::fromStdString(container));
    };
    frame(kKeyFrame);
    // The second rectangle lies in the right half of the first, so cell 1 of the top row is taken
    // twice.
    frame(Container(NonKey(), OneColor(0, 0, 64, 24) + OneColor(32, 0, 32, 24), 0x0101, 2));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return emu.frames.size() == 2; }));
    EXPECT_EQ(emu.frameSessionIds, (QList<int>{77, 77}));
    // Row 24 lies below both rectangles of the refused frame, so this green comes from the key
    // frame whatever the refused one painted.
    EXPECT_EQ(emu.screen.Pixel(1, 24), kGreen);
    EXPECT_EQ(emu.refusedFrames, QStringList{"sn 2: rectangles overlap"});
}

// The demo box's screen: the waiting text until a share brings pictures, and again once the share
// ends, whether the PC stops it, the box stops it or the PC goes away.
TEST_F(EmulatorTest, TheDemoScreenWaitsAgainWhenAShareEnds) {
    DemoBoxScreen screen(emu, "4711");
    const QString waiting = QString::fromUtf8("等待投屏…  连接码 4711");
    EXPECT_EQ(screen.view().text(), waiting);
    emu.codeOnlyWhenBusy = true;
    quint16 seq = 0, cmd = 0;
    Send(1, 2, R"({"CanPass":1,"Platform":0,"Version":""})");
    ReadAnswer(pc, &seq, &cmd);
    enum class End { PcStops, BoxStops, PcGone };
    // PcGone has to be last, because it aborts the connection that the other two rounds need.
    for (End end : {End::PcStops, End::BoxStops, End::PcGone}) {
        SCOPED_TRACE(static_cast<int>(end));
        Send(2, 6, R"({"SessionID":77})");
        ASSERT_TRUE(vt::test::PumpUntil([&] { return emu.sharing(); }));
        // the screen asks for a key frame; the PC answers it
        QByteArray in;
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            screen.Tick();
            in += pc.readAll();
            return in.contains(R"("IFrame":1)");
        }));
        Send(1, 0x8000 | 81, QByteArray("\x4D\x00\x00\x00", 4) + QByteArray::fromStdString(kKeyFrame));
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            screen.Tick();
            return screen.ShowsPicture();
        }));
        EXPECT_FALSE(screen.view().pixmap(Qt::ReturnByValue).isNull());
        switch (end) {
        case End::PcStops: Send(3, 7, R"({"SessionID":77})"); break;
        case End::BoxStops: emu.StopShareFromBox(); break;
        case End::PcGone: pc.abort(); break;
        }
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            screen.Tick();
            return !screen.ShowsPicture();
        }));
        EXPECT_EQ(screen.view().text(), waiting);
        EXPECT_TRUE(screen.view().pixmap(Qt::ReturnByValue).isNull());
        // Bytes left from this round could hold an earlier key-frame request and satisfy the next
        // round's search too soon.
        pc.readAll();
    }
}

// Two boxes on the same ports at two loopback addresses, both reached through the relay: each
// answer comes from its box's address, and a box announcing itself again is heard again.
TEST(BroadcastRelay, EveryBoxHearsTheSearchAndAnswersFromItsAddress) {
    vt::test::BoxEmulator first, second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start(QHostAddress("127.0.0.2"), first.udpPort(), first.tcpPort()));
    EXPECT_EQ(second.address(), QHostAddress("127.0.0.2"));
    second.discoveryAnswer["DispName"] = "Room 202";
    vt::test::BroadcastRelay relay;
    ASSERT_TRUE(relay.Start());
    ASSERT_TRUE(relay.AddBox(first.address(), first.udpPort()));
    ASSERT_TRUE(relay.AddBox(second.address(), second.udpPort()));

    QUdpSocket pc;
    ASSERT_TRUE(pc.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Nobody has searched yet, so there is no one to answer.
    EXPECT_FALSE(first.AnswerAgain());
    // A header alone, with number 9, command 1 and no body; the answers must repeat the 9 and
    // carry 0x8001.
    const QByteArray search = vt::test::BoxHeader(vt::test::kVornMagic, 0, 9, 1);
    ASSERT_EQ(pc.writeDatagram(search, QHostAddress::LocalHost, relay.port()), search.size());
    QMap<QString, QStringList> names;  // sender address -> display names, in order
    // Drains the socket and files each name under its sender's address. It gives true once two
    // addresses have answered, and stays true while no third one does, so the later wait needs its
    // own condition on the number of names.
    auto read =
        [&] {
            while (pc.hasPendingDatagrams()) {
                QByteArray d(static_cast<int>(pc.pendingDatagramSize()), '\0');
                QHostAddress from;
                pc.readDatagram(d.data(), d.size(), &from);
                if (d.size() < 12) {
                    ADD_FAILURE() << "short answer";
                    continue;
                }
                EXPECT_EQ(qFromLittleEndian<quint16>(d.constData() + 8), 9);
                EXPECT_EQ(qFromLittleEndian<quint16>(d.constData() + 10), 0x8001);
                names[from.toString()]
                    << QJsonDocument::fromJson(d.mid(12)).object().value("DispName").toString();
            }
            return names.size() == 2;
        };
    ASSERT_TRUE(vt::test::PumpUntil(read));
    EXPECT_EQ(first.searches.size(), 1);
    EXPECT_EQ(second.searches.size(), 1);
    EXPECT_EQ(relay.copied, 2);

    first.discoveryAnswer["DispName"] = "Room 103";
    // The relay still remembers the PC from the search, so an answer sent without a new search
    // finds its way back.
    ASSERT_TRUE(first.AnswerAgain());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return read() && names.value("127.0.0.1").size() == 2; }));
    EXPECT_EQ(names.value("127.0.0.1"), (QStringList{"Room 101", "Room 103"}));
    EXPECT_EQ(names.value("127.0.0.2"), QStringList{"Room 202"});
    // Two answers to the search and the repeated one.
    EXPECT_EQ(relay.answered, 3);
}

}  // namespace
