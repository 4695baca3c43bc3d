/*
 * Exercises mutexes, events, file mappings and the wait calls across handles, threads and
 * processes. The parent test sets up the objects and starts named child bodies, which reach them
 * only by object name and get pipe ends as numbers in their arguments. A child answers with its
 * exit code, or with a byte on a pipe when it has to stay alive while the parent looks. The
 * fixture lists shared-memory names before a test and looks again afterwards, so handles and views
 * must be gone when a test body ends.
 */
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "OwnedHandles.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Process.h"
#include "win/Sync.h"

namespace fs = std::filesystem;
using vt::test::StartChild;
using vt::test::WaitChild;

namespace {

// Result of a call plus the last error it left.
struct Made {
    // Owns the handle: a Made that goes out of scope closes it, so tests move h elsewhere when the
    // object has to live longer.
    Handle h;
    DWORD error;
};

// The number of a kind travels to child processes as text and is cast back there, so
// CreatesOrOpens and CreatesInARace depend on the order of these values.
enum class Kind { Mutex, Event, Mapping };

// Whatever is neither Mutex nor Event is reported as a mapping, so a further kind needs its own
// branch here.
const char* KindName(Kind k) { return k == Kind::Mutex ? "mutex" : k == Kind::Event ? "event" : "mapping"; }

// Makes the object in a neutral state: an unowned mutex, a clear manual-reset event, a 4096-byte
// mapping. The last error is left as the create call set it, because callers tell new from
// existing by it.
HANDLE CreateOf(Kind kind, const char* name) {
    switch (kind) {
    case Kind::Mutex: return CreateMutex(nullptr, FALSE, name);
    case Kind::Event: return CreateEvent(nullptr, TRUE, FALSE, name);
    case Kind::Mapping:
        return CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name);
    }
    // Reached only with a number outside the enum; the caller then sees a null handle, as for a
    // failed create.
    return nullptr;
}

// Opens without creating. SYNCHRONIZE is all the mutex tests ask for, and they both wait on and
// release a mutex opened this way.
HANDLE OpenOf(Kind kind, const char* name) {
    switch (kind) {
    case Kind::Mutex: return OpenMutex(SYNCHRONIZE, FALSE, name);
    case Kind::Event: return OpenEvent(EVENT_ALL_ACCESS, FALSE, name);
    case Kind::Mapping: return OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
    }
    return nullptr;
}

// The argument is evaluated before the body runs, so the error read first is the one the create or
// open call left. Wrapping the handle comes second, so nothing it does can disturb that value.
Made Call(HANDLE h) {
    DWORD e = GetLastError();
    return {Handle(h), e};
}

// What a holder makes before it waits to be killed: each reports 1 when it made its object.
const std::map<std::string, int (*)()>& HolderSetups() {
    // Built on first use and then shared. The keys are the names that tests pass to StartHolder,
    // and SyncHolder looks them up with at(), which throws for an unknown name.
    static const std::map<std::string, int (*)()> setups = {
        {"OwnsMutexOwner",
         [] {
             // Demands a new object, since asking for initial ownership has no effect on a mutex
             // that already exists; the holder would then report success without owning anything.
             HANDLE h = CreateMutex(nullptr, TRUE, "Owner");
             return h && GetLastError() == ERROR_SUCCESS ? 1 : 0;
         }},
        {"OwnsMutexHeld", [] { return CreateMutex(nullptr, TRUE, "Held") ? 1 : 0; }},
        {"OwnsMutexGone", [] { return CreateMutex(nullptr, TRUE, "Gone") ? 1 : 0; }},
        {"OwnsMutexStale", [] { return CreateMutex(nullptr, TRUE, "Stale") ? 1 : 0; }},
        {"SetsEventStale", [] { return CreateEvent(nullptr, TRUE, TRUE, "Stale") ? 1 : 0; }},
        {"FillsMappingStale",
         [] {
             // Handle and view are left open on purpose: the process has to be holding both when
             // it is killed.
             HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Stale");
             void* v = h ? MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
             if (!v)
                 return 0;
             // A non-zero fill makes leftover contents visible: the next creator of "Stale"
             // expects zero bytes.
             memset(v, 0xAB, 4096);
             return 1;
         }},
    };
    return setups;
}

// Arguments: the setup's name and the pipe to report on.
VT_CHILD_BODY(SyncHolder) {
    const int report = std::stoi(args.at(1));
    // The setup runs before the report is written, so once the parent has read the byte the object
    // already exists.
    unsigned char c = static_cast<unsigned char>(HolderSetups().at(args.at(0))());
    (void)!write(report, &c, 1);
    // Never returns, as an ordinary exit is not what the tests are after: the holder has to end by
    // a signal with its objects still held.
    for (;;)
        pause();
}

// Runs the named setup (HolderSetups) in a child that reports its result (0-255) and then waits to
// be killed, so it holds whatever it created like a live process does. Returns the pid; *result
// gets -1 when the child reported nothing.
pid_t StartHolder(const std::string& setup, int* result) {
    int fds[2];
    // When no pipe can be made, -1 is returned and *result keeps what the caller put there.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    // The write end is named in the list of passed descriptors and its number goes along as text,
    // so the child can use it although it was opened close-on-exec.
    pid_t pid = StartChild("SyncHolder", {setup, std::to_string(fds[1])}, {fds[1]});
    // The parent's copy has to go before the read: end of file arrives only when no write end is
    // open, so a child that died silently would otherwise block the read for good.
    close(fds[1]);
    unsigned char c = 0;
    *result = read(fds[0], &c, 1) == 1 ? c : -1;
    close(fds[0]);
    return pid;
}

// SIGKILL cannot be caught, so the child runs no cleanup of its own. Waiting for it afterwards
// means its descriptors and locks are gone on return. Tests compare the result with 128 + SIGKILL,
// which is 137.
int KillHolder(pid_t pid) {
    kill(pid, SIGKILL);
    return WaitChild(pid);
}

// Runs the named body in a child and returns its exit code.
int InChild(const std::string& body, const vt::test::ChildArgs& args = {}) {
    return vt::test::RunChild(body, args);
}

// Creates or opens an object; its last error, or 200 + the error when it failed. Arguments: the
// kind's number, "create" or "open", and the name.
VT_CHILD_BODY(CreatesOrOpens) {
    const Kind kind = static_cast<Kind>(std::stoi(args.at(0)));
    // A marker no call is expected to leave. A successful create or open that forgot to set the
    // last error would exit with the low byte of 12345, which is 57, and match neither 0 nor 183.
    SetLastError(12345);
    HANDLE h = args.at(1) == "create" ? CreateOf(kind, args.at(2).c_str()) : OpenOf(kind, args.at(2).c_str());
    // Keeps both outcomes within one exit byte: success gives 0 or ERROR_ALREADY_EXISTS (183), and
    // a failed open with ERROR_FILE_NOT_FOUND (2) gives 202.
    return static_cast<int>(h ? GetLastError() : 200 + GetLastError());
}

