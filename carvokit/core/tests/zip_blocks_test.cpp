// Zlib blocks from the reused deflate stream: the same bytes as compress2 makes, whole or fed a few
// rows at a time, and the early end of a Raw block that has lost to a JPEG; and the Raw blocks of
// the faster writer.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "core/RectEncoder.h"

#include "CarvoTestUtil.h"

using namespace carvo;
using carvo::test::Mix;

namespace {

// Bytes from flat to noise: `noise` of every 16 bytes are random.
std::vector<uint8_t> Bytes(size_t n, int noise, uint32_t seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<int>(i % 16) < noise ? static_cast<uint8_t>(Mix(seed + static_cast<uint32_t>(i)))
                                                : static_cast<uint8_t>(i / 64);
    return b;
}

std::string Block(const uint8_t* p, int n) {
    return n > 0 ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

TEST(ZipBlocks, SameBytesAsEncodeData2Zip) {
    struct Case {
        size_t size;
        int noise;
        int room;  // 0: as much as the bound of the input; negative: that many bytes short of the block
    };
    const Case cases[] = {{0, 0, 0},      {1, 16, 0},      {100, 4, 0},     {70000, 0, 0}, {70000, 16, 0},
                          {300000, 8, 0}, {300000, 2, -1}, {5000, 16, -20}, {100, 0, 3},   {1 << 20, 1, 0}};
    for (const int level : {7, 9}) {
        ZipBlockWriter writer(level);  // one writer for every case: each block starts afresh
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << c.size << " bytes, noise "
                                            << c.noise << ", room " << c.room);
            const std::vector<uint8_t> src = Bytes(c.size, c.noise, static_cast<uint32_t>(c.size));
            const int n = static_cast<int>(src.size());
            std::vector<uint8_t> want(n + n / 8 + 64), is(want.size());
            int room = static_cast<int>(want.size());
            if (c.room < 0)
                room = Encode_Data2Zip(src.data(), n, want.data(), room, level) + c.room;
            else if (c.room > 0)
                room = c.room;
            const int w = Encode_Data2Zip(src.data(), n, want.data(), room, level);
            const int i = writer.Zip(src.data(), n, is.data(), room);
            EXPECT_EQ(i, w);
            EXPECT_EQ(Block(is.data(), i), Block(want.data(), w));
        }
    }
}

// A rect's pixels inside a wider image, and its Raw block at a depth.
struct RawRect {
    int width, height;
    int noise;  // of every 16 pixels
};
const RawRect kRawRects[] = {{1, 1, 0},     {33, 7, 16},    {640, 200, 0},
                             {640, 200, 3}, {200, 400, 16}, {1920, 30, 1}};

struct RawCase {
    int stride;
    std::vector<uint8_t> image;
    uint64_t head;
    std::vector<uint8_t> raw;  // the Raw block: head, then the rows at the depth
    PlaneDesc Src() const { return PlaneDesc{image.data(), stride, 32}; }
};

RawCase MakeRaw(const RawRect& c, int depth) {
    RawCase r;
    r.stride = (c.width + 5) * 4;
    r.image.resize(static_cast<size_t>(r.stride) * c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint32_t v = x % 16 < c.noise ? Mix(static_cast<uint32_t>(y * 7919 + x))
                                                : static_cast<uint32_t>(x * 0x10203 + y * 0x30201);
            std::memcpy(&r.image[static_cast<size_t>(y) * r.stride + x * 4], &v, 4);
        }
    r.head = BlockHead(5, 3, 4, c.width, c.height, 0);
    const int bpp = depth / 8;
    r.raw.resize(8 + static_cast<size_t>(c.width) * c.height * bpp);
    for (int i = 0; i < 8; ++i)
        r.raw[i] = static_cast<uint8_t>(r.head >> (8 * i));
    PlaneConvert(r.Src(), PlaneOut{r.raw.data() + 8, c.width * bpp, depth}, c.width, c.height);
    return r;
}

