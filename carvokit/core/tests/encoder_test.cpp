// The frame encoder and the rect coders, checked by decoding the containers with the box
// emulator's independent decoder.
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>
#include <zlib.h>

#include "boxemu/FrameDecoder.h"
#include "core/RectEncoder.h"
#include "core/VEncode.h"

using namespace carvo;

namespace {

// A picture as 0x00RRGGBB values in rows without padding, so pixel (x, y) is px[y * w + x]. The
// painting methods include l and t, leave out r and b, and check nothing against w and h, so the
// caller keeps the area inside the picture. The tests paint with a zero top byte because they
// compare the decoded canvas with px value by value.
struct Pixels {
    int w, h;
    std::vector<uint32_t> px;
    Pixels(int w_, int h_, uint32_t fill = 0x00FFFFFF)
        : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
    void Fill(int l, int t, int r, int b, uint32_t v) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                px[static_cast<size_t>(y) * w + x] = v;
    }
    // Text-like: a few colours in thin strokes.
    void Text(int l, int t, int r, int b) {
        // The stroke colour changes every 40 columns: x from 0 to 39 gives 0x00203080, x from 40
        // to 79 gives black. Pixels outside the strokes keep what was there, so the background has
        // to be painted first.
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if ((x * 7 + y * 3) % 11 < 2)
                    px[static_cast<size_t>(y) * w + x] = (x / 40) % 2 ? 0x00000000 : 0x00203080;
    }
    // Photo-like: smooth gradients with some texture.
    void Photo(int l, int t, int r, int b) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                // The ramps run over the whole picture, not over the area, and stay below 255
                // because x < w and y < h. Blue stays within 68 to 188, so no channel spills into
                // its neighbour when the three are joined.
                const int red = (x * 255) / w, green = (y * 255) / h;
                const int blue = static_cast<int>(128 + 60 * std::sin(x / 9.0) * std::cos(y / 7.0));
                px[static_cast<size_t>(y) * w + x] = (red << 16) | (green << 8) | blue;
            }
    }
    void Noise(int l, int t, int r, int b, uint32_t seed) {
        uint32_t s = seed;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                // The shift drops the low bits of the generator, which repeat after short periods,
                // and leaves the top byte of the pixel 0. The fixed seed gives the same picture on
                // each run.
                s = s * 1664525u + 1013904223u;
                px[static_cast<size_t>(y) * w + x] = s >> 8;
            }
    }
};

// An encoder with its configuration and analysis steps, kept across frames so that later frames
// can be coded against earlier ones. A test that needs a first frame again takes a new object or
// asks for a key frame.
class Encoder {
public:
    explicit Encoder(int bits = 24, bool h264 = false) {
        steps_ = MakeDefaultSteps();
        cfg.bitsPixel = bits;
        cfg.bEncodeByH264 = h264;
        if (h264) {
            cfg.fps = 8;
            cfg.crf = 20;
            cfg.kbps = 0;
            cfg.profile = "high444";
        }
        // cfg.steps holds bare pointers while steps_ owns the objects, so steps_ must not be
        // changed while frames are being encoded. The list has to be filled before InitEncode gets
        // the configuration.
        for (auto& s : steps_)
            cfg.steps.push_back(s.get());
        enc.InitEncode(cfg);
    }
    // Encodes a copy of the pixels into an output that holds prefix; returns the output.
    std::string Frame(const Pixels& p, int sn, int cx = 0, int cy = 0, int tw = 0, int th = 0,
                      const std::string& prefix = std::string()) {
        // InitRGBDataByBmp takes writable pixels and masks them in place at reduced depths.
        // Working on a copy keeps p as the reference the tests compare with.
        std::vector<uint32_t> copy = p.px;
        VImage img;
        // A target of 0 stands for the source's own size. EXPECT is used because gtest's ASSERT
        // macros return without a value and don't compile in a function that returns a string.
        EXPECT_TRUE(enc.InitRGBDataByBmp(reinterpret_cast<uint8_t*>(copy.data()), p.w, p.h, tw ? tw : p.w,
                                         th ? th : p.h, img));
        // Read back from the image because its size can differ from both the source and the
        // target, as TargetSizes checks.
        lastW = img.Width();
        lastH = img.Height();
        // Taken after the call above, so it holds the pixels with their low bits already cleared.
        if (cfg.bitsPixel < 24)
            masked = copy;
        EncodeFrameInfo info;
        info.sn = sn;
        info.sharer = 3;
        info.image = &img;
        info.cursorX = cx;
        info.cursorY = cy;
        CBuffer out;
        out.AssignCopy(reinterpret_cast<const uint8_t*>(prefix.data()), static_cast<uint32_t>(prefix.size()));
        EXPECT_TRUE(enc.EncodeAFrame(out, info));
        return std::string(reinterpret_cast<const char*>(out.Data()), out.Length());
    }
    EncodeCfg cfg;
    VEncode_imp enc;
    int lastW = 0, lastH = 0;
    std::vector<uint32_t> masked;

private:
    std::vector<std::unique_ptr<AnalyzeStepDef>> steps_;
};

