/*
 * Turns the control bar's inputs into plain values that a caller can apply to its widgets, windows
 * and engine. The functions keep no state between calls and reach processes and cameras only
 * through callbacks passed in. For sharing they form a chain: a menu text becomes an entry, the
 * entry becomes a sharing configuration, and a configuration becomes the plan for the windows. The
 * balloon functions work the same way, from canvas items to box states and from a click to an
 * action.
 */
#include "confera_share_logic/ControlBarRules.h"

#include <algorithm>

#include <QCoreApplication>

#include "qtutil/TimeText.h"

namespace confera {

ControlBarParts controlBarParts(bool isHost) {
    ControlBarParts parts;
    parts.sources = isHost;
    parts.liveSwitch = isHost;
    parts.mic = isHost;
    return parts;
}

LiveSwitchState liveSwitchState(bool living) {
    LiveSwitchState state;
    state.startVisible = !living;
    state.stopVisible = living;
    state.timeVisible = living;
    state.timerRunning = living;
    return state;
}

quint32 liveSeconds(quint32 tick, quint32 startTick, int baseMs) {
    // Unsigned subtraction survives a wrap of the tick: start 4294967000 and tick 704 give 1000
    // ms, and with a base of 2500 the result is 3 seconds.
    const quint32 ms = tick - startTick + quint32(baseMs);
    return ms / 1000u;
}

// The cast cannot overflow for values from liveSeconds, which are at most 4294967.
QString liveTimeText(quint32 seconds) { return qtutil::secsToHmsStr(int(seconds)); }

bool micFollows(short termId, short myId, short boundId) {
    // Without the test for 0, a termId of 0 would match whenever no terminal is bound.
    return termId == myId || (boundId != 0 && termId == boundId);
}

QString micIconForState(int stateJob) {
    switch (stateJob) {
    case 5: return QStringLiteral(":/Res/title_mic_open.png");
    case 8: return QStringLiteral(":/Res/title_mic_speak.png");
    case 9: return QStringLiteral(":/Res/title_mic_speak_2.png");
    case 10: return QStringLiteral(":/Res/title_mic_speak_3.png");
    default: return micClosedIcon();
    }
}

QString micClosedIcon() { return QStringLiteral(":/Res/title_mic_close.png"); }

QString shareEntryText(ShareEntry entry) {
    switch (entry) {
    // The context and the source text together are the translation key. Changing either one loses
    // the translation, and the English text is shown instead.
    case ShareEntry::Screen: return QCoreApplication::translate("MainControlWidget", "Screen sharing");
    case ShareEntry::Application:
        return QCoreApplication::translate("MainControlWidget", "Application sharing");
    case ShareEntry::Area: return QCoreApplication::translate("MainControlWidget", "Area sharing");
    }
    return QString();
}

std::optional<ShareEntry> shareEntryOfText(const QString& text) {
    for (ShareEntry entry : {ShareEntry::Screen, ShareEntry::Application, ShareEntry::Area}) {
        // Compares with the texts in the language now in use, so a text kept from before a
        // language switch finds no entry.
        if (text == shareEntryText(entry))
            return entry;
    }
    return std::nullopt;
}

QRect shareAreaProposal(const QRect& screen) {
    // A 1920 x 1080 screen at (0, 0) gives 640 x 360 at (640, 360). Adding the screen's own corner
    // keeps the area on the right monitor when there are several.
    const int w = screen.width() / 3;
    const int h = screen.height() / 3;
    return QRect(screen.left() + w, screen.top() + h, w, h);
}

Plenova::ScreenShareCfg shareCfgForEntry(Plenova::ScreenShareCfg cfg, ShareEntry entry, quint32 chosenWindow,
                                         const QRect& screen) {
    // Both lists are emptied first, so an earlier choice cannot mix with the new one. Leaving both
    // empty is what selects the whole screen.
    cfg.areas.clear();
    cfg.windows.clear();
    if (entry == ShareEntry::Application)
        cfg.windows.insert(chosenWindow);
    else if (entry == ShareEntry::Area)
        cfg.areas.append(shareAreaProposal(screen));
    return cfg;
}

Plenova::ScreenShareCfg shareCfgWithArea(Plenova::ScreenShareCfg cfg, const QRect& area) {
    cfg.areas = {area};
    return cfg;
}

ShareStartPlan shareStartPlan(const Plenova::ScreenShareCfg& cfg, quint32 mainWindow, quint32 mainProcess,
                              const std::function<quint32(quint32 window)>& processOf) {
    ShareStartPlan plan;
    bool ownWindow = false;
    for (quint32 window : cfg.windows) {
        ShareWindowStep step;
        step.window = window;
        step.processId = processOf ? processOf(window) : 0;
        step.mainWindow = window == mainWindow;
        // Compares processes, not windows, so sharing any window of the main process counts. The
        // test for 0 keeps an unknown main process from matching a window whose process is also
        // unknown.
        ownWindow = ownWindow || (mainProcess != 0 && step.processId == mainProcess);
        plan.windows.push_back(step);
    }
    // With no windows in the configuration, as for a screen or area share, ownWindow stays false
    // and the main window is minimised.
    plan.minimiseMain = !ownWindow;
    if (!cfg.areas.isEmpty())
        plan.area = cfg.areas.first();
    return plan;
}

int captionPointSize(float displayScale) {
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(displayScale > 0.0f))
        return 20;
    // A scale of 0.5 gives 40 points and 1.5 gives 13; above 20 the quotient truncates to 0, hence
    // the minimum of 1.
    return std::max(1, int(20.0f / displayScale));
}

std::vector<BalloonRowCheck> balloonRowChecks(bool hasCanvas, const QStringList& rowDevices,
                                              const QList<LiveVideoItemInfo>& items,
                                              const std::function<QString(short cameraId)>& deviceOfCamera) {
    std::vector<BalloonRowCheck> checks;
    if (!hasCanvas)
        return checks;
    QStringList itemDevices;
    // Devices are looked up once per item here, not again for every row.
    for (const LiveVideoItemInfo& item : items)
        itemDevices << (deviceOfCamera ? deviceOfCamera(item.cam.camID) : QString());
    for (const QString& device : rowDevices) {
        BalloonRowCheck check;
        // The first item with the row's device decides; later ones are not looked at.
        for (int i = 0; i < items.size(); ++i) {
            if (itemDevices[i] != device)
                continue;
            check.deviceChecked = true;
            if (items[i].isVideoItem)
                check.full = items[i].full;
            break;
        }
        checks.push_back(check);
    }
    return checks;
}

BalloonAction balloonClickAction(bool hasCanvas, bool itemPresent, bool deviceChecked) {
    if (!hasCanvas)
        return BalloonAction::None;
    if (!itemPresent)
        return deviceChecked ? BalloonAction::AddItem : BalloonAction::None;
    return deviceChecked ? BalloonAction::PlaceItem : BalloonAction::RemoveItem;
}

QSize balloonContentSize(float scale, const std::vector<int>& rowWidths) {
    int width = int(200 * scale);
    int height = int(55 * scale);
    for (int rowWidth : rowWidths) {
        width = std::max(width, rowWidth + 40);
        // Truncating per row matters: at scale 1.25 two rows go 68, 105, 142, while a single
        // truncation at the end would give 143.
        height = int(height + 30 * scale);
    }
    return QSize(width, height);
}

}  // namespace confera
