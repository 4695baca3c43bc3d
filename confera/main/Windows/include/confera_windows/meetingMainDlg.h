// The one top-level window of a meeting: title bar and client widget on the left, the members and
// chat bar on the right. It is the main-window interface for the rest of the meeting, reacts to the
// engine's connection and member events, answers the other meeting processes' activation and
// force-stop messages and the global hot keys through its window handle, and is the one road into
// the application's shutdown. Built once before the event loop; lives until the process ends. GUI
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "confera_logic/MainDlgRules.h"
#include "confera_services/UIInterface.h"
#include "plenova/PlenovaTypes.h"
#include "ui_controls/QNoNCDialog.h"
#include "win/WinDef.h"

class QProgressDialog;
class QTimer;

class CMainTitleBar;
class ClientWidget;

class meetingMainDlg : public ui_controls::QNoNCDialog, public UIInterface {
    Q_OBJECT
    Q_INTERFACES(UIInterface)
public:
    meetingMainDlg();
    ~meetingMainDlg() override;

    static UIInterface* mainUIInterface();
    static meetingMainDlg* instance();

    QWidget* mainWidget() override;
    void showMainWnd() override;
    void hideMainWnd() override;
    void activateMainWnd() override;
    void showSystemMessage(const QString& text, short memberId) override;
    void askExitMeeting() override;
    void askExitMeeting2() override;
    QString getSaveDir(int kind) override;
    QString meetingDirName() override;
    void flashMainWnd(int count) override;
    int uiKind() override;

    // Asks to leave (kind of the leave dialog); before any login it stops the application at once.
    void exitMeeting(int kind);
    // The one road into the shutdown: watchdog armed, dialog accepted, event loop quit.
    void appStartStopping(bool save);
    // After the first successful login: shows the dialog (hidden in pressure-test mode).
    void startToShow();
    // The pressure-test report to the test manager's window (CFG PRESSURE_TEST/MGRHWND).
    void sendTestMsgToMgr(const QString& text);
    // Start-up warnings about the machine, then the login.
    void checkMachinePerformance();

    // The handle other meeting processes send to (0 when it could not be published) and the local
    // one, which receives the hot keys.
    uint64_t publishedHandle() const { return m_published; }
    HWND localHandle() const { return m_localHandle; }
    QString subject() const { return m_subject; }
    CMainTitleBar* mainTitleBar() const { return m_titleBar; }
    ClientWidget* clientWidget() const { return m_clientWidget; }
    QWidget* rightBar() const { return m_rightBar; }
    QTimer* statusReportTimer() const { return m_statusTimer; }
    int wifiWarningsShown() const { return m_wifiGuard.shown(); }

    // Milliseconds since the epoch for the hot-key repeat check; tests set their own clock.
    void setClockForTest(std::function<int64_t()> clock) { m_clock = std::move(clock); }

signals:
    void s_start2Show();
    void s_AppStart2Quit();
    void s_hotkey_screenShare();
    void s_hotkey_mic();
    void s_AcitveMainDlg(const QString& text);

public slots:
    void ss_systemDropped();
    void slot_systemAutoExit();
    void ss_loginSuccess();
    void ss_afterLoginSuccess();
    void ss_beenKickout(short value, const std::string& reason);
    void ss_actorTypeChanged(short memberId, char oldType, char newType);
    void ss_rightChanged();
    void ss_openMicErr(short memberId, PLENOVA_ERR_DEF error);
    void slot_hotkeyErr();
    void ss_locWiFiDetectBad();
    void reportAppStatus();
    void slot_hotkey_mic();
    void slot_hotkey_screenShare();
    void slot_StopMeet();
    void onSaveMeetDocs();
    void onSystemSet();
    void slot_DoLogin();
    void onAbout();
    void onAudio();
    void onVideo();
    void slot_expandRightBar(bool expand);
    void ss_AcitveMainDlg(const QString& text);
    void appActiveChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    QRect getMaxRect() override;
    // The window messages of the handle: 1424 activation, 1425 force stop, WM_HOTKEY.
    LRESULT winEvent(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    void initUI();
    void onHotkeyMessage(int id);
    bool saveBeforeQuit() { return true; }
    void publishHandle();

    CMainTitleBar* m_titleBar = nullptr;
    QProgressDialog* m_progressDialog = nullptr;
    QString m_subject;
    bool m_appActive = true;
    QTimer* m_statusTimer = nullptr;
    QTimer* m_promptTimer = nullptr;
    ClientWidget* m_clientWidget = nullptr;
    QWidget* m_rightBar = nullptr;
    HWND m_localHandle = nullptr;
    uint64_t m_published = 0;
    confera::HotkeyGate m_hotkeys;
    confera::WifiWarningGuard m_wifiGuard;
    std::function<int64_t()> m_clock;
};