// Runs while the parent owns "Login". The exit codes 1 to 3 tell which check failed: the create,
// the waits or the release.
VT_CHILD_BODY(TriesTheHeldLoginMutex) {
    HANDLE h = CreateMutex(nullptr, TRUE, "Login");  // exists: no initial ownership
    if (!h || GetLastError() != ERROR_ALREADY_EXISTS)
        return 1;
    // Polls once and then really waits for 30 ms, as a zero time-out and a timed wait may take
    // different paths; neither may get the mutex.
    if (WaitForSingleObject(h, 0) != WAIT_TIMEOUT || WaitForSingleObject(h, 30) != WAIT_TIMEOUT)
        return 2;
    // Having a handle is not enough to release: a process that does not own the mutex must be
    // turned down and told why.
    if (ReleaseMutex(h) || GetLastError() != ERROR_NOT_OWNER)
        return 3;
    return 0;
}

// Runs after the parent released "Login". The zero time-out requires the mutex to be free already,
// and comparing with WAIT_OBJECT_0 also rejects WAIT_ABANDONED, as the owner let go properly.
VT_CHILD_BODY(TakesTheFreedLoginMutex) {
    HANDLE h = OpenMutex(SYNCHRONIZE, FALSE, "Login");
    if (!h)
        return 1;
    return WaitForSingleObject(h, 0) == WAIT_OBJECT_0 && ReleaseMutex(h) ? 0 : 2;
}

// Creates an object in a race with other children. Arguments: the kind's number, the pipe whose
// end starts the race, the pipe for the result ('N' new, 'E' existing, 'F' failed; before it, 'r'
// once the child is at the start), and the pipe whose end lets the child go.
VT_CHILD_BODY(CreatesInARace) {
    const Kind kind = static_cast<Kind>(std::stoi(args.at(0)));
    // go and done never carry data; each is read only to block until the parent closes its write
    // end.
    const int go = std::stoi(args.at(1)), results = std::stoi(args.at(2)), done = std::stoi(args.at(3));
    char c = 'r';
    (void)!write(results, &c, 1);
    (void)!read(go, &c, 1);  // all start together when the parent closes go
    // Runs only after go has reached end of file, so all children get here at nearly the same
    // moment and truly compete for the name.
    HANDLE h = CreateOf(kind, "Race");
    // The last error counts only when there is a handle, and it is read before the write below
    // could change anything.
    unsigned char r = h ? (GetLastError() == ERROR_SUCCESS ? 'N' : 'E') : 'F';
    (void)!write(results, &r, 1);
    (void)!read(done, &c, 1);  // keep the handle until every child has created
    return 0;
}

// Writes 15 bytes, the text and its terminator, at the start of "Block". It exits without
// unmapping; the parent then checks that the bytes are still there after the writer has gone.
VT_CHILD_BODY(WritesTheBlock) {
    HANDLE m = OpenFileMapping(FILE_MAP_WRITE, FALSE, "Block");
    char* v = m ? static_cast<char*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 1024)) : nullptr;
    if (!v)
        return 1;
    strcpy(v, "from the child");
    return 0;
}

// Looks at offset 512, where the parent puts its text so that it stays clear of the child's text
// at offset 0. A byte count of 0 maps the whole object.
VT_CHILD_BODY(ReadsTheBlock) {
    HANDLE m = OpenFileMapping(FILE_MAP_READ, FALSE, "Block");
    char* v = m ? static_cast<char*>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    return v && strcmp(v + 512, "from the parent") == 0 ? 0 : 1;
}

// Expected to die of SIGSEGV at the store. Exit code 1 means there was no view to try, and 0 means
// the write went through.
VT_CHILD_BODY(WritesAReadOnlyView) {
    signal(SIGSEGV, SIG_DFL);  // die of the fault, without the sanitizer's report
    HANDLE m = OpenFileMapping(FILE_MAP_READ, FALSE, "Guarded");
    // volatile keeps the compiler from dropping a store whose value is never read, without which
    // there would be no fault.
    auto* v = m ? static_cast<volatile char*>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    if (!v)
        return 1;
    v[0] = 'x';
    return 0;
}

// Opens "Kept" by name after the parent has closed its only handle, so success shows that the
// parent's view alone keeps the name usable.
VT_CHILD_BODY(ReadsTheKeptMapping) {
    HANDLE m = OpenFileMapping(FILE_MAP_READ, FALSE, "Kept");
    char* v = m ? static_cast<char*>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    return v && strcmp(v, "still here") == 0 ? 0 : 1;
}

// Sets the event named in its argument.
VT_CHILD_BODY(SetsTheEvent) {
    // Only the right to modify is requested, which has to be enough for SetEvent.
    HANDLE h = OpenEvent(EVENT_MODIFY_STATE, FALSE, args.at(0).c_str());
    return h && SetEvent(h) ? 0 : 1;
}

// Opens the event "Crash", says so on the pipe in its argument ('r', or 'f' when it found none) and
// waits on it.
VT_CHILD_BODY(WaitsOnTheCrashEvent) {
    const int ready = std::stoi(args.at(0));
    HANDLE h = OpenEvent(SYNCHRONIZE, FALSE, "Crash");
    // The report goes out before the wait starts, so it proves only that the event was opened. The
    // parent has to find out separately when this process is asleep.
    char c = h ? 'r' : 'f';
    (void)!write(ready, &c, 1);
    WaitForSingleObject(h, INFINITE);
    return 0;
}

// Waits on a new thread, since mutex ownership is per thread and the calling thread may be the
// owner. The join makes r readable here, and it also means that a mutex taken this way is left
// owned by a thread that has ended.
DWORD WaitOnThread(HANDLE h, DWORD ms) {
    DWORD r = WAIT_FAILED;
    std::thread([&] { r = WaitForSingleObject(h, ms); }).join();
    return r;
}

// Surrounds each test with a leak check on the runtime folder and on shared memory. TearDown runs
// after the locals of the test body are destroyed, so handles held in Handle objects are closed by
// then.
class SyncTest : public vt::test::TempEnvTest {
protected:
    fs::path runtime() const { return env.path("runtime"); }

