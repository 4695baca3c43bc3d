// Changed-rectangle analysis: split, change detection, colour sets and the merge steps.
#include <memory>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/RectAnalyzer.h"
#include "testing/TempEnv.h"

using namespace carvo;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF, kBlack = 0, kRed = 0x00FF0000, kGreen = 0x0000FF00,
                   kBlue = 0x000000FF;

void Noise(VImage& img, VRect r, uint32_t seed) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            FillRectPixels(img, VRect{x, y, x + 1, y + 1},
                           (x * 2654435761u + y * 40503u + seed) & 0x00FFFFFF);
}

// Two alternating colours in columns.
void Stripes(VImage& img, VRect r, std::vector<uint32_t> colors) {
    for (int x = r.left; x < r.right; ++x)
        FillRectPixels(img, VRect{x, r.top, x + 1, r.bottom}, colors[static_cast<size_t>(x) % colors.size()]);
}

struct Frame {
    VImage prev, cur;
    EncodeCfg cfg;
    RectAnalyzer an;
    std::vector<std::unique_ptr<AnalyzeStepDef>> owned;
    Frame(int w, int h, uint32_t fill = kWhite) {
        prev.CreateImage(0, 0, w, h, 32, 0xFEFEFEFE);
        cur.CreateImage(0, 0, w, h, 32, fill);
    }
    template <typename T>
    T* Add(std::unique_ptr<T> s) {
        T* raw = s.get();
        cfg.steps.push_back(raw);
        owned.push_back(std::move(s));
        return raw;
    }
    // Split 32x24, drop unchanged, count colours (max 4).
    int Prepare(int minH = 16, int maxColors = 4) {
        an.Reset(&cfg, &prev, &cur, 1);
        AnalyzeStepSplitRects split(32, 24, minH);
        int r = an.RunStep(&split);
        if (r <= 0)
            return r;
        AnalyzeStepDef clear(CLEAR_NO_CHANGE_RECT);
        r = an.RunStep(&clear);
        if (r <= 0)
            return r;
        AnalyzeStaticColors colors(maxColors);
        return an.RunStep(&colors);
    }
    std::vector<VRect> Live() {
        std::vector<VRect> out;
        for (RectInfo* r = an.FirstXOrderRect(); r; r = r->nextX)
            if (r->IsValied())
                out.push_back(VRect{r->left, r->top, r->right, r->bottom});
        return out;
    }
};

TEST(Analysis, SplitGrid) {
    struct Case {
        int minH;
        int count;
        int secondRowBottom;
    };
    for (const Case c : {Case{16, 8, 50}, Case{2, 12, 48}}) {
        Frame f(100, 50);
        f.an.Reset(&f.cfg, &f.prev, &f.cur, 0);
        AnalyzeStepSplitRects split(32, 24, c.minH);
        EXPECT_EQ(f.an.RunStep(&split), c.count);
        EXPECT_EQ(f.an.Cols(), 4);
        EXPECT_EQ(f.an.Grid(1, 0)->bottom, c.secondRowBottom);
        EXPECT_EQ(f.an.Grid(0, 3)->Width(), 4);
        // The grid's Y links run down each column and on to the next column's top.
        EXPECT_EQ(f.an.Grid(f.an.Rows() - 1, 0)->nextY, f.an.Grid(0, 1));
        EXPECT_EQ(f.an.Grid(f.an.Rows() - 1, 3)->nextY, nullptr);
    }
    Frame bad(10, 10);
    bad.an.Reset(&bad.cfg, &bad.prev, &bad.cur, 0);
    AnalyzeStepSplitRects zero(0, 24, 16);
    EXPECT_EQ(bad.an.RunStep(&zero), -1);
    AnalyzeStepDef unknown(13);
    EXPECT_EQ(bad.an.RunStep(&unknown), 1);
}

TEST(Analysis, UnchangedFrameStopsTheChainAndOnlyChangedBlocksStay) {
    Frame f(64, 48);
    f.prev.CopyImage(f.cur);
    EXPECT_EQ(f.Prepare(), 0);

    Frame g(64, 48);
    g.prev.CopyImage(g.cur);
    FillRectPixels(g.cur, VRect{40, 30, 41, 31}, kRed);
    EXPECT_EQ(g.Prepare(), 1);
    EXPECT_EQ(g.Live(), (std::vector<VRect>{{32, 24, 64, 48}}));
}

TEST(Analysis, ColourCountsSaturate) {
    struct Case {
        int colors;
        int maxColors;
        int count;
        bool overflow;
    };
    for (const Case c : {Case{1, 4, 1, false}, Case{4, 4, 4, false}, Case{5, 4, 5, true},
                         Case{16, 16, 16, false}, Case{40, 64, 40, false}}) {
        SCOPED_TRACE(c.colors);
        Frame f(32, 24);
        std::vector<uint32_t> cols;
        for (int i = 0; i < c.colors; ++i)
            cols.push_back(0x00101010u * static_cast<uint32_t>(i) + 0x10000u * static_cast<uint32_t>(i % 3));
        for (int i = 0; i < 32 * 24; ++i)
            FillRectPixels(f.cur, VRect{i % 32, i / 32, i % 32 + 1, i / 32 + 1},
                           cols[static_cast<size_t>(i % c.colors)]);
        ASSERT_EQ(f.Prepare(16, c.maxColors), 1);
        const ColorSet* s = f.an.FirstXOrderRect()->colors;
        EXPECT_EQ(s->count, c.count);
        EXPECT_EQ(s->IsOverflow(), c.overflow);
    }
}

