// Helpers of window tests: showing a window and waiting for it, grabs into VT_SCREENSHOT_DIR (the
// pictures of ui_controls/doc), and a style sheet that shows the window kit's frames.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>

class QWidget;

namespace vt::test {

// Shows the window and waits until the X server has mapped and exposed it.
bool ShowAndWait(QWidget* window);
// Waits until a window shown elsewhere is mapped and exposed.
bool WaitShown(QWidget* window);
// Saves a grab of the window as <VT_SCREENSHOT_DIR>/<name>.png when that variable is set.
void SaveGrab(QWidget* window, const QString& name);
// Waits until the object is gone, running the deletions deleteLater asked for.
bool WaitDeleted(const QPointer<QObject>& object);
template <class T>
bool WaitDeleted(const QPointer<T>& object) {
    return WaitDeleted(QPointer<QObject>(object.data()));
}
// Sends a mouse event as the window system delivers it, through the event filters. pos is relative
// to where the widget was at the last press, so it stays put on the screen while the widget moves
// (a dragged window, scrolled content).
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons);
// A small application style sheet for the frame, title bar, balloon and message box names.
QString KitDemoStyleSheet();

}  // namespace vt::test
