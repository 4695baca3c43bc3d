#include "testing/ChildProcess.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "testing/Wait.h"

namespace vt::test {

pid_t ForkChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        int rc = 99;
        try {
            rc = body();
        } catch (...) {
            rc = 98;
        }
        _exit(rc);
    }
    return pid;
}

int WaitChild(pid_t pid, std::chrono::milliseconds timeout) {
    int status = 0;
    pid_t r = 0;
    if (!WaitUntil([&] { return (r = waitpid(pid, &status, WNOHANG)) != 0; }, timeout)) {
        kill(pid, SIGKILL);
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

}  // namespace vt::test
