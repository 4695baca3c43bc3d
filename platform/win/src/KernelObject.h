// Internal: the objects behind kernel-object handles, the handle registry, and the files that give
// a named object its life across processes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "win/Sync.h"

namespace vtwin {

enum class KernelType : uint32_t {
    Mutex = 0x4D757478,
    Event = 0x45766E74,
    Mapping = 0x4D617070,
    Process = 0x50726F63
};

// Base of every object a HANDLE points to. Waitable kinds override the wait functions; every
// result is WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT or WAIT_FAILED (with the last error set).
class KernelObject {
public:
    explicit KernelObject(KernelType type) : type_(type) {}
    virtual ~KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    KernelType type() const { return type_; }

    virtual bool Waitable() const { return false; }
    // Blocks up to ms (INFINITE: no limit) and takes the object (a mutex, an auto-reset event).
    virtual DWORD Wait(DWORD ms);
    // False when Wait(0) would fail now, without taking anything (true may still fail for a named
    // mutex that another process holds).
    virtual bool Ready() { return true; }
    // Gives back what a successful Wait took (used to undo a partial wait-for-all).
    virtual void Undo() {}

private:
    const KernelType type_;
};

// Registers the object and returns its handle (the object's address).
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The live object of a handle of the given kind; null with ERROR_INVALID_HANDLE otherwise.
std::shared_ptr<KernelObject> FindHandle(HANDLE h, KernelType type);
std::shared_ptr<KernelObject> FindWaitable(HANDLE h);

template <class T>
std::shared_ptr<T> FindHandleAs(HANDLE h, KernelType type) {
    return std::static_pointer_cast<T>(FindHandle(h, type));
}

// Converts a Windows time-out to a deadline on the monotonic clock.
struct Deadline {
    explicit Deadline(DWORD ms);
    bool infinite = false;
    std::chrono::steady_clock::time_point at;
    bool passed() const { return !infinite && std::chrono::steady_clock::now() >= at; }
    // Milliseconds left for poll(): -1 when infinite, clamped to int.
    int pollMs() const;
};

// Sleeps a little longer on every call (1 ms doubling to 16 ms), never past the deadline.
class Backoff {
public:
    void Sleep(const Deadline& d);

private:
    int ms_ = 1;
};

// ---- Named objects ---------------------------------------------------------------------------
//
// A named object of kind K and name N owns these entries in the user's runtime folder:
//   <base>.lock  guard: held exclusively (flock) for the short create/open/close steps
//   <base>.pres  presence: every handle keeps a shared flock on it; the kernel drops it when the
//                process dies, so "nobody holds the object" is known even after a crash
// plus whatever the kind needs (<base>.own for a mutex, shared memory <shmName> for events and
// mappings). When the last handle closes, all of them are removed; a creator that finds nobody
// holding the object starts it afresh, so state left by a crashed holder never leaks.
struct NamedPaths {
    std::string base;     // folder + "/vt-<kind>-<readable part>-<hash>"
    std::string shmName;  // "/vt-<uid>-<folder dev>-<folder inode>-<kind>-<hash>"
    std::string lock() const { return base + ".lock"; }
    std::string presence() const { return base + ".pres"; }
    std::string owner() const { return base + ".own"; }
};

// The folder named objects live in: $XDG_RUNTIME_DIR when it is a private folder of ours, else
// $TMPDIR (or /tmp) + "/vt-runtime-<uid>", created 0700 and checked. Sets the last error and
// returns false when no safe folder is available.
bool NamedPathsFor(const char* kind, const std::string& name, NamedPaths* out);

// A named object's membership: the presence descriptor held for the life of a handle.
class NamedSlot {
public:
    enum class Result { Created, Opened, NotFound, Failed };

    // Joins (or, when mayCreate, creates) the object. setup(isNew) runs under the guard and prepares
    // the kind's own resources; a false return fails the whole step (setup sets the last error).
    // removeAll removes what a crashed last holder left behind when the object is not created.
    Result Join(const NamedPaths& paths, bool mayCreate, const std::function<bool(bool isNew)>& setup,
                const std::function<void()>& removeAll);
    // Leaves the object. closeOwn runs under the guard before presence is given up; when this was
    // the last handle, removeAll removes the kind's own resources (the files of paths() go too).
    void Leave(const std::function<void()>& closeOwn, const std::function<void()>& removeAll);

    const NamedPaths& paths() const { return paths_; }
    bool joined() const { return presence_ >= 0; }

private:
    NamedPaths paths_;
    int presence_ = -1;
};

// Opens (creating 0600) a file of the runtime folder: never follows a symbolic link, close-on-exec.
int OpenPrivateFile(const std::string& path, bool create);
// Opens (creating 0600) shared memory of a named object; refuses one that another user owns or
// that others may open. Sets the last error on failure.
int OpenSharedMemory(const std::string& name);

}  // namespace vtwin
