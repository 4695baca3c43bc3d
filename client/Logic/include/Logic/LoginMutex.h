// The per-account login mutex: held by the process whose connection of the account is online, so
// that a second login of the account (in another process or in this one) can be refused. A named
// mutex of the Windows layer (an flock in the user's runtime folder): a second handle of the name,
// also in this process, finds it taken.
#pragma once

#include <memory>
#include <string>

#include "win/WinDef.h"

class CLoginMutex {
public:
    ~CLoginMutex();
    CLoginMutex(const CLoginMutex&) = delete;
    CLoginMutex& operator=(const CLoginMutex&) = delete;

    // "<user>NIMBRELLOGIN_{17EFBDD0-935E-4FAC-AF5A-6EBEF3DB2A78}".
    static std::string NameOf(const std::string& userName);
    // A new handle of the account's mutex; *existed tells whether some handle held it already (the
    // new one is then returned all the same, for the caller to drop). Null when it cannot be made.
    static std::unique_ptr<CLoginMutex> Create(const std::string& userName, bool* existed);
    // True while some process, this one included, holds the account's mutex.
    static bool IsHeld(const std::string& userName);

private:
    explicit CLoginMutex(HANDLE handle) : m_handle(handle) {}
    HANDLE m_handle;
};
