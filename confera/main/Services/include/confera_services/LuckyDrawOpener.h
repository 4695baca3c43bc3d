// How the main window's button column reaches the lucky draw without linking the classroom windows.
// The plug-in sets both functions at start-up; until then they do nothing. GUI thread only.
#pragma once

#include <functional>

class QWidget;

namespace confera {

class LuckyDrawOpener {
public:
    // Makes the one lucky-draw dialog under parent when there is none yet. The button column calls
    // it when it is built, so that every participant gets the result pop-ups from then on.
    static void create(QWidget* parent);
    // Shows the dialog (making it first, under the main window, when create was never called).
    static void open();

    static void setCreate(std::function<void(QWidget*)> fn);
    static void setOpen(std::function<void()> fn);
};

}  // namespace confera
