/*
 * Marks a user name as signed in through a named mutex. The mark is the existence of the mutex,
 * which lasts while a handle to it is open; its ownership is not requested.
 */
#include "Logic/LoginMutex.h"

#include "LogFile/LogLine.h"
#include "win/Sync.h"

CLoginMutex::~CLoginMutex() {
    if (m_handle && !CloseHandle(m_handle))
        VT_LOG_ERROR("CloseHandle(m_hLoginedMutex) Fail error = " << GetLastError());
}

std::string CLoginMutex::NameOf(const std::string& userName) {
    return userName + "NIMBRELLOGIN_{17EFBDD0-935E-4FAC-AF5A-6EBEF3DB2A78}";
}

std::unique_ptr<CLoginMutex> CLoginMutex::Create(const std::string& userName, bool* existed) {
    HANDLE h = CreateMutex(nullptr, FALSE, NameOf(userName).c_str());
    // Read right after CreateMutex, before another call can overwrite the last error.
    const DWORD error = GetLastError();
    if (existed)
        *existed = h && error == ERROR_ALREADY_EXISTS;
    if (!h)
        return nullptr;
    return std::unique_ptr<CLoginMutex>(new CLoginMutex(h));
}

bool CLoginMutex::IsHeld(const std::string& userName) {
    bool existed = false;
    // The returned object is dropped at once, which closes the probing handle again.
    Create(userName, &existed);
    return existed;
}
