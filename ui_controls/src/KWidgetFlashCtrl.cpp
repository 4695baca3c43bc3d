#include "ui_controls/KWidgetFlashCtrl.h"

#include <QColor>
#include <QWidget>

#include "ui_controls/AbstractFlashCtrl.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

constexpr int kTickMs = 100;

}  // namespace

QString makeColorStyle(QObject* object, const QColor& color, const QString& property) {
    // With four numbers Qt reads only the rgba() form; rgb() with an alpha is dropped as invalid.
    return QStringLiteral("#%1{%2:rgba(%3,%4,%5,%6)}")
        .arg(object ? object->objectName() : QString(), property)
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

KWidgetFlashCtrl* KWidgetFlashCtrl::instance() {
    static KWidgetFlashCtrl ctrl;
    return &ctrl;
}

KWidgetFlashCtrl::KWidgetFlashCtrl() {
    connect(&m_timer, &QTimer::timeout, this, &KWidgetFlashCtrl::slot_timeout);
}

void KWidgetFlashCtrl::startFlash(QWidget* widget, AbstractFlashCtrl* def, bool watchDestroyed) {
    if (!widget || !def)
        return;
    // Restarting with the same definition must not delete it.
    if (m_flashes.value(widget) == def)
        m_flashes.remove(widget);
    stopFlash(widget);
    m_flashes.insert(widget, def);
    if (watchDestroyed)
        connect(widget, &QObject::destroyed, this, &KWidgetFlashCtrl::slot_pItemDestroyed,
                Qt::UniqueConnection);
    m_timer.start(kTickMs);
    def->setStep(1);
    def->apply(widget);
}

void KWidgetFlashCtrl::stopFlash(QWidget* widget) { forget(widget, true); }

void KWidgetFlashCtrl::slot_pItemDestroyed() {
    // The widget is being destroyed: no call on it.
    forget(static_cast<QWidget*>(sender()), false);
}

void KWidgetFlashCtrl::forget(QWidget* widget, bool apply) {
    auto it = m_flashes.find(widget);
    if (it == m_flashes.end())
        return;
    AbstractFlashCtrl* def = it.value();
    m_flashes.erase(it);
    if (apply) {
        def->setStep(0);
        def->apply(widget);
        disconnect(widget, &QObject::destroyed, this, &KWidgetFlashCtrl::slot_pItemDestroyed);
    }
    if (def->autoDelete())
        delete def;
}

void KWidgetFlashCtrl::slot_timeout() {
    QList<QWidget*> done;
    for (auto it = m_flashes.cbegin(); it != m_flashes.cend(); ++it) {
        if (it.value()->isFinished() && !it.value()->keepWhenFinished())
            done.append(it.key());
    }
    for (QWidget* widget : done)
        stopFlash(widget);
    bool ticked = false;
    for (auto it = m_flashes.begin(); it != m_flashes.end(); ++it) {
        if (!it.value()->isFinished()) {
            it.value()->tick(it.key(), kTickMs);
            ticked = true;
        }
    }
    if (!ticked)
        m_timer.stop();
}

}  // namespace ui_controls