TEST(Analysis, ClassesAndAbsorb) {
    const ColorClasses classes{{0, 1}, {1, 4}};
    struct Case {
        int colors;
        int cls;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{4, 1}, Case{5, 0xFFFF}}) {
        ColorSetStore s;
        s.Reset(4);
        for (int i = 0; i < c.colors; ++i)
            AddColor(s.set, s.pool, static_cast<uint32_t>(i));
        EXPECT_EQ(ClassifyColors(classes, s.set), c.cls) << c.colors;
    }
    // 0x1000 and 0x1001 hash to the same bucket of a 4-bucket set as 0x0 and 0x1.
    ColorSetStore a, b;
    a.Reset(4);
    b.Reset(4);
    AddColor(a.set, a.pool, 0x0);
    AddColor(b.set, b.pool, 0x1001);
    AddColor(b.set, b.pool, 0x1000);
    AbsorbColors(a.set, b.set);
    EXPECT_EQ(a.set.count, 3);
    auto cs = a.set.Colors();
    std::sort(cs.begin(), cs.end());
    EXPECT_EQ(cs, (std::vector<uint32_t>{0x0, 0x1000, 0x1001}));
    EXPECT_EQ(b.set.count, 0);
}

TEST(Analysis, UnionOneMaxRect) {
    struct Case {
        int side;
        int merges;
    };
    for (const Case c : {Case{2, 0}, Case{4, 15}}) {
        Frame f(256, 192);
        Noise(f.cur, VRect{0, 0, 32 * c.side, 24 * c.side}, 1);
        f.prev.CopyImage(f.cur);
        Noise(f.cur, VRect{0, 0, 32 * c.side, 24 * c.side}, 99);
        const int before = f.Prepare();
        ASSERT_EQ(before, c.side * c.side);
        EXPECT_EQ(f.an.UnionOneMaxRect(10), before - c.merges);
        if (c.merges) {
            EXPECT_EQ(f.Live(), (std::vector<VRect>{{0, 0, 128, 96}}));
        }
    }
}

TEST(Analysis, UnionNeighborPairsUp) {
    Frame f(192, 24, kBlue);
    ASSERT_EQ(f.Prepare(), 6);
    EXPECT_EQ(f.an.UnionNeighbor(1), 3);
    EXPECT_EQ(f.an.UnionNeighbor(2), 2);
    EXPECT_EQ(f.Live(), (std::vector<VRect>{{0, 0, 128, 24}, {128, 0, 192, 24}}));
}

TEST(Analysis, UnionSameRectX) {
    Frame same(128, 24, kGreen);
    ASSERT_EQ(same.Prepare(), 4);
    EXPECT_EQ(same.an.UnionSameRectX(), 1);

    Frame alt(128, 24);
    for (int i = 0; i < 4; ++i)
        FillRectPixels(alt.cur, VRect{i * 32, 0, i * 32 + 32, 24}, i % 2 ? kBlack : kWhite);
    ASSERT_EQ(alt.Prepare(), 4);
    EXPECT_EQ(alt.an.UnionSameRectX(), 4);
}

TEST(Analysis, UnionNearRectXKeepsColourClasses) {
    const ColorClasses classes{{0, 1}, {1, 4}};
    struct Case {
        std::vector<uint32_t> left, right;
        int count;
    };
    const std::vector<Case> cases = {
        {{kWhite}, {kBlack}, 2},
        {{kWhite}, {kWhite}, 1},
        {{kWhite, kBlack}, {kWhite, kRed}, 1},
        {{kWhite, kBlack}, {kBlue, kGreen, kRed}, 2},
    };
    for (const Case& c : cases) {
        Frame f(64, 24);
        Stripes(f.cur, VRect{0, 0, 32, 24}, c.left);
        Stripes(f.cur, VRect{32, 0, 64, 24}, c.right);
        ASSERT_EQ(f.Prepare(), 2);
        EXPECT_EQ(f.an.UnionNearRect(classes, false), c.count);
    }
}

