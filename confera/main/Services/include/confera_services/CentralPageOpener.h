// How the main dialog's client widget builds the central page (the live canvas for the host, the
// watch page for others) without linking the live folder. The plug-in sets the entry once at
// start-up; without it the client widget keeps a plain place. GUI thread only.
#pragma once

#include <functional>

class QWidget;

namespace confera {

class CentralPageOpener {
public:
    using CreateFn = std::function<QWidget*(QWidget* parent)>;
    static void setEntry(CreateFn create);
    // The new page under parent, or null when no entry is set.
    static QWidget* create(QWidget* parent);
};

}  // namespace confera
