#include "ui_controls/StandardTitleBar.h"

#include <QLabel>

#include "ui_controls/QActionStyleBtn.h"
#include "ui_controls/StandardTitleBarForm.h"

namespace UICTL_HIDDEN ui_controls {

StandardTitleBar::StandardTitleBar(QWidget* window, int buttons)
    : TitleBar(window, buttons), m_ui(std::make_unique<StandardTitleBarForm>()) {
    m_ui->setupUi(this);
    m_ui->titleIcon->hide();
    for (QActionStyleBtn* button :
         {m_ui->titleMinBtn, m_ui->titleRestoreBtn, m_ui->titleMaxBtn, m_ui->titleCloseBtn})
        button->setFocusPolicy(Qt::NoFocus);
    setSysButtons(m_ui->titleCloseBtn, m_ui->titleMinBtn, m_ui->titleRestoreBtn, m_ui->titleMaxBtn);
}

StandardTitleBar::~StandardTitleBar() = default;

void StandardTitleBar::setTitleIcon(const QPixmap& pixmap) {
    m_ui->titleIcon->setVisible(!pixmap.isNull());
    m_ui->titleIcon->setMaximumWidth(pixmap.width());
    m_ui->titleIcon->setPixmap(pixmap);
}

void StandardTitleBar::setTitleText(const QString& text) {
    m_ui->titleText->setText(text);
    setWindowTitle(text);
}

}  // namespace ui_controls
