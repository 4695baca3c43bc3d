// Helpers of window tests: showing a window and waiting for it, grabs into VT_SCREENSHOT_DIR (the
// pictures of ui_controls/doc), and a style sheet that shows the window kit's frames.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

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

// A Qt plug-in as it starts from the program folder: Res/<name>.qss (its sizes at scale 1), the
// resource file Res/<name>.rcc, the translations Res/<name>_zh_CN.qm and Qt's Res/qt_zh_CN.qm of
// VT_BIN_DIR, on the application while the object lives. loaded is false when one does not load.
class PluginLooks {
public:
    explicit PluginLooks(const QString& name);
    ~PluginLooks();
    bool loaded = false;

private:
    QString rcc_;
    QTranslator translator_;
    QTranslator qtTranslator_;
};

// A window icon as the skinned windows load it: the picture Res/<id>.png beside the program, written
// (a blue square, in one rename) when the program folder has none, and left there for the other
// test programs of the folder that may run at the same time. False when it cannot be written.
bool EnsureProgramIcon(int id);

// The colour on the screen at a point of a widget: its window's picture there.
QColor ShownAt(QWidget* widget, QPoint inside = QPoint(1, 1));
// A text that can be read: something opaque is painted behind it (at the point inside the
// widget), in a colour far from the widget's text colour.
::testing::AssertionResult Readable(QWidget* widget, QPoint inside = QPoint(1, 1));
// A button or label whose mark (picture or text) can be seen: its window's picture shows it on an
// opaque background (at the corner point), and some of its pixels stand far from that background.
::testing::AssertionResult MarkShown(QWidget* widget, QPoint corner = QPoint(1, 1));

}  // namespace vt::test
