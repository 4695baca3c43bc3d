// A terminal's Ctrl-C or the session's end (SIGINT, SIGTERM, SIGHUP) leaves the meeting as a close
// does: the handler only writes the signal to a pipe, the event loop reads it, logs out and quits,
// and the steps after the loop end the process.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "confera/MeetingApp.h"
#include "confera/QMeetingApplication.h"
#include "confera_shared/MainLog.h"
#include "plenova/Plenova.h"

namespace {

int g_conferaTermPipe[2] = {-1, -1};

void conferaTermSignalHandler(int sig) {
    const char byte = static_cast<char>(sig);
    const ssize_t written = write(g_conferaTermPipe[1], &byte, 1);
    (void)written;  // a full pipe already holds a leave request
}

}  // namespace

namespace confera {

void MeetingApp::leaveOnTermSignals() {
    if (pipe2(g_conferaTermPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        mainLogWarn("no pipe for the leave signals (errno:%d)", errno);
        return;
    }
    auto* notifier = new QSocketNotifier(g_conferaTermPipe[0], QSocketNotifier::Read, m_app);
    connect(notifier, &QSocketNotifier::activated, m_app, [notifier] {
        char sig = 0;
        if (read(g_conferaTermPipe[0], &sig, 1) != 1)
            return;
        notifier->setEnabled(false);
        mainLogInfo("signal %d: leaving the meeting", int(sig));
        if (getLoginMgrInstance()->getState() != 0)
            getLoginMgrInstance()->logout();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = conferaTermSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

}  // namespace confera