    // Shared-memory names of this test's runtime folder.
    std::set<std::string> ShmEntries() const {
        // The names carry the user id and the runtime folder's device and inode in hex. User 1000
        // with device 26 and inode 513 gives "vt-3e8-1a-201-". If the names were formed
        // differently, this would find nothing and the leak check would pass without checking. The
        // prefix has at most 46 characters, well within the buffer.
        struct stat st {};
        stat(runtime().c_str(), &st);
        char prefix[96];
        snprintf(prefix, sizeof prefix, "vt-%x-%llx-%llx-", static_cast<unsigned>(geteuid()),
                 static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
        std::set<std::string> names;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        for (const auto& e : fs::directory_iterator("/dev/shm"))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                names.insert(e.path().filename().string());
        return names;
    }

    // The order of a directory listing is unspecified; TearDown only compares the result with an
    // empty list, so it does not matter.
    std::vector<std::string> RuntimeEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(runtime()))
            names.push_back(e.path().filename().string());
        return names;
    }

    // A reused folder inode may show names an earlier crashed run left; only new ones count.
    void SetUp() override { staleShm_ = ShmEntries(); }

    void TearDown() override {
        // Every test closes what it opened: nothing of a named object may outlive its last handle.
        std::set<std::string> left;
        // Names already present at SetUp are skipped, so only what this test added can fail it.
        for (const auto& name : ShmEntries())
            if (!staleShm_.count(name))
                left.insert(name);
        // Comparing with an empty set, rather than testing for emptiness, makes a failure print
        // the names left behind.
        EXPECT_EQ(left, std::set<std::string>{});
        // No baseline is used here: the runtime folder has to be entirely empty.
        EXPECT_EQ(RuntimeEntries(), std::vector<std::string>{});
    }

private:
    // Names found by SetUp before the test body ran, which TearDown leaves out of its count.
    std::set<std::string> staleShm_;
};

TEST_F(SyncTest, HandlesThatAreNotLiveFail) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    Handle event(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    // Kept as a raw value so that it can be used after the close. Nothing is created between the
    // close and the end of the loop, so the value cannot have been given to a new object.
    HANDLE closed = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    int local = 0;
    // Four ways not to be a live handle: null, the invalid marker, a closed handle and the address
    // of something that never was a handle.
    for (HANDLE h : {HANDLE(nullptr), INVALID_HANDLE_VALUE, closed, HANDLE(&local)}) {
        // Clears the error so that ERROR_INVALID_HANDLE below must come from this CloseHandle and
        // not from the previous round.
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
        EXPECT_FALSE(SetEvent(h));
        EXPECT_FALSE(ReleaseMutex(h));
        EXPECT_EQ(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0), nullptr);
    }
    // A live handle of the wrong kind.
    struct Case {
        // Each call is reduced to "did it succeed", so functions returning BOOL and the one
        // returning a pointer fit the same table.
        std::function<bool()> call;
        const char* what;
    } cases[] = {
        {[&] { return SetEvent(mutex.get()) != FALSE; }, "SetEvent on a mutex"},
        {[&] { return ResetEvent(mutex.get()) != FALSE; }, "ResetEvent on a mutex"},
        {[&] { return ReleaseMutex(event.get()) != FALSE; }, "ReleaseMutex on an event"},
        {[&] { return MapViewOfFile(event.get(), FILE_MAP_READ, 0, 0, 0) != nullptr; },
         "MapViewOfFile on an event"},
        {[&] {
             DWORD code;
             return GetExitCodeProcess(event.get(), &code) != FALSE;
         },
         "GetExitCodeProcess on an event"},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << c.what;
    }
    Handle mapping(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr));
    EXPECT_EQ(WaitForSingleObject(mapping.get(), 0), WAIT_FAILED);  // not waitable
}

// Runs one script of steps for each kind, because mutexes, events and mappings have to follow the
// same rules for names, lifetime and last error.
TEST_F(SyncTest, AlreadyExistsRules) {
    enum Op { Create, Open, ChildCreate, ChildOpen, CloseAll };
    struct Step {
        Op op;
        const char* name;
        DWORD error;  // the last error the step leaves (handle kept for Create/Open when successful)
    } steps[] = {
        {Open, "A", ERROR_FILE_NOT_FOUND},
        {Create, "A", ERROR_SUCCESS},
        {Create, "A", ERROR_ALREADY_EXISTS},
        {Open, "A", ERROR_SUCCESS},
        {ChildCreate, "A", ERROR_ALREADY_EXISTS},  // another process sees our handles
        {ChildOpen, "A", ERROR_SUCCESS},
        {ChildOpen, "B", ERROR_FILE_NOT_FOUND},
        {Create, "a", ERROR_SUCCESS},  // names are case-sensitive
        {CloseAll, "A", ERROR_SUCCESS},
        {Open, "A", ERROR_FILE_NOT_FOUND},  // gone with its last handle
        {ChildCreate, "A", ERROR_SUCCESS},  // the child's handle died with it
        {Create, "A", ERROR_SUCCESS},
        {CloseAll, "a", ERROR_SUCCESS},
        {CloseAll, "A", ERROR_SUCCESS},
    };
    for (Kind kind : {Kind::Mutex, Kind::Event, Kind::Mapping}) {
        // Holds each successful handle under its name, so an object lives until CloseAll. After
        // the first four steps "A" has three handles, and all three must go before it can be
        // reported as missing. A new map per kind keeps the kinds apart.
        std::map<std::string, std::vector<Handle>> held;
        int i = 0;
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(KindName(kind)) + " step " + std::to_string(i++));
            switch (s.op) {
            case Create:
            case Open: {
                // Success has to set the last error to 0 actively; an untouched 12345 would fail
                // the comparison.
                SetLastError(12345);
                Made m = Call(s.op == Create ? CreateOf(kind, s.name) : OpenOf(kind, s.name));
                EXPECT_EQ(m.error, s.error);
                // ERROR_FILE_NOT_FOUND is the only failure in the table. ERROR_ALREADY_EXISTS
                // still comes with a usable handle.
                EXPECT_EQ(m.h != nullptr, s.error != ERROR_FILE_NOT_FOUND);
                if (m.h)
                    held[s.name].push_back(std::move(m.h));
                break;
            }
            case ChildCreate:
            case ChildOpen: {
                int code = InChild("CreatesOrOpens", {std::to_string(static_cast<int>(kind)),
                                                      s.op == ChildCreate ? "create" : "open", s.name});
                // Mirrors the encoding of CreatesOrOpens: a missing name is expected as 200 + 2 =
                // 202, other results as the plain error number.
                EXPECT_EQ(code, static_cast<int>(s.error == ERROR_FILE_NOT_FOUND ? 200 + s.error : s.error));
                break;
            }
            // Erasing the entry destroys its handles together. "a" and "A" are separate keys, so
            // closing one leaves the other alone.
            case CloseAll: held.erase(s.name); break;
            }
        }
    }
}

