// The roll-call dialog of the member who takes the roll: one button starts and stops the roll call
// for the whole meeting; while it runs the dialog shows the elapsed seconds and how many members
// answered. Another member's running roll call blocks the button. At most one exists; it deletes
// itself when closed. GUI thread only.
#pragma once

#include <QTimer>

#include "confera_classroom_logic/RollCallRules.h"
#include "plenova/PlenovaTypes.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class rollCall;
}
namespace ui_controls {
class StandardTitleBar;
}
class QLabel;
class QPushButton;

class RollCallUI : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // Builds the dialog under parent when none exists, then shows it.
    static void instance(QWidget* parent);
    // The one dialog, or null.
    static RollCallUI* existing();
    // The clock that dialogs built later read the elapsed seconds from; empty: the local time.
    static void setClockForTest(confera::RollCallTally::Clock clock);

    explicit RollCallUI(QWidget* parent);
    ~RollCallUI() override;

    void updateUI(bool running);
    void resetUI();

    QPushButton* startButton() const;
    QLabel* descLabel() const;
    QLabel* resultLabel() const;
    QWidget* closeButton() const;
    bool isRunning() const { return m_tick.isActive(); }

public slots:
    void startRollCallFailSlot(PLENOVA_ERR_DEF code);
    void clickedStartBtnSlot();
    void clickedCancelBtnSlot();
    void rollCallStartSlot(short starterId, int elapsedSeconds);
    void rollCallStopSlot(short stopperId);
    void rollCallConfirmedSlot(short memberId);
    void timeoutSlot();

private:
    Ui::rollCall* m_ui;
    confera::RollCallTally m_tally;
    QTimer m_tick;
    ui_controls::StandardTitleBar* m_titleBar;
};
