#include "core/RectAnalyzer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_set>

#include "CarvoLog.h"

namespace carvo {

namespace {

// Sets of up to this many colours keep the lists of their grid blocks.
constexpr int kListedColors = 8;

bool Rich(const RectInfo* r) {
    // A rect whose colours were never counted is taken as rich.
    return !r->colors || r->colors->IsOverflow();
}

bool SideBySide(const RectInfo* p, const RectInfo* q) {
    return p->right == q->left && p->top == q->top && p->bottom == q->bottom;
}

bool Above(const RectInfo* p, const RectInfo* q) {
    return p->bottom == q->top && p->left == q->left && p->right == q->right;
}

bool SameSets(const RectInfo* p, const RectInfo* q) {
    return p->colors && q->colors && SameColors(*p->colors, *q->colors);
}

int Classify(const ColorClasses& classes, const RectInfo* r) {
    return r->colors ? ClassifyColors(classes, *r->colors) : 0xFFFF;
}

void Absorb(RectInfo* into, RectInfo* from) {
    if (into->colors && from->colors)
        AbsorbColors(*into->colors, *from->colors);
    else if (into->colors)
        into->colors->SetOverflow();
}

uint32_t Pixel(const VImage* img, int x, int y) {
    uint32_t v;
    std::memcpy(&v, img->PixelAddr(x, y), 4);
    return v;
}

template <typename T>
bool InitBuf(std::vector<T>& v, size_t n) {
    if (v.size() >= n)
        return true;
    try {
        std::vector<T>().swap(v);
        v.resize(n);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

void RectAnalyzer::Reset(const EncodeCfg* cfg, const VImage* prev, const VImage* cur, int frameSn) {
    cfg_ = cfg;
    prev_ = prev;
    cur_ = cur;
    frameSn_ = frameSn;
    rectCount_ = 0;
    firstX_ = firstY_ = nullptr;
    blkW_ = blkH_ = cols_ = rows_ = 0;
    blockColors_.clear();
    seen_.clear();
}

void RectAnalyzer::Release() {
    std::vector<RectInfo>().swap(rects_);
    std::vector<ColorSet>().swap(sets_);
    std::vector<ColorNode>().swap(nodes_);
    std::vector<ColorNode*>().swap(buckets_);
    std::vector<BlockColors>().swap(blockColors_);
    std::vector<SeenColor>().swap(seen_);
    std::vector<int>().swap(runRight_);
    std::vector<int>().swap(runDown_);
    pool_ = ColorPool();
    firstX_ = firstY_ = nullptr;
    rectCount_ = 0;
}

int RectAnalyzer::Analyze() {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    DumpAnalysis("AfterPixelDeal", 0);
    int r = 0;
    int index = 1;
    for (const AnalyzeStepDef* step : cfg_->steps) {
        start = Clock::now();
        r = RunStep(step);
        if (r <= 0)
            return r;
        if (cfg_->bShowStepTime) {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            ShrLog(kDebug, "Step:%s, Used Time:%d", StepName(step->stepId), static_cast<int>(ms));
        }
        DumpAnalysis(StepName(step->stepId), index++);
    }
    return r;
}

int RectAnalyzer::RunStep(const AnalyzeStepDef* step) {
    if (!step)
        return -1;
    switch (step->stepId) {
    case GETDIFF_RECTS: return rectCount_;
    case SPLIT_RECTS: return SplitRectsInXOrder(step);
    case CLEAR_NO_CHANGE_RECT: return ClearNoChangeRects();
    case STATIC_RECT_COLORS: return StaticRectColorsInXOrder(step);
    case UNION_ONE_MAXRECT: return UnionOneMaxRect(static_cast<const AnalyzeUnionOneMaxBlk*>(step)->maxTimes);
    case UNION_NEIGHBOR: return UnionNeighbor(static_cast<const AnalyzeNeighborBlk*>(step)->timesID);
    case UNION_NEIGHBOR_SMALLS: return UnionNeighborSmalls();
    case UNION_SAME_RECT_X: return UnionSameRectX();
    case UNION_SAME_RECT_Y: return UnionSameRectY();
    case UNION_NEAR_RECT_X:
        return UnionNearRect(static_cast<const AnalyzeUnionNearBlk*>(step)->colorClasses, false);
    case UNION_NEAR_RECT_Y:
        return UnionNearRect(static_cast<const AnalyzeUnionNearBlk*>(step)->colorClasses, true);
    case UNION_SMALL_RECT:
        return UnionSmallRect(static_cast<const AnalyzeUnionSmallBlk*>(step)->colorClasses);
    case CLEAR_RECT_EDGE: return ClearRectEdges(static_cast<const AnalyzeReduceBlk*>(step)->reduceFlags);
    default: ShrLog(kError, "Analys, unknow step:%d", step->stepId); return 1;
    }
}

int RectAnalyzer::SplitRectsInXOrder(const AnalyzeStepDef* step) {
    const auto* s = dynamic_cast<const AnalyzeStepSplitRects*>(step);
    if (!s || s->stepId != SPLIT_RECTS || s->blkW <= 0 || s->blkH <= 0) {
        ShrLog(kError, "%s", "SplitRectsInXOrder: param err!");
        return -1;
    }
    const int W = cur_->Width(), H = cur_->Height();
    if (W <= 0 || H <= 0)
        return 0;
    const int L = cur_->left, T = cur_->top, R = cur_->right, B = cur_->bottom;
    blkW_ = s->blkW;
    blkH_ = s->blkH;
    cols_ = (W + blkW_ - 1) / blkW_;
    int rows = (H + blkH_ - 1) / blkH_;
    if (!InitBuf(rects_, static_cast<size_t>(cols_) * rows)) {
        ShrLog(kError, "%s", "SplitRectsInXOrder: malloc RectArry failed!");
        return -1;
    }
    rows_ = 0;
    size_t i = 0;
    for (int y = T; y < B; y += blkH_) {
        for (int x = L; x < R; x += blkW_) {
            RectInfo& r = rects_[i];
            r.left = x;
            r.top = y;
            r.right = x + blkW_;
            r.bottom = y + blkH_;
            r.colors = nullptr;
            r.nextX = &rects_[i] + 1;
            r.nextY = nullptr;
            ++i;
        }
        rects_[i - 1].right = R;
        ++rows_;
    }
    if (rows_ > 1 && B - Grid(rows_ - 1, 0)->top < s->minH)
        --rows_;
    for (int c = 0; c < cols_; ++c)
        Grid(rows_ - 1, c)->bottom = B;
    rectCount_ = cols_ * rows_;
    rects_[static_cast<size_t>(rectCount_) - 1].nextX = nullptr;
    firstX_ = &rects_[0];
    gridL_ = L;
    gridT_ = T;
    gridR_ = R;
    gridB_ = B;
    seen_.clear();
    try {
        blockColors_.assign(static_cast<size_t>(rectCount_), BlockColors());
    } catch (const std::bad_alloc&) {
        blockColors_.clear();  // colours are then always counted from the pixels
    }
    for (int c = 0; c < cols_; ++c)
        for (int r = 0; r < rows_; ++r)
            Grid(r, c)->nextY = r + 1 < rows_ ? Grid(r + 1, c) : (c + 1 < cols_ ? Grid(0, c + 1) : nullptr);
    firstY_ = nullptr;
    return rectCount_;
}

bool RectAnalyzer::RowUnchanged(int left, int y, int width) const {
    return std::memcmp(prev_->PixelAddr(left, y), cur_->PixelAddr(left, y), static_cast<size_t>(width) * 4) ==
           0;
}

bool RectAnalyzer::ColumnUnchanged(int x, int top, int height) const {
    for (int y = top; y < top + height; ++y)
        if (Pixel(prev_, x, y) != Pixel(cur_, x, y))
            return false;
    return true;
}

bool RectAnalyzer::FirstChangedRow(const RectInfo& r) const {
    for (int y = r.top; y < r.bottom; ++y)
        if (!RowUnchanged(r.left, y, r.Width()))
            return true;
    return false;
}

int RectAnalyzer::ClearNoChangeRects() {
    if (!firstX_)
        return 0;
    RectInfo* p = firstX_;
    while (p && (!p->IsValied() || !FirstChangedRow(*p))) {
        if (p->IsValied()) {
            p->MarkEmpty();
            --rectCount_;
        }
        p = p->nextX;
    }
    firstX_ = p;
    if (!p)
        return 0;
    while (RectInfo* q = p->nextX) {
        if (!q->IsValied()) {
            p->nextX = q->nextX;
        } else if (!FirstChangedRow(*q)) {
            q->MarkEmpty();
            --rectCount_;
            p->nextX = q->nextX;
        } else {
            p = q;
        }
    }
    firstY_ = nullptr;
    return rectCount_;
}

int RectAnalyzer::StaticRectColorsInXOrder(const AnalyzeStepDef* step) {
    if (!firstX_)
        return 0;
    const auto* s = dynamic_cast<const AnalyzeStaticColors*>(step);
    if (!s || s->stepId != STATIC_RECT_COLORS) {
        ShrLog(kError, "%s", "StaticRectColorsInXOrder: param err!");
        return -1;
    }
    const int n = s->maxColors < 1 ? 1 : (s->maxColors > 256 ? 256 : s->maxColors);
    const int c = rectCount_;
    const int bc = BucketCount(n);
    if (!InitBuf(sets_, static_cast<size_t>(c))) {
        ShrLog(kError, "StaticRectColorsInXOrder: StaticArry.InitBuf(%d) err!", c);
        return -1;
    }
    if (!InitBuf(nodes_, static_cast<size_t>(c) * n)) {
        ShrLog(kError, "StaticRectColorsInXOrder: ColorArry.InitBuf(%d) err!", c * n);
        return -1;
    }
    if (!InitBuf(buckets_, static_cast<size_t>(c) * bc)) {
        ShrLog(kError, "StaticRectColorsInXOrder: hashBucketArry.InitBuf(%d) err!", c * bc);
        return -1;
    }
    std::fill(buckets_.begin(), buckets_.begin() + static_cast<ptrdiff_t>(c) * bc, nullptr);
    pool_.nodes = nodes_.data();
    pool_.size = static_cast<size_t>(c) * n;
    pool_.cursor = 0;
    size_t i = 0;
    for (RectInfo* r = firstX_; r && i < static_cast<size_t>(c); r = r->nextX, ++i) {
        ColorSet& set = sets_[i];
        set.buckets = &buckets_[i * bc];
        set.bucketCount = bc;
        set.mask = static_cast<uint32_t>(bc - 1);
        set.maxCount = n;
        set.count = 0;
        r->colors = &set;
    }
    CountRectColors();
    return rectCount_;
}

bool RectAnalyzer::GridSpan(const RectInfo& r, int& c0, int& r0, int& c1, int& r1) const {
    if (blkW_ <= 0 || blkH_ <= 0 || r.IsEmpty() || r.left < gridL_ || r.top < gridT_ || r.right > gridR_ ||
        r.bottom > gridB_ || (r.left - gridL_) % blkW_ || (r.top - gridT_) % blkH_)
        return false;
    c0 = (r.left - gridL_) / blkW_;
    r0 = (r.top - gridT_) / blkH_;
    // The last column ends at the area's edge, the last row too (it may be higher than blkH).
    if (r.right == gridR_)
        c1 = cols_;
    else if ((r.right - gridL_) % blkW_ == 0)
        c1 = (r.right - gridL_) / blkW_;
    else
        return false;
    if (r.bottom == gridB_)
        r1 = rows_;
    else if ((r.bottom - gridT_) % blkH_ == 0 && (r.bottom - gridT_) / blkH_ < rows_)
        r1 = (r.bottom - gridT_) / blkH_;
    else
        return false;
    return c0 < c1 && c1 <= cols_ && r0 < r1 && r1 <= rows_;
}

// Sets r's colours from the lists of the blocks it is made of. In a rect scanned row by row a
// colour first appears at the earliest of its first places in the blocks, so the lists, merged by
// place, give the colours in the order a count of the pixels adds them. A rect with more colours
// than its set holds only overflows: the colours of an overflowed set are never read.
bool RectAnalyzer::ColorsFromBlocks(RectInfo& r) {
    ColorSet& set = *r.colors;
    const int n = set.maxCount;
    int c0, r0, c1, r1;
    if (n > kListedColors || set.count != 0 || blockColors_.empty() || !GridSpan(r, c0, r0, c1, r1))
        return false;
    bool overflow = false;
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col) {
            const BlockColors& b = blockColors_[static_cast<size_t>(row) * cols_ + col];
            if (b.maxCount == 0 || (b.overflow && b.maxCount < n))
                return false;
            overflow = overflow || b.overflow;
        }
    SeenColor firsts[kListedColors];
    int found = 0;
    for (int row = r0; row < r1 && !overflow; ++row)
        for (int col = c0; col < c1 && !overflow; ++col) {
            const BlockColors& b = blockColors_[static_cast<size_t>(row) * cols_ + col];
            for (size_t i = b.first; i < b.first + b.count && !overflow; ++i) {
                const SeenColor& e = seen_[i];
                int k = 0;
                while (k < found && firsts[k].color != e.color)
                    ++k;
                if (k < found)
                    firsts[k].at = std::min(firsts[k].at, e.at);
                else if (found == n)
                    overflow = true;
                else
                    firsts[found++] = e;
            }
        }
    if (overflow) {
        set.SetOverflow();
        return true;
    }
    for (int k = 1; k < found; ++k)
        for (int j = k; j > 0 && firsts[j].at < firsts[j - 1].at; --j)
            std::swap(firsts[j], firsts[j - 1]);
    for (int k = 0; k < found; ++k)
        AddColor(set, pool_, firsts[k].color);
    return true;
}

void RectAnalyzer::CountRectColors() {
    const uint32_t imageW = static_cast<uint32_t>(cur_->Width());
    bool readWhole = true;  // the last count read its rect to the end
    for (RectInfo* r = firstX_; r; r = r->nextX) {
        if (!r->colors || ColorsFromBlocks(*r))
            continue;
        // A block's rows lie one image row apart: ask for the next block's while this one is read,
        // all of them when the last count read its block to the end, else only the first.
        if (const RectInfo* n = r->nextX; n && n->Width() <= blkW_ && n->Height() <= 2 * blkH_) {
            const int bottom = readWhole ? n->bottom : n->top + 1;
            for (int y = n->top; y < bottom; ++y)
                for (int x = n->left; x < n->right; x += 16)
                    __builtin_prefetch(cur_->PixelAddr(x, y));
        }
        int c0, r0, c1, r1;
        const bool keep = r->colors->maxCount <= kListedColors && !blockColors_.empty() &&
                          GridSpan(*r, c0, r0, c1, r1) && c1 - c0 == 1 && r1 - r0 == 1;
        const size_t from = seen_.size();
        CountColors(*r->colors, pool_, cur_->PixelAddr(r->left, r->top), cur_->stride, r->Width(),
                    r->Height(), keep ? &seen_ : nullptr);
        readWhole = !r->colors->IsOverflow();
        if (!keep)
            continue;
        const uint32_t w = static_cast<uint32_t>(r->Width());
        for (size_t i = from; i < seen_.size(); ++i) {
            const uint32_t at = seen_[i].at;
            seen_[i].at = (static_cast<uint32_t>(r->top - gridT_) + at / w) * imageW +
                          static_cast<uint32_t>(r->left - gridL_) + at % w;
        }
        BlockColors& b = blockColors_[static_cast<size_t>(r0) * cols_ + c0];
        b.maxCount = r->colors->maxCount;
        b.overflow = r->colors->IsOverflow();
        b.first = from;
        b.count = seen_.size() - from;
    }
}

int RectAnalyzer::SortRectInfosYOrder() {
    if (!firstX_)
        return 0;
    int n = 1920;
    for (RectInfo* r = firstX_; r; r = r->nextX)
        if (r->left + 1 > n)
            n = r->left + 1;
    std::vector<std::pair<RectInfo*, RectInfo*>> bucket;
    try {
        bucket.assign(static_cast<size_t>(n), {nullptr, nullptr});
    } catch (const std::bad_alloc&) {
        ShrLog(kError, "SortRectInfosYOrder: lBucket.InitBuf(%d) err!", 1920);
        return -1;
    }
    for (RectInfo* r = firstX_; r; r = r->nextX) {
        auto& b = bucket[static_cast<size_t>(r->left < 0 ? 0 : r->left)];
        r->nextY = nullptr;
        if (b.second)
            b.second->nextY = r;
        else
            b.first = r;
        b.second = r;
    }
    RectInfo* head = nullptr;
    RectInfo* tail = nullptr;
    for (auto& b : bucket) {
        if (!b.first)
            continue;
        if (tail)
            tail->nextY = b.first;
        else
            head = b.first;
        tail = b.second;
    }
    if (tail)
        tail->nextY = nullptr;
    firstY_ = head;
    return rectCount_;
}

RectInfo* RectAnalyzer::FirstYOrderRect() {
    if (!firstY_)
        SortRectInfosYOrder();
    return firstY_;
}

void RectAnalyzer::CompactChain(int which) {
    RectInfo* head = which == 0 ? firstX_ : FirstYOrderRect();
    if (!head)
        return;
    RectInfo* p = head;
    RectInfo* RectInfo::*link = which == 0 ? &RectInfo::nextX : &RectInfo::nextY;
    while (RectInfo* q = p->*link) {
        if (!q->IsValied())
            p->*link = q->*link;
        else
            p = q;
    }
}

// ---- merge steps ----

int RectAnalyzer::UnionOneMaxRect(int maxTimes) {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1 || maxTimes <= 0)
        return rectCount_;
    for (int i = 0; i < maxTimes; ++i)
        if (MergeMaxRegion() == 0)
            break;
    return rectCount_;
}

bool RectAnalyzer::GrowRegion(RectInfo* p, int& w, int& h) {
    if (!p->IsValied() || !Rich(p))
        return false;
    int L = p->left, T = p->top, R = p->right, B = p->bottom;
    RectInfo* col = p->nextX;
    RectInfo* row = p->nextY;
    bool found = false;
    auto extendRight = [&](RectInfo* r) -> bool {
        if (!r->IsValied() || !Rich(r) || r->top != T || r->left != R || r->bottom > B)
            return false;
        RectInfo* c = r;
        int bottom = r->bottom;
        while (bottom < B) {
            RectInfo* n = c->nextY;
            if (!n || !n->IsValied() || !Rich(n) || n->top != bottom || n->left != r->left ||
                n->right != r->right)
                break;
            c = n;
            bottom = n->bottom;
        }
        if (bottom != B)
            return false;
        R = r->right;
        return true;
    };
    auto extendDown = [&](RectInfo* s) -> bool {
        if (!s->IsValied() || !Rich(s) || s->left != L || s->top != B || s->right > R)
            return false;
        RectInfo* c = s;
        int right = s->right;
        while (right < R) {
            RectInfo* n = c->nextX;
            if (!n || !n->IsValied() || !Rich(n) || n->left != right || n->top != s->top ||
                n->bottom != s->bottom)
                break;
            c = n;
            right = n->right;
        }
        if (right != R)
            return false;
        B = s->bottom;
        return true;
    };
    while (col || row) {
        if (col) {
            if (extendRight(col)) {
                found = true;
                col = col->nextX;
            } else {
                col = nullptr;
                if (R - L < 2 * blkW_ && B - T < 2 * blkH_)
                    break;
            }
        }
        if (row) {
            if (extendDown(row)) {
                found = true;
                row = row->nextY;
            } else {
                row = nullptr;
                if (R - L < 2 * blkW_ && B - T < 2 * blkH_)
                    break;
            }
        }
    }
    if (found) {
        w = R - L;
        h = B - T;
    }
    return found;
}

// A rect a region may grow through: what GrowRegion takes besides the position.
bool RectAnalyzer::Growable(const RectInfo* r) { return r && r->IsValied() && Rich(r); }

int RectAnalyzer::RunRight(RectInfo* p) {
    int& run = runRight_[static_cast<size_t>(p - rects_.data())];
    if (run < 0) {
        const RectInfo* q = p->nextX;
        run = p->Width() + (Growable(q) && q->left == p->right && q->top == p->top ? RunRight(p->nextX) : 0);
    }
    return run;
}

int RectAnalyzer::RunDown(RectInfo* p) {
    int& run = runDown_[static_cast<size_t>(p - rects_.data())];
    if (run < 0) {
        const RectInfo* q = p->nextY;
        run =
            p->Height() + (Growable(q) && q->top == p->bottom && q->left == p->left ? RunDown(p->nextY) : 0);
    }
    return run;
}

int RectAnalyzer::MergeMaxRegion() {
    const long long half = static_cast<long long>(cur_->Width()) * cur_->Height() / 2;
    RectInfo* best = nullptr;
    int bestW = 0, bestH = 0;
    long long bestArea = 0;
    // A region grown from p widens only through the touching rects to p's right and deepens only
    // through those below it, so the product of those runs bounds its area: a block whose bound
    // cannot beat the best so far is not grown from.
    runRight_.assign(rects_.size(), -1);
    runDown_.assign(rects_.size(), -1);
    for (int r = 0; r < rows_ && bestArea <= half; ++r) {
        for (int c = 0; c < cols_ - 3; ++c) {
            RectInfo* p = Grid(r, c);
            if (!p->IsValied() || p->Width() > blkW_ || p->Height() > blkH_)
                continue;
            if (!Growable(p) || static_cast<long long>(RunRight(p)) * RunDown(p) <= bestArea)
                continue;
            int w = 0, h = 0;
            if (GrowRegion(p, w, h) && static_cast<long long>(w) * h > bestArea) {
                best = p;
                bestW = w;
                bestH = h;
                bestArea = static_cast<long long>(w) * h;
                if (bestArea > half)
                    break;
            }
        }
    }
    if (!best || bestArea < 16LL * blkW_ * blkH_)
        return 0;
    const int L = best->left, T = best->top, R = L + bestW, B = T + bestH;
    for (RectInfo* d = best; d && d->top >= T && d->top < B;) {
        RectInfo* nextDown = d->nextY;
        const int rowTop = d->top;
        for (RectInfo* x = d; x && x->left < R && x->left >= L && x->top == rowTop;) {
            RectInfo* nextRight = x->nextX;
            if (x != best && x->IsValied()) {
                x->MarkEmpty();
                --rectCount_;
            }
            x = nextRight;
        }
        d = nextDown;
        if (d && d->left >= R)
            break;
    }
    best->right = R;
    best->bottom = B;
    CompactChain(0);
    CompactChain(1);
    return static_cast<int>(bestArea);
}

int RectAnalyzer::UnionNeighbor(int timesID) {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1 || timesID <= 0)
        return rectCount_;
    const int s = 1 << (timesID - 1);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_ - s; c += 2 * s) {
            RectInfo* e = Grid(r, c);
            RectInfo* q = e->IsValied() ? e->nextX : nullptr;
            if (q && SideBySide(e, q) && SameSets(e, q)) {
                e->right = q->right;
                e->nextX = q->nextX;
                q->MarkEmpty();
                --rectCount_;
            }
        }
    }
    for (int c = 0; c < cols_; ++c) {
        for (int r = 0; r < rows_ - 1; r += 2 * s) {
            RectInfo* e = Grid(r, c);
            RectInfo* q = e->IsValied() ? e->nextY : nullptr;
            if (q && Above(e, q) && SameSets(e, q)) {
                e->bottom = q->bottom;
                e->nextY = q->nextY;
                q->MarkEmpty();
                --rectCount_;
            }
        }
    }
    CompactChain(0);
    CompactChain(1);
    return rectCount_;
}

