// Two one-instance dialogs of the meeting shell: the notice the meeting server pushes (a text or a
// notice code), and the two-minute count-down shown after a long time without user activity, which
// leaves the meeting when it runs out. Both are children of the main window and delete themselves
// when closed. GUI thread only.
#pragma once

#include <QUrl>

#include "confera_logic/AutoExitCountdown.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class serverNotifyDlg;
class AutoExitMeetConfirmDlg;
}  // namespace Ui
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;

class serverNotifyDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The open notice untouched, else a new one with the text (plain or rich).
    static serverNotifyDlg* instance(const QString& text);
    // The open notice untouched, else a new one for the notice code.
    static serverNotifyDlg* instanceForCode(int code);
    // The open notice, null when none.
    static serverNotifyDlg* current();

    ~serverNotifyDlg() override;

    void setNotifyText(const QString& text);
    // Code 1: the balance warning, also posted to the main window's notices; others: empty.
    void setNotifyCode(int code);
    QTextBrowser* infoBrowser() const;
    QPushButton* okButton() const;

public slots:
    void slot_anchorClicked(const QUrl& url);

private:
    explicit serverNotifyDlg(QWidget* parent);
    Ui::serverNotifyDlg* m_ui;
};

class AutoExitMeetConfirmDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // 0 when a count-down is open; the login state when not in a meeting (nothing shown); else
    // runs the count-down modally and returns its result.
    static int showConfirm();
    // The open count-down, null when none.
    static AutoExitMeetConfirmDlg* current();

    explicit AutoExitMeetConfirmDlg(QWidget* parent);
    ~AutoExitMeetConfirmDlg() override;

    QTimer* countdownTimer() const { return m_timer; }
    QLabel* timeLabel() const;
    QPushButton* continueButton() const;
    QPushButton* leaveButton() const;
    int remaining() const { return m_countdown.remaining(); }

public slots:
    void OnCoutDown();
    void OnCancelBtnClicked();
    void OnKnowBtnClicked();

private:
    Ui::AutoExitMeetConfirmDlg* m_ui;
    QTimer* m_timer;
    confera::AutoExitCountdown m_countdown;
};
