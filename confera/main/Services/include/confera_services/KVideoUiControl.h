// The video view registry as the views know it: one per process, made on first use by the maker
// the plug-in installs at start-up (the video folder's registry). It subscribes the cameras of
// the registered views and hands every frame to the views of its camera. GUI thread.
#pragma once

#include <functional>

#include <QPixmap>

class KVideoHelper;

class KVideoUiControl {
public:
    // The registry, made on first use; null when no maker is installed.
    static KVideoUiControl* instance();
    // Installs the maker of the registry (before its first use).
    static void setMaker(std::function<KVideoUiControl*()> maker);

    virtual ~KVideoUiControl();

    // Null views and views of an invalid camera are ignored.
    virtual void addVideoWnd(KVideoHelper* view) = 0;
    // Harmless for a view that is not registered.
    virtual void removeVideoWnd(KVideoHelper* view) = 0;
    // The picture views draw while they have no frame.
    virtual QPixmap bgPixmap() = 0;

protected:
    KVideoUiControl() = default;
};
