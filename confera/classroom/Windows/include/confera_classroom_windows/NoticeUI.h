// The announcement dialog: composes a short announcement (at most 150 characters) with its font size,
// play speed, closable choice and play times, publishes it for the whole meeting or withdraws the
// running one, and closes after either. A new dialog shows the running announcement; one received
// while text is being written leaves the dialog alone. At most one exists; it deletes itself when
// closed. GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class NoticeClass;
}
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class NoticeUI : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // Builds the dialog under parent when none exists, then shows it.
    static void instance(QWidget* parent);
    static NoticeUI* existing();

    explicit NoticeUI(QWidget* parent);
    ~NoticeUI() override;

    // The id (0, 1, 2) of the checked one of the buttons; 0 when none is checked. Any may be null.
    static int checkedIndex(QAbstractButton* first, QAbstractButton* second, QAbstractButton* third);

    QTextEdit* contentEdit() const;
    QLabel* charsLeftLabel() const;
    QLineEdit* timesEdit() const;
    QPushButton* publishButton() const;
    QPushButton* stopButton() const;
    // Option buttons by object name ("font_big_btn", "radio_fast_btn", "allowClose_Btn", ...).
    QAbstractButton* optionButton(const QString& name) const;

public slots:
    void stopBtnSlot();
    void startBtnSlot();
    void textChangedSlot();
    void noticeReceivedSlot();

private:
    Ui::NoticeClass* m_ui;
};
