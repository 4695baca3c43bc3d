// Shared memory: a memfd for an unnamed mapping, POSIX shared memory for a named one. The mapping's
// handle and each of its views share one core, so a view keeps the mapping alive after the handle
// is closed.
#include <cerrno>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KernelObject.h"

namespace vtwin {
namespace {

// Shared by the handle's MappingObject and by each View. The destructor runs when the last of them
// lets go, which may be long after the handle was closed.
struct MappingCore {
    ~MappingCore() {
        // Only a core that joined a named slot can have a shared name to remove. Leave closes the
        // descriptor first, then calls the shm_unlink callback only if no other holder of the name
        // remains.
        if (slot.joined())
            slot.Leave([this] { CloseFd(); }, [this] { shm_unlink(slot.paths().shmName.c_str()); });
        else
            CloseFd();
    }
    void CloseFd() {
        if (fd >= 0)
            close(fd);
        // Resetting to -1 makes a second call harmless.
        fd = -1;
    }

    int fd = -1;
    uint64_t size = 0;
    NamedSlot slot;
};

class MappingObject : public KernelObject {
public:
    MappingObject() : KernelObject(KernelType::Mapping) {}
    std::shared_ptr<MappingCore> core = std::make_shared<MappingCore>();
    // The right belongs to this handle, not to the shared core, so two handles on one named
    // mapping may differ. MapViewOfFile checks it.
    bool writable = true;
};

// UnmapViewOfFile is given only an address, so the length that munmap needs is kept here.
struct View {
    std::shared_ptr<MappingCore> core;
    size_t length;
};

struct Views {
    std::mutex m;
    std::unordered_map<const void*, View> views;
    static Views& Get() {
        static Views* v = new Views;  // never destroyed: views may be unmapped during exit
        return *v;
    }
};

// Joins or creates the named mapping; null means failure. size counts only when the object is new,
// so OpenFileMapping can pass 0.
std::shared_ptr<MappingObject> OpenNamed(const char* name, bool mayCreate, uint64_t size,
                                         NamedSlot::Result* result) {
    NamedPaths paths;
    if (!NamedPathsFor("mapping", name, &paths))
        return nullptr;
    auto mapping = std::make_shared<MappingObject>();
    MappingCore& core = *mapping->core;
    // Join runs this while holding the name's guard, so no other process can open the memory
    // between its creation and its sizing.
    auto setup = [&](bool isNew) {
        int fd = OpenSharedMemory(paths.shmName);
        if (fd < 0)
            return false;
        struct stat st;
        // Truncating first clears whatever a crashed last holder left.
        bool ok = isNew ? ftruncate(fd, 0) == 0 && ftruncate(fd, static_cast<off_t>(size)) == 0
                        : fstat(fd, &st) == 0 && st.st_size > 0;
        if (!ok) {
            // errno is read before close, which may overwrite it.
            SetLastError(isNew ? ErrorFromErrno(errno, ErrnoFor::KernelObjects) : ERROR_INVALID_HANDLE);
            close(fd);
            return false;
        }
        core.fd = fd;
        // An opener takes the size the memory already has: if the creator asked for 8192 bytes and
        // a later caller asks for 4096, both work with 8192.
        core.size = isNew ? size : static_cast<uint64_t>(st.st_size);
        return true;
    };
    *result = core.slot.Join(paths, mayCreate, setup, [&] { shm_unlink(paths.shmName.c_str()); });
    if (*result != NamedSlot::Result::Created && *result != NamedSlot::Result::Opened)
        return nullptr;
    return mapping;
}

}  // namespace
}  // namespace vtwin

using namespace vtwin;

HANDLE CreateFileMapping(HANDLE file, void*, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name) {
    if (file != INVALID_HANDLE_VALUE) {  // this layer has no file handles to map
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The low byte holds the page protection; higher flag bits are ignored. 0x08000004 gives 0x04,
    // PAGE_READWRITE.
    DWORD page = protect & 0xFF;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low
    // 0x1000 give 0x100001000.
    uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
    // The upper bound keeps the later casts to off_t from turning negative.
    if ((page != PAGE_READWRITE && page != PAGE_READONLY) || size == 0 ||
        size > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An unnamed mapping never joins a slot, so its destructor just closes the memfd.
    if (!name || !*name) {
        auto mapping = std::make_shared<MappingObject>();
        int fd = memfd_create("vt-mapping", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
            SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
            if (fd >= 0)
                close(fd);
            return nullptr;
        }
        mapping->core->fd = fd;
        mapping->core->size = size;
        mapping->writable = page == PAGE_READWRITE;
        SetLastError(ERROR_SUCCESS);
        return AddHandle(std::move(mapping));
    }
    NamedSlot::Result result;
    auto mapping = OpenNamed(name, true, size, &result);
    if (!mapping)
        return nullptr;
    mapping->writable = page == PAGE_READWRITE;
    HANDLE h = AddHandle(std::move(mapping));
    // Both outcomes return a handle; the last error alone tells the caller that the mapping
    // existed and its size argument was ignored.
    SetLastError(result == NamedSlot::Result::Created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    return h;
}

HANDLE OpenFileMapping(DWORD access, BOOL, const char* name) {
    if (!name || !*name || !(access & (FILE_MAP_READ | FILE_MAP_WRITE))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    NamedSlot::Result result;
    auto mapping = OpenNamed(name, false, 0, &result);
    if (!mapping)
        return nullptr;
    mapping->writable = (access & FILE_MAP_WRITE) != 0;
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::move(mapping));
}

void* MapViewOfFile(HANDLE h, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
    auto mapping = FindHandleAs<MappingObject>(h, KernelType::Mapping);
    if (!mapping)
        return nullptr;
    bool write = (access & FILE_MAP_WRITE) != 0;
    if (!(access & (FILE_MAP_READ | FILE_MAP_WRITE))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (write && !mapping->writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const auto& core = mapping->core;
    uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
    uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    // The test offset >= size comes before the subtraction, so the difference cannot wrap. With
    // size 10000 and 4096-byte pages, offset 4096 leaves 5904 bytes: a request for 6000 is
    // refused, and 0 maps all 5904.
    if (offset % page != 0 || offset >= core->size || bytes > core->size - offset) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t length = bytes ? bytes : static_cast<size_t>(core->size - offset);
    void* view = mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, core->fd,
                      static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        return nullptr;
    }
    Views& v = Views::Get();
    std::lock_guard lock(v.m);
    // The copied core pointer is what keeps the memory's descriptor and name alive once the handle
    // is closed.
    v.views[view] = View{core, length};
    SetLastError(ERROR_SUCCESS);
    return view;
}

// The address must be exactly the one MapViewOfFile returned; a pointer into the middle of a view
// is not found.
BOOL UnmapViewOfFile(const void* address) {
    std::shared_ptr<MappingCore> core;  // dropped outside the lock: it may tear down the mapping
    {
        Views& v = Views::Get();
        std::lock_guard lock(v.m);
        auto it = v.views.find(address);
        if (it == v.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        // Unmapping and erasing share one hold of the lock. Once munmap returns, the kernel may
        // give the same address to another MapViewOfFile, whose insert must wait until the old
        // entry is gone.
        munmap(const_cast<void*>(address), it->second.length);
        core = std::move(it->second.core);
        v.views.erase(it);
    }
    return TRUE;
}