// Peak signal-to-noise ratio in dB over the three colour bytes; the top byte is ignored. An error
// of 8 in every channel gives a mean square of 64 and about 30.1 dB, so a bound of 30 allows a
// typical error of roughly 8 levels and 28 roughly 10. b is read at every index of a and must be
// at least as long.
double Psnr(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    double se = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // Both bytes become int before the subtraction, since an unsigned difference would
            // wrap when b is the brighter one.
            const int d =
                static_cast<int>((a[i] >> (8 * c)) & 0xFF) - static_cast<int>((b[i] >> (8 * c)) & 0xFF);
            se += d * d;
        }
    const double mse = se / (a.size() * 3.0);
    // Equal pictures would divide by zero, so they get 99, above the bounds used here.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// A block-coded frame goes as one Zlib block of its whole payload exactly when zlib's level 9
// stream of the payload, with the block's word, is at least 12 bytes shorter than the payload.
void ExpectPackedWhenLevelNineSaves(const std::string& frame) {
    // The frame's head takes 18 bytes and the blocks follow it. The frame must therefore come
    // without a prefix in front.
    ASSERT_GE(frame.size(), 18u);
    const auto* payload = reinterpret_cast<const uint8_t*>(frame.data()) + 18;
    const size_t n = frame.size() - 18;
    auto level9 = [](const uint8_t* data, size_t size) {
        std::vector<uint8_t> out(compressBound(static_cast<uLong>(size)));
        uLongf len = static_cast<uLongf>(out.size());
        EXPECT_EQ(compress2(out.data(), &len, data, static_cast<uLong>(size), 9), Z_OK);
        out.resize(len);
        return out;
    };
    // The block's first word, read with the low byte first: type in the low 8 bits, length of the
    // zlib stream in the upper 24. A stream of 100 bytes gives 0x00006409 in a payload of 104.
    const uint32_t word = n >= 4 ? static_cast<uint32_t>(payload[0]) | payload[1] << 8 | payload[2] << 16 |
                                       static_cast<uint32_t>(payload[3]) << 24
                                 : 0;
    // The length must reach exactly to the payload's end. A Zlib block followed by others has a
    // smaller length and is treated as an unpacked payload below.
    if (n >= 4 && (word & 0xFF) == 9 && (word >> 8) == n - 4) {
        std::vector<uint8_t> inner(n * 8);
        uLongf len = static_cast<uLongf>(inner.size());
        int result;
        // The unpacked size isn't in the block, so the buffer grows until the stream fits. len has
        // to be set again each time because uncompress uses it for both the room and the result.
        while ((result = uncompress(inner.data(), &len, payload + 4, static_cast<uLong>(n - 4))) ==
               Z_BUF_ERROR) {
            inner.resize(inner.size() * 4);
            len = static_cast<uLongf>(inner.size());
        }
        ASSERT_EQ(result, Z_OK);
        // n already counts the 4-byte word. An inner payload of 200 bytes may be packed when the
        // stream has at most 184 bytes, as 4 + 184 + 12 = 200.
        EXPECT_LE(n + 12, len) << "packed without saving 12 bytes";
        EXPECT_EQ(4 + level9(inner.data(), len).size(), n) << "not packed at level 9";
        return;
    }
    // The reverse case: a payload of 200 bytes may stay unpacked only if its level 9 stream has
    // 185 bytes or more. Frames of up to 100 bytes, head included, are not judged.
    if (frame.size() > 100)
        EXPECT_GT(4 + level9(payload, n).size() + 12, n) << "a payload of " << n << " bytes went unpacked";
}

