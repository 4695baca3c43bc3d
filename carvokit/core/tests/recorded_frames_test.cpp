// A recorded sequence of frame containers (tests/data/recorded_frames.bin) against what the encoder
// makes of the same pictures today: the box must get the same blocks for the same rects, the same
// bytes for every lossless block, and JPEG blocks of no lower PSNR. Both sequences go through the
// box emulator's decoder; the blocks are listed here by a walker of the test's own.
//
// Re-recording (only when the wire format or a decision is meant to change):
//   CARVO_RECORD_FRAMES=<path> carvokit_core_tests --gtest_filter='RecordedFrames.*'
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "boxemu/FrameDecoder.h"
#include "core/VEncode.h"

#include "CarvoTestUtil.h"

using namespace carvo;
using carvo::test::Mix;

namespace {

// Both sizes fit the 11-bit position and size fields that the walker reads from block heads.
constexpr int kW = 400, kH = 300;

// Integer-only painting, so the pictures are the same wherever the test runs.
struct Picture {
    std::vector<uint32_t> px = std::vector<uint32_t>(static_cast<size_t>(kW) * kH, 0x003A6EA5);
    uint32_t& At(int x, int y) { return px[static_cast<size_t>(y) * kW + x]; }
    // Clips the rect to the picture but gives f coordinates counted from the unclipped corner, so
    // a pattern stays anchored to its rect: with l = -5, the pixel at x = 0 gets f(5, ...).
    template <typename F>
    void Paint(int l, int t, int r, int b, F f) {
        for (int y = t < 0 ? 0 : t; y < b && y < kH; ++y)
            for (int x = l < 0 ? 0 : l; x < r && x < kW; ++x)
                At(x, y) = f(x - l, y - t);
    }
    // Ink and line number both depend on y + scroll, so a larger scroll moves the same text up
    // exactly. With scroll 18, row 0 shows what row 18 showed before, one line further down.
    void Text(int l, int t, int r, int b, int scroll) {
        Paint(l, t, r, b, [&](int x, int y) {
            const int line = (y + scroll) / 18;
            const bool ink = (x * 7 + (y + scroll) * 3) % 11 < 2 && line % 3 != 2 && x % 150 < 130;
            return ink ? (line % 4 == 0 ? 0x00C02020u : 0x00202020u) : 0x00FFFFFFu;
        });
    }
    // Red and green are fixed ramps over the rect; time changes just the blue waves and the noise
    // of -4 to 4. The rect must not be empty, as its sides are divisors.
    void Photo(int l, int t, int r, int b, int time) {
        auto tri = [](int v) { return std::abs(v % 64 - 32) * 2; };
        Paint(l, t, r, b, [&](int x, int y) {
            const int noise =
                static_cast<int>(Mix(static_cast<uint32_t>(x * 7919 + y * 104729 + time)) % 9) - 4;
            const int red = x * 255 / (r - l), green = y * 255 / (b - t);
            const int blue = std::min(255, std::max(0, 64 + tri(x + 5 * time) + tri(2 * y) + noise));
            return static_cast<uint32_t>((red << 16) | (green << 8) | blue);
        });
    }
    // n colours scattered at random: palettes of every size.
    void Icon(int l, int t, int r, int b, int n, uint32_t seed) {
        Paint(l, t, r, b, [&](int x, int y) {
            // The colour below depends on this index and the seed alone, so at most n different
            // colours appear; n must be above 0.
            const uint32_t i = Mix(seed + static_cast<uint32_t>(y * 1000 + x)) % static_cast<uint32_t>(n);
            return (Mix(seed * 31 + i) & 0x00FFFFFFu);
        });
    }
    void Noise(int l, int t, int r, int b, uint32_t seed) {
        Paint(l, t, r, b,
              [&](int x, int y) { return Mix(seed + static_cast<uint32_t>(y * 1000 + x)) & 0x00FFFFFFu; });
    }
    void Fill(int l, int t, int r, int b, uint32_t v) {
        Paint(l, t, r, b, [&](int, int) { return v; });
    }
};

struct Shot {
    Picture pic;
    int cursorX = 0, cursorY = 0;
    bool key = false;
};

// A desktop with a text window, a photo, a toolbar, icons and a noisy patch, then scrolling, a
// changing photo, the photo moving over the text, an unchanged frame, a key frame and small edits.
std::vector<Shot> Scenes() {
    auto desktop = [](int scroll, int photoTime, int photoX, int photoY) {
        Picture p;
        p.Fill(0, 0, kW, 20, 0x00D0D0D0);
        for (int i = 0; i < 5; ++i)
            p.Fill(4 + i * 40, 3, 36 + i * 40, 17, i % 2 ? 0x00A0A0F0 : 0x00F0A0A0);
        p.Text(10, 30, 250, 290, scroll);
        p.Icon(300, 30, 348, 78, 3, 11);
        p.Icon(350, 30, 398, 78, 10, 12);
        p.Icon(300, 100, 364, 148, 40, 13);
        p.Noise(300, 200, 364, 248, 14);
        // The photo is painted last and covers parts of the icons and the noise. At x = 150 it
        // ends at 350, leaving a strip 14 pixels wide of the 40-colour icon and of the noise
        // patch; moving it uncovers more of them.
        p.Photo(photoX, photoY, photoX + 200, photoY + 200, photoTime);
        return p;
    };
    std::vector<Shot> s(7);
    s[0].pic = desktop(0, 0, 150, 60);
    s[1].pic = desktop(18, 0, 150, 60);
    s[1].cursorX = 40;
    s[1].cursorY = 50;
    s[2].pic = desktop(18, 1, 150, 60);
    s[2].cursorX = 41;
    s[2].cursorY = 50;
    // The photo moves 24 pixels left and 8 up. The cursor isn't set here, so it returns to 0,0,
    // and the two frames copied from this one keep it there.
    s[3].pic = desktop(18, 1, 126, 52);
    s[4] = s[3];
    s[5] = s[3];
    s[5].key = true;
    s[6] = s[5];
    // The copy brought the key flag along; it must be cleared for the edits below to be coded as
    // an ordinary frame.
    s[6].key = false;
    // Three small changes: one toolbar button recoloured, a strip of text 12 rows high, and a 4 by
    // 4 spot inside the photo.
    s[6].pic.Fill(44, 3, 76, 17, 0x0020C020);
    s[6].pic.Text(12, 250, 60, 262, 5);
    s[6].pic.Fill(310, 120, 314, 124, 0x00FF00FF);
    return s;
}

struct Config {
    const char* name;
    int bits;
    int maxColors;
    bool neighbourSteps;  // pairing and small-rect merges (the box takes no trimmed rects)
};

// The order is part of the record's format: containers are matched by position alone, 7 frames for
// each entry, 42 in all. Adding, removing or moving an entry needs a new recording.
const Config kConfigs[] = {
    {"default chain, 24 bits", 24, 4, false}, {"default chain, 16 bits", 16, 4, false},
    {"default chain, 8 bits", 8, 4, false},   {"default chain, 32 bits", 32, 4, false},
    {"64 colours, 24 bits", 24, 64, false},   {"16 colours, pairing", 24, 16, true},
};

std::vector<std::unique_ptr<AnalyzeStepDef>> Steps(const Config& c) {
    // Here 4 colours without neighbour steps just marks the default chain; the value isn't passed
    // on. The last two entries take the chain built below.
    if (c.maxColors == 4 && !c.neighbourSteps)
        return MakeDefaultSteps();
    return test::MakeSteps(
        test::MergeChain{c.maxColors, c.maxColors, c.neighbourSteps, {{0, 1}, {1, 4}, {2, 16}}, true, 0});
}

struct Encoded {
    std::string container;
    std::vector<uint32_t> seen;  // the pixels as the encoder saw them (masked to the depth)
};

std::vector<Encoded> EncodeConfig(const Config& c) {
    // Owns the steps while cfg holds plain pointers to them, so it has to live as long as the
    // encoder is in use.
    auto steps = Steps(c);
    EncodeCfg cfg;
    cfg.bitsPixel = c.bits;
    for (auto& s : steps)
        cfg.steps.push_back(s.get());
    // One encoder serves the whole sequence, so a frame can build on the ones before it.
    VEncode_imp enc;
    enc.InitEncode(cfg);
    std::vector<Encoded> out;
    int sn = 0;
    for (const Shot& shot : Scenes()) {
        Encoded e;
        e.seen = shot.pic.px;
        VImage img;
        // EXPECT is used because gtest's ASSERT macros can't leave a function that returns a
        // value. The pixels are handed over writable, and e.seen keeps them as the encoder leaves
        // them for the later PSNR.
        EXPECT_TRUE(enc.InitRGBDataByBmp(reinterpret_cast<uint8_t*>(e.seen.data()), kW, kH, kW, kH, img));
        if (shot.key)
            enc.RequestKeyFrame();
        EncodeFrameInfo info;
        info.sn = ++sn;
        info.sharer = 2;
        info.image = &img;
        info.cursorX = shot.cursorX;
        info.cursorY = shot.cursorY;
        CBuffer buf;
        EXPECT_TRUE(enc.EncodeAFrame(buf, info)) << c.name << " frame " << sn;
        e.container.assign(reinterpret_cast<const char*>(buf.Data()), buf.Length());
        out.push_back(std::move(e));
    }
    return out;
}

// ---- the test's own block walker ----

uint64_t Le(const uint8_t* p, int n) {
    // Reads the n bytes from the last to the first, so 34 12 gives 0x1234. n may be at most 8, and
    // the caller must have checked that the bytes are there.
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool Inflate(const uint8_t* p, size_t n, std::string& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<uint8_t*>(p);
    z.avail_in = static_cast<uInt>(n);
    char chunk[65536];
    int rc = Z_OK;
    // Each turn appends up to one chunk. Input that stops early ends the loop with an error code
    // once no progress is possible, so the result is true just for a stream that reached its end;
    // out may then still hold a partial result.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

struct Leaf {
    int type = 0;
    int x = 0, y = 0, w = 0, h = 0, colors = 0;
    std::string bytes;
};

// The blocks that paint (and the cursor word), with every zlib wrapper opened.
bool Walk(const uint8_t* p, size_t n, int bpp, std::vector<Leaf>& leaves) {
    // Moves from block to block by computed lengths, so an unknown type or a block running past n
    // ends the walk with false. Leaves found before that stay in the list.
    size_t at = 0;
    while (at < n) {
        const uint8_t* b = p + at;
        const int type = b[0];
        Leaf leaf;
        leaf.type = type;
        size_t len = 0;
        if (type == 0) {
            len = 4;
        } else if (type == 9) {
            if (n - at < 4)
                return false;
            // The low byte of the word is the type and the upper 24 bits are the stream's length:
            // 09 10 00 00 means 16 bytes follow, and the walk moves on by 20. The inner blocks are
            // added in place, which keeps the painting order.
            const size_t zlen = Le(b, 4) >> 8;
            std::string inner;
            if (n - at < 4 + zlen || !Inflate(b + 4, zlen, inner) ||
                !Walk(reinterpret_cast<const uint8_t*>(inner.data()), inner.size(), bpp, leaves))
                return false;
            at += 4 + zlen;
            continue;
        } else if (type == 6) {
            if (n - at < 9)
                return false;
            // The head starts after the type byte: four 11-bit fields, height before width, then
            // the length of the JPEG data in the top 20 bits.
            const uint64_t head = Le(b + 1, 8);
            leaf.x = head & 0x7FF;
            leaf.y = (head >> 11) & 0x7FF;
            leaf.h = (head >> 22) & 0x7FF;
            leaf.w = (head >> 33) & 0x7FF;
            len = 9 + (head >> 44);
        } else if (type >= 2 && type <= 5) {
            if (n - at < 8)
                return false;
            // The same field order as for a JPEG, but 8 bits higher because this word includes the
            // type byte. The palette size follows the width.
            const uint64_t head = Le(b, 8);
            leaf.x = (head >> 8) & 0x7FF;
            leaf.y = (head >> 19) & 0x7FF;
            leaf.h = (head >> 30) & 0x7FF;
            leaf.w = (head >> 41) & 0x7FF;
            leaf.colors = (head >> 52) & 0xFF;
            const size_t area = static_cast<size_t>(leaf.w) * leaf.h;
            const size_t palette = static_cast<size_t>(leaf.colors) * bpp;
            const int bits = leaf.colors <= 2 ? 1 : (leaf.colors <= 4 ? 2 : 4);
            // Palette indices are packed over the whole rect, not padded by row. A 10 by 3 rect
            // with 3 colours needs 30 * 2 = 60 bits, so 8 bytes; at 24 bits per pixel the block is
            // 8 + 9 + 8 = 25 bytes.
            len = type == 2   ? 8 + bpp
                  : type == 3 ? 8 + palette + (area * bits + 7) / 8
                  : type == 4 ? 8 + palette + area
                              : 8 + area * bpp;
        } else {
            return false;
        }
        if (n - at < len)
            return false;
        leaf.bytes.assign(reinterpret_cast<const char*>(b), len);
        leaves.push_back(std::move(leaf));
        at += len;
    }
    return true;
}

bool Leaves(const std::string& container, std::vector<Leaf>& leaves) {
    const auto* p = reinterpret_cast<const uint8_t*>(container.data());
    if (container.size() < 18)
        return false;
    // The container's head is 18 bytes long, and the pixel depth sits in bits 23 to 28 of the word
    // at byte 10. Block lengths depend on it.
    const int depth = static_cast<int>((Le(p + 10, 4) >> 23) & 0x3F);
    return Walk(p + 18, container.size() - 18, depth / 8, leaves);
}

// Averages the squared error over the three colour bytes and ignores the top one. An error of 5
// everywhere gives 10 * log10(65025 / 25), about 34.2 dB; an exact match gives 99 instead of
// dividing by zero. The rect must be non-empty and inside the picture.
double RectPsnr(const vt::test::FrameDecoder& d, const std::vector<uint32_t>& seen, const Leaf& r) {
    double se = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int a = static_cast<int>((d.Pixel(x, y) >> (8 * c)) & 0xFF);
                const int b = static_cast<int>((seen[static_cast<size_t>(y) * kW + x] >> (8 * c)) & 0xFF);
                se += (a - b) * (a - b);
            }
    const double mse = se / (static_cast<double>(r.w) * r.h * 3.0);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::filesystem::path RecordPath() {
    return std::filesystem::path(VT_TEST_SOURCE_DIR) / "tests" / "data" / "recorded_frames.bin";
}

// The record: "CVKF" then, per frame in order, a 4-byte little-endian length and the container.
bool ReadRecord(std::vector<std::string>& out) {
    std::ifstream in(RecordPath(), std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty and fails here too.
    if (all.compare(0, 4, "CVKF") != 0)
        return false;
    size_t at = 4;
    while (at + 4 <= all.size()) {
        const size_t n = Le(reinterpret_cast<const uint8_t*>(all.data() + at), 4);
        if (at + 4 + n > all.size())
            return false;
        out.push_back(all.substr(at + 4, n));
        at += 4 + n;
    }
    // One to three stray bytes at the end are too few for a length and make the record invalid.
    return at == all.size();
}

}  // namespace

TEST(RecordedFrames, TheBoxGetsWhatItGotBefore) {
    std::vector<std::vector<Encoded>> now;
    for (const Config& c : kConfigs)
        now.push_back(EncodeConfig(c));

    // Recording ends in a skip, so a run that writes the file doesn't also report a comparison as
    // passed.
    if (const char* path = std::getenv("CARVO_RECORD_FRAMES")) {
        std::string all = "CVKF";
        for (const auto& seq : now)
            for (const Encoded& e : seq) {
                const uint32_t n = static_cast<uint32_t>(e.container.size());
                for (int i = 0; i < 4; ++i)
                    all.push_back(static_cast<char>(n >> (8 * i)));
                all += e.container;
            }
        std::ofstream(path, std::ios::binary).write(all.data(), static_cast<std::streamsize>(all.size()));
        GTEST_SKIP() << "recorded " << all.size() << " bytes to " << path;
    }

    std::vector<std::string> record;
    ASSERT_TRUE(ReadRecord(record)) << RecordPath();
    size_t total = 0;
    for (const auto& seq : now)
        total += seq.size();
    // Must hold before the loops, which index the record with k and no further check.
    ASSERT_EQ(record.size(), total);

    std::map<int, int> kinds;  // block type -> blocks compared
    size_t k = 0;
    for (size_t ci = 0; ci < now.size(); ++ci) {
        SCOPED_TRACE(kConfigs[ci].name);
        // Both decoders keep their canvas from frame to frame, so they start anew with each
        // configuration's sequence and must be given every frame in order.
        vt::test::FrameDecoder before, after;
        // Marks the pixels whose latest paint came from a JPEG block. It lasts across frames,
        // because a pixel that isn't sent again keeps its old, possibly differing, value.
        std::vector<uint8_t> fromJpeg(static_cast<size_t>(kW) * kH, 0);
        for (size_t fi = 0; fi < now[ci].size(); ++fi, ++k) {
            SCOPED_TRACE("frame " + std::to_string(fi));
            const Encoded& e = now[ci][fi];
            std::string err;
            ASSERT_TRUE(before.Decode(record[k], &err)) << err;
            ASSERT_TRUE(after.Decode(e.container, &err)) << err;
            std::vector<Leaf> was, is;
            ASSERT_TRUE(Leaves(record[k], was));
            ASSERT_TRUE(Leaves(e.container, is));
            ASSERT_EQ(is.size(), was.size());
            bool anyJpeg = false;
            for (size_t i = 0; i < is.size(); ++i) {
                const Leaf& a = was[i];
                const Leaf& b = is[i];
                ASSERT_EQ(b.type, a.type) << "block " << i;
                ASSERT_TRUE(b.x == a.x && b.y == a.y && b.w == a.w && b.h == a.h && b.colors == a.colors)
                    << "block " << i << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h;
                ++kinds[a.type];
                if (a.type == 6) {
                    anyJpeg = true;
                    // Both sides are measured against today's masked pixels, after the whole frame
                    // has been decoded.
                    EXPECT_GE(RectPsnr(after, e.seen, b), RectPsnr(before, e.seen, a)) << "block " << i;
                } else {
                    EXPECT_EQ(b.bytes, a.bytes) << "block " << i << " type " << a.type;
                }
                if (a.type >= 2 && a.type <= 6)
                    for (int y = a.y; y < a.y + a.h; ++y)
                        std::memset(&fromJpeg[static_cast<size_t>(y) * kW + a.x], a.type == 6, a.w);
            }
            // Without a JPEG block the whole container is the same, zlib wrappers included.
            if (!anyJpeg) {
                EXPECT_EQ(e.container, record[k]);
            }
            size_t differ = 0;
            // Counted first and checked once, so a bad frame gives one message and not up to
            // 120000.
            for (size_t i = 0; i < fromJpeg.size(); ++i)
                differ += !fromJpeg[i] && before.canvas[i] != after.canvas[i];
            EXPECT_EQ(differ, 0u);
        }
    }
    // The sequence reaches every coding the encoder has.
    for (int type : {0, 2, 3, 4, 5, 6})
        EXPECT_GT(kinds[type], 0) << "no block of type " << type;
}
