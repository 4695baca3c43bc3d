/*
 * Wires the designed form into the title bar base class, which gets the form's close button and no
 * other.
 */
#include "confera_share_windows/CShareTitleBar.h"

#include "ui_shareTitleBar.h"

CShareTitleBar::CShareTitleBar(QWidget* window) : TitleBar(window, CloseButton), m_ui(new Ui::shareTitleBar) {
    m_ui->setupUi(this);
    // Needs setupUi first, as that creates the button.
    setSysButtons(m_ui->titleCloseBtn, nullptr, nullptr, nullptr);
}

CShareTitleBar::~CShareTitleBar() { delete m_ui; }

void CShareTitleBar::setSubject(const QString& text) { m_ui->subjecName->setText(text); }

QLabel* CShareTitleBar::captionLabel() const { return m_ui->label; }

QLabel* CShareTitleBar::subjectLabel() const { return m_ui->subjecName; }
