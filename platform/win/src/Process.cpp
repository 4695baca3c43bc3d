// Processes started with posix_spawn, their handles, and the reaper for children whose handles are
// gone.
#include "win/Process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "KernelObject.h"
#include "win/SignalStack.h"

extern char** environ;

namespace vtwin {
namespace {

// Through syscall(): the C library's declarations of these lack C linkage in some versions.
int PidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }
int PidfdKill(int pidfd) {
    return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0));
}

// Waits for children nobody holds a handle to. Its thread runs only while there are some.
class Reaper {
public:
    static Reaper& Get() {
        static Reaper* r = new Reaper;  // never destroyed: children may be handed over during exit
        return *r;
    }

    void Adopt(pid_t pid, int pidfd) {
        std::lock_guard lock(m_);
        children_.push_back({pid, pidfd});
        if (wake_ < 0)
            wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (running_) {
            uint64_t one = 1;
            (void)!write(wake_, &one, sizeof one);
            return;
        }
        try {
            std::thread([this] {
                EnsureSignalStack();
                Run();
            }).detach();
            running_ = true;
        } catch (const std::system_error&) {
            // No thread now: the child stays listed and the next adoption tries again.
        }
    }

private:
    struct Child {
        pid_t pid;
        int pidfd;  // -1 when the kernel gave none: then the thread looks every 100 ms
    };

    Reaper() {
        pthread_atfork([] { Get().m_.lock(); }, [] { Get().m_.unlock(); },
                       [] {
                           Reaper& r = Get();
                           r.m_.unlock();
                           r.ForgetAfterFork();
                       });
    }

    // A forked child has none of our children and no reaper thread.
    void ForgetAfterFork() {
        for (auto& c : children_)
            if (c.pidfd >= 0)
                close(c.pidfd);
        children_.clear();
        running_ = false;
        if (wake_ >= 0)
            close(wake_);
        wake_ = -1;
    }

    void Run() {
        std::vector<pollfd> fds;
        for (;;) {
            bool blind = false;  // some end cannot be seen by poll: look again after a while
            {
                std::lock_guard lock(m_);
                for (size_t i = 0; i < children_.size();) {
                    pid_t r = waitpid(children_[i].pid, nullptr, WNOHANG);
                    if (r == children_[i].pid || (r < 0 && errno == ECHILD)) {
                        if (children_[i].pidfd >= 0)
                            close(children_[i].pidfd);
                        children_.erase(children_.begin() + static_cast<long>(i));
                    } else {
                        ++i;
                    }
                }
                if (children_.empty()) {
                    running_ = false;
                    return;
                }
                blind = wake_ < 0;
                fds.assign(1, pollfd{wake_, POLLIN, 0});
                for (auto& c : children_) {
                    if (c.pidfd >= 0)
                        fds.push_back(pollfd{c.pidfd, POLLIN, 0});
                    else
                        blind = true;
                }
            }
            poll(fds.data(), fds.size(), blind ? 100 : -1);
            uint64_t n;
            if (fds[0].revents & POLLIN)
                (void)!read(wake_, &n, sizeof n);
        }
    }

    std::mutex m_;
    std::vector<Child> children_;
    int wake_ = -1;
    bool running_ = false;
};

class ProcessObject : public KernelObject {
public:
    ProcessObject(pid_t pid, int pidfd) : KernelObject(KernelType::Process), pid_(pid), pidfd_(pidfd) {}
    ~ProcessObject() override {
        std::lock_guard lock(m_);
        if (!reaped_ && !ReapLocked()) {
            Reaper::Get().Adopt(pid_, pidfd_);
            pidfd_ = -1;
        }
        if (pidfd_ >= 0)
            close(pidfd_);
    }

    bool Waitable() const override { return true; }

