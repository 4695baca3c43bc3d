// How the right bar makes the members page without linking the members folder: the plug-in sets
// the factory at start. GUI thread.
#pragma once

#include <functional>

class QWidget;

struct MembersPageOpener {
    // The one members page, made with parent; null while no factory is set.
    static QWidget* create(QWidget* parent);
    static void setFactory(std::function<QWidget*(QWidget* parent)> factory);
};
