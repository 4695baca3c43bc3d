// The memory of controls. A window's skin makes thousands of small controls at once (a list of
// 2,000 rows holds about 34,000), and each fresh page of the general heap costs a fault of its own.
// This heap carves controls from 2 MiB blocks that the kernel may back with one huge page each,
// and keeps freed memory on a list per size for the next control of that size. Blocks are kept
// for the life of the process. Thread-safe.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "dui/UIDefine.h"

namespace DuiLib {

class VTDUI_API CControlHeap {
public:
    static constexpr size_t kBlockSize = size_t(2) << 20;
    static constexpr size_t kGrain = 16;
    // Larger objects come from the general heap.
    static constexpr size_t kMaxSize = 4096;

    CControlHeap() = default;
    ~CControlHeap();
    CControlHeap(const CControlHeap&) = delete;
    CControlHeap& operator=(const CControlHeap&) = delete;

    // The heap the controls use.
    static CControlHeap& Controls();

    // Memory for an object of size bytes, aligned for any object; throws std::bad_alloc.
    void* Allocate(size_t size);
    // p came from Allocate with the same size.
    void Free(void* p, size_t size) noexcept;

    size_t BlockCount() const;

private:
    struct FreeCell {
        FreeCell* next;
    };
    // an object of no size takes the smallest class
    static size_t ClassOf(size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }
    void AddBlock();

    mutable std::mutex m_mutex;
    FreeCell* m_free[kMaxSize / kGrain + 1] = {};
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::vector<void*> m_blocks;
};

}  // namespace DuiLib