// Width sits in bits 1 to 11 above the key bit (1920 << 1 = 0xF00) and height starts at bit 12
// (1080 << 12 = 0x438000). These fields have 11 bits, so a width of 2048 reads as 0 and a block's
// x of 0x801 as 1. The cursor word has x from bit 8 and y from bit 19: 11 << 8 = 0xB00 and 20 <<
// 19 = 0xA00000.
TEST(FrameFormat, HeadFlagsAndCursorWord) {
    EXPECT_EQ(FrameFlags(true, 1920, 1080, 24, false), 0x0C438F01u);
    EXPECT_EQ(FrameFlags(false, 2048, 0, 24, false) & 0xFFE, 0u);
    EXPECT_EQ(CursorWord(11, 20), 0x00A00B00u);
    EXPECT_EQ(BlockHead(2, 0x801, 3, 32, 24, 0) & 0x7FF00, 0x100u);
}

// One decoder takes the frames in order, because a frame with few or no blocks is complete only on
// top of the canvas left by the ones before.
TEST(FrameEncoder, TextFramesDecodeExactlyAndUnchangedFramesAreSmall) {
    Encoder e;
    Pixels p(320, 200);
    p.Text(0, 0, 320, 200);
    p.Fill(100, 50, 180, 90, 0x00C0FFEE);
    vt::test::FrameDecoder d;
    std::string err;
    ASSERT_TRUE(d.Decode(e.Frame(p, 1, 10, 20), &err)) << err;
    EXPECT_TRUE(d.info.key());
    EXPECT_EQ(d.info.sn, 1);
    EXPECT_EQ(d.info.sharer, 3);
    EXPECT_EQ(d.info.depth(), 24);
    EXPECT_EQ(d.canvas, p.px);
    EXPECT_TRUE(d.cursorSent);

    // Same picture, cursor moved by one: only the cursor word.
    const std::string same = e.Frame(p, 2, 11, 20);
    // 18 bytes of head and the 4-byte cursor word, with no picture block. With the cursor at rest
    // as well, the next frame is the head alone.
    ASSERT_EQ(same.size(), 22u);
    ASSERT_TRUE(d.Decode(same, &err)) << err;
    EXPECT_FALSE(d.info.key());
    EXPECT_EQ(static_cast<uint8_t>(same[18]), 0x00);
    EXPECT_EQ(std::memcmp(same.data() + 18, "\x00\x0B\xA0\x00", 4), 0);
    EXPECT_EQ(e.Frame(p, 3, 11, 20).size(), 18u);

    // A changed area alone is sent and lands in place.
    p.Fill(33, 40, 70, 61, 0x00112233);
    p.Text(200, 120, 260, 170);
    p.Fill(210, 130, 215, 140, 0x00ABCDEF);
    ASSERT_TRUE(d.Decode(e.Frame(p, 4, 11, 20), &err)) << err;
    EXPECT_EQ(d.canvas, p.px);

    // A key frame asked for codes every block again.
    e.enc.RequestKeyFrame();
    // A new decoder has no earlier canvas to fall back on, so a block missing from the key frame
    // would show.
    vt::test::FrameDecoder fresh;
    ASSERT_TRUE(fresh.Decode(e.Frame(p, 5, 11, 20), &err)) << err;
    EXPECT_TRUE(fresh.info.key());
    EXPECT_EQ(fresh.canvas, p.px);
}

// What the output holds already stays in front of the frame, also of one packed again as a whole.
TEST(FrameEncoder, AFrameGoesAfterWhatTheOutputHoldsAlready) {
    Pixels p(320, 200);
    p.Text(0, 0, 320, 200);
    // Two encoders, because a second frame of the same picture from one encoder would carry no
    // blocks and could not equal the first.
    Encoder plain, behind;
    const std::string alone = plain.Frame(p, 1);
    ASSERT_GT(alone.size(), 18u);
    // Makes sure that the frame took the path that packs the whole payload again, where the prefix
    // could be packed along or overwritten.
    ASSERT_EQ(static_cast<uint8_t>(alone[18]), 9) << "packed at level 9";
    const std::string prefix(1000, 'P');
    EXPECT_EQ(behind.Frame(p, 1, 0, 0, 0, 0, prefix), prefix + alone);
}

