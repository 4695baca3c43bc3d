// Runs every widget flash of the process from one 100 ms timer. GUI thread only.
#pragma once

#include <QMap>
#include <QObject>
#include <QTimer>

#include "ui_controls/Namespace.h"

class QColor;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

class AbstractFlashCtrl;

// "#<object name>{<property>:rgb(r,g,b,a)}", a highlight for a WidgetFlashDef.
QString makeColorStyle(QObject* object, const QColor& color, const QString& property);

class KWidgetFlashCtrl : public QObject {
    Q_OBJECT
public:
    static KWidgetFlashCtrl* instance();

    // Restarts the widget's flash with def, highlighted at once. The controller owns def only when
    // it auto-deletes. watchDestroyed: the widget's destruction ends the flash.
    void startFlash(QWidget* widget, AbstractFlashCtrl* def, bool watchDestroyed);
    // Shows the normal look and forgets the widget.
    void stopFlash(QWidget* widget);
    bool isFlashing(QWidget* widget) const { return m_flashes.contains(widget); }
    bool isTimerActive() const { return m_timer.isActive(); }

public slots:
    void slot_timeout();
    void slot_pItemDestroyed();

private:
    KWidgetFlashCtrl();
    void forget(QWidget* widget, bool apply);

    QTimer m_timer;
    QMap<QWidget*, AbstractFlashCtrl*> m_flashes;
};

}  // namespace ui_controls