TEST_F(SyncTest, ConcurrentCreatorsSeeExactlyOneNew) {
    constexpr int kChildren = 8;
    for (Kind kind : {Kind::Mutex, Kind::Event, Kind::Mapping}) {
        SCOPED_TRACE(KindName(kind));
        // go starts the race, results carries the children's bytes to the parent, and done lets
        // the children leave.
        int go[2], results[2], done[2];
        ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(results, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(done, O_CLOEXEC), 0);
        std::vector<pid_t> pids;
        for (int i = 0; i < kChildren; ++i) {
            // The list of passed descriptors leaves out the parent's ends: a child that held go[1]
            // or done[1] would keep the others from ever seeing end of file.
            pids.push_back(StartChild("CreatesInARace",
                                      {std::to_string(static_cast<int>(kind)), std::to_string(go[0]),
                                       std::to_string(results[1]), std::to_string(done[0])},
                                      {go[0], results[1], done[0]}));
        }
        close(go[0]);
        // Without this the second reading loop could not end early when a child dies, as the
        // parent itself would keep the pipe open.
        close(results[1]);
        close(done[0]);
        unsigned char r;
        int atStart = 0;
        pollfd ready{results[0], POLLIN, 0};  // bounded: a child that never starts holds no one up
        // Every child writes 'r' and then blocks on go, so no result byte can arrive in this
        // phase. The limit of 30 seconds applies to each byte, not to the whole group.
        while (atStart < kChildren && poll(&ready, 1, 30000) == 1 && read(results[0], &r, 1) == 1 && r == 'r')
            ++atStart;
        EXPECT_EQ(atStart, kChildren);
        // Closing the last write end wakes all the blocked reads at once, which a single written
        // byte would not do.
        close(go[1]);
        std::string seen;
        while (seen.size() < kChildren && read(results[0], &r, 1) == 1)
            seen += static_cast<char>(r);
        // Only now may children exit. If one left earlier, it could take the object with it, and a
        // slower child would rightly report a second 'N'.
        close(done[1]);
        close(results[0]);
        for (pid_t pid : pids)
            EXPECT_EQ(WaitChild(pid), 0);
        EXPECT_EQ(seen.size(), static_cast<size_t>(kChildren));
        // The results come in any order: "EENEEEEE" passes, while two N's mean that two creators
        // each believed the object was theirs.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 'N'), 1) << seen;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 'E'), kChildren - 1) << seen;
        // The last child to leave removed the object.
        SetLastError(0);
        EXPECT_EQ(OpenOf(kind, "Race"), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
}

// Plays two children against one owner: the first runs while the parent holds the mutex and must
// be kept out, the second after the release and must get in at once.
TEST_F(SyncTest, NamedMutexCannotBeTakenByAnotherProcess) {
    Handle mine(CreateMutex(nullptr, TRUE, "Login"));
    ASSERT_TRUE(mine);
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    int code = InChild("TriesTheHeldLoginMutex");
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(ReleaseMutex(mine.get()));
    code = InChild("TakesTheFreedLoginMutex");
    EXPECT_EQ(code, 0);
}

TEST_F(SyncTest, NamedMutexCannotBeTakenThroughASecondHandle) {
    // The lock belongs to the handle, so not even the owning thread gets in through another handle.
    for (bool sameThread : {true, false}) {
        SCOPED_TRACE(sameThread ? "same thread" : "other thread");
        // Both handles are closed at the end of each round. Otherwise the second round's create
        // would find "Single" existing and would not get initial ownership.
        Handle first(CreateMutex(nullptr, TRUE, "Single"));
        Handle second(OpenMutex(SYNCHRONIZE, FALSE, "Single"));
        ASSERT_TRUE(first && second);
        auto wait = [&](DWORD ms) {
            return sameThread ? WaitForSingleObject(second.get(), ms) : WaitOnThread(second.get(), ms);
        };
        EXPECT_EQ(wait(0), WAIT_TIMEOUT);
        EXPECT_EQ(wait(20), WAIT_TIMEOUT);
        ASSERT_TRUE(ReleaseMutex(first.get()));
        if (sameThread) {
            EXPECT_EQ(WaitForSingleObject(second.get(), 0), WAIT_OBJECT_0);
            // The exclusion works both ways: now that the second handle holds the lock, the first
            // one is shut out, although the same thread uses both.
            EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_TIMEOUT);
            EXPECT_TRUE(ReleaseMutex(second.get()));
        } else {
            EXPECT_EQ(WaitOnThread(second.get(), 0), WAIT_OBJECT_0);  // that thread ends owning it
            // WAIT_TIMEOUT and not WAIT_ABANDONED: the thread is gone, but the lock stays with the
            // second handle, which is still open in this process.
            EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_TIMEOUT);
        }
    }
}

TEST_F(SyncTest, MutexIsRecursiveForItsOwnerOnly) {
    for (const char* name : {static_cast<const char*>(nullptr), "Recursive"}) {
        SCOPED_TRACE(name ? "named" : "unnamed");
        // Created owned, so the count starts at 1; the successful wait below raises it and each
        // ReleaseMutex lowers it by one.
        Handle m(CreateMutex(nullptr, TRUE, name));
        ASSERT_TRUE(m);
        EXPECT_EQ(WaitForSingleObject(m.get(), 0), WAIT_OBJECT_0);  // count 2
        EXPECT_EQ(WaitOnThread(m.get(), 0), WAIT_TIMEOUT);
        // Starts as true, so the check passes only if the thread really ran and was refused.
        bool otherReleased = true;
        DWORD otherError = 0;
        std::thread([&] {
            otherReleased = ReleaseMutex(m.get());
            // The last error belongs to a thread, so it has to be read on the thread that made the
            // call.
            otherError = GetLastError();
        }).join();
        EXPECT_FALSE(otherReleased);
        EXPECT_EQ(otherError, ERROR_NOT_OWNER);
        EXPECT_TRUE(ReleaseMutex(m.get()));
        EXPECT_EQ(WaitOnThread(m.get(), 0), WAIT_TIMEOUT);  // still held once
        // The second release takes the count from 1 to 0; one more has to fail with
        // ERROR_NOT_OWNER instead of going below zero.
        EXPECT_TRUE(ReleaseMutex(m.get()));
        SetLastError(0);
        EXPECT_FALSE(ReleaseMutex(m.get()));
        EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

        // A blocked waiter gets it once the owner lets go.
        ASSERT_EQ(WaitForSingleObject(m.get(), 0), WAIT_OBJECT_0);
        // A value that no wait returns, so a waiter that never stored its result cannot look
        // successful.
        std::atomic<DWORD> got{0xDEAD};
        std::thread waiter([&] {
            got = WaitForSingleObject(m.get(), 30000);
            // Released before the thread ends, so that the mutex is not left owned by a finished
            // thread.
            if (got == WAIT_OBJECT_0)
                ReleaseMutex(m.get());
        });
        // The waiter may or may not have reached its wait by now; in both orders it has to end up
        // with the mutex.
        EXPECT_TRUE(ReleaseMutex(m.get()));
        waiter.join();
        EXPECT_EQ(got.load(), WAIT_OBJECT_0);
    }
}

