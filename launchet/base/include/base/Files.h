// File helpers of the launcher and the updater. Failures set the thread's last error (Windows
// codes) and are reported through the result only; nothing here logs.
#pragma once

#include <cstdint>
#include <string>

#include "win/WinDef.h"

namespace launchet {

bool FileExists(const std::string& path);
// Gives the owner write permission when a plain file (never a link's target) lacks it.
void ClearReadOnly(const std::string& path);
// Copies through a temporary file beside the target and a rename, so a running program can be
// replaced. Up to 40 attempts, 500 ms apart, while the failure may pass (not for a missing source
// or, with failIfExists, an existing target).
bool CopyFileRetry(const std::string& source, const std::string& target, bool failIfExists);
// A missing file is success unless failIfMissing; otherwise up to 5 attempts, 200 ms apart. A link
// is removed, never its target.
bool DeleteFileRetry(const std::string& path, bool failIfMissing);
// Opening with the sharing rules of FileHandle: shared reading, or exclusive reading and writing.
bool CanOpenForRead(const std::string& path);
bool CanOpenExclusive(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

struct FindData {
    std::string name;
    uint64_t size = 0;
    bool folder = false;
    bool readOnly = false;
    FILETIME lastAccess;
    FILETIME lastWrite;
};
bool GetFindData(const std::string& path, FindData& data);
// Size of the file, 0 when it cannot be found.
uint64_t GetFileSize64(const std::string& path);

int64_t FileTimeToUnix(const FILETIME& ft);  // whole seconds
FILETIME UnixToFileTime(int64_t seconds);
// Sets the access and modification times to the same instant.
bool SetFileTimes(const std::string& path, int64_t unixSeconds);

// "%d.%d.%d.%d". Programs carry no version resources here: only the running program has a version
// (the build's); every other file has none.
bool GetFileVersion(const std::string& path, std::string& version);
// The running program's version.
std::string GetProgramVersion();

// Ini value with at most capacity - 1 characters.
std::string GetIniString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& def, size_t capacity);

}  // namespace launchet
