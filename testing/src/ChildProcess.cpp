/*
 * Runs a named function in a fresh process of the same program. StartChild spawns the running
 * executable with a marker flag, the name and the arguments; there ChildRun recognises the flag,
 * and Run calls the registered body and exits with its result, which WaitChild collects. A body
 * has to be registered before Run looks it up.
 */
#include "testing/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/Wait.h"

extern char** environ;

namespace vt::test {
namespace {

constexpr const char* kChildFlag = "--vt-child-body";

// Built on first use, so registrations made by static initialisers work in whatever order those
// run.
std::map<std::string, ChildBody>& Bodies() {
    static std::map<std::string, ChildBody> bodies;
    return bodies;
}

}  // namespace

bool RegisterChildBody(const char* name, ChildBody body) {
    if (!Bodies().emplace(name, body).second) {
        fprintf(stderr, "child body %s is defined twice\n", name);
        abort();
    }
    return true;
}

pid_t StartChild(const std::string& name, const ChildArgs& args, std::initializer_list<int> keepOpen) {
    // The program as it was started, even when a newer build has replaced the file since.
    static const char* const kSelf = "/proc/self/exe";
    // readlink writes no end mark; the zeroed buffer with one byte held back supplies it.
    char path[4096] = {};
    if (readlink(kSelf, path, sizeof path - 1) <= 0)
        strcpy(path, kSelf);
    std::vector<std::string> words{path, kChildFlag, name};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of words, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A descriptor duplicated onto itself loses its close-on-exec flag.
    for (int fd : keepOpen)
        posix_spawn_file_actions_adddup2(&actions, fd, fd);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, kSelf, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Gives the exit code, or 128 plus the signal number, so a child ended by SIGKILL from elsewhere
// gives 137. A time-out or an unusable pid gives -1.
int WaitChild(pid_t pid, std::chrono::milliseconds timeout) {
    if (pid <= 0)
        return -1;
    int status = 0;
    pid_t r = 0;
    if (!WaitUntil([&] { return (r = waitpid(pid, &status, WNOHANG)) != 0; }, timeout)) {
        kill(pid, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie.
        waitpid(pid, &status, 0);
        return -1;
    }
    if (r != pid)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int RunChild(const std::string& name, const ChildArgs& args, std::chrono::milliseconds timeout) {
    return WaitChild(StartChild(name, args), timeout);
}

ChildRun::ChildRun(int& argc, char** argv) {
    if (argc < 3 || strcmp(argv[1], kChildFlag) != 0)
        return;
    m_name = argv[2];
    m_args.assign(argv + 3, argv + argc);
    // Hides the child arguments from later parsers; the null keeps argv ended where argc says.
    argc = 1;
    argv[1] = nullptr;
}

void ChildRun::Run() const {
    const auto body = Bodies().find(m_name);
    if (body == Bodies().end()) {
        fprintf(stderr, "no child body named %s\n", m_name.c_str());
        // 97 means an unknown name and 98 a body that threw, so bodies should not return these.
        _exit(97);
    }
    int rc = 99;
    try {
        rc = body->second(m_args);
    } catch (...) {
        rc = 98;
    }
    // Flushed here: _exit leaves the standard streams as they are.
    fflush(nullptr);
    _exit(rc);
}

}  // namespace vt::test
