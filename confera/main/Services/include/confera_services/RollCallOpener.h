// How other window folders open the classroom dialogs without linking them: the roll-call dialog
// (button column, members page), the modal check-in of a roll call another member started (members
// page) and the announcement dialog (members page). The plug-in sets the entries once at start-up;
// an entry not set does nothing. GUI thread only.
#pragma once

#include <functional>

class QWidget;

namespace confera {

class RollCallOpener {
public:
    using OpenFn = std::function<void(QWidget* parent)>;
    using CheckInFn = std::function<void(QWidget* parent, short starterId, int elapsedSeconds)>;

    static void setEntries(OpenFn openRollCall, CheckInFn runCheckIn, OpenFn openNotice);

    // Builds the one roll-call dialog under parent when none exists, then shows it.
    static void openRollCall(QWidget* parent);
    // Runs the check-in dialog modally; returns once the member answered, the roll call stopped or
    // the connection dropped.
    static void runCheckIn(QWidget* parent, short starterId, int elapsedSeconds);
    // Builds the one announcement dialog under parent when none exists, then shows it.
    static void openNotice(QWidget* parent);
};

}  // namespace confera
