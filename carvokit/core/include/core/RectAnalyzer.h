// The changed-rectangle analysis of one frame: a grid of blocks over the image, unchanged blocks
// dropped, colours counted, then merged by the step chain. One per encoder; capture thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/AnalyzeSteps.h"
#include "core/ColorSet.h"
#include "core/ImageBuf.h"

namespace carvo {

struct RectInfo {
    int left = 0, top = 0, right = 0, bottom = 0;
    ColorSet* colors = nullptr;
    RectInfo* nextX = nullptr;
    RectInfo* nextY = nullptr;

    bool IsValied() const { return left < right; }
    bool IsEmpty() const { return !(left < right && top < bottom); }
    void MarkEmpty() {
        right = left;
        bottom = top;
    }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class RectAnalyzer {
public:
    void Reset(const EncodeCfg* cfg, const VImage* prev, const VImage* cur, int frameSn);
    int Analyze();
    int RunStep(const AnalyzeStepDef* step);
    void Release();

    RectInfo* FirstXOrderRect() const { return firstX_; }
    RectInfo* FirstYOrderRect();
    int RectCount() const { return rectCount_; }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    RectInfo* Grid(int row, int col) { return &rects_[static_cast<size_t>(row) * cols_ + col]; }

    // The steps, callable one by one.
    int SplitRectsInXOrder(const AnalyzeStepDef* step);
    int ClearNoChangeRects();
    int StaticRectColorsInXOrder(const AnalyzeStepDef* step);
    int SortRectInfosYOrder();
    void CompactChain(int which);
    int UnionOneMaxRect(int maxTimes);
    int UnionNeighbor(int timesID);
    int UnionNeighborSmalls();
    int UnionSameRectX();
    int UnionSameRectY();
    int UnionNearRect(const ColorClasses& classes, bool alongY);
    int UnionSmallRect(const ColorClasses& classes);
    int ClearRectEdges(int flags);

private:
    bool FirstChangedRow(const RectInfo& r) const;
    bool RowUnchanged(int left, int y, int width) const;
    bool ColumnUnchanged(int x, int top, int height) const;
    void CountRectColors();
    int MergeMaxRegion();
    bool GrowRegion(RectInfo* p, int& w, int& h);
    static bool Growable(const RectInfo* r);
    int RunRight(RectInfo* p);
    int RunDown(RectInfo* p);
    void MergeRight(RectInfo* p, RectInfo* q);
    void MergeDown(RectInfo* p, RectInfo* q);
    void ReduceRect(RectInfo* r, int sides);
    void DumpAnalysis(const char* stage, int index);

    // What a count of few colours found in each grid block: its colours in the order they were
    // added, with where each was first seen. A later count of a rect made of whole blocks merges
    // these lists instead of reading the pixels again.
    struct BlockColors {
        int maxCount = 0;  // 0: not counted in this frame
        bool overflow = false;
        size_t first = 0, count = 0;  // in seen_
    };
    bool GridSpan(const RectInfo& r, int& c0, int& r0, int& c1, int& r1) const;
    bool ColorsFromBlocks(RectInfo& r);

    const EncodeCfg* cfg_ = nullptr;
    const VImage* prev_ = nullptr;
    const VImage* cur_ = nullptr;
    int frameSn_ = 0;
    int blkW_ = 0, blkH_ = 0, cols_ = 0, rows_ = 0;
    std::vector<RectInfo> rects_;
    std::vector<ColorSet> sets_;
    std::vector<ColorNode> nodes_;
    std::vector<ColorNode*> buckets_;
    ColorPool pool_;
    RectInfo* firstX_ = nullptr;
    RectInfo* firstY_ = nullptr;
    int rectCount_ = 0;
    int gridL_ = 0, gridT_ = 0, gridR_ = 0, gridB_ = 0;  // the area the split covers
    std::vector<BlockColors> blockColors_;               // per grid block, empty when not kept
    std::vector<SeenColor> seen_;          // at: y × image width + x from the split area's corner
    std::vector<int> runRight_, runDown_;  // per rect, of one MergeMaxRegion; -1: not known yet
};

}  // namespace carvo