TEST(ZipBlocks, RawBlockFedByRowsIsTheZipOfTheWholeRawBlock) {
    ZipBlockWriter writer(7);
    for (const int depth : {8, 16, 24, 32})
        for (const RawRect& c : kRawRects) {
            SCOPED_TRACE(testing::Message()
                         << depth << " bits, " << c.width << "x" << c.height << ", noise " << c.noise);
            const RawCase r = MakeRaw(c, depth);
            const uint64_t head = r.head;
            const std::vector<uint8_t>& raw = r.raw;
            const int room = static_cast<int>(raw.size()) + 4096;
            std::vector<uint8_t> want(room), is(room);
            const int w = Encode_Data2Zip(raw.data(), static_cast<int>(raw.size()), want.data(), room, 7);
            const PlaneDesc src = r.Src();
            const int i = writer.ZipRaw(head, src, c.width, c.height, depth, is.data(), room, 0);
            ASSERT_GT(w, 0);
            EXPECT_EQ(Block(is.data(), i), Block(want.data(), w));
            // Too little room fails as compress2 does.
            EXPECT_EQ(writer.ZipRaw(head, src, c.width, c.height, depth, is.data(), w - 1, 0), -1);
            // A bound the block stays within changes nothing; one it passes may end the work early.
            EXPECT_EQ(writer.ZipRaw(head, src, c.width, c.height, depth, is.data(), room, w), w);
            const int early = writer.ZipRaw(head, src, c.width, c.height, depth, is.data(), room, w - 1);
            EXPECT_TRUE(early == w || early == ZipBlockWriter::kGaveUp) << early;
            if (w > 200000) {
                EXPECT_EQ(writer.ZipRaw(head, src, c.width, c.height, depth, is.data(), room, w / 4),
                          ZipBlockWriter::kGaveUp);
            }
        }
}

// The other writer's stream differs from zlib's but holds the same Raw block; its bound is exact.
TEST(ZipBlocks, DeflatedRawBlockInflatesToTheRawBlock) {
    RawDeflater deflater;  // one for every case
    for (const int depth : {8, 16, 24, 32})
        for (const RawRect& c : kRawRects) {
            SCOPED_TRACE(testing::Message()
                         << depth << " bits, " << c.width << "x" << c.height << ", noise " << c.noise);
            const RawCase r = MakeRaw(c, depth);
            const int room = static_cast<int>(r.raw.size()) + 4096;
            std::vector<uint8_t> out(room);
            const int w = deflater.ZipRaw(r.head, r.Src(), c.width, c.height, depth, out.data(), room, 0);
            ASSERT_GT(w, 4);
            EXPECT_EQ(out[0], 9);  // a Zlib block with the stream's length in the rest of its word
            EXPECT_EQ(static_cast<int>(out[1] | out[2] << 8 | out[3] << 16), w - 4);
            std::vector<uint8_t> back(r.raw.size() + 1);
            uLongf backLen = static_cast<uLongf>(back.size());
            ASSERT_EQ(uncompress(back.data(), &backLen, out.data() + 4, static_cast<uLong>(w - 4)), Z_OK);
            back.resize(backLen);
            EXPECT_TRUE(back == r.raw);
            // Not when it could only fit past its room; a bound at its length keeps it, one below loses it.
            EXPECT_EQ(deflater.ZipRaw(r.head, r.Src(), c.width, c.height, depth, out.data(), w - 1, 0), -1);
            EXPECT_EQ(deflater.ZipRaw(r.head, r.Src(), c.width, c.height, depth, out.data(), room, w), w);
            EXPECT_EQ(deflater.ZipRaw(r.head, r.Src(), c.width, c.height, depth, out.data(), room, w - 1),
                      ZipBlockWriter::kGaveUp);
            EXPECT_EQ(deflater.ZipRaw(r.head, r.Src(), c.width, c.height, depth, out.data(), 3, 0), -1);
        }
}

}  // namespace
