// Hashed sets of the distinct pixel values of one rect, filled from shared node pools.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/AnalyzeSteps.h"

namespace carvo {

struct ColorNode {
    ColorNode* prev = nullptr;
    ColorNode* next = nullptr;
    uint32_t color = 0;
};

struct ColorSet {
    ColorNode** buckets = nullptr;
    int bucketCount = 0;
    int count = 0;
    int maxCount = 0;
    uint32_t mask = 0;

    bool IsOverflow() const { return count > maxCount; }
    void SetOverflow() { count = maxCount + 1; }
    uint32_t Hash(uint32_t c) const { return (c ^ (c >> 12)) & mask; }
    ColorNode* FindColor(uint32_t bucket, uint32_t c) const;
    bool InsertColor(ColorNode* node, uint32_t c);
    void RemoveColor(ColorNode* node);
    void ListColors(const std::function<void(uint32_t)>& fn) const;
    std::vector<uint32_t> Colors() const;
};

int BucketCount(int n);
inline uint32_t BucketMask(int n) { return static_cast<uint32_t>(BucketCount(n) - 1); }

// A pool of nodes with a fill cursor.
struct ColorPool {
    ColorNode* nodes = nullptr;
    size_t size = 0;
    size_t cursor = 0;
};

ColorNode* AddColor(ColorSet& set, ColorPool& pool, uint32_t c);
// A colour that a count added to a set, and where it was first seen: y × width + x in the area.
struct SeenColor {
    uint32_t color;
    uint32_t at;
};
// AddColor for every pixel of a 32-bit area (rows at stride, top-down, each left to right) until
// the first that fails. Runs of colours the set already holds are passed over several pixels at a
// time; the set ends as one AddColor per pixel would leave it. With `added`, every colour added is
// appended to it in order.
void CountColors(ColorSet& set, ColorPool& pool, const uint8_t* first, int stride, int width, int height,
                 std::vector<SeenColor>* added = nullptr);
void AddAllColors(ColorSet& into, ColorSet& from, ColorPool& pool);
bool SameColors(const ColorSet& a, const ColorSet& b);
void AbsorbColors(ColorSet& a, ColorSet& b);
// 0xFFFF when overflowed or no class is wide enough.
int ClassifyColors(const ColorClasses& classes, const ColorSet& set);

class ColorSetStore {
public:
    void Reset(int n);
    ColorSet set;
    ColorPool pool;
    // Puts colour c at node i (for palette positions).
    void SetColorAt(int i, uint32_t c);
    int ColorIndexOf(uint32_t c) const;

private:
    std::vector<ColorNode> nodes_;
    std::vector<ColorNode*> buckets_;
};

}  // namespace carvo