// Glyph-like strokes in eight grey levels on white, scrolled: blocks of too many colours for a
// palette whose Raw blocks beat their JPEG, in payloads large enough to go without the frame's
// own zlib block. The box gets every pixel as it was.
TEST(FrameEncoder, ScrolledAntialiasedStrokesDecodeExactly) {
    Encoder e;
    vt::test::FrameDecoder d;
    std::string err;
    for (int scroll : {0, 3, 17}) {
        SCOPED_TRACE(scroll);
        Pixels p(1280, 720);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                // Text lines are 20 rows high with strokes in rows 4 to 15, and columns 361 to 399
                // of every 400 stay white.
                const int line = (y + scroll) / 20, v = (y + scroll) % 20;
                if (v < 4 || v > 15 || x % 400 > 360)
                    continue;
                // The hash uses the row within the line and the line's number, not y itself, so
                // the strokes really move with the scroll: row 10 at scroll 3 equals row 13 at
                // scroll 0.
                uint32_t h = static_cast<uint32_t>(x * 7919 + v * 104729 + line * 31337);
                h = (h ^ (h >> 15)) * 0x2c1b3c6du;
                // Levels 0 to 7 of 23 are drawn, about a third of the stroke area, from 0x00202020
                // up to 0x00C8C8C8.
                const int level = static_cast<int>((h ^ (h >> 12)) % 23);
                if (level < 8)
                    p.px[static_cast<size_t>(y) * p.w + x] =
                        0x00202020u + 0x00181818u * static_cast<uint32_t>(level);
            }
        const std::string frame = e.Frame(p, scroll + 1);
        ASSERT_TRUE(d.Decode(frame, &err)) << err;
        // The counts are indexed by block type, 5 for Raw and 6 for JPEG. Without these two checks
        // the test could pass without a Raw block being coded.
        EXPECT_GT(d.blockCounts[5], 0);
        EXPECT_EQ(d.blockCounts[6], 0);
        EXPECT_EQ(d.canvas, p.px);
        ExpectPackedWhenLevelNineSaves(frame);
    }
}

TEST(FrameEncoder, PhotoContentUsesJpegWithinBound) {
    Encoder e;
    Pixels p(640, 480);
    p.Photo(0, 0, 640, 480);
    vt::test::FrameDecoder d;
    std::string err;
    const std::string frame = e.Frame(p, 1);
    ASSERT_TRUE(d.Decode(frame, &err)) << err;
    EXPECT_GT(d.blockCounts[6], 0);
    EXPECT_GT(Psnr(d.canvas, p.px), 30.0);
    ExpectPackedWhenLevelNineSaves(frame);
}

// The low bits are lost, so the canvas can't equal p. The expected value comes from taking the
// masked pixel to the stored form of the depth and letting the decoder's own reader expand it.
TEST(FrameEncoder, ReducedDepthsDecodeToTheMaskedPixels) {
    for (int bits : {16, 8}) {
        SCOPED_TRACE(bits);
        Encoder e(bits);
        Pixels p(128, 96);
        p.Text(0, 0, 128, 96);
        p.Fill(10, 10, 50, 40, 0x00FF8040);
        vt::test::FrameDecoder d;
        std::string err;
        ASSERT_TRUE(d.Decode(e.Frame(p, 1), &err)) << err;
        EXPECT_EQ(d.info.depth(), bits);
        for (size_t i = 0; i < p.px.size(); ++i) {
            uint8_t b[4];
            std::memcpy(b, &e.masked[i], 4);
            uint8_t stored[4] = {};
            WritePixel(ReadPixel(b, 32), stored, bits);
            ASSERT_EQ(d.canvas[i], vt::test::ReadDepthPixel(stored, bits)) << i;
        }
        if (bits == 16) {
            // The first pixel of the filled area. At 16 bits red and blue keep 5 bits and green 6,
            // so 0x00FF8040 becomes 0x00F88040.
            EXPECT_EQ(e.masked[static_cast<size_t>(10 * 128 + 10)], 0x00FF8040u & 0x00F8FCF8u);
        }
    }
}