void RectAnalyzer::MergeRight(RectInfo* p, RectInfo* q) {
    if (Rich(p) || Rich(q)) {
        if (p->colors)
            p->colors->SetOverflow();
    } else {
        AbsorbColors(*p->colors, *q->colors);
    }
    p->right = q->right;
    p->nextX = q->nextX;
    q->MarkEmpty();
    --rectCount_;
}

void RectAnalyzer::MergeDown(RectInfo* p, RectInfo* q) {
    if (Rich(p) || Rich(q)) {
        if (p->colors)
            p->colors->SetOverflow();
    } else {
        AbsorbColors(*p->colors, *q->colors);
    }
    p->bottom = q->bottom;
    p->nextY = q->nextY;
    q->MarkEmpty();
    --rectCount_;
}

int RectAnalyzer::UnionNeighborSmalls() {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1)
        return rectCount_;
    RectInfo* p = firstX_;
    while (p) {
        RectInfo* q = p->nextX;
        if (!q)
            break;
        if (p->Width() > blkW_ && p->Height() > blkH_) {
            p = q;
        } else if (q->Width() <= blkW_ && SideBySide(p, q)) {
            MergeRight(p, q);
            p = q->nextX;
        } else if (RectInfo* r = p->nextY; r && r->Height() <= blkH_ && Above(p, r)) {
            MergeDown(p, r);
            p = q->nextY;
        } else {
            p = q;
        }
    }
    CompactChain(0);
    CompactChain(1);
    return rectCount_;
}

