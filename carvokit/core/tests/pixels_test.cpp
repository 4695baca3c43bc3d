// Buffers, images and the pixel depths.
#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "boxemu/FrameDecoder.h"
#include "core/ImageBuf.h"
#include "testing/TempEnv.h"

using namespace carvo;

namespace {

TEST(Pixels, WritingRedGreenBlueAtEachDepth) {
    const RGB c{0xFF, 0x80, 0x40};
    struct Case {
        int depth;
        std::vector<uint8_t> bytes;
    };
    // At 16 bits red, green and blue keep 5, 6 and 5 bits: 31, 32 and 8 make 0xFC08, stored low
    // byte first. From 24 bits up the bytes run blue, green, red, and 32 bits adds a fourth byte
    // of 0xFF.
    for (const Case& k : {Case{8, {0xD1}}, Case{16, {0x08, 0xFC}}, Case{24, {0x40, 0x80, 0xFF}},
                          Case{32, {0x40, 0x80, 0xFF, 0xFF}}}) {
        SCOPED_TRACE(k.depth);
        uint8_t out[4] = {};
        WritePixel(c, out, k.depth);
        EXPECT_EQ(std::vector<uint8_t>(out, out + k.bytes.size()), k.bytes);
        // The box reads back what the depth keeps.
        const RGB back = ReadPixel(out, k.depth);
        // Both readers are compared with each other and not with c, because a low depth loses
        // detail: at 8 bits the green 0x80 (128) comes back as 145.
        EXPECT_EQ(vt::test::ReadDepthPixel(out, k.depth),
                  (uint32_t(back.r) << 16) | (uint32_t(back.g) << 8) | back.b);
    }
}

TEST(Pixels, ReadingEightBitValues) {
    struct Case {
        uint8_t v;
        RGB want;
    };
    for (const Case& k : {Case{0xD1, {255, 145, 72}}, Case{0xFF, {255, 254, 254}}, Case{0x00, {0, 0, 0}}}) {
        const RGB c = ReadPixel(&k.v, 8);
        EXPECT_EQ(c.r, k.want.r);
        EXPECT_EQ(c.g, k.want.g);
        EXPECT_EQ(c.b, k.want.b);
    }
}

TEST(Pixels, DepthMasks) {
    struct Case {
        int bits;
        uint32_t mask;
    };
    // The bits are shared evenly over the three channels; a first spare bit goes to green, a
    // second to red. So 8 gives red 3, green 3, blue 2, and 1 leaves just the top bit of green. A
    // negative count masks nothing away.
    for (const Case& k :
         {Case{8, 0x00E0E0C0}, Case{16, 0x00F8FCF8}, Case{23, 0x00FFFFFE}, Case{24, 0x00FFFFFF},
          Case{32, 0x00FFFFFF}, Case{1, 0x00008000}, Case{0, 0}, Case{-3, 0x00FFFFFF}})
        EXPECT_EQ(DepthMask(k.bits), k.mask) << k.bits;
    for (const auto& [in, out] : std::vector<std::pair<int, int>>{
             {1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}, {24, 24}, {25, 32}, {-1, 32}})
        EXPECT_EQ(RoundBitsPixel(in), out) << in;
}

TEST(Pixels, ConvertAndPlanes) {
    const uint8_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t dst[8] = {};
    // The result is the number of bytes written, 2 pixels of 4 bytes here, or -1 for a depth it
    // can't convert, such as 12.
    EXPECT_EQ(PixelConvert(src, 32, dst, 32, 2), 8);
    EXPECT_EQ(0, std::memcmp(src, dst, 8));
    EXPECT_EQ(PixelConvert(src, 12, dst, 32, 2), -1);
    EXPECT_EQ(PixelConvert(src, 32, dst, 24, 2), 6);
    EXPECT_EQ(std::vector<uint8_t>(dst, dst + 6), (std::vector<uint8_t>{1, 2, 3, 5, 6, 7}));
    // Two rows with padding in the source plane.
    const uint8_t plane[2 * 12] = {1, 1, 1, 0, 2, 2, 2, 0, 9, 9, 9, 9, 3, 3, 3, 0, 4, 4, 4, 0, 9, 9, 9, 9};
    uint8_t out[12] = {};
    // Each source row is 12 bytes but holds two wanted pixels, so the 9s must be stepped over by
    // the stride. The result counts both output rows, 2 * 6 bytes.
    EXPECT_EQ(PlaneConvert(PlaneDesc{plane, 12, 32}, PlaneOut{out, 6, 24}, 2, 2), 12);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 12),
              (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
}

// 32 to 24 bits for runs of 0 to 9 pixels: blue, green, red of each, nothing written past them.
TEST(Pixels, ThirtyTwoToTwentyFourBitsLeavesTheBytesAfterTheRun) {
    for (int n = 0; n <= 9; ++n) {
        std::vector<uint8_t> src(static_cast<size_t>(n) * 4);
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<uint8_t>(i * 7 + 1);
        // The four 0xEE bytes at the end are the guard. No source byte can pass for one: the
        // values i * 7 + 1 reach at most 246 and skip 238.
        std::vector<uint8_t> dst(static_cast<size_t>(n) * 3 + 4, 0xEE), want(dst.size(), 0xEE);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                want[static_cast<size_t>(i * 3 + c)] = src[static_cast<size_t>(i * 4 + c)];
        EXPECT_EQ(PixelConvert(src.data(), 32, dst.data(), 24, n), n * 3) << n;
        EXPECT_EQ(dst, want) << n << " pixels";
    }
}

TEST(Pixels, BufferLengthAndReserveOfOutsideBytes) {
    CBuffer b;
    ASSERT_TRUE(b.Reserve(3));
    // A length beyond the reserved room is cut to that room, even for the largest unsigned value.
    b.SetLength(5);
    EXPECT_EQ(b.Length(), 3u);
    b.SetLength(static_cast<uint32_t>(-1));
    EXPECT_EQ(b.Length(), 3u);
    uint8_t outside[4] = {7, 8, 9, 10};
    b.Attach(outside, 4, 4, false);
    // Growing past the four attached bytes must move the contents to new memory, so the write
    // below can't reach the caller's array.
    ASSERT_TRUE(b.Reserve(16));
    EXPECT_NE(b.Data(), outside);
    EXPECT_EQ(0, std::memcmp(b.Data(), outside, 4));
    b.Data()[0] = 0;
    EXPECT_EQ(outside[0], 7);
}

TEST(Pixels, BmpOfThreeByTwoImage) {
    vt::test::TempEnv env;
    VImage img;
    ASSERT_TRUE(img.CreateImage(0, 0, 3, 2, 32, 0x00112233));
    FillRectPixels(img, VRect{0, 1, 3, 2}, 0x00AABBCC);
    const auto path = env.path("a.bmp").string();
    SaveBmp(img.pixels.Data(), 3, 2, 32, img.stride, path);
    const std::string data = vt::test::ReadFile(path);
    // 54 bytes of headers, then 2 rows of 3 pixels at 4 bytes; blue is the first byte of each
    // pixel.
    ASSERT_EQ(data.size(), 54u + 24u);
    EXPECT_EQ(data.substr(0, 2), "BM");
    // The second row comes first.
    EXPECT_EQ(static_cast<uint8_t>(data[54]), 0xCC);
    EXPECT_EQ(static_cast<uint8_t>(data[54 + 12]), 0x33);
}

}  // namespace
