// How the main window and its pages reach the live layout canvas without linking the live folder:
// the plug-in installs the hooks at start (module level); an unset hook does nothing or answers
// false. GUI thread.
#pragma once

#include <functional>

#include <QImage>
#include <QList>
#include <QString>

#include "confera_services/LiveTextInfo.h"
#include "plenova/PlenovaTypes.h"

class QMouseEvent;
class QObject;
class QWidget;

// A video item of the current canvas as the camera balloon sees it.
struct LiveVideoItemInfo {
    Plenova::UsrCamID cam;
    bool isVideoItem = true;  // a camera item of the canvas (not another kind under its key)
    bool full = false;        // last placed to fill the canvas, not moved since
};

struct LiveLayout {
    static LiveLayout& instance();

    // Applies an output resolution code to every canvas (after the engine got it).
    std::function<void(int code)> applyResolution;
    // Items of the current canvas.
    std::function<void(const QString& path)> addPicItem;
    std::function<void(const LiveTextInfo& text)> addTextItem;
    std::function<void()> addScreenItem;
    std::function<bool()> hasScreenItem;
    std::function<void()> removeScreenItem;
    std::function<void()> addMediaItem;
    std::function<bool()> hasMediaItem;
    // Hands the current canvas's layout to the engine (broadcast started or stopped).
    std::function<void()> commitLayout;
    // The canvas's background picture.
    std::function<QImage()> backgroundImage;
    // Shows the media play list when it is hidden, hides it when it is shown.
    std::function<void()> toggleMediaList;
    // Runs the caption editor on text under parent; true (text changed) when accepted.
    std::function<bool(LiveTextInfo& text, QWidget* parent)> editText;
    // The scale the current canvas is drawn at (1.0 before it is laid out).
    std::function<float()> displayScale;
    // Runs onMove for every mouse move over the current canvas, while receiver lives.
    std::function<void(QObject* receiver, std::function<void(QMouseEvent*)> onMove)> watchMouseMoves;
    // Whether a current canvas exists.
    std::function<bool()> hasCanvas;
    // The current canvas's video items in key order (member id, camera number).
    std::function<QList<LiveVideoItemInfo>()> videoItems;
    std::function<void(const Plenova::UsrCamID& cam, bool fit)> addVideoItem;
    std::function<void(const Plenova::UsrCamID& cam)> removeVideoItem;
    // Fits the camera's item to the canvas or gives it its default size.
    std::function<void(const Plenova::UsrCamID& cam, bool fit)> placeVideoItem;

    void applyResolutionCode(int code) const;
};
