#include "core/ColorSet.h"

namespace carvo {

int BucketCount(int n)
{
    int b = 2;
    while (b < n)
        b <<= 1;
    return b;
}

ColorNode* ColorSet::FindColor(uint32_t bucket, uint32_t c) const
{
    for (ColorNode* n = buckets[bucket]; n; n = n->next)
        if (n->color == c)
            return n;
    return nullptr;
}

bool ColorSet::InsertColor(ColorNode* node, uint32_t c)
{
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

void ColorSet::RemoveColor(ColorNode* node)
{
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

void ColorSet::ListColors(const std::function<void(uint32_t)>& fn) const
{
    for (int i = 0; i < bucketCount; ++i)
        for (ColorNode* n = buckets[i]; n; n = n->next)
            fn(n->color);
}

std::vector<uint32_t> ColorSet::Colors() const
{
    std::vector<uint32_t> out;
    ListColors([&](uint32_t c) { out.push_back(c); });
    return out;
}

ColorNode* AddColor(ColorSet& set, ColorPool& pool, uint32_t c)
{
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

void AddAllColors(ColorSet& into, ColorSet& from, ColorPool& pool)
{
    if (from.IsOverflow()) {
        into.SetOverflow();
        return;
    }
    from.ListColors([&](uint32_t c) { AddColor(into, pool, c); });
}

bool SameColors(const ColorSet& a, const ColorSet& b)
{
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

void AbsorbColors(ColorSet& a, ColorSet& b)
{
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

int ClassifyColors(const ColorClasses& classes, const ColorSet& set)
{
    if (set.IsOverflow())
        return 0xFFFF;
    for (const auto& [id, limit] : classes)
        if (limit >= set.count)
            return id;
    return 0xFFFF;
}

void ColorSetStore::Reset(int n)
{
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

void ColorSetStore::SetColorAt(int i, uint32_t c)
{
    set.InsertColor(&nodes_[static_cast<size_t>(i)], c);
}

int ColorSetStore::ColorIndexOf(uint32_t c) const
{
    ColorNode* n = set.FindColor(set.Hash(c), c);
    return n ? static_cast<int>(n - nodes_.data()) : -1;
}

}  // namespace carvo
