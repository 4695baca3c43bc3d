// The main dialog's page while the line to the management server is lost: counts 30 s down, then
// logs in again; "Retry now" skips the wait. GUI thread.
#pragma once

#include <QTimer>
#include <QWidget>

#include "moderon_logic/LineOffCountdown.h"
#include "plenovamgr/MeetingMgr.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace moderon {

class LineOffPage : public QWidget {
    Q_OBJECT
public:
    explicit LineOffPage(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QPushButton* retryNowButton() const { return m_retryNowBtn; }
    QProgressBar* progressBar() const { return m_progressBar; }
    const LineOffCountdown& countdown() const { return m_countdown; }
    QTimer& timer() { return m_timer; }

signals:
    void s_lineoff();
    void s_loginSuccess();

public slots:
    void slot_lineOff();
    void slot_retyNow();
    void slot_retryTimeout();
    void slot_loginSuccess();
    void slot_loginFailed(PLENOVAMGR_ERR_DEF code);

private:
    void startCountDown(int code);
    void showState();

    QLabel* m_label;
    QProgressBar* m_progressBar;
    QPushButton* m_retryNowBtn;
    QTimer m_timer;
    LineOffCountdown m_countdown;
};

}  // namespace moderon
