// The management client's first window: account, password, the save-password and auto-login boxes,
// the busy page while logging in; after the first successful login it opens the main dialog and
// hides, after a logout it shows again. One process-wide window; GUI thread.
#pragma once

#include <functional>

#include <QPointer>
#include <QString>

#include "confera_shared/CShareMemory.h"
#include "moderon_logic/LoginRules.h"
#include "plenovamgr/MeetingMgr.h"
#include "ui_controls/QNoNCDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace moderon {

class LoginTitle;

class Login : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // Makes the main dialog after the first successful login (the window is shown by Login).
    using MainDialogFactory = std::function<QWidget*()>;
    // Runs the settings dialog modally over the parent.
    using SettingsOpener = std::function<void(QWidget* parent)>;
    // Opens a web address in the browser; the result as the system's (32 or less: failed).
    using UrlOpener = std::function<int(const QString& url)>;
    // Starts and stops the local management server of the logged-in client.
    using ServerHook = std::function<void()>;

    static Login& instance();
    // Tests make their own windows (the instance is the first one made).
    Login();
    ~Login() override;

    static void setMainDialogFactory(MainDialogFactory factory);
    static void setSettingsOpener(SettingsOpener opener);
    static void setUrlOpener(UrlOpener opener);
    static void setServerHooks(ServerHook start, ServerHook stop);

    void applyNetSetting();
    void logout();

    QWidget* mainDialog() const { return m_mainDialog; }
    QList<LoginUserInfo> savedUsers() const { return m_users; }
    QComboBox* userBox() const { return m_ccbUser; }
    QLineEdit* passwordEdit() const { return m_textPassword; }
    QCheckBox* savePswdBox() const { return m_cbSavePswd; }
    QCheckBox* autoLoginBox() const { return m_cbAutoLogin; }
    QPushButton* loginButton() const { return m_btnLogin; }
    QPushButton* registerButton() const { return m_btnRegister; }
    QPushButton* resetButton() const { return m_btnReset; }
    QPushButton* cancelWaitButton() const { return m_btnCancelWait; }
    QStackedWidget* pages() const { return m_stackedWidget; }
    LoginTitle* accountTitleBar() const { return m_accntTitleBar; }
    bool autoLoginScheduled() const { return m_autoLoginScheduled; }

public slots:
    void slot_btnLoginClicked();
    void slot_dlgInited();
    void slot_ccbUserCurrentIndexChanged(int index);
    void slot_ccbUserCurrentTextChanged(const QString& text);
    void slot_textPasswordEdited(const QString& text);
    void slot_btnLoginSettingClicked();
    void slot_btnRegisterClicked();
    void slot_btnResetClicked();
    void slot_btnCancelWaitClicked();
    void slot_cbSavePswdClicked();
    void slot_cbAutoLoginClicked();
    void slot_loginSuccess();
    void slot_loginFailed(PLENOVAMGR_ERR_DEF code);
    void slot_notifyKickoutUser(const QString& userId);
    void showKickOutMsg();
    void slot_startMeetingByOldInfoRsp(const QString& text, const QVariant& cookie = QVariant());
    void slot_startMeetingByOldInfoEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie = QVariant());
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void readUsers();
    void fillUsers();
    void saveLoginUser(const QString& account, const QString& password);
    void openWebPage(const QString& path);

    QWidget* m_client = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    LoginTitle* m_accntTitleBar = nullptr;
    LoginTitle* m_logingTitleBar = nullptr;
    QLabel* m_lbLogo = nullptr;
    QComboBox* m_ccbUser = nullptr;
    QLineEdit* m_textPassword = nullptr;
    QCheckBox* m_cbSavePswd = nullptr;
    QCheckBox* m_cbAutoLogin = nullptr;
    QPushButton* m_btnLogin = nullptr;
    QPushButton* m_btnRegister = nullptr;
    QPushButton* m_btnReset = nullptr;
    QLabel* m_waitLabel = nullptr;
    QProgressBar* m_progressBarLogin = nullptr;
    QPushButton* m_btnCancelWait = nullptr;

    QList<LoginUserInfo> m_users;
    bool m_autoLogin = false;
    bool m_savePswd = false;
    bool m_passwordTyped = false;
    bool m_autoLoginScheduled = false;
    QPointer<QWidget> m_mainDialog;
    confera::CShareMemory m_block;
};

}  // namespace moderon