    DWORD Wait(DWORD ms) override {
        Deadline deadline(ms);
        Backoff backoff;
        bool ended = false;  // the pidfd said so
        for (;;) {
            {
                std::lock_guard lock(m_);
                if (reaped_ || ReapLocked())
                    return WAIT_OBJECT_0;
            }
            if (deadline.passed())
                return WAIT_TIMEOUT;
            if (pidfd_ < 0 || ended) {
                backoff.Sleep(deadline);
                continue;
            }
            pollfd p{pidfd_, POLLIN, 0};
            int rc = poll(&p, 1, deadline.pollMs());
            ended = rc > 0 && (p.revents & POLLIN);
            if (rc < 0 && errno != EINTR) {
                SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
                return WAIT_FAILED;
            }
            if (rc > 0 && (p.revents & (POLLERR | POLLNVAL))) {
                SetLastError(ERROR_INVALID_HANDLE);
                return WAIT_FAILED;
            }
        }
    }

    bool Ready() override {
        std::lock_guard lock(m_);
        return reaped_ || ReapLocked();
    }

    bool ExitCode(DWORD* code) {
        std::lock_guard lock(m_);
        *code = reaped_ || ReapLocked() ? exitCode_ : STILL_ACTIVE;
        return true;
    }

    bool Terminate(UINT code) {
        std::lock_guard lock(m_);
        if (reaped_) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        // Not reaped yet, so the pid is still ours even without a pidfd.
        int rc = pidfd_ >= 0 ? PidfdKill(pidfd_) : kill(pid_, SIGKILL);
        if (rc != 0) {
            SetLastError(errno == ESRCH ? ERROR_ACCESS_DENIED
                                        : ErrorFromErrno(errno, ErrnoFor::KernelObjects));
            return false;
        }
        terminateCode_ = code;
        return true;
    }

private:
    bool ReapLocked() {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == 0 || (r < 0 && errno != ECHILD))
            return false;
        reaped_ = true;
        if (r < 0)
            exitCode_ = 0xFFFFFFFFu;  // collected elsewhere (SIGCHLD ignored, or a stray waitpid)
        else if (WIFEXITED(status))
            exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            exitCode_ = terminateCode_ && WTERMSIG(status) == SIGKILL
                            ? *terminateCode_
                            : 128u + static_cast<DWORD>(WTERMSIG(status));
        return true;
    }

    std::mutex m_;
    const pid_t pid_;
    int pidfd_;
    bool reaped_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
    std::optional<UINT> terminateCode_;
};

DWORD SpawnErrorToError(int err) {
    return err == ENOEXEC ? ERROR_BAD_EXE_FORMAT : ErrorFromErrno(err, ErrnoFor::KernelObjects);
}

std::mutex g_runnerMutex;
ElevatedRunner g_runner;

BOOL DefaultElevatedRunner(const std::string& absProgram, const std::vector<std::string>& args,
                           HANDLE* process, DWORD* pid) {
    std::vector<std::string> argv{absProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    return StartProcess("/usr/bin/pkexec", argv, StartOptions{}, process, pid);
}

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The absolute path of a program the way a start would find it; empty when there is none.
std::string ResolveProgram(const std::string& program) {
    namespace fs = std::filesystem;
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos) {
        std::error_code ec;
        std::string abs = fs::absolute(program, ec).lexically_normal().string();
        return !ec && IsExecutableFile(abs) ? abs : std::string();
    }
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty() || dir[0] != '/')
            continue;  // an elevated start never runs something from the current folder by accident
        std::string candidate = (fs::path(dir) / program).lexically_normal().string();
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

// Real and effective user of a process, from /proc/<pid>/status.
bool ProcessUsers(pid_t pid, uid_t* real, uid_t* effective) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Uid:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            unsigned long r, e;
            if (fields >> r >> e) {
                *real = static_cast<uid_t>(r);
                *effective = static_cast<uid_t>(e);
                return true;
            }
        }
    }
    return false;
}

