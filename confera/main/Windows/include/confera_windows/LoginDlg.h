// The meeting login: a small dialog with a busy bar while the engine logs in, a 20-second countdown
// and a new attempt after a failure that a retry can mend, the leave dialog after one it cannot.
// After a dropped connection it logs in again hidden and shows itself when 60 s pass without
// success. One dialog at a time, deleted on close. GUI thread only.
#pragma once

#include <functional>

#include <QTimer>

#include "plenova/PlenovaTypes.h"
#include "ui_controls/QNoNCDialog.h"

class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;

class LoginDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The one dialog, built on first use with the main widget as parent.
    static LoginDlg* instance();
    // The existing dialog or null.
    static LoginDlg* existing();
    // Successful logins of this process.
    static int loginCount();
    // Starts the client update for a required version and ends the process (set by the
    // application); without one the update is only logged.
    static void setUpdateStarter(std::function<void(const QString& newVersion)> starter);
    // For tests: forget the successful logins.
    static void resetLoginCountForTest();

    ~LoginDlg() override;

    // hiddenRetry: after a drop, log in hidden and show the dialog after 60 s without success.
    void updateVisible(bool hiddenRetry);

    int secondsLeft() const { return m_secondsLeft; }
    QLabel* infoLabel() const { return m_info; }
    QStackedWidget* pages() const { return m_pages; }
    QToolButton* reloginButton() const { return m_relogin; }
    QToolButton* leaveButton() const { return m_leave; }
    const QTimer& counterTimer() const { return m_counter; }
    const QTimer& silenceTimer() const { return m_silence; }

public slots:
    void OnStartLogin();
    void OnClose();
    void OnLoginSuccess();
    void OnLoginFailed(PLENOVA_ERR_DEF code);
    void OnCounterTimeout();
    void slot_needUpdateClientVer(const QString& version);
    void OnSilenceTimeout();

private:
    explicit LoginDlg(QWidget* parent);
    void updateTexts();
    void notice(const QString& text);

    QLabel* m_info;
    QStackedWidget* m_pages;
    QProgressBar* m_progress;
    QToolButton* m_relogin;
    QToolButton* m_leave;
    int m_secondsLeft = 0;
    QTimer m_counter;
    QTimer m_silence;
    QString m_failure;
};
