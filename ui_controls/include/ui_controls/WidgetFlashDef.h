// A flash that gives the widget a style sheet while highlighted and clears it otherwise.
#pragma once

#include <QString>

#include "ui_controls/AbstractFlashCtrl.h"

namespace UICTL_HIDDEN ui_controls {

class WidgetFlashDef : public AbstractFlashCtrl {
public:
    WidgetFlashDef(const QString& styleSheet, bool autoDelete);

    void apply(QWidget* widget) override;
    using AbstractFlashCtrl::apply;

private:
    QString m_styleSheet;
};

}  // namespace ui_controls
