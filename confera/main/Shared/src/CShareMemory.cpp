#include "confera_shared/CShareMemory.h"

#include "win/Sync.h"

namespace confera {

CShareMemory::~CShareMemory() { close(); }

DWORD CShareMemory::open(const std::string& name, DWORD size) {
    close();
    if (name.empty() || name.size() > 259 || size == 0)
        return ERROR_INVALID_PARAMETER;
    m_mutex = CreateMutex(nullptr, FALSE, (name + "Mut").c_str());
    if (!m_mutex)
        return GetLastError();
    m_mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
    if (!m_mapping) {
        DWORD err = GetLastError();
        close();
        return err;
    }
    m_view = MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!m_view) {
        DWORD err = GetLastError();
        close();
        return err;
    }
    return 0;
}

void CShareMemory::close() {
    if (m_view)
        UnmapViewOfFile(m_view);
    if (m_mapping)
        CloseHandle(m_mapping);
    if (m_mutex)
        CloseHandle(m_mutex);
    m_view = nullptr;
    m_mapping = nullptr;
    m_mutex = nullptr;
}

bool CShareMemory::lock() {
    if (!m_mutex)
        return false;
    DWORD result = WaitForSingleObject(m_mutex, INFINITE);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void CShareMemory::unlock() {
    if (m_mutex)
        ReleaseMutex(m_mutex);
}

}  // namespace confera
