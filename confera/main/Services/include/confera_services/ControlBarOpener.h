// How the central page builds the live control bar under its canvas without linking the sharing
// folder. The plug-in sets the entry once at start-up; without it the page keeps an empty place.
// GUI thread only.
#pragma once

#include <functional>

class QWidget;

namespace confera {

class ControlBarOpener {
public:
    using CreateFn = std::function<QWidget*(QWidget* parent)>;
    static void setEntry(CreateFn create);
    // The new bar under parent, or null when no entry is set.
    static QWidget* create(QWidget* parent);
};

}  // namespace confera