int RectAnalyzer::UnionSameRectX() {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1)
        return rectCount_;
    RectInfo* p = firstX_;
    for (RectInfo* q = p->nextX; q; q = p->nextX) {
        bool same = Rich(p) ? Rich(q) : (!Rich(q) && p->colors->count == q->colors->count && SameSets(p, q));
        if (SideBySide(p, q) && same) {
            p->right = q->right;
            p->nextX = q->nextX;
            q->MarkEmpty();
            --rectCount_;
        } else {
            p = q;
        }
    }
    CompactChain(1);
    return rectCount_;
}

int RectAnalyzer::UnionSameRectY() {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1)
        return rectCount_;
    RectInfo* p = FirstYOrderRect();
    if (!p)
        return rectCount_;
    for (RectInfo* q = p->nextY; q; q = p->nextY) {
        bool same = Rich(p) ? Rich(q) : (!Rich(q) && p->colors->count == q->colors->count && SameSets(p, q));
        if (Above(p, q) && same) {
            p->bottom = q->bottom;
            p->nextY = q->nextY;
            q->MarkEmpty();
            --rectCount_;
        } else {
            p = q;
        }
    }
    CompactChain(0);
    return rectCount_;
}

int RectAnalyzer::UnionNearRect(const ColorClasses& classes, bool alongY) {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1)
        return rectCount_;
    ColorSetStore u;
    RectInfo* RectInfo::*link = alongY ? &RectInfo::nextY : &RectInfo::nextX;
    RectInfo* p = alongY ? FirstYOrderRect() : firstX_;
    if (!p)
        return rectCount_;
    for (RectInfo* q = p->*link; q; q = p->*link) {
        const bool touching = alongY ? Above(p, q) : SideBySide(p, q);
        bool merged = false;
        if (touching) {
            const int cp = Classify(classes, p);
            const int cq = Classify(classes, q);
            if (cp == cq) {
                int uc = 0xFFFF;
                if (cp != 0xFFFF) {
                    u.Reset(256);
                    AddAllColors(u.set, *p->colors, u.pool);
                    AddAllColors(u.set, *q->colors, u.pool);
                    uc = ClassifyColors(classes, u.set);
                }
                if (uc == cp) {
                    Absorb(p, q);
                    if (alongY)
                        p->bottom = q->bottom;
                    else
                        p->right = q->right;
                    p->*link = q->*link;
                    q->MarkEmpty();
                    --rectCount_;
                    merged = true;
                }
            }
        }
        if (!merged)
            p = q;
    }
    CompactChain(alongY ? 0 : 1);
    return rectCount_;
}

