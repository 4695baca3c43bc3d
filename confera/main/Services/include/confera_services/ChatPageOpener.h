// How the right bar makes the chat page without linking the chat folder: the plug-in sets the
// factory at start. GUI thread.
#pragma once

#include <functional>

class QWidget;

struct ChatPageOpener {
    // The chat page, made with parent (owned by it); null while no factory is set.
    static QWidget* create(QWidget* parent);
    static void setFactory(std::function<QWidget*(QWidget* parent)> factory);
};