TEST(Analysis, UnionSmallRectJoinsTheNearerClass) {
    // A 16-pixel-high last row: blocks there are 32x16 = 512 pixels, so use a narrow frame whose
    // last column is 8 wide: that block (8x24 = 192 pixels) is the small one.
    Frame f(72, 24);
    FillRectPixels(f.cur, VRect{0, 0, 32, 24}, kWhite);
    Noise(f.cur, VRect{32, 0, 64, 24}, 5);
    FillRectPixels(f.cur, VRect{64, 0, 72, 24}, kRed);
    ASSERT_EQ(f.Prepare(), 3);
    const ColorClasses classes{{0, 1}, {1, 4}};
    // With no right neighbour the small block joins its left one, here a rich one: the union is
    // rich too, so it is never coded with a palette that lacks colours.
    EXPECT_EQ(f.an.UnionSmallRect(classes), 2);
    EXPECT_EQ(f.Live().back(), (VRect{32, 0, 72, 24}));
    EXPECT_TRUE(f.an.FirstXOrderRect()->nextX->colors->IsOverflow());

    Frame g(72, 24);
    FillRectPixels(g.cur, VRect{0, 0, 64, 24}, kBlue);
    FillRectPixels(g.cur, VRect{64, 0, 72, 24}, kBlue);
    ASSERT_EQ(g.Prepare(), 3);
    EXPECT_EQ(g.an.UnionSmallRect(classes), 2);
    EXPECT_EQ(g.Live().back(), (VRect{32, 0, 72, 24}));
}

TEST(Analysis, ClearRectEdgeTrimsUnchangedRows) {
    Frame f(32, 48);
    f.prev.CopyImage(f.cur);
    FillRectPixels(f.cur, VRect{0, 10, 32, 48}, kBlack);
    ASSERT_EQ(f.Prepare(), 2);
    EXPECT_EQ(f.an.FirstXOrderRect()->colors->count, 2);
    EXPECT_EQ(f.an.ClearRectEdges(0x2), 2);
    EXPECT_EQ(f.Live(), (std::vector<VRect>{{0, 10, 32, 24}, {0, 24, 32, 48}}));
    // The trimmed white rows took the white colour with them.
    EXPECT_EQ(f.an.FirstXOrderRect()->colors->count, 1);

    // Touching edges stay with ReduceWhenNoNeighbor; here all rows changed, so nothing moves.
    Frame g(32, 48, kBlack);
    ASSERT_EQ(g.Prepare(), 2);
    EXPECT_EQ(g.an.ClearRectEdges(0x102), 2);
    EXPECT_EQ(g.Live(), (std::vector<VRect>{{0, 0, 32, 24}, {0, 24, 32, 48}}));
}

}  // namespace

namespace {

TEST(AnalysisSteps, NamesAndParameterTexts) {
    EXPECT_STREQ(StepName(1), "SPLIT_RECTS");
    EXPECT_STREQ(StepName(12), "CLEAR_RECT_EDGE");
    EXPECT_STREQ(StepName(13), "unknow");
    EXPECT_STREQ(StepParamHelp(3), "max colors(1~256):n");
    std::string t;
    AnalyzeStepSplitRects(32, 24, 16).DescribeParams(t);
    EXPECT_EQ(t, "blkW=32, blkH=24, minW=16, minH=16");
    AnalyzeUnionNearBlk nearX(UNION_NEAR_RECT_X);
    nearX.DescribeParams(t);
    EXPECT_EQ(t, "NULL");
    nearX.colorClasses = {{0, 1}, {1, 4}};
    nearX.DescribeParams(t);
    EXPECT_EQ(t, "1;4;");
    AnalyzeReduceBlk(0x103).DescribeParams(t);
    EXPECT_EQ(t, "ReduceX;ReduceY;ReduceWhenNoNeighbor;");
    AnalyzeStepDef(CLEAR_NO_CHANGE_RECT).DescribeParams(t);
    EXPECT_EQ(t, "NULL");
}

TEST(AnalysisSteps, YOrderRunsColumnByColumn) {
    Frame f(96, 48, kRed);
    ASSERT_EQ(f.Prepare(), 6);
    std::vector<std::pair<int, int>> order;
    for (RectInfo* r = f.an.FirstYOrderRect(); r; r = r->nextY)
        order.emplace_back(r->left, r->top);
    EXPECT_EQ(order,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 24}, {32, 0}, {32, 24}, {64, 0}, {64, 24}}));
}

TEST(AnalysisSteps, DumpsOnePairPerStage) {
    vt::test::TempEnv env;
    Frame f(64, 48, kRed);
    f.cfg.midBmpPath = env.root().string() + "/";
    for (auto& s : MakeDefaultSteps())
        f.Add(std::move(s));
    f.an.Reset(&f.cfg, &f.prev, &f.cur, 7);
    EXPECT_GT(f.an.Analyze(), 0);
    EXPECT_TRUE(std::filesystem::exists(env.path("7_0_AfterPixelDeal.txt")));
    EXPECT_TRUE(std::filesystem::exists(env.path("7_0_AfterPixelDeal.bmp")));
    EXPECT_TRUE(std::filesystem::exists(env.path("7_1_SPLIT_RECTS.txt")));
    EXPECT_TRUE(std::filesystem::exists(env.path("7_12_STATIC_RECT_COLORS.bmp")));
    const std::string text = vt::test::ReadFile(env.path("7_1_SPLIT_RECTS.txt"));
    EXPECT_EQ(text.substr(0, 30), "l=0,t=0,w=32,h=24, color=-1\nl=");
}

}  // namespace