int RectAnalyzer::UnionSmallRect(const ColorClasses& classes) {
    if (!firstX_)
        return 0;
    if (rectCount_ <= 1)
        return rectCount_;
    RectInfo* prev = firstX_;
    RectInfo* cur = firstX_;
    while (cur) {
        RectInfo* following = cur->nextX;
        if (static_cast<long long>(cur->Width()) * cur->Height() > 256) {
            prev = cur;
            cur = following;
            continue;
        }
        const int cc = Classify(classes, cur);
        const bool hasLeft = prev != cur && SideBySide(prev, cur);
        const int cl = hasLeft ? Classify(classes, prev) : 0xFFFFFF;
        RectInfo* right = following && SideBySide(cur, following) ? following : nullptr;
        const int cr = right ? Classify(classes, right) : 0xFFFFFF;
        int d;
        if (cl != cr) {
            const int dL = std::abs(cc - cl), dR = std::abs(cc - cr);
            d = dL < dR ? -1 : (dL > dR ? 1 : cr - cl);
        } else {
            d = (cc != 0xFFFF || cl == 0xFFFF) ? -1 : 0;
        }
        if (d < 0 && hasLeft) {
            Absorb(prev, cur);
            prev->right = cur->right;
            prev->nextX = cur->nextX;
            cur->MarkEmpty();
            --rectCount_;
            cur = following;
            continue;
        }
        if (d > 0 && right) {
            Absorb(cur, right);
            cur->right = right->right;
            cur->nextX = right->nextX;
            right->MarkEmpty();
            --rectCount_;
        }
        prev = cur;
        cur = cur->nextX;
    }
    CompactChain(1);
    return rectCount_;
}

