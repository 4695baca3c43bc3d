// The main dialog of a logged-in user: the user area at the top, below it the live list with its
// search field and tools or the create form, and the disconnected page in place of both while the
// line is lost. Closing or minimising hides it to the tray. GUI thread only.
#pragma once

#include <functional>

#include "moderon_logic/WatchRules.h"
#include "plenovamgr/MeetingMgr.h"
#include "ui_controls/QNoNCDialog.h"

class QMenu;
class QStackedWidget;
class QToolButton;

namespace moderon {

class MeetingCreate;
class MeetingInfoList;
class SearchEdit;

class Moderon : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // What the dialog asks of the login side.
    struct Hooks {
        // Logs the user out: the login page deletes this dialog later and shows again (default:
        // the login window's logout).
        std::function<void()> changeUser;
        // Hands the changed network settings to the engine.
        std::function<void()> applyNetSetting;
        // Ends the application.
        std::function<void()> quitApp;
        // Runs a dialog modally (tests answer it).
        std::function<void(QDialog* dialog)> runDialog;
    };
    static Hooks& hooks();

    explicit Moderon(QWidget* parent = nullptr);
    ~Moderon() override;

    // The two places the plug-in fills, each through its layout: the user info area and the
    // disconnected page.
    QWidget* userInfoArea() const { return m_widgetUserInfo; }
    QWidget* lineOffArea() const { return m_lineOffPage; }
    // The strip rendered for the fly-to-tray picture (the user area's title strip when set).
    void setTitleStrip(QWidget* strip) { m_titleStrip = strip; }

    QStackedWidget* pages() const { return m_stackedWidget; }
    QStackedWidget* livePages() const { return m_liveStackedWidget; }
    MeetingInfoList* liveList() const { return m_liveList; }
    MeetingCreate* createForm() const { return m_createForm; }
    SearchEdit* searchField() const { return m_searchWnd; }
    QToolButton* addLiveButton() const { return m_btnAddLive; }
    QToolButton* userManagerButton() const { return m_btnToolUsrMgr; }
    QToolButton* refreshButton() const { return m_btnRefreshList; }
    QMenu* moreMenu() const { return m_menuMore; }
    // How long the refresh button stays disabled after a refresh (3 s; tests shorten it).
    void setRefreshHold(int ms) { m_refreshHoldMs = ms; }

signals:
    void s_AcitveMainDlg();
    void s_notifyKickoutUser(QString userId);
    void s_searchClicked(QString text);
    void s_clearData();

public slots:
    void slot_lineOff();
    void slot_loginSuccess();
    void slot_searchClicked(const QString& text);
    void slot_exitApp();
    void slot_showAboutDialog();
    void slot_startMeetingRsp(const QString& text, const QVariant& cookie);
    void slot_startMeetingEx(PLENOVAMGR_ERR_DEF err, const QVariant& cookie);
    void slot_btnMoreClicked();
    void slot_showDialogSetting();
    void slot_ChangeUser();
    void showMinimized();
    void slot_activeMainDlg();
    void slot_releaseCallSucceed(const QString& callId, const QVariant& cookie);
    void slot_releaseCallFailed(const QString& callId, PLENOVAMGR_ERR_DEF err, const QVariant& cookie);
    void slot_goWebUsrMgr();
    void slot_refreshList();
    void slot_refreshListControl();
    void slot_btnCreateClicked();
    void slot_createMeeting();
    void slot_createCancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void buildMoreMenu();
    void connectTrayAndEngine();
    void savePosition();
    void restorePosition();
    void flyToTray();

    QStackedWidget* m_stackedWidget = nullptr;
    QWidget* m_pageWin = nullptr;
    QWidget* m_widgetUserInfo = nullptr;
    QWidget* m_lineOffPage = nullptr;
    QWidget* m_titleStrip = nullptr;
    QStackedWidget* m_liveStackedWidget = nullptr;
    SearchEdit* m_searchWnd = nullptr;
    MeetingInfoList* m_liveList = nullptr;
    MeetingCreate* m_createForm = nullptr;
    QToolButton* m_btnAddLive = nullptr;
    QToolButton* m_btnToolUsrMgr = nullptr;
    QToolButton* m_btnRefreshList = nullptr;
    QMenu* m_menuMore = nullptr;
    int m_refreshHoldMs = kRefreshHoldMs;
};

}  // namespace moderon
