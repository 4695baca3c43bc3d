// The check-in dialog of a member when another member calls the roll: names the starter, counts the
// roll call's duration up once a second and answers with "Response". Run modally with exec(): it
// ends accepted when answered and rejected when the roll call stops or the connection drops. It has
// no close button and ignores Esc. GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class CheckInDlg;
}
class QLabel;
class QPushButton;
class QTimer;

class CheckInDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    CheckInDlg(QWidget* parent, short starterId, int elapsedSeconds);
    ~CheckInDlg() override;

    // Builds the dialog, runs it and returns its result (the members page ignores it).
    static int runCheckIn(QWidget* parent, short starterId, int elapsedSeconds);

    QLabel* starterLabel() const;
    QLabel* timeLabel() const;
    QPushButton* responseButton() const;
    int duration() const { return m_duration; }

public slots:
    void clickConfirmBtnSlot();
    void timeOutSlot();
    void rollCallStopSlot(short stopperId);
    void slot_systemDropped();

private:
    Ui::CheckInDlg* m_ui;
    QTimer* m_timer;
    int m_duration;
};
