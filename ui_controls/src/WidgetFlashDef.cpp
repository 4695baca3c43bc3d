/*
 * Flashes a widget by setting the style sheet while on and clearing the widget's own sheet while
 * off.
 */
#include "ui_controls/WidgetFlashDef.h"

#include <QWidget>

namespace UICTL_HIDDEN ui_controls {

WidgetFlashDef::WidgetFlashDef(const QString& styleSheet, bool autoDelete)
    : AbstractFlashCtrl(autoDelete), m_styleSheet(styleSheet) {}

void WidgetFlashDef::apply(QWidget* widget) {
    if (widget)
        widget->setStyleSheet(isOn() ? m_styleSheet : QString());
}

}  // namespace ui_controls
