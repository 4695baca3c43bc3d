#include "ui_controls/NBInputBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui_controls/StandardTitleBar.h"

namespace UICTL_HIDDEN ui_controls {

NBInputBox::NBInputBox(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    setTitleBar(new StandardTitleBar(this, TitleBar::CloseButton), true);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    m_label = new QLabel(client);
    m_edit = new QLineEdit(client);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, client);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_buttons);
    setClientWidget(client, true);
    setRejectAcceptEnabled(true, true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool NBInputBox::getText(QString& text, QWidget* parent, const QString& title, const QString& label,
                         QLineEdit::EchoMode mode) {
    NBInputBox box(parent);
    box.setWindowTitle(title);
    box.m_label->setText(label);
    box.m_edit->setText(text);
    box.m_edit->setEchoMode(mode);
    if (box.exec() != QDialog::Accepted)
        return false;
    text = box.m_edit->text();
    return true;
}

}  // namespace ui_controls
