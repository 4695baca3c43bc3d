// Basic Windows types, constants and the thread's last-error value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vtwin_export.h"

struct HWND__;
typedef HWND__* HWND;  // opaque, 64-bit, never reused within a process

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t WPARAM;
typedef int64_t LPARAM;
typedef int64_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef void* HANDLE;
typedef DWORD COLORREF;  // 0x00BBGGRR

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define INFINITE 0xFFFFFFFFu
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

#define MAKEWORD(a, b) \
    (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b)) << 8)))
#define MAKELONG(a, b) \
    (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xffff))

struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    LONG x = 0, y = 0;
};
struct SIZE {
    LONG cx = 0, cy = 0;
};
struct SYSTEMTIME {
    WORD wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0,
         wMilliseconds = 0;
};
struct FILETIME {  // 100-ns intervals since 1601-01-01 UTC
    DWORD dwLowDateTime = 0, dwHighDateTime = 0;
};

// Error codes the code base uses (Windows values).
enum : DWORD {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_SHARING_VIOLATION = 32,
    ERROR_HANDLE_EOF = 38,
    ERROR_FILE_EXISTS = 80,
    ERROR_DISK_FULL = 112,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_INSUFFICIENT_BUFFER = 122,
    ERROR_ALREADY_EXISTS = 183,
    ERROR_MORE_DATA = 234,
    WAIT_TIMEOUT = 258,
    ERROR_OPERATION_ABORTED = 995,
    ERROR_CANCELLED = 1223,
    ERROR_RESOURCE_NAME_NOT_FOUND = 1814,
};

VTWIN_API DWORD GetLastError();
VTWIN_API void SetLastError(DWORD error);

// The families of functions whose errors differ where Windows reports one errno differently: the
// file functions (CreateFile, MoveFile...), the kernel objects (mutexes, events, mappings,
// processes) and the profile (ini) functions.
enum class ErrnoFor { Files, KernelObjects, Profiles };
// The Windows error code the given family reports for an errno value.
VTWIN_API DWORD ErrorFromErrno(int error, ErrnoFor family = ErrnoFor::Files);
