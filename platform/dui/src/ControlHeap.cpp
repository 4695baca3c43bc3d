#include "dui/ControlHeap.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace DuiLib {

CControlHeap::~CControlHeap() {
    for (void* block : m_blocks)
        munmap(block, kBlockSize);
}

CControlHeap& CControlHeap::Controls() {
    // never destroyed: controls of static objects may be deleted after every other static
    static auto* heap = new CControlHeap;
    return *heap;
}

void CControlHeap::AddBlock() {
    // twice the size mapped, then trimmed to a block on a 2 MiB boundary, the only place a huge
    // page can go
    void* mapped = mmap(nullptr, 2 * kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kBlockSize - 1) & ~(uintptr_t(kBlockSize) - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const uintptr_t tail = start + 2 * kBlockSize - (aligned + kBlockSize))
        munmap(reinterpret_cast<void*>(aligned + kBlockSize), tail);
    auto* block = reinterpret_cast<char*>(aligned);
    madvise(block, kBlockSize, MADV_HUGEPAGE);
    m_blocks.push_back(block);
    m_next = block;
    m_end = block + kBlockSize;
}

void* CControlHeap::Allocate(size_t size) {
    if (size > kMaxSize)
        return ::operator new(size);
    const size_t cls = ClassOf(size);
    std::lock_guard lock(m_mutex);
    if (FreeCell* cell = m_free[cls]) {
        m_free[cls] = cell->next;
        return cell;
    }
    const size_t bytes = cls * kGrain;
    if (static_cast<size_t>(m_end - m_next) < bytes) {
        // the rest of the block serves the largest size it holds
        while (m_next && static_cast<size_t>(m_end - m_next) >= kGrain) {
            const size_t restClass = ClassOf(static_cast<size_t>(m_end - m_next) & ~(kGrain - 1));
            auto* rest = reinterpret_cast<FreeCell*>(m_next);
            rest->next = m_free[restClass];
            m_free[restClass] = rest;
            m_next += restClass * kGrain;
        }
        AddBlock();
    }
    void* p = m_next;
    m_next += bytes;
    return p;
}

void CControlHeap::Free(void* p, size_t size) noexcept {
    if (!p)
        return;
    if (size > kMaxSize) {
        ::operator delete(p);
        return;
    }
    const size_t cls = ClassOf(size);
    auto* cell = static_cast<FreeCell*>(p);
    std::lock_guard lock(m_mutex);
    cell->next = m_free[cls];
    m_free[cls] = cell;
}

size_t CControlHeap::BlockCount() const {
    std::lock_guard lock(m_mutex);
    return m_blocks.size();
}

}  // namespace DuiLib
