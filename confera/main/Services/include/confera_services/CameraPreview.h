// How a window shows a member's camera in a widget of its own without knowing the video folder's
// window: the plug-in installs the hooks at start-up (the video window, kind 0). The settings
// dialog's camera page previews the local camera this way. GUI thread.
#pragma once

#include <functional>

class QWidget;

class CameraPreview {
public:
    struct Hooks {
        // A new preview widget, a child of the parent.
        std::function<QWidget*(QWidget* parent)> make;
        // Binds a preview made by make to a member's camera.
        std::function<void(QWidget* preview, short termId, short cameraId)> show;
    };
    static void install(Hooks hooks);
    static bool installed();
    // Null when no hooks are installed.
    static QWidget* make(QWidget* parent);
    // Does nothing for a null preview or without hooks.
    static void show(QWidget* preview, short termId, short cameraId);
};
