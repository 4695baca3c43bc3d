// Kernel objects: handles, mutexes, events and shared memory (named ones are shared by the
// processes of one user), and waits on them. Names are UTF-8 and case-sensitive; a null or empty
// name makes an object private to the process. Every function may be called from any thread.
//
// Named objects live in the user's runtime folder ($XDG_RUNTIME_DIR, else a 0700 folder
// "vt-runtime-<uid>" under $TMPDIR or /tmp); the names of their shared memory in /dev/shm start with
// "vt-<uid>-<folder device>-<folder inode>-" (hexadecimal) of that folder. A named object lives
// while any handle (or mapped view) in any process refers to it: when the last one is closed, or its
// process has died, the object is gone and the next creator starts it afresh. Handles are not
// inherited by started processes and are not meant to be used by a forked child that does not exec.
#pragma once

#include <cstddef>

#include "win/WinDef.h"

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x80;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD ERROR_INVALID_ADDRESS = 487;

inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;
inline constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
inline constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Closes a handle of any kernel object. A handle that is closed or was never issued fails with
// ERROR_INVALID_HANDLE.
VTWIN_API BOOL CloseHandle(HANDLE h);

// Mutex. Ownership is recursive for the owning thread. A named mutex is an flock: the lock belongs
// to the handle, so a second handle of the same name (also in this process, also on the owning
// thread) cannot take it while the first owns it. CreateMutex sets ERROR_ALREADY_EXISTS (and then
// ignores initialOwner) when any handle of the name exists in any process, else ERROR_SUCCESS.
// A waiter gets WAIT_ABANDONED when the previous owner's process died, or its handle was closed,
// without releasing it.
VTWIN_API HANDLE CreateMutex(void* security, BOOL initialOwner, const char* name);
VTWIN_API HANDLE OpenMutex(DWORD access, BOOL inherit, const char* name);
VTWIN_API BOOL ReleaseMutex(HANDLE mutex);

// Event. A manual-reset event stays signalled until reset; an auto-reset one lets exactly one wait
// through and resets. CreateEvent sets ERROR_ALREADY_EXISTS (and ignores its arguments) when the
// named event exists.
VTWIN_API HANDLE CreateEvent(void* security, BOOL manualReset, BOOL initialState, const char* name);
VTWIN_API HANDLE OpenEvent(DWORD access, BOOL inherit, const char* name);
VTWIN_API BOOL SetEvent(HANDLE event);
VTWIN_API BOOL ResetEvent(HANDLE event);

// Shared memory. Only memory-backed mappings (file == INVALID_HANDLE_VALUE) of a non-zero size;
// new memory is zero. On ERROR_ALREADY_EXISTS the existing mapping keeps its size. Views stay valid
// after their mapping handle is closed, and keep the named mapping alive until unmapped. Offsets are
// multiples of the page size; bytes 0 maps from the offset to the end. A mapping opened or created
// read-only gives no writable view (ERROR_ACCESS_DENIED).
VTWIN_API HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                                   const char* name);
VTWIN_API HANDLE OpenFileMapping(DWORD access, BOOL inherit, const char* name);
VTWIN_API void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
VTWIN_API BOOL UnmapViewOfFile(const void* view);

// Waits on mutexes, events and processes. ms is a time-out in milliseconds or INFINITE.
// WaitForMultipleObjects returns WAIT_OBJECT_0 + the lowest ready index (WAIT_ABANDONED_0 + index
// for an abandoned mutex), WAIT_TIMEOUT or WAIT_FAILED. It checks its objects in turn with short
// sleeps in between; with waitAll it takes them one by one and gives them back when one is not
// ready, so it is not atomic towards other processes.
VTWIN_API DWORD WaitForSingleObject(HANDLE h, DWORD ms);
VTWIN_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms);
