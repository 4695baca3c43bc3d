// A named block of memory shared by this user's processes, guarded by a named mutex of the same
// name (recursive for its owner). Any thread; lock before touching data().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/WinDef.h"

namespace confera {

class CShareMemory {
public:
    CShareMemory() = default;
    ~CShareMemory();
    CShareMemory(const CShareMemory&) = delete;
    CShareMemory& operator=(const CShareMemory&) = delete;

    // Creates or opens the block (new blocks are zero). 0, or the system error; names above 259
    // characters are refused before anything is created.
    DWORD open(const std::string& name, DWORD size);
    void close();
    bool isOpen() const { return m_view != nullptr; }

    // Waits without time-out; false when the block is not open.
    bool lock();
    void unlock();
    void* data() const { return m_view; }

private:
    HANDLE m_mutex = nullptr;
    HANDLE m_mapping = nullptr;
    void* m_view = nullptr;
};

// The record of the running meeting process at the start of the single-instance block, as every
// meeting process lays it out: little-endian 32-bit fields, the first one reserved (0).
struct InstanceRecord {
    int32_t reserved;
    int32_t pid;    // 0 when none
    uint32_t hwnd;  // the published handle of its main window, 0 while not yet known
    int32_t meetId;
};
static_assert(sizeof(InstanceRecord) == 16 && offsetof(InstanceRecord, pid) == 4 &&
              offsetof(InstanceRecord, hwnd) == 8 && offsetof(InstanceRecord, meetId) == 12);

}  // namespace confera
