/*
 * Sends requests for the roll-call, check-in and announcement dialogs to three stored functions.
 * They are set together but checked one by one, so a missing function disables its own dialog and
 * leaves the others working.
 */
#include "confera_services/RollCallOpener.h"

#include <utility>

namespace confera {

namespace {
RollCallOpener::OpenFn g_openRollCallEntry;
RollCallOpener::CheckInFn g_runCheckInEntry;
RollCallOpener::OpenFn g_openNoticeEntry;
}  // namespace

// Replaces all three functions at once; an empty argument switches its dialog off, even if it was
// set before.
void RollCallOpener::setEntries(OpenFn openRollCall, CheckInFn runCheckIn, OpenFn openNotice) {
    g_openRollCallEntry = std::move(openRollCall);
    g_runCheckInEntry = std::move(runCheckIn);
    g_openNoticeEntry = std::move(openNotice);
}

void RollCallOpener::openRollCall(QWidget* parent) {
    if (g_openRollCallEntry)
        g_openRollCallEntry(parent);
}

void RollCallOpener::runCheckIn(QWidget* parent, short starterId, int elapsedSeconds) {
    if (g_runCheckInEntry)
        g_runCheckInEntry(parent, starterId, elapsedSeconds);
}

void RollCallOpener::openNotice(QWidget* parent) {
    if (g_openNoticeEntry)
        g_openNoticeEntry(parent);
}

}  // namespace confera
