#include "core/ColorSet.h"

#include <cstddef>
#include <cstring>

namespace carvo {

int BucketCount(int n) {
    int b = 2;
    while (b < n)
        b <<= 1;
    return b;
}

ColorNode* ColorSet::FindColor(uint32_t bucket, uint32_t c) const {
    for (ColorNode* n = buckets[bucket]; n; n = n->next)
        if (n->color == c)
            return n;
    return nullptr;
}

bool ColorSet::InsertColor(ColorNode* node, uint32_t c) {
    if (count > maxCount)
        return false;
    if (count == maxCount) {
        count = maxCount + 1;
        return false;
    }
    node->color = c;
    const uint32_t b = Hash(c);
    node->prev = nullptr;
    node->next = buckets[b];
    if (buckets[b])
        buckets[b]->prev = node;
    buckets[b] = node;
    ++count;
    return true;
}

void ColorSet::RemoveColor(ColorNode* node) {
    const uint32_t b = Hash(node->color);
    if (node->prev)
        node->prev->next = node->next;
    else
        buckets[b] = node->next;
    if (node->next)
        node->next->prev = node->prev;
    node->prev = node->next = nullptr;
    count -= IsOverflow() ? 2 : 1;
}

void ColorSet::ListColors(const std::function<void(uint32_t)>& fn) const {
    for (int i = 0; i < bucketCount; ++i)
        for (ColorNode* n = buckets[i]; n; n = n->next)
            fn(n->color);
}

std::vector<uint32_t> ColorSet::Colors() const {
    std::vector<uint32_t> out;
    ListColors([&](uint32_t c) { out.push_back(c); });
    return out;
}

ColorNode* AddColor(ColorSet& set, ColorPool& pool, uint32_t c) {
    const uint32_t b = set.Hash(c);
    if (ColorNode* n = set.FindColor(b, c))
        return n;
    if (pool.cursor >= pool.size) {
        set.SetOverflow();
        return nullptr;
    }
    ColorNode* node = &pool.nodes[pool.cursor];
    if (!set.InsertColor(node, c))
        return nullptr;
    ++pool.cursor;
    return node;
}

namespace {

// The colours of a set while it holds few, for the tests that most pixels pass.
struct FewColors {
    static constexpr int kMax = 8;
    uint32_t c[kMax];
    int n = 0;
    bool Has(uint32_t v) const {
        for (int i = 0; i < n; ++i)
            if (c[i] == v)
                return true;
        return false;
    }
};

uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

#if defined(__GNUC__) && defined(__x86_64__)
// One copy for processors with AVX2 and one for the others, picked when the library loads.
#define CARVO_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define CARVO_WIDE_VECTORS
#endif

using U32x8 = uint32_t __attribute__((vector_size(32)));

// Moves (x, y) to the first pixel of the area, in scan order from (x, y) on, whose colour is not
// one of the few (1 to 8); y becomes height when there is none. Runs of 32 pixels are compared
// with every colour at once (four compares serve up to four colours, the others repeat the
// first); a run with a new colour, and the end of a row, are searched pixel by pixel.
CARVO_WIDE_VECTORS void FindNewColor(const uint8_t* first, int stride, int width, int height,
                                     const FewColors& few, int& x, int& y) {
    constexpr int kRun = 32;
    U32x8 k[FewColors::kMax];
    for (int i = 0; i < FewColors::kMax; ++i) {
        const uint32_t c = few.c[i < few.n ? i : 0];
        k[i] = U32x8{c, c, c, c, c, c, c, c};
    }
    const bool four = few.n <= 4;
    for (; y < height; ++y, x = 0) {
        const uint8_t* row = first + static_cast<ptrdiff_t>(y) * stride;
        for (; x + kRun <= width; x += kRun) {
            U32x8 known = ~U32x8{};
            for (int g = 0; g < kRun; g += 8) {
                U32x8 v;
                std::memcpy(&v, row + (x + g) * 4, sizeof v);
                U32x8 eq = (v == k[0]) | (v == k[1]) | (v == k[2]) | (v == k[3]);
                if (!four)
                    eq |= (v == k[4]) | (v == k[5]) | (v == k[6]) | (v == k[7]);
                known &= eq;
            }
            uint64_t lanes[4];
            std::memcpy(lanes, &known, sizeof lanes);
            if ((lanes[0] & lanes[1] & lanes[2] & lanes[3]) != ~uint64_t{0})
                break;
        }
        for (; x < width; ++x)
            if (!few.Has(Load(row + x * 4)))
                return;
    }
}

}  // namespace

void CountColors(ColorSet& set, ColorPool& pool, const uint8_t* first, int stride, int width, int height,
                 std::vector<SeenColor>* added) {
    if (width <= 0)
        return;
    FewColors few;
    // Past a few colours the set's own buckets answer.
    bool many = set.count > FewColors::kMax;
    if (!many)
        set.ListColors([&](uint32_t c) { few.c[few.n++] = c; });
    uint32_t last = 0;
    bool haveLast = false;
    int x = 0, y = 0;
    while (y < height) {
        if (!many && few.n > 0) {
            FindNewColor(first, stride, width, height, few, x, y);
            if (y >= height)
                return;
        }
        const uint32_t v = Load(first + static_cast<ptrdiff_t>(y) * stride + x * 4);
        if (!many || !haveLast || v != last) {
            const int before = set.count;
            if (!AddColor(set, pool, v))
                return;
            if (added && set.count != before)
                added->push_back(SeenColor{
                    v, static_cast<uint32_t>(y) * static_cast<uint32_t>(width) + static_cast<uint32_t>(x)});
            last = v;
            haveLast = true;
            if (!many && !few.Has(v)) {
                if (few.n < FewColors::kMax)
                    few.c[few.n++] = v;
                else
                    many = true;
            }
        }
        if (++x == width) {
            x = 0;
            ++y;
        }
    }
}

void AddAllColors(ColorSet& into, ColorSet& from, ColorPool& pool) {
    if (from.IsOverflow()) {
        into.SetOverflow();
        return;
    }
    from.ListColors([&](uint32_t c) { AddColor(into, pool, c); });
}

bool SameColors(const ColorSet& a, const ColorSet& b) {
    if (a.count != b.count)
        return false;
    if (a.IsOverflow())
        return true;
    if (a.bucketCount != b.bucketCount)
        return false;
    for (int i = a.bucketCount - 1; i >= 0; --i) {
        const bool ea = a.buckets[i] == nullptr;
        const bool eb = b.buckets[i] == nullptr;
        if (ea != eb)
            return false;
        for (ColorNode* n = a.buckets[i]; n; n = n->next)
            if (!b.FindColor(static_cast<uint32_t>(i), n->color))
                return false;
    }
    return true;
}

void AbsorbColors(ColorSet& a, ColorSet& b) {
    // A rich neighbour makes the union rich: its set lists only some of its colours.
    if (b.IsOverflow() && !a.IsOverflow())
        a.SetOverflow();
    if (!a.IsOverflow() && a.bucketCount == b.bucketCount) {
        for (int i = 0; i < b.bucketCount && !a.IsOverflow(); ++i) {
            ColorNode* n = b.buckets[i];
            while (n && !a.IsOverflow()) {
                ColorNode* next = n->next;
                if (!a.FindColor(static_cast<uint32_t>(i), n->color))
                    a.InsertColor(n, n->color);
                n = next;
            }
        }
    } else if (!a.IsOverflow()) {
        a.SetOverflow();
    }
    b.count = 0;
    b.bucketCount = 0;
}

int ClassifyColors(const ColorClasses& classes, const ColorSet& set) {
    if (set.IsOverflow())
        return 0xFFFF;
    for (const auto& [id, limit] : classes)
        if (limit >= set.count)
            return id;
    return 0xFFFF;
}

void ColorSetStore::Reset(int n) {
    nodes_.assign(static_cast<size_t>(n), ColorNode());
    buckets_.assign(static_cast<size_t>(BucketCount(n)), nullptr);
    set.buckets = buckets_.data();
    set.bucketCount = BucketCount(n);
    set.mask = BucketMask(n);
    set.maxCount = n;
    set.count = 0;
    pool.nodes = nodes_.data();
    pool.size = nodes_.size();
    pool.cursor = 0;
}

void ColorSetStore::SetColorAt(int i, uint32_t c) { set.InsertColor(&nodes_[static_cast<size_t>(i)], c); }

int ColorSetStore::ColorIndexOf(uint32_t c) const {
    ColorNode* n = set.FindColor(set.Hash(c), c);
    return n ? static_cast<int>(n - nodes_.data()) : -1;
}

}  // namespace carvo