void RectAnalyzer::ReduceRect(RectInfo* r, int sides) {
    if (r->IsEmpty())
        ShrLog(kError, "%s", "ReduceRect: pRect->IsEmpty");
    if (!r->IsValied())
        ShrLog(kError, "%s", "ReduceRect: pRect->IsValied");
    const RectInfo before = *r;
    if (sides & 0xF0) {
        if (sides & 0x10)
            while (r->top < r->bottom && RowUnchanged(r->left, r->top, r->Width()))
                ++r->top;
        if (sides & 0x20)
            while (r->bottom > r->top && RowUnchanged(r->left, r->bottom - 1, r->Width()))
                --r->bottom;
    }
    if (sides & 0x0F) {
        if (sides & 0x01)
            while (r->left < r->right && ColumnUnchanged(r->left, r->top, r->Height()))
                ++r->left;
        if (sides & 0x02)
            while (r->right > r->left && ColumnUnchanged(r->right - 1, r->top, r->Height()))
                --r->right;
    }
    if (r->IsEmpty())
        ShrLog(kError, "%s", "ReduceRect: pRect IsEmpty");
    const bool cut = before.left != r->left || before.top != r->top || before.right != r->right ||
                     before.bottom != r->bottom;
    if (cut && r->colors && !r->colors->IsOverflow()) {
        std::unordered_set<uint32_t> left;
        for (int y = r->top; y < r->bottom; ++y)
            for (int x = r->left; x < r->right; ++x)
                left.insert(Pixel(cur_, x, y));
        std::vector<ColorNode*> gone;
        for (int i = 0; i < r->colors->bucketCount; ++i)
            for (ColorNode* n = r->colors->buckets[i]; n; n = n->next)
                if (!left.count(n->color))
                    gone.push_back(n);
        for (ColorNode* n : gone)
            r->colors->RemoveColor(n);
    }
}

