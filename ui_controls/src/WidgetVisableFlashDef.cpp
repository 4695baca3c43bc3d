/*
 * Flashes a widget by showing and hiding it, with an optional partner visible in the opposite
 * phase.
 */
#include "ui_controls/WidgetVisableFlashDef.h"

#include <QWidget>

namespace UICTL_HIDDEN ui_controls {

WidgetVisableFlashDef::WidgetVisableFlashDef(bool autoDelete) : AbstractFlashCtrl(autoDelete) {}

void WidgetVisableFlashDef::apply(QWidget* widget) {
    if (!widget)
        return;
    widget->setVisible(isOn());
    if (m_partner)
        m_partner->setVisible(!isOn());
}

}  // namespace ui_controls
