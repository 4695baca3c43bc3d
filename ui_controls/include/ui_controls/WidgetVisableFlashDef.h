// A flash that shows the widget while highlighted and its partner otherwise.
#pragma once

#include "ui_controls/AbstractFlashCtrl.h"

namespace UICTL_HIDDEN ui_controls {

class WidgetVisableFlashDef : public AbstractFlashCtrl {
public:
    explicit WidgetVisableFlashDef(bool autoDelete);

    // Set by the owner before the flash starts; not owned.
    void setPartner(QWidget* partner) { m_partner = partner; }
    void apply(QWidget* widget) override;
    using AbstractFlashCtrl::apply;

private:
    QWidget* m_partner = nullptr;
};

}  // namespace ui_controls
