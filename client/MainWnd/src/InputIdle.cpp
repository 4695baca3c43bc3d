#include "InputIdle.h"

#include <chrono>

#include <QApplication>
#include <QEvent>
#include <QX11Info>

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The program's own last input, for displays without the extension.
class InputWatch : public QObject {
public:
    InputWatch() { qApp->installEventFilter(this); }
    int64_t lastMs = NowMs();

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel: lastMs = NowMs(); break;
        default: break;
        }
        return false;
    }
};

}  // namespace

// Xlib last: its macros would rename names above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

bool ServerIdleMs(int64_t& ms) {
    if (!QX11Info::isPlatformX11())
        return false;
    Display* display = QX11Info::display();
    int event = 0, error = 0;
    if (!display || !XScreenSaverQueryExtension(display, &event, &error))
        return false;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return false;
    const bool ok = XScreenSaverQueryInfo(display, QX11Info::appRootWindow(), info) != 0;
    if (ok)
        ms = static_cast<int64_t>(info->idle);
    XFree(info);
    return ok;
}

}  // namespace

int64_t InputIdleMs() {
    int64_t ms = 0;
    if (ServerIdleMs(ms))
        return ms;
    static InputWatch* watch = new InputWatch;  // lives with the application
    return NowMs() - watch->lastMs;
}