TEST_F(SyncTest, KilledOwnerAbandonsTheMutex) {
    int created = -1;
    pid_t holder = StartHolder("OwnsMutexOwner", &created);
    ASSERT_EQ(created, 1);
    // Opened before the owner is killed: this handle keeps the object alive. With no other handle
    // the mutex would vanish with its holder, and there would be nothing to report as abandoned.
    Handle m(OpenMutex(SYNCHRONIZE, FALSE, "Owner"));
    ASSERT_TRUE(m);
    EXPECT_EQ(WaitForSingleObject(m.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(KillHolder(holder), 128 + SIGKILL);
    // WAIT_ABANDONED still grants ownership, which is why the release that follows succeeds.
    EXPECT_EQ(WaitForSingleObject(m.get(), 30000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(m.get()));
    EXPECT_EQ(WaitForSingleObject(m.get(), 0), WAIT_OBJECT_0);  // released properly this time
    EXPECT_TRUE(ReleaseMutex(m.get()));
}

// Where another handle survives, a killed owner leaves an abandoned mutex; here nobody else holds
// the object, so the next creator has to get a new one with none of the old ownership, signal or
// bytes.
TEST_F(SyncTest, CrashedLastHolderLeavesNoState) {
    struct Case {
        Kind kind;
        const char* holderSetup;                         // creates the object with state, reports 1
        std::function<void(HANDLE created)> checkFresh;  // the next creator's view
    } cases[] = {
        {Kind::Mutex, "OwnsMutexStale",
         [](HANDLE h) {
             EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // not WAIT_ABANDONED: a new mutex
             EXPECT_TRUE(ReleaseMutex(h));
         }},
        {Kind::Event, "SetsEventStale", [](HANDLE h) { EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT); }},
        {Kind::Mapping, "FillsMappingStale",
         [](HANDLE h) {
             auto* v = static_cast<unsigned char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0));
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(v[0], 0);
             EXPECT_EQ(v[4095], 0);
             // Lies beyond the 4096 bytes the holder had, so it also shows that the new mapping
             // has its own size of 8192.
             EXPECT_EQ(v[8191], 0);
             EXPECT_TRUE(UnmapViewOfFile(v));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        int created = -1;
        pid_t holder = StartHolder(c.holderSetup, &created);
        ASSERT_EQ(created, 1);
        EXPECT_EQ(KillHolder(holder), 128 + SIGKILL);
        SetLastError(0);
        EXPECT_EQ(OpenOf(c.kind, "Stale"), nullptr);  // nobody holds it: it is gone
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

        // A second crash on purpose: the open above may already have cleared what the first one
        // left. This time the create is the first call to meet the remains.
        holder = StartHolder(c.holderSetup, &created);
        ASSERT_EQ(created, 1);
        EXPECT_EQ(KillHolder(holder), 128 + SIGKILL);
        // Not CreateOf, as the mapping has to be twice the holder's size. The event starts clear,
        // the opposite of the holder's, so an inherited signal would show.
        HANDLE h = c.kind == Kind::Mutex ? CreateMutex(nullptr, FALSE, "Stale")
                   : c.kind == Kind::Event
                       ? CreateEvent(nullptr, TRUE, FALSE, "Stale")
                       : CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, "Stale");
        Made m = Call(h);
        ASSERT_TRUE(m.h);
        EXPECT_EQ(m.error, ERROR_SUCCESS);
        c.checkFresh(m.h.get());
    }
}

TEST_F(SyncTest, EventResetModes) {
    // Ops: W = wait(0), S = set, R = reset. Expected: O = WAIT_OBJECT_0, T = WAIT_TIMEOUT, . = TRUE.
    const std::string ops = "WWSWWRWSRW";
    // Each character of expect answers the op at the same position. For a clear auto-reset event:
    // two waits time out, S succeeds, the next wait takes the signal (O), the one after finds it
    // gone (T), then R, a time-out, S and R cancel out, and the last wait times out: "TT.OT.T..T".
    // A manual event differs at the fifth place, where the signal is still there.
    struct Case {
        bool manual;
        bool initial;
        const char* expect;
    } cases[] = {
        {true, false, "TT.OO.T..T"},
        {true, true, "OO.OO.T..T"},
        {false, false, "TT.OT.T..T"},
        {false, true, "OT.OT.T..T"},
    };
    for (const char* name : {static_cast<const char*>(nullptr), "Modes"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name ? "named" : "unnamed") + (c.manual ? " manual" : " auto") +
                         (c.initial ? " set" : " clear"));
            // Closed after each case, so "Modes" is made anew every time; an event that still
            // existed would keep its old mode and state.
            Handle e(CreateEvent(nullptr, c.manual, c.initial, name));
            ASSERT_TRUE(e);
            std::string got;
            for (char op : ops) {
                if (op == 'W') {
                    DWORD r = WaitForSingleObject(e.get(), 0);
                    // '?' here and '!' below occur in no expected string, so a failed call shows
                    // up at its exact position.
                    got += r == WAIT_OBJECT_0 ? 'O' : r == WAIT_TIMEOUT ? 'T' : '?';
                } else {
                    got += (op == 'S' ? SetEvent(e.get()) : ResetEvent(e.get())) ? '.' : '!';
                }
            }
            EXPECT_EQ(got, c.expect);
        }
    }
}

TEST_F(SyncTest, SetWakesOneAutoWaiterOrAllManualWaiters) {
    constexpr int kWaiters = 3;
    for (const char* name : {static_cast<const char*>(nullptr), "Wake"}) {
        for (bool manual : {false, true}) {
            SCOPED_TRACE(std::string(name ? "named" : "unnamed") + (manual ? " manual" : " auto"));
            Handle e(CreateEvent(nullptr, manual, FALSE, name));
            ASSERT_TRUE(e);
            std::atomic<int> woken{0};
            std::vector<std::thread> waiters;
            // No need to make sure that the threads are already asleep: a signal stays until a
            // waiter takes it, so a late thread still finds it.
            for (int i = 0; i < kWaiters; ++i)
                waiters.emplace_back([&] {
                    if (WaitForSingleObject(e.get(), 30000) == WAIT_OBJECT_0)
                        ++woken;
                });
            // Gives back the actual count even when the time runs out, so the comparison prints
            // how many woke.
            auto waitFor = [&](int n) {
                vt::test::WaitUntil([&] { return woken >= n; });
                return woken.load();
            };
            ASSERT_TRUE(SetEvent(e.get()));
            if (manual) {
                EXPECT_EQ(waitFor(kWaiters), kWaiters);
                EXPECT_EQ(WaitForSingleObject(e.get(), 0), WAIT_OBJECT_0);
            } else {
                EXPECT_EQ(waitFor(1), 1);
                EXPECT_EQ(WaitForSingleObject(e.get(), 0), WAIT_TIMEOUT);  // the one wake consumed it
                // One set, then one confirmed wake. An auto-reset event does not count its
                // signals, so two sets in a row could merge and wake a single thread.
                for (int n = 2; n <= kWaiters; ++n) {
                    ASSERT_TRUE(SetEvent(e.get()));
                    EXPECT_EQ(waitFor(n), n);
                }
            }
            for (auto& t : waiters)
                t.join();
            EXPECT_EQ(woken.load(), kWaiters);
        }
    }
}

