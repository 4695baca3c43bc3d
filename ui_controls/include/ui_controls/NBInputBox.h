// The kit's one-line input dialog: a prompt, a line edit and Ok and Cancel in a frameless frame.
#pragma once

#include <QLineEdit>

#include "ui_controls/QNoNCDialog.h"

class QDialogButtonBox;
class QLabel;

namespace UICTL_HIDDEN ui_controls {

class NBInputBox : public QNoNCDialog {
public:
    explicit NBInputBox(QWidget* parent);

    // Runs a box modally; on Ok stores the edit's text in text and returns true, otherwise leaves
    // text unchanged and returns false.
    static bool getText(QString& text, QWidget* parent, const QString& title, const QString& label,
                        QLineEdit::EchoMode mode = QLineEdit::Normal);

    QLabel* promptLabel() const { return m_label; }
    QLineEdit* lineEdit() const { return m_edit; }
    QDialogButtonBox* buttonBox() const { return m_buttons; }

private:
    QLabel* m_label;
    QLineEdit* m_edit;
    QDialogButtonBox* m_buttons;
};

}  // namespace ui_controls