bool RunsProgram(pid_t pid, const std::string& expectedExe) {
    namespace fs = std::filesystem;
    char buf[PATH_MAX];
    ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf)
        return false;
    std::string exe(buf, static_cast<size_t>(n));
    const std::string deleted = " (deleted)";  // the file was replaced, e.g. by an update
    if (exe.size() > deleted.size() && exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
        exe.resize(exe.size() - deleted.size());
    if (expectedExe.find('/') == std::string::npos)
        return fs::path(exe).filename() == expectedExe;
    std::error_code ec;
    fs::path want = fs::weakly_canonical(fs::absolute(expectedExe, ec), ec);
    return !ec && want == fs::path(exe);
}

}  // namespace
}  // namespace vtwin

using namespace vtwin;

BOOL StartProcess(const std::string& program, const std::vector<std::string>& args,
                  const StartOptions& options, HANDLE* process, DWORD* pid) {
    if (program.empty() || program.find('\0') != std::string::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        env.emplace_back(*e);
    for (const auto& entry : options.environment) {
        size_t eq = entry.find('=');
        if (eq == 0 || eq == std::string::npos) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        std::string_view key(entry.data(), eq + 1);
        std::erase_if(env, [&](const std::string& s) { return s.compare(0, key.size(), key) == 0; });
        env.push_back(entry);
    }
    if (!options.workingFolder.empty()) {
        struct stat st;
        if (stat(options.workingFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // no handle inheritance
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);  // e.g. our ignored SIGPIPE is not the child's business
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    int err = program.find('/') == std::string::npos
                  ? posix_spawnp(&child, program.c_str(), &actions, &attr, argv.data(), envp.data())
                  : posix_spawn(&child, program.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        SetLastError(SpawnErrorToError(err));
        return FALSE;
    }
    int pidfd = PidfdOpen(child);
    auto object = std::make_shared<ProcessObject>(child, pidfd);  // pidfd may be -1 on old kernels
    if (pid)
        *pid = static_cast<DWORD>(child);
    if (process)
        *process = AddHandle(std::move(object));
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE h, DWORD* exitCode) {
    auto process = FindHandleAs<ProcessObject>(h, KernelType::Process);
    if (!process)
        return FALSE;
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return process->ExitCode(exitCode) ? TRUE : FALSE;
}

BOOL TerminateProcess(HANDLE h, UINT exitCode) {
    auto process = FindHandleAs<ProcessObject>(h, KernelType::Process);
    return process && process->Terminate(exitCode) ? TRUE : FALSE;
}

BOOL TerminateProcessById(DWORD pid, const std::string& expectedExe) {
    if (pid == 0 || pid > static_cast<DWORD>(INT_MAX) || expectedExe.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The pidfd pins the process we check: if the pid is reused meanwhile, the signal goes nowhere.
    int pidfd = PidfdOpen(static_cast<pid_t>(pid));
    if (pidfd < 0) {
        SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER
                                    : ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        return FALSE;
    }
    uid_t real = 0, effective = 0;
    bool ok = ProcessUsers(static_cast<pid_t>(pid), &real, &effective) && real == getuid() &&
              effective == getuid() && RunsProgram(static_cast<pid_t>(pid), expectedExe);
    if (!ok) {
        close(pidfd);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    int rc = PidfdKill(pidfd);
    int err = errno;
    close(pidfd);
    if (rc != 0) {
        SetLastError(err == ESRCH ? ERROR_INVALID_PARAMETER : ErrorFromErrno(err, ErrnoFor::KernelObjects));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

void SetElevatedRunner(ElevatedRunner runner) {
    std::lock_guard lock(g_runnerMutex);
    g_runner = std::move(runner);
}

BOOL StartElevated(const std::string& program, const std::vector<std::string>& args, HANDLE* process,
                   DWORD* pid) {
    std::string abs = ResolveProgram(program);
    if (abs.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    ElevatedRunner runner;
    {
        std::lock_guard lock(g_runnerMutex);
        runner = g_runner;
    }
    if (!runner)
        return DefaultElevatedRunner(abs, args, process, pid);
    try {
        return runner(abs, args, process, pid);
    } catch (...) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
