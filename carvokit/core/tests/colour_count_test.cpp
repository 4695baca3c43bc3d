// Colour counting: the skipping count of an area, and the colours of merged rects taken from their
// blocks, both against adding the pixels one at a time.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/RectAnalyzer.h"

#include "CarvoTestUtil.h"

using namespace carvo;
using carvo::test::Mix;

namespace {

// What one AddColor per pixel makes of an area: the set and the colours it added, with where.
struct Reference {
    ColorSetStore store;
    std::vector<SeenColor> added;
    Reference(int maxCount, const uint8_t* first, int stride, int width, int height) {
        store.Reset(maxCount);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t v;
                std::memcpy(&v, first + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
                const int before = store.set.count;
                if (!AddColor(store.set, store.pool, v))
                    return;
                if (store.set.count != before)
                    added.push_back(SeenColor{v, static_cast<uint32_t>(y * width + x)});
            }
    }
};

void ExpectSameSet(const ColorSet& is, const ColorSet& want) {
    EXPECT_EQ(is.count, want.count);
    if (!want.IsOverflow()) {
        EXPECT_EQ(is.Colors(), want.Colors());
    }
}

TEST(ColourCount, SkippingCountEndsAsOnePixelAtATime) {
    struct Case {
        int width, height;
        int colours;   // distinct values in the area
        int maxCount;  // room of the set
        int run;       // pixels of one colour in a row
    };
    const Case cases[] = {
        {32, 24, 2, 4, 1},    {32, 24, 2, 4, 5},  {33, 7, 3, 4, 2},    {1, 40, 4, 4, 1},
        {100, 3, 5, 4, 3},    {64, 24, 7, 8, 1},  {64, 24, 8, 8, 9},   {64, 24, 9, 8, 1},
        {45, 30, 12, 16, 2},  {37, 5, 40, 64, 1}, {200, 1, 1, 4, 200}, {31, 31, 4, 4, 31},
        {96, 48, 20, 256, 4}, {5, 5, 30, 256, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.colours << " colours in "
                                        << c.maxCount << ", runs of " << c.run);
        // A row pitch wider than the row, as in a rect of a larger image.
        const int stride = (c.width + 3) * 4;
        std::vector<uint8_t> px(static_cast<size_t>(stride) * c.height, 0xEE);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint32_t v = Mix(static_cast<uint32_t>((y * c.width + x) / c.run) * 7u + 1u) %
                                   static_cast<uint32_t>(c.colours) * 0x00102030u;
                std::memcpy(&px[static_cast<size_t>(y) * stride + x * 4], &v, 4);
            }
        const Reference want(c.maxCount, px.data(), stride, c.width, c.height);
        ColorSetStore is;
        is.Reset(c.maxCount);
        std::vector<SeenColor> added;
        CountColors(is.set, is.pool, px.data(), stride, c.width, c.height, &added);
        ExpectSameSet(is.set, want.store.set);
        ASSERT_EQ(added.size(), want.added.size());
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i].color, want.added[i].color);
            EXPECT_EQ(added[i].at, want.added[i].at);
        }
    }
}

TEST(ColourCount, CountGoesOnFromWhatTheSetHolds) {
    const uint32_t px[] = {5, 6, 5, 7, 8, 9, 5, 6};
    for (const uint32_t held : {5u, 9u}) {
        ColorSetStore want, is;
        for (ColorSetStore* s : {&want, &is}) {
            s->Reset(3);
            AddColor(s->set, s->pool, held);
        }
        for (const uint32_t v : px)
            if (!AddColor(want.set, want.pool, v))
                break;
        CountColors(is.set, is.pool, reinterpret_cast<const uint8_t*>(px), sizeof px, 8, 1);
        ExpectSameSet(is.set, want.set);
    }
}

// A picture of patches with few colours each, some blocks unchanged, in a size off the grid.
struct Picture {
    VImage prev, cur;
    Picture(int w, int h, uint32_t seed) {
        prev.CreateImage(0, 0, w, h, 32, 0xFEFEFEFE);
        cur.CreateImage(0, 0, w, h, 32, 0x00FFFFFF);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Patches of 40 x 30 with 1 to 6 colours, and thin lines across them.
                const uint32_t patch = Mix(seed + static_cast<uint32_t>((y / 30) * 97 + x / 40));
                const uint32_t colours = 1 + patch % 6;
                uint32_t v = 0x00FFFFFF;
                if (patch % 5 != 0)
                    v = (Mix(static_cast<uint32_t>(y * w + x) + seed) % colours) * 0x00203040u;
                if (y % 37 == 0)
                    v = 0x00FF0000;
                FillRectPixels(cur, VRect{x, y, x + 1, y + 1}, v);
            }
        // The top-left corner as before: those blocks drop out.
        for (int y = 0; y < 48 && y < h; ++y)
            std::memcpy(prev.PixelAddr(0, y), cur.PixelAddr(0, y), 64 * 4);
    }
};

TEST(ColourCount, MergedRectsGetTheColoursOfTheirPixels) {
    struct Chain {
        const char* name;
        int first, last;  // maxColors of the two counts
        bool pairs;       // UNION_NEIGHBOR and UNION_NEIGHBOR_SMALLS instead of UNION_ONE_MAXRECT
        int reduce;       // CLEAR_RECT_EDGE flags before the last count, 0: none
    };
    const Chain chains[] = {
        {"default counts", 4, 4, false, 0},    {"eight colours", 8, 8, true, 0},
        {"fewer, then more", 2, 4, false, 0},  {"more, then fewer", 8, 4, true, 0},
        {"trimmed edges", 4, 4, false, 0x103}, {"wide sets", 16, 16, true, 0},
    };
    const ColorClasses classes{{0, 1}, {1, 4}, {2, 8}};
    for (const Chain& c : chains)
        for (const uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", picture " << seed);
            auto steps =
                test::MakeSteps(test::MergeChain{c.first, c.last, c.pairs, classes, false, c.reduce});
            EncodeCfg cfg;
            for (auto& s : steps)
                cfg.steps.push_back(s.get());
            // 250 x 130: a narrow last column, and a last row under 16 high joined to the one above.
            Picture p(250, 130, seed);
            RectAnalyzer an;
            an.Reset(&cfg, &p.prev, &p.cur, 1);
            ASSERT_GT(an.Analyze(), 0);
            int rects = 0, merged = 0;
            for (RectInfo* r = an.FirstXOrderRect(); r; r = r->nextX) {
                if (r->IsEmpty())
                    continue;
                SCOPED_TRACE(testing::Message() << "rect " << r->left << "," << r->top << " " << r->Width()
                                                << "x" << r->Height());
                ASSERT_NE(r->colors, nullptr);
                const Reference want(c.last, p.cur.PixelAddr(r->left, r->top), p.cur.stride, r->Width(),
                                     r->Height());
                ExpectSameSet(*r->colors, want.store.set);
                ++rects;
                merged += r->Width() > 32 || r->Height() > 24;
            }
            EXPECT_GT(rects, 0);
            EXPECT_GT(merged, 0);
        }
}

}  // namespace
