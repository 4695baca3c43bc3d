// How the main dialog fills its right-bar column without linking the members and chat windows: the
// plug-in sets the factory before the dialog is built. GUI thread only.
#pragma once

#include <functional>

class QWidget;

struct RightBarOpener {
    // The right bar placed under parent; null while no factory is set.
    static QWidget* create(QWidget* parent);
    static void setFactory(std::function<QWidget*(QWidget* parent)> factory);
};
