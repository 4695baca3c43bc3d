/*
 * Watches the keys of the whole application on behalf of a full-screen widget. An Escape press
 * emits s_exitClicked, and other keys that arrive outside the main window are replayed to that
 * window's focus widget. Forwarding needs setMainWindow to have been called; until then those keys
 * go their usual way.
 */
#include "ui_controls/QFullScreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "ui_controls/CToolTip.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

// A QPointer turns null when the window is destroyed, which switches forwarding off again.
QPointer<QWidget> g_mainWindow;

}  // namespace

QFullScreen::QFullScreen(QWidget* fullScreenWidget, bool doubleClickSwitches, QObject* parent)
    : QObject(parent), m_widget(fullScreenWidget), m_doubleClickSwitches(doubleClickSwitches) {
    qApp->installEventFilter(this);
}

QFullScreen::~QFullScreen() {
    if (m_tip)
        m_tip->deleteLater();
}

void QFullScreen::setMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* QFullScreen::mainWindow() { return g_mainWindow; }

bool QFullScreen::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Tested before the window checks, so leaving full screen works even without a main window.
    if (type == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
        emit s_exitClicked();
        return true;
    }
    QWidget* main = g_mainWindow;
    if (!m_widget || !main)
        return QObject::eventFilter(object, event);
    // Events inside the main window (its window handle, its widgets) go their usual way; that also
    // keeps the forwarded copy from coming back here.
    const bool inMain = object == main->windowHandle() ||
                        (object->isWidgetType() && static_cast<QWidget*>(object)->window() == main);
    if (inMain)
        return QObject::eventFilter(object, event);
    main->activateWindow();
    if (QWidget* focus = main->focusWidget()) {
        // sendEvent delivers before it returns, so a copy on the stack lives long enough.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       key->count());
        QCoreApplication::sendEvent(focus, &copy);
    }
    // Consumed even if the main window has no focus widget; the first receiver does not get the
    // key.
    return true;
}

void QFullScreen::ShowEscTip() {
    if (!m_widget)
        return;
    QString text = tr("Press ESC to exit full screen");
    if (m_doubleClickSwitches)
        text += tr("\nDouble-click the also can switch!");
    if (!m_tip)
        m_tip = new CToolTip(m_widget);
    ToolTipStyle style;
    style.borderColor = QColor(0, 0, 0, 0);
    style.backgroundColor = QColor(0, 0, 0, 128);
    style.textColor = QColor(255, 255, 255, 255);
    style.arrowMode = 0;
    style.showTime = 2000;
    m_tip->setTipStyle(style);
    QRect geometry = m_widget->geometry();
    // geometry() is relative to the parent, while the tip is placed in screen coordinates; a
    // widget without a parent has them already.
    if (m_widget->parentWidget())
        geometry.moveTopLeft(m_widget->parentWidget()->mapToGlobal(geometry.topLeft()));
    // For a widget of 1920 by 1080 at the origin the centre is (959, 539), so the tip is given
    // (959, 439).
    m_tip->setTipText(geometry.center() - QPoint(0, 100), text);
}

}  // namespace ui_controls
