// How the main window and its pages reach the live layout canvas without linking the live folder:
// the plug-in installs the hooks at start (module level); an unset hook does nothing or answers
// false. GUI thread.
#pragma once

#include <functional>

#include <QImage>
#include <QString>

#include "confera_services/LiveTextInfo.h"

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

    void applyResolutionCode(int code) const;
};