TEST(FrameEncoder, TargetSizes) {
    Encoder block;
    Pixels p(1280, 720);
    std::vector<uint32_t> buf(static_cast<size_t>(1921) * 10);
    VImage img;
    // A width of 1921 is refused. The call is made directly because Frame expects success.
    EXPECT_FALSE(block.enc.InitRGBDataByBmp(reinterpret_cast<uint8_t*>(buf.data()), 1921, 10, 1921, 10, img));
    // A larger target keeps the source's size and its pixels.
    block.Frame(p, 1, 0, 0, 1920, 1080);
    EXPECT_EQ(block.lastW, 1280);
    // A smaller target is scaled, not labelled with the wrong geometry.
    Pixels q(640, 480);
    // After halving, the border between the colours lies at x = 160. The pixels checked at 10 and
    // 310 are far enough from it to keep their exact colours.
    q.Fill(0, 0, 320, 480, 0x00FF0000);
    q.Fill(320, 0, 640, 480, 0x000000FF);
    vt::test::FrameDecoder d;
    std::string err;
    // The encoder has just coded a 1280 x 720 picture, and this decoder has seen none of it. The
    // frame decodes only if the change of size makes the encoder send the whole picture.
    ASSERT_TRUE(d.Decode(block.Frame(q, 2, 0, 0, 320, 240), &err)) << err;
    EXPECT_EQ(d.width, 320);
    EXPECT_EQ(d.height, 240);
    EXPECT_EQ(d.Pixel(10, 10), 0x00FF0000u);
    EXPECT_EQ(d.Pixel(310, 200), 0x000000FFu);

    Encoder h264(32, true);
    Pixels r(1366, 768);
    h264.Frame(r, 1);
    // In H.264 mode the width goes up from 1366 to 1368, although the target asked for is the
    // source's own size; 768 stays.
    EXPECT_EQ(h264.lastW, 1368);
    EXPECT_EQ(h264.lastH, 768);
}

TEST(FrameEncoder, H264FramesDecode) {
    Encoder e(32, true);
    Pixels p(320, 240);
    p.Photo(0, 0, 320, 240);
    p.Fill(40, 40, 120, 100, 0x00FFFFFF);
    vt::test::FrameDecoder d;
    std::string err;
    ASSERT_TRUE(d.Decode(e.Frame(p, 1, 5, 6), &err)) << err;
    EXPECT_TRUE(d.info.h264());
    EXPECT_TRUE(d.info.key());
    EXPECT_EQ(d.info.depth(), 32);
    // The whole picture travels as a single block of type 10. The second frame is not a key frame
    // and needs the same decoder.
    EXPECT_EQ(d.blockCounts[10], 1);
    EXPECT_GT(Psnr(d.canvas, p.px), 28.0);
    p.Fill(200, 150, 260, 200, 0x00000000);
    ASSERT_TRUE(d.Decode(e.Frame(p, 2, 5, 6), &err)) << err;
    EXPECT_FALSE(d.info.key());
    EXPECT_GT(Psnr(d.canvas, p.px), 28.0);
}

TEST(RectCoders, BlockSizes) {
    VImage img;
    img.CreateImage(0, 0, 32, 24, 32, 0x00FFFFFF);
    ColorSetStore set;
    set.Reset(4);
    // The rect points to the set, so a colour added later counts at the next EncodeRect. Pixels
    // and set must be changed together, as the coder is given both.
    RectInfo r{0, 0, 32, 24, &set.set, nullptr, nullptr};
    RectEncoder enc;
    enc.SetFrame(&img, 24, false);
    uint8_t out[4096];
    AddColor(set.set, set.pool, 0x00FFFFFF);
    // 8 bytes of block head and 3 bytes for the one colour.
    EXPECT_EQ(enc.EncodeRect(&r, out, sizeof out), 11);
    EXPECT_EQ(out[0], 2);
    // Two colours: BitColor at one bit per pixel, or a shorter zlib block.
    FillRectPixels(img, VRect{0, 0, 16, 24}, 0);
    AddColor(set.set, set.pool, 0);
    const int n = enc.EncodeRect(&r, out, sizeof out);
    // 32 x 24 pixels at one bit each are 96 bytes, so BitColor takes 8 + 6 + 96 = 110, and a zlib
    // block has to be shorter than that.
    EXPECT_TRUE((out[0] == 3 && n == 8 + 2 * 3 + 96) || (out[0] == 9 && n < 110)) << n;
    // No room: the rect is left out.
    EXPECT_EQ(enc.EncodeRect(&r, out, 5), -1);
}

