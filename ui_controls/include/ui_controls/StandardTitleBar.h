// The usual title bar: icon, title text and the minimise, restore, maximise and close buttons
// ("titleIcon", "titleText", "titleMinBtn", "titleRestoreBtn", "titleMaxBtn", "titleCloseBtn").
#pragma once

#include <memory>

#include "ui_controls/TitleBar.h"

namespace UICTL_HIDDEN ui_controls {

class StandardTitleBarForm;

class StandardTitleBar : public TitleBar {
public:
    StandardTitleBar(QWidget* window, int buttons);
    ~StandardTitleBar() override;

    void setTitleIcon(const QPixmap& pixmap) override;
    void setTitleText(const QString& text) override;

    const StandardTitleBarForm& form() const { return *m_ui; }

private:
    std::unique_ptr<StandardTitleBarForm> m_ui;
};

}  // namespace ui_controls
