// What the network status window shows, decided without windows: the verdict and advice of a state
// value, the probe rows and the list's limits, the scroll rule, the network type line and where the
// window opens next to its icon. Texts are translated in the context "DlgNet".
#pragma once

#include <cstdint>

#include <QPoint>
#include <QSize>
#include <QString>

namespace confera {

// The probe list keeps at most this many rows, dropping the oldest first.
constexpr int kMaxProbeRows = 100;
// Delays up to this many ms are shown as "<10ms".
constexpr int kFastProbeMs = 16;

QString netVerdict(int stateValue);
// liveWord: the display name of the meeting kind.
QString netAdvice(int stateValue, bool wireless, const QString& liveWord);

// One row: the answer time as local "hh:mm:ss" and the delay (negative: timed out).
QString probeRowText(uint32_t secsSinceEpoch, int32_t delayMs);

// How many rows to drop before appending one to a list of rowCount rows.
inline int probeRowsToDrop(int rowCount) {
    return rowCount >= kMaxProbeRows ? rowCount - kMaxProbeRows + 1 : 0;
}

// After a row was appended: whether to put the scroll bar back at oldValue (the user had scrolled up
// by more than two steps) rather than bring the last row into view. oldValue < 0: no scroll bar.
inline bool keepProbeScroll(int oldValue, int maximum) { return oldValue >= 0 && maximum - oldValue > 2; }
// Whether anything is scrolled at all after the append.
inline bool probeScrollTouched(int oldValue) { return oldValue >= 0; }

// "Networking:WIFI|Wired,TCP|UDP,<access id>"; connection type 2 is TCP.
QString networkTypeLine(bool wireless, int connectionType, int accessId);

// Where the window opens: iconBottomLeft in the top-level window's coordinates; shifted left to
// align the right edges when it would pass the main window's right side, and above the icon when it
// would pass the bottom, unless that puts it above the window's top.
QPoint netDialogPosition(QPoint iconBottomLeft, QSize icon, QSize dialog, QSize mainWindow);

}  // namespace confera
