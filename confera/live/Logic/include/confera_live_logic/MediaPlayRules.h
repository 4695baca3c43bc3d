// Decisions of the media play list and the media item of the live layout: play modes, stop
// reasons, what plays next, the time texts, the play button and the volume, and which engine frames
// can be shown.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

namespace confera {

enum MediaPlayMode {
    kMediaModeSingle = 0,
    kMediaModeSingleCycle = 1,
    kMediaModeListCycle = 2,
    kMediaModeOrder = 3
};

// The engine's play states as getMediaInfo reports them.
enum MediaPlayState { kMediaStatePlaying = 0, kMediaStatePaused = 1, kMediaStateStopped = 2 };

// Stop reasons of s_mediaStop: 0 on request, 1 played to the end, above that failures.
constexpr int kMediaStopByUser = 0;
constexpr int kMediaStopFinished = 1;

// The translated name of a mode ("Single" for values outside 0..3).
QString mediaPlayModeText(int mode);
// The mode whose translated name equals text; 0 when none does.
int mediaPlayModeFromText(const QString& text);
// The icon of the play-mode button for a mode (green) and of the menu entry (gray).
QString mediaPlayModeIcon(int mode, bool menuEntry);

// "Open the file failed!", "Unsupported file format!", "Data anomalies!" or "Errcode:%1".
QString mediaStopReasonText(int reason);
// The failure box's text naming the file and the reason.
QString mediaPlayFailedText(const QString& path, int reason);
// Whether a stop with this reason is a failure that gets the box (every reason but 0 and 1; error
// numbers may come negative).
bool mediaStopIsFailure(int reason);
// Whether the play mode may start another file after a stop with this reason.
bool mediaStopAdvances(int reason);

// The row that plays after currentRow by the mode; -1 when nothing follows (also for a
// currentRow outside the list).
int mediaNextRow(int mode, int currentRow, int rowCount);

// "hh:mm:ss", each part at least two digits; hours may take more.
QString mediaTimeText(qint64 seconds);

enum class MediaPlayClick { Nothing, Pause, Resume, Replay };
// What the play button of the tool bar does in a play state.
MediaPlayClick mediaPlayClickAction(int playState);

// The media volume to set when the volume button toggles (muted gives 0).
int mediaVolumeForMute(bool muted, int barValue);
// The media volume to set when the volume bar moves; -1 while muted (nothing is set).
int mediaVolumeForBar(bool muted, int barValue);

// Whether bytes hold a whole 32-bit picture of width x height.
bool mediaFrameComplete(const QByteArray& bytes, int width, int height);

// Where the tool bar sits on a canvas of the given height: shown it is wholly inside the canvas,
// hidden only a strip of kMediaToolbarStrip pixels stays at the bottom.
constexpr int kMediaToolbarStrip = 12;
constexpr int kMediaToolbarHideMs = 3000;
constexpr int kMediaToolbarSlideMs = 250;
QPoint mediaToolbarPos(bool shown, int canvasHeight, int toolbarHeight);

}  // namespace confera
