// Decisions of the meeting window's central page and of the viewers' watch page: which page shows,
// the page's fixed size, when the background is scaled again, and where a picture is drawn.
#pragma once

#include <QRect>
#include <QSize>

namespace confera {

// Page indices of the central page's stack: the host's canvas, everyone else's watch page.
constexpr int kCentralHostPage = 0;
constexpr int kCentralWatchPage = 1;
inline int centralPageIndex(bool isHost) { return isHost ? kCentralHostPage : kCentralWatchPage; }

// Three fifths of the desktop wide, a 16:9 area of that width plus the control bar high.
QSize centralPageFixedSize(int desktopWidth, int controlBarHeight);

// Whether the cached background must be scaled again for the page's size.
bool centralBackgroundStale(bool cacheNull, const QSize& cacheSize, const QSize& pageSize);

// Where the watch page draws a picture: fitted (mode 1) or at its own size while it fits, centred;
// empty for a null picture.
constexpr int kWatchFitMode = 1;
QRect watchPictureRect(const QSize& page, const QSize& picture, int mode);

}  // namespace confera
