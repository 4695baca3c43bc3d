/*
 * Maps play modes, play states and stop reasons to texts, icons and next steps without keeping any
 * playing state. A stop reason passes through mediaStopAdvances or mediaStopIsFailure, and
 * mediaNextRow then picks a row by the mode.
 */
#include "confera_live_logic/MediaPlayRules.h"

#include <QCoreApplication>

namespace confera {

namespace {

// Indexed by MediaPlayMode, so the order here and in the icon names below must follow the enum.
const char* const kMediaModeSources[] = {
    QT_TRANSLATE_NOOP("MediaMgrDlg", "Single"),
    QT_TRANSLATE_NOOP("MediaMgrDlg", "Single cycle"),
    QT_TRANSLATE_NOOP("MediaMgrDlg", "List cycle"),
    QT_TRANSLATE_NOOP("MediaMgrDlg", "Order"),
};

const char* const kMediaModeIconNames[] = {"single", "scycle", "lcycle", "order"};

QString mediaDialogText(const char* source) { return QCoreApplication::translate("MediaMgrDlg", source); }

bool mediaModeInRange(int mode) { return mode >= kMediaModeSingle && mode <= kMediaModeOrder; }

}  // namespace

QString mediaPlayModeText(int mode) {
    return mediaDialogText(kMediaModeSources[mediaModeInRange(mode) ? mode : kMediaModeSingle]);
}

int mediaPlayModeFromText(const QString& text) {
    // Texts are compared as translated now; should two modes share a translation, the lower one is
    // returned.
    for (int mode = kMediaModeSingle; mode <= kMediaModeOrder; ++mode) {
        if (text == mediaPlayModeText(mode))
            return mode;
    }
    return kMediaModeSingle;
}

QString mediaPlayModeIcon(int mode, bool menuEntry) {
    return QStringLiteral(":/Res/Media/mode_%1_%2.png")
        .arg(QLatin1String(kMediaModeIconNames[mediaModeInRange(mode) ? mode : kMediaModeSingle]),
             menuEntry ? QLatin1String("gray") : QLatin1String("green"));
}

QString mediaStopReasonText(int reason) {
    switch (reason) {
    case 2: return mediaDialogText("Open the file failed!");
    case 3:
    case 4: return mediaDialogText("Unsupported file format!");
    case 5: return mediaDialogText("Data anomalies!");
    default: return mediaDialogText("Errcode:%1").arg(reason);
    }
}

QString mediaPlayFailedText(const QString& path, int reason) {
    // Both values go in with one arg call, so a path that itself contains "%2" is not filled in a
    // second time.
    return mediaDialogText("Failed to play file:%1,reason:%2.").arg(path, mediaStopReasonText(reason));
}

bool mediaStopIsFailure(int reason) { return reason != kMediaStopByUser && reason != kMediaStopFinished; }

bool mediaStopAdvances(int reason) { return reason == kMediaStopFinished; }

int mediaNextRow(int mode, int currentRow, int rowCount) {
    // This also covers an empty list, where no row is valid, so the cases below can count on a
    // real row.
    if (currentRow < 0 || currentRow >= rowCount)
        return -1;
    switch (mode) {
    case kMediaModeSingleCycle: return currentRow;
    case kMediaModeListCycle: return currentRow + 1 < rowCount ? currentRow + 1 : 0;
    case kMediaModeOrder: return currentRow + 1 < rowCount ? currentRow + 1 : -1;
    // Single mode ends here along with unknown modes.
    default: return -1;
    }
}

QString mediaTimeText(qint64 seconds) {
    const QChar zero = QLatin1Char('0');
    // Only minutes and seconds wrap: 3725 gives 01:02:05 and 360000 gives 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

MediaPlayClick mediaPlayClickAction(int playState) {
    switch (playState) {
    case kMediaStatePlaying: return MediaPlayClick::Pause;
    case kMediaStatePaused: return MediaPlayClick::Resume;
    case kMediaStateStopped: return MediaPlayClick::Replay;
    default: return MediaPlayClick::Nothing;
    }
}

int mediaVolumeForMute(bool muted, int barValue) { return muted ? 0 : barValue; }

// Unlike the 0 of mediaVolumeForMute, -1 is no volume but a sign to leave the current one alone.
int mediaVolumeForBar(bool muted, int barValue) { return muted ? -1 : barValue; }

bool mediaFrameComplete(const QByteArray& bytes, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    // The product is taken in 64 bits, since width times height times 4 can overflow int.
    return qint64(bytes.size()) >= qint64(width) * qint64(height) * 4;
}

QPoint mediaToolbarPos(bool shown, int canvasHeight, int toolbarHeight) {
    // With a canvas 450 high and a bar of 60, y is 390 when shown and 438 when hidden.
    return QPoint(0, shown ? canvasHeight - toolbarHeight : canvasHeight - kMediaToolbarStrip);
}

}  // namespace confera