// The child may set the event before or after the parent starts to wait; both orders must work.
// Afterwards a manual event is still set, while the parent's wait has used up an automatic one.
TEST_F(SyncTest, EventSetInAnotherProcessWakesTheWaiter) {
    for (bool manual : {true, false}) {
        SCOPED_TRACE(manual ? "manual" : "auto");
        Handle e(CreateEvent(nullptr, manual, FALSE, "Ready"));
        ASSERT_TRUE(e);
        pid_t child = StartChild("SetsTheEvent", {"Ready"});
        EXPECT_EQ(WaitForSingleObject(e.get(), 30000), WAIT_OBJECT_0);
        EXPECT_EQ(WaitChild(child), 0);
        EXPECT_EQ(WaitForSingleObject(e.get(), 0), manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
    }
}

TEST_F(SyncTest, WaiterKilledInsideItsWaitLeavesTheEventWorking) {
    for (bool manual : {true, false}) {
        SCOPED_TRACE(manual ? "manual" : "auto");
        Handle e(CreateEvent(nullptr, manual, FALSE, "Crash"));
        ASSERT_TRUE(e);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        pid_t waiter = StartChild("WaitsOnTheCrashEvent", {std::to_string(fds[1])}, {fds[1]});
        close(fds[1]);
        char c = 0;
        EXPECT_EQ(read(fds[0], &c, 1), 1);
        close(fds[0]);
        EXPECT_EQ(c, 'r');
        // Kill it while it sleeps in the futex call (number 202) of the condition variable.
        const std::string syscallFile = "/proc/" + std::to_string(waiter) + "/syscall";
        // The first field of this file is the number of the call a process is blocked in. The
        // blank in "202 " keeps longer numbers that start with the same digits from matching.
        vt::test::WaitUntil([&] { return vt::test::ReadFile(syscallFile).rfind("202 ", 0) == 0; });
        // Checked again because the wait above can also end by running out of time; a kill at
        // another moment would not test what is meant here.
        EXPECT_EQ(vt::test::ReadFile(syscallFile).rfind("202 ", 0), 0u);
        EXPECT_EQ(KillHolder(waiter), 128 + SIGKILL);

        // Setter and waiter are both processes other than the one killed, so the event has to work
        // on whatever state the dead waiter left in it.
        pid_t setter = StartChild("SetsTheEvent", {"Crash"});
        EXPECT_EQ(WaitForSingleObject(e.get(), 30000), WAIT_OBJECT_0);
        EXPECT_EQ(WaitChild(setter), 0);
        EXPECT_EQ(WaitForSingleObject(e.get(), 0), manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
    }
}

// The sleeping program outlasts the wait, so only the event at index 0 can end it. /bin/true exits
// at once and nobody sets the event, so the process at index 1 ends it.
TEST_F(SyncTest, LauncherWaitsForTheEventOrTheProcessEnd) {
    struct Case {
        bool childSets;
        const char* program;
        DWORD expect;
    } cases[] = {
        {true, "/bin/sleep", WAIT_OBJECT_0},
        {false, "/bin/true", WAIT_OBJECT_0 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Handle e(CreateEvent(nullptr, TRUE, FALSE, "Started"));
        HANDLE p = nullptr;
        ASSERT_TRUE(StartProcess(c.program, {"1000"}, StartOptions{}, &p, nullptr));
        Child process(p);
        pid_t child = -1;
        if (c.childSets)
            child = StartChild("SetsTheEvent", {"Started"});
        HANDLE both[] = {e.get(), process.get()};
        EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 30000), c.expect);
        if (child > 0) {
            EXPECT_EQ(WaitChild(child), 0);
        }
        // The result is not checked, since /bin/true has already ended by now. The wait that
        // follows has to succeed in both cases.
        TerminateProcess(process.get(), 1);
        EXPECT_EQ(WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
    }
}

TEST_F(SyncTest, WaitForMultipleObjects) {
    // In a wait for any, the lowest signalled index is returned and only that event is reset:
    // {false, true, true} gives 1 and leaves the third set. A wait for all resets every event or
    // none.
    struct Case {
        std::vector<bool> set;  // auto-reset events, initially set or not
        bool waitAll;
        DWORD expect;
        std::vector<bool> after;  // their state afterwards
    } cases[] = {
        {{false, true, true}, false, WAIT_OBJECT_0 + 1, {false, false, true}},
        {{true, true}, false, WAIT_OBJECT_0, {false, true}},
        {{false, false}, false, WAIT_TIMEOUT, {false, false}},
        {{true, true, true}, true, WAIT_OBJECT_0, {false, false, false}},
        {{true, false, true}, true, WAIT_TIMEOUT, {true, false, true}},  // nothing taken
    };
    for (const auto& c : cases) {
        std::vector<Handle> events;
        std::vector<HANDLE> raw;
        for (bool s : c.set) {
            events.emplace_back(CreateEvent(nullptr, FALSE, s, nullptr));
            raw.push_back(events.back().get());
        }
        EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(raw.size()), raw.data(), c.waitAll, 10),
                  c.expect);
        // Looking at an auto-reset event also resets it, so each state can be checked only once.
        for (size_t i = 0; i < raw.size(); ++i)
            EXPECT_EQ(WaitForSingleObject(raw[i], 0), c.after[i] ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << i;
    }

    // A mutex another thread owns holds up a wait for all, and gives way to the event in a wait for any.
    Handle m(CreateMutex(nullptr, FALSE, nullptr));
    Handle e(CreateEvent(nullptr, FALSE, TRUE, nullptr));
    ASSERT_EQ(WaitOnThread(m.get(), 0), WAIT_OBJECT_0);  // that thread ended owning it
    HANDLE both[] = {m.get(), e.get()};
    // Times out because of the mutex and must leave the event set, as the next wait relies on
    // finding it at index 1.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 10), WAIT_OBJECT_0 + 1);

    // A mutex another process owns: the event taken on the way is given back.
    int created = -1;
    pid_t holder = StartHolder("OwnsMutexHeld", &created);
    ASSERT_EQ(created, 1);
    Handle held(OpenMutex(SYNCHRONIZE, FALSE, "Held"));
    ASSERT_TRUE(held);
    HANDLE eventFirst[] = {e.get(), held.get()};
    // Set again because the wait for any just consumed it.
    ASSERT_TRUE(SetEvent(e.get()));
    EXPECT_EQ(WaitForMultipleObjects(2, eventFirst, TRUE, 10), WAIT_TIMEOUT);
    EXPECT_EQ(KillHolder(holder), 128 + SIGKILL);
    // The event is not set again before this call, so success proves that the timed-out wait gave
    // it back. The result names index 1, the mutex, although the wait was for all.
    EXPECT_EQ(WaitForMultipleObjects(2, eventFirst, TRUE, 30000), WAIT_ABANDONED_0 + 1);
    EXPECT_EQ(WaitForSingleObject(e.get(), 0), WAIT_TIMEOUT);  // taken by the wait for all
    EXPECT_TRUE(ReleaseMutex(held.get()));

    // Invalid calls.
    HANDLE twice[] = {e.get(), e.get()};
    HANDLE withBad[] = {e.get(), INVALID_HANDLE_VALUE};
    EXPECT_EQ(WaitForMultipleObjects(0, both, FALSE, 0), WAIT_FAILED);
    // The array has only two entries, so an excessive count has to be refused before any handle is
    // read.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, both, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // One bad handle fails the whole call, even though the wait is for any and the first handle is
    // valid.
    EXPECT_EQ(WaitForMultipleObjects(2, withBad, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(SyncTest, AbandonedMutexReportsItsIndex) {
    int created = -1;
    pid_t holder = StartHolder("OwnsMutexGone", &created);
    ASSERT_EQ(created, 1);
    Handle e(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    // Has to be open before the kill, so that the mutex outlives its owner. The event stays clear,
    // which leaves the mutex at index 1 as the only thing that can end the wait.
    Handle m(OpenMutex(SYNCHRONIZE, FALSE, "Gone"));
    ASSERT_TRUE(m);
    EXPECT_EQ(KillHolder(holder), 128 + SIGKILL);
    HANDLE both[] = {e.get(), m.get()};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 30000), WAIT_ABANDONED_0 + 1);
    EXPECT_TRUE(ReleaseMutex(m.get()));
}

TEST_F(SyncTest, MemoryWrittenByOneProcessIsReadByAnother) {
    Handle h(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, "Block"));
    ASSERT_TRUE(h);
    auto* view = static_cast<char*>(MapViewOfFile(h.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    // Built with an explicit length, so all 1024 bytes are compared and not just those up to the
    // first zero.
    EXPECT_EQ(std::string(view, 1024), std::string(1024, '\0'));  // new memory is zero

    int code = InChild("WritesTheBlock");
    EXPECT_EQ(code, 0);
    // Read through the view mapped before the child ran: both processes share the memory, and no
    // new mapping is needed to see the change.
    EXPECT_STREQ(view, "from the child");

    strcpy(view + 512, "from the parent");
    code = InChild("ReadsTheBlock");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(UnmapViewOfFile(view));
}

TEST_F(SyncTest, ExistingMappingKeepsItsSize) {
    Handle big(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100000, "Sized"));
    ASSERT_TRUE(big);
    // Asks for 10 bytes but gets the existing object of 100000; the requested size is ignored.
    Made small = Call(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 10, "Sized"));
    ASSERT_TRUE(small.h);
    EXPECT_EQ(small.error, ERROR_ALREADY_EXISTS);
    auto* a = static_cast<char*>(MapViewOfFile(big.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* b = static_cast<char*>(MapViewOfFile(small.h.get(), FILE_MAP_ALL_ACCESS, 0, 0, 100000));
    ASSERT_TRUE(a && b);
    a[99999] = 'z';
    EXPECT_EQ(b[99999], 'z');
    // One byte past the size has to fail, although with 4096-byte pages the memory is rounded up
    // to 102400. The limit is the size asked for at creation, not the page-rounded one.
    EXPECT_EQ(MapViewOfFile(small.h.get(), FILE_MAP_ALL_ACCESS, 0, 0, 100001), nullptr);
    EXPECT_TRUE(UnmapViewOfFile(a));
    EXPECT_TRUE(UnmapViewOfFile(b));
}

TEST_F(SyncTest, MappingAccessAndArguments) {
    Handle rw(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, "Rights"));
    Handle ro(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 8192, "ReadOnly"));
    // The object itself is read-write, but this handle asked only for reading, and the handle's
    // rights decide which views it may map.
    Handle openedRead(OpenFileMapping(FILE_MAP_READ, FALSE, "Rights"));
    ASSERT_TRUE(rw && ro && openedRead);
    // Asked of the system so that the offset in the second case is on a page boundary whatever the
    // page size is.
    long page = sysconf(_SC_PAGESIZE);
    // A byte count of 0 means everything from the offset to the end. That is why offset 8192 in an
    // 8192-byte mapping fails: nothing is left to map. A count of 8193 from offset 0 is one byte
    // too many.
    struct Case {
        HANDLE mapping;
        DWORD access;
        DWORD offset;
        size_t bytes;
        DWORD error;  // ERROR_SUCCESS: a view
    } cases[] = {
        {rw.get(), FILE_MAP_ALL_ACCESS, 0, 0, ERROR_SUCCESS},
        {rw.get(), FILE_MAP_READ, static_cast<DWORD>(page), 0, ERROR_SUCCESS},
        {ro.get(), FILE_MAP_READ, 0, 0, ERROR_SUCCESS},
        {ro.get(), FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
        {openedRead.get(), FILE_MAP_READ, 0, 8192, ERROR_SUCCESS},
        {openedRead.get(), FILE_MAP_ALL_ACCESS, 0, 0, ERROR_ACCESS_DENIED},
        {rw.get(), FILE_MAP_READ, 1, 0, ERROR_INVALID_PARAMETER},  // not on a page boundary
        {rw.get(), FILE_MAP_READ, 8192, 0, ERROR_INVALID_PARAMETER},
        {rw.get(), FILE_MAP_READ, 0, 8193, ERROR_INVALID_PARAMETER},
        {rw.get(), 0, 0, 0, ERROR_INVALID_PARAMETER},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        SetLastError(12345);
        void* v = MapViewOfFile(c.mapping, c.access, 0, c.offset, c.bytes);
        EXPECT_EQ(v != nullptr, c.error == ERROR_SUCCESS);
        if (v)
            EXPECT_TRUE(UnmapViewOfFile(v));
        else
            EXPECT_EQ(GetLastError(), c.error);
    }

    // With INVALID_HANDLE_VALUE there is no file to take a size from, so size 0 is refused. A null
    // file is a bad handle, not another way to ask for plain memory.
    struct Bad {
        HANDLE file;
        DWORD protect;
        DWORD sizeLow;
        DWORD error;
    } bad[] = {
        {INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, ERROR_INVALID_PARAMETER},
        {INVALID_HANDLE_VALUE, 0, 4096, ERROR_INVALID_PARAMETER},
        {nullptr, PAGE_READWRITE, 4096, ERROR_INVALID_HANDLE},
    };
    for (const auto& c : bad) {
        SetLastError(0);
        // The name is given so that a refused call which had already made something would be
        // caught by TearDown.
        EXPECT_EQ(CreateFileMapping(c.file, nullptr, c.protect, 0, c.sizeLow, "Bad"), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    int x = 0;
    SetLastError(0);
    // The address of a local variable was never mapped as a view, so it has to be refused rather
    // than unmapped.
    EXPECT_FALSE(UnmapViewOfFile(&x));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
}

TEST_F(SyncTest, ReadOnlyViewCannotBeWritten) {
    Handle h(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Guarded"));
    ASSERT_TRUE(h);
    int code = InChild("WritesAReadOnlyView");
    // 128 + SIGSEGV is 139. The mapping is read-write, so it is the child's read-only view that
    // stops the write.
    EXPECT_EQ(code, 128 + SIGSEGV);
    auto* view = static_cast<char*>(MapViewOfFile(h.get(), FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], '\0');
    EXPECT_TRUE(UnmapViewOfFile(view));
}

TEST_F(SyncTest, ViewKeepsTheMappingAlive) {
    // A raw handle, because the test closes it by hand while the view is still in use.
    HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Kept");
    ASSERT_NE(h, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(CloseHandle(h));
    strcpy(view, "still here");
    int code = InChild("ReadsTheKeptMapping");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(UnmapViewOfFile(view));
    SetLastError(0);
    // With the last view gone the object disappears, just as it does with the last handle.
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, "Kept"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The address no longer belongs to a view, so unmapping it twice is an error and not a silent
    // success.
    EXPECT_FALSE(UnmapViewOfFile(view));
}

TEST_F(SyncTest, NamesNeverReachThePathOrCollide) {
    // Longer than the 255 bytes that common Linux file systems allow for a file name, so it cannot
    // be used there as it stands.
    const std::string longName(300, 'x');
    const char* names[] = {"../../escape",  "a/b", "a_b", "ab",   "a?b",
                           "/abs/name",     "..",  ".",   "a\\b", "\xE5\x90\x8D\xE5\xAD\x97",
                           longName.c_str()};
    // Keeps every mutex alive until the end. If two names led to the same object, the later create
    // would report ERROR_ALREADY_EXISTS; with the earlier one closed, the collision would go
    // unnoticed.
    std::vector<Handle> held;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Made m = Call(CreateMutex(nullptr, FALSE, name));
        ASSERT_TRUE(m.h);
        EXPECT_EQ(m.error, ERROR_SUCCESS);  // distinct names never meet the same object
        held.push_back(std::move(m.h));
    }
    // Names with slashes must not turn into subfolders, nor may any entry be a link.
    for (const auto& e : fs::directory_iterator(runtime()))
        EXPECT_TRUE(e.is_regular_file() && !e.is_symlink()) << e.path();
    for (const auto& e : fs::directory_iterator(env.root()))
        EXPECT_TRUE(e.is_directory()) << "stray file " << e.path();
    // The place "../../escape" would reach if it were simply appended to the runtime folder's
    // path.
    EXPECT_FALSE(fs::exists(env.root().parent_path() / "escape"));
}

TEST_F(SyncTest, RuntimeFolderFallsBackToAPrivateFolder) {
    // The expected fallback carries the effective user id, for example "vt-runtime-1000", and lies
    // in the test's own temporary folder.
    const fs::path fallback = env.path("tmp") / ("vt-runtime-" + std::to_string(geteuid()));
    const fs::path elsewhere = env.path("elsewhere");
    fs::create_directories(elsewhere);
    const fs::path open = env.path("open");
    fs::create_directories(open);
    // Mode 0755: others can read but not write, and even that has to be enough for the folder to
    // be passed over.
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool works;
    } cases[] = {
        {"unset", [] { unsetenv("XDG_RUNTIME_DIR"); }, true},
        {"relative", [] { setenv("XDG_RUNTIME_DIR", "runtime", 1); }, true},
        {"open to others", [&] { setenv("XDG_RUNTIME_DIR", open.c_str(), 1); }, true},
        {"fallback open to others",
         [&] {
             unsetenv("XDG_RUNTIME_DIR");
             fs::create_directories(fallback);
             // The fallback exists already with mode 0777; the check for 0700 below requires it to
             // be tightened, not just accepted.
             fs::permissions(fallback, fs::perms::all);
         },
         true},
        {"fallback is a link",
         [&] {
             unsetenv("XDG_RUNTIME_DIR");
             // The link leads to a usable folder, but it has to be refused with
             // ERROR_ACCESS_DENIED instead of followed.
             fs::create_directory_symlink(elsewhere, fallback);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The fallback is often missing, hence the error code that is ignored. Applied to a link,
        // remove_all deletes the link and leaves its target alone.
        fs::remove_all(fallback, ec);
        c.prepare();
        Made m = Call(CreateMutex(nullptr, FALSE, "Fallback"));
        EXPECT_EQ(m.h != nullptr, c.works);
        if (c.works) {
            struct stat st {};
            // lstat does not follow links, so a link in place of the folder could not pass the
            // check below.
            ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            // Looked at while the mutex is still held, as its file is there only as long as the
            // object lives.
            EXPECT_FALSE(fs::is_empty(fallback));
        } else {
            EXPECT_EQ(m.error, ERROR_ACCESS_DENIED);
        }
        // Has to come before the emptiness checks, which show that closing the last handle also
        // cleans up in the fallback folder.
        m.h.reset();
        // Neither the link's target nor the folder open to others may have been given a file,
        // whether the create worked or not.
        EXPECT_TRUE(fs::is_empty(elsewhere));
        EXPECT_TRUE(fs::is_empty(open));
        if (c.works) {
            EXPECT_TRUE(fs::is_empty(fallback));
        }
        // Puts back the variable that prepare changed or removed, so that no case inherits the
        // setting of the one before.
        setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    }
    fs::remove_all(fallback);
}

}  // namespace