// At 7 pixels wide and one bit per pixel, the second row starts at the last bit of the first byte.
// Rows padded to whole bytes would decode shifted.
TEST(RectCoders, FewColourRectsOfAnyWidthDecodeExactly) {
    // Palette positions packed across rows at 1 and 2 bits, from any bit position in a byte.
    for (const int colours : {2, 3, 4})
        for (const int w : {1, 7, 9, 33, 45, 130})
            for (const int h : {1, 5, 30}) {
                SCOPED_TRACE(testing::Message() << colours << " colours, " << w << "x" << h);
                Pixels p(w, h);
                uint32_t s = static_cast<uint32_t>(w * 131 + h * 7 + colours);
                for (uint32_t& v : p.px) {
                    s = s * 1664525u + 1013904223u;
                    // The largest value is 3 * 0x00405060 = 0x00C0F120, so the top byte stays 0.
                    // Small rects can hold fewer colours than the case names; a 1 x 1 rect has
                    // one.
                    v = (s >> 24) % colours * 0x00405060u;
                }
                Encoder e;
                vt::test::FrameDecoder d;
                std::string err;
                ASSERT_TRUE(d.Decode(e.Frame(p, 1), &err)) << err;
                EXPECT_EQ(d.canvas, p.px);
            }
}

TEST(RectCoders, JpegOfEveryInputLayoutIsTheSame) {
    // One picture as B,G,R,X (3), B,G,R (1) and X,R,G,B (2).
    const int w = 50, h = 21;
    std::vector<uint8_t> bgrx(static_cast<size_t>(w) * h * 4), bgr(static_cast<size_t>(w) * h * 3),
        xrgb(bgrx.size());
    for (int i = 0; i < w * h; ++i) {
        const uint8_t b = static_cast<uint8_t>(i * 7), g = static_cast<uint8_t>(i / 3),
                      r = static_cast<uint8_t>(i % 50 * 5);
        // The unused byte is 0x55 rather than 0, so a compressor that takes it for a colour gives
        // a different stream.
        const uint8_t four[4] = {b, g, r, 0x55};
        std::memcpy(&bgrx[static_cast<size_t>(i) * 4], four, 4);
        const uint8_t three[3] = {b, g, r};
        std::memcpy(&bgr[static_cast<size_t>(i) * 3], three, 3);
        const uint8_t x[4] = {0x55, r, g, b};
        std::memcpy(&xrgb[static_cast<size_t>(i) * 4], x, 4);
    }
    // Size and quality are the same for every call, so the streams can be compared byte by byte. A
    // result of 0 or less becomes an empty string instead of a huge length.
    auto jpeg = [&](int format, const std::vector<uint8_t>& px, int stride) {
        StandardJpegCompressor c;
        c.SetJpegQuality(80);
        c.SetInputFormat(format);
        std::vector<uint8_t> out(65536);
        const int n = c.CompressJpeg(px.data(), w, h, stride, out.data(), static_cast<int>(out.size()));
        EXPECT_GT(n, 0);
        return std::string(reinterpret_cast<const char*>(out.data()), n > 0 ? static_cast<size_t>(n) : 0);
    };
    const std::string want = jpeg(3, bgrx, w * 4);
    EXPECT_EQ(jpeg(1, bgr, w * 3), want);
    EXPECT_EQ(jpeg(2, xrgb, w * 4), want);
    // Another layout number feeds black rows.
    const std::vector<uint8_t> black(bgrx.size(), 0);
    EXPECT_EQ(jpeg(7, bgrx, w * 4), jpeg(3, black, w * 4));
}

TEST(RectCoders, OversizedJpegGivesWayToLosslessCoding) {
    Encoder e;
    e.cfg.bigBlkJpgLv = 100;
    // The constructor has already called InitEncode, so it is called again for the changed
    // setting.
    e.enc.InitEncode(e.cfg);
    Pixels p(800, 800);
    p.Noise(0, 0, 800, 800, 7);
    vt::test::FrameDecoder d;
    std::string err;
    ASSERT_TRUE(d.Decode(e.Frame(p, 1), &err)) << err;
    // Noise compresses badly as JPEG. With no block of type 6 left, the canvas must match exactly
    // rather than within a PSNR bound.
    EXPECT_EQ(d.blockCounts[6], 0);
    EXPECT_EQ(d.canvas, p.px);
}

}  // namespace
