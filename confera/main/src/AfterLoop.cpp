// The steps between the end of the event loop and the end of the process, in the order of
// confera_logic/AfterLoop.h.
#include <QThread>

#include "confera/MeetingApp.h"
#include "confera_logic/AfterLoop.h"
#include "confera_shared/MainLog.h"
#include "plenova/Plenova.h"
#include "qtutil/SystemFiles.h"
#include "tracemere/Tracemere.h"

namespace confera {

void MeetingApp::runAfterLoop() {
    getTracemere()->upload();
    cancelExit();
    QThread::msleep(unsigned(kAfterLoopPauseMs));
    const AfterLoopPlan plan = afterLoopPlan(IsMSCForwarding(), exitType());
    if (plan.logForwarding) {
        mainLogDebug("MSC is not forwarding!");
        QThread::msleep(unsigned(plan.forwardingPauseMs));
    }
    exitProcessAfter(plan.watchdogMs);
    getPlenova()->uninit();
    if (plan.clearTmpDirs) {
        mainLogDebug("Clear Tmp Dir!");
        qtutil::clearTmpDirs();
    }
}

}  // namespace confera
