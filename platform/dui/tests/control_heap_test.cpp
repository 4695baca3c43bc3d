// The control heap: sizes, reuse of freed memory, the rest of a full block, large objects and
// threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "dui/ControlHeap.h"

using DuiLib::CControlHeap;

namespace {

bool Aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0; }

// Objects of many sizes are aligned, apart from each other, and keep what is written to them; a
// freed object's memory serves the next object of its size class.
TEST(ControlHeapTest, ObjectsOfEverySizeAreApartAndFreedMemoryServesTheirSize) {
    CControlHeap heap;
    struct Held {
        char* p;
        size_t size;
    };
    std::vector<Held> held;
    const size_t sizes[] = {0, 1, 15, 16, 17, 100, 480, 720, 1500, CControlHeap::kMaxSize};
    for (int round = 0; round < 50; ++round)
        for (size_t size : sizes) {
            auto* p = static_cast<char*>(heap.Allocate(size));
            ASSERT_TRUE(Aligned(p)) << size;
            std::memset(p, static_cast<int>(held.size() & 0x7F), size);
            held.push_back({p, size});
        }
    std::vector<Held> byAddress = held;
    std::sort(byAddress.begin(), byAddress.end(), [](const Held& a, const Held& b) { return a.p < b.p; });
    for (size_t i = 1; i < byAddress.size(); ++i)
        ASSERT_GE(byAddress[i].p, byAddress[i - 1].p + byAddress[i - 1].size) << "objects overlap";
    for (size_t i = 0; i < held.size(); ++i)
        for (size_t b = 0; b < held[i].size; ++b)
            ASSERT_EQ(held[i].p[b], static_cast<char>(i & 0x7F)) << "object " << i << " was overwritten";
    EXPECT_EQ(heap.BlockCount(), 1u);

    // 480 and 470 bytes share a class of 16; 720 does not
    char* freed = held[6].p;
    heap.Free(freed, 480);
    EXPECT_NE(heap.Allocate(720), freed);
    EXPECT_EQ(heap.Allocate(470), freed);
    for (const Held& h : held)
        if (h.p != freed)
            heap.Free(h.p, h.size);
    EXPECT_EQ(heap.BlockCount(), 1u) << "nothing but reuse";
}

// A new block starts when the last one has no room for an object; what was left of the last one
// serves a smaller object later.
TEST(ControlHeapTest, TheRestOfAFullBlockServesASmallerObject) {
    CControlHeap heap;
    const size_t size = 4000;
    std::vector<char*> first;
    for (size_t i = 0; i < CControlHeap::kBlockSize / size; ++i)
        first.push_back(static_cast<char*>(heap.Allocate(size)));
    ASSERT_EQ(heap.BlockCount(), 1u);
    const auto [low, high] = std::minmax_element(first.begin(), first.end());
    char* const blockStart = *low;
    char* const blockEnd = blockStart + CControlHeap::kBlockSize;
    EXPECT_LE(*high + size, blockEnd);

    void* next = heap.Allocate(size);
    EXPECT_EQ(heap.BlockCount(), 2u);
    EXPECT_TRUE(next < blockStart || next >= blockEnd);

    const size_t rest = CControlHeap::kBlockSize - first.size() * size;  // 1,152 bytes
    auto* small = static_cast<char*>(heap.Allocate(rest));
    EXPECT_GE(small, blockStart);
    EXPECT_LE(small + rest, blockEnd);
    std::memset(small, 1, rest);
    EXPECT_EQ(heap.BlockCount(), 2u);
}

TEST(ControlHeapTest, ObjectsAboveTheLargestClassComeFromTheGeneralHeap) {
    CControlHeap heap;
    const size_t size = CControlHeap::kMaxSize + 1;
    void* p = heap.Allocate(size);
    ASSERT_TRUE(Aligned(p));
    std::memset(p, 2, size);
    heap.Free(p, size);
    heap.Free(nullptr, 100);
    EXPECT_EQ(heap.BlockCount(), 0u);
}

// Threads making and freeing objects at once never get one object twice.
TEST(ControlHeapTest, ThreadsNeverShareAnObject) {
    CControlHeap heap;
    constexpr int kThreads = 4;
    constexpr size_t kSize = 200;
    std::vector<int> broken(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<unsigned char*> mine;
            for (int i = 0; i < 20000; ++i) {
                auto* p = static_cast<unsigned char*>(heap.Allocate(kSize));
                std::memset(p, t + 1, kSize);
                mine.push_back(p);
                if (i % 3 == 2) {
                    for (unsigned char* q : mine)
                        broken[t] += std::count_if(q, q + kSize, [&](unsigned char c) { return c != t + 1; });
                    for (unsigned char* q : mine)
                        heap.Free(q, kSize);
                    mine.clear();
                }
            }
            for (unsigned char* q : mine)
                heap.Free(q, kSize);
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(broken, std::vector<int>(kThreads, 0));
}

}  // namespace