int RectAnalyzer::ClearRectEdges(int flags) {
    if (!firstX_)
        return 0;
    const bool keepTouching = (flags & 0x100) != 0;
    if (flags & 0x2) {
        RectInfo* p = FirstYOrderRect();
        if (p) {
            ReduceRect(p, 0x10);
            for (RectInfo* q = p->nextY; q; q = q->nextY) {
                if (q->IsEmpty())
                    ShrLog(kError, "%s", "ReduceRectx: pRect->IsEmpty");
                if (!(keepTouching && p->bottom == q->top)) {
                    ReduceRect(p, 0x20);
                    ReduceRect(q, 0x10);
                }
                p = q;
            }
            ReduceRect(p, 0x20);
        }
    }
    if (flags & 0x1) {
        RectInfo* p = firstX_;
        ReduceRect(p, 0x01);
        for (RectInfo* q = p->nextX; q; q = q->nextX) {
            if (q->IsEmpty())
                ShrLog(kError, "%s", "ReduceRecty: pRect->IsEmpty");
            if (!(keepTouching && p->right == q->left)) {
                ReduceRect(p, 0x02);
                ReduceRect(q, 0x01);
            }
            p = q;
        }
        ReduceRect(p, 0x02);
    }
    return rectCount_;
}

void RectAnalyzer::DumpAnalysis(const char* stage, int index) {
    if (!cfg_ || cfg_->midBmpPath.empty() || !cur_ || !cur_->pixels.Data())
        return;
    char name[1024];
    std::string text;
    for (RectInfo* r = firstX_; r; r = r->nextX) {
        if (!r->IsValied())
            continue;
        char line[128];
        std::snprintf(line, sizeof line, "l=%d,t=%d,w=%d,h=%d, color=%d\n", r->left, r->top, r->Width(),
                      r->Height(), r->colors ? r->colors->count : -1);
        if (text.size() + std::strlen(line) >= 1000000)
            break;
        text += line;
    }
    std::snprintf(name, sizeof name, "%s%d_%d_%s.txt", cfg_->midBmpPath.c_str(), frameSn_, index, stage);
    WriteWholeFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    VImage copy;
    if (!copy.CopyImage(*cur_))
        return;
    for (RectInfo* r = firstX_; r; r = r->nextX) {
        if (r->IsEmpty())
            continue;
        FillRectPixels(copy, VRect{r->left, r->top, r->right, r->top + 1}, 0x00FF0000);
        FillRectPixels(copy, VRect{r->left, r->bottom - 1, r->right, r->bottom}, 0x00FF0000);
        FillRectPixels(copy, VRect{r->left, r->top, r->left + 1, r->bottom}, 0x00FF0000);
        FillRectPixels(copy, VRect{r->right - 1, r->top, r->right, r->bottom}, 0x00FF0000);
    }
    std::snprintf(name, sizeof name, "%s%d_%d_%s.bmp", cfg_->midBmpPath.c_str(), frameSn_, index, stage);
    SaveBmp(copy.pixels.Data(), copy.Width(), copy.Height(), 32, copy.stride, name);
}

}  // namespace carvo
