// The live control bar's decisions without painting: which groups a member sees, the broadcast
// buttons and the live time, the microphone icon, the three share entries and the engine's sharing
// configuration for each, what happens to the windows when sharing starts, the caption's font
// size, and the camera balloon's rows and clicks.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "confera_services/LiveLayout.h"
#include "plenova/VScreenShare.h"

namespace confera {

// The bar's groups: the add-source buttons with the live time, Start and Stop, the microphone; the
// share group and its button show for everybody.
struct ControlBarParts {
    bool sources = false;
    bool liveSwitch = false;
    bool mic = false;
    bool shareGroup = true;
    bool share = true;
};
ControlBarParts controlBarParts(bool isHost);

struct LiveSwitchState {
    bool startVisible = true;
    bool stopVisible = false;
    bool timeVisible = false;
    bool timerRunning = false;
};
LiveSwitchState liveSwitchState(bool living);

constexpr int kLiveTimeIntervalMs = 1000;
// Whole seconds live: (tick - startTick + baseMs) / 1000 in unsigned 32-bit arithmetic, so one
// wrap of the tick count is harmless.
quint32 liveSeconds(quint32 tick, quint32 startTick, int baseMs);
// "hh:mm:ss", the hours not limited to two digits.
QString liveTimeText(quint32 seconds);

// The microphone button follows the local member and the terminal bound to it (0: none).
bool micFollows(short termId, short myId, short boundId);
// The button's icon for a row's audio state job (5 open, 8/9/10 speaking loud to low).
QString micIconForState(int stateJob);
QString micClosedIcon();

// The entries of the share menu, recognised by their translated texts.
enum class ShareEntry { Screen, Application, Area };
QString shareEntryText(ShareEntry entry);
std::optional<ShareEntry> shareEntryOfText(const QString& text);

// The middle ninth of a screen.
QRect shareAreaProposal(const QRect& screen);
// The configuration handed back for an entry: the engine's, with its areas and windows replaced
// (one chosen program window, one proposed area, or neither for the whole screen).
Plenova::ScreenShareCfg shareCfgForEntry(Plenova::ScreenShareCfg cfg, ShareEntry entry, quint32 chosenWindow,
                                         const QRect& screen);
// The engine's configuration with the single area of the moved area frame.
Plenova::ScreenShareCfg shareCfgWithArea(Plenova::ScreenShareCfg cfg, const QRect& area);

// What the bar does with the windows when sharing has started.
struct ShareWindowStep {
    quint32 window = 0;
    quint32 processId = 0;  // the process whose windows the monitor watches
    bool mainWindow = false;
};
struct ShareStartPlan {
    bool minimiseMain = false;
    std::vector<ShareWindowStep> windows;
    // The first area, around which the area frame goes; empty: no frame.
    QRect area;
};
ShareStartPlan shareStartPlan(const Plenova::ScreenShareCfg& cfg, quint32 mainWindow, quint32 mainProcess,
                              const std::function<quint32(quint32 window)>& processOf);

// A new caption's point size: drawn at 20 points on the canvas shown at displayScale.
int captionPointSize(float displayScale);

// The camera balloon. A row's boxes after synchronising with the canvas: the camera box, and the
// "Full" box when a video item gave it a value.
struct BalloonRowCheck {
    bool deviceChecked = false;
    std::optional<bool> full;
};
// Rows in the balloon's order, items in the canvas's key order; the camera number of an item is
// turned into a device id by deviceOfCamera (the member is not compared). Empty without a canvas:
// nothing changes then.
std::vector<BalloonRowCheck> balloonRowChecks(bool hasCanvas, const QStringList& rowDevices,
                                              const QList<LiveVideoItemInfo>& items,
                                              const std::function<QString(short cameraId)>& deviceOfCamera);

enum class BalloonAction { None, AddItem, RemoveItem, PlaceItem };
BalloonAction balloonClickAction(bool hasCanvas, bool itemPresent, bool deviceChecked);

// The balloon's content size: 200 x 55 at first, each row adds 30 in height and widens it to the
// row's width + 40; scaled sizes are truncated at every step.
QSize balloonContentSize(float scale, const std::vector<int>& rowWidths);

}  // namespace confera
