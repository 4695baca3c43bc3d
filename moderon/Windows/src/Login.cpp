#include "moderon_windows/Login.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <unistd.h>

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "moderon_logic/CApp.h"
#include "moderon_logic/LoginMgr.h"
#include "moderon_logic/ManagerInstance.h"
#include "moderon_logic/MgrTexts.h"
#include "moderon_windows/LoginTitle.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ProxyConfig.h"
#include "qtutil/ScreenHelpers.h"
#include "tracemere/Tracemere.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QWidgetMoveHandler.h"

namespace moderon {

using confera::mainLogDebug;
using confera::mainLogErr;
using confera::mainLogWarn;
using ui_controls::NBMsgBox;

namespace {

Login* g_loginWindow = nullptr;
Login::MainDialogFactory g_mainDialogFactory;
Login::SettingsOpener g_settingsOpener;
Login::UrlOpener g_loginUrlOpener;
Login::ServerHook g_serverStart;
Login::ServerHook g_serverStop;

const QString kLoginCfg = QStringLiteral("CFG");

QString loginText(const char* text) { return QCoreApplication::translate("Login", text); }

}  // namespace

Login& Login::instance() {
    if (!g_loginWindow)
        new Login();
    return *g_loginWindow;
}

void Login::setMainDialogFactory(MainDialogFactory factory) { g_mainDialogFactory = std::move(factory); }
void Login::setSettingsOpener(SettingsOpener opener) { g_settingsOpener = std::move(opener); }
void Login::setUrlOpener(UrlOpener opener) { g_loginUrlOpener = std::move(opener); }
void Login::setServerHooks(ServerHook start, ServerHook stop) {
    g_serverStart = std::move(start);
    g_serverStop = std::move(stop);
}

Login::Login() : QNoNCDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    if (!g_loginWindow)
        g_loginWindow = this;
    buildForm();
    CApp* app = CApp::instance();
    setWindowTitle(app ? app->productName() : confera::CProductInfo::instance().productName());
    const float scale = qtutil::getScreenScale();
    setFixedSize(int(376 * scale), int(486 * scale));
    m_lbLogo->setPixmap(productIconPixmap(128, 128));

    installEventFilter(this);
    m_accntTitleBar->setDialog(this);
    m_logingTitleBar->setDialog(this);
    connect(m_accntTitleBar, &LoginTitle::s_setting, this, &Login::slot_btnLoginSettingClicked);
    m_ccbUser->completer()->setCaseSensitivity(Qt::CaseSensitive);

    const confera::CProductInfo& product = confera::CProductInfo::instance();
    const bool webButtons = product.isBrandCode(QStringLiteral("NIMBREL")) ||
                            product.isBrandCode(QStringLiteral("ORTA")) ||
                            product.isBrandCode(QStringLiteral("KALM"));
    m_btnRegister->setVisible(webButtons);
    m_btnReset->setVisible(webButtons);

    connect(m_btnLogin, &QPushButton::clicked, this, &Login::slot_btnLoginClicked);
    connect(m_ccbUser, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Login::slot_ccbUserCurrentIndexChanged);
    connect(m_ccbUser, &QComboBox::editTextChanged, this, &Login::slot_ccbUserCurrentTextChanged);
    connect(m_textPassword, &QLineEdit::textEdited, this, &Login::slot_textPasswordEdited);
    connect(m_btnRegister, &QPushButton::clicked, this, &Login::slot_btnRegisterClicked);
    connect(m_btnReset, &QPushButton::clicked, this, &Login::slot_btnResetClicked);
    connect(m_btnCancelWait, &QPushButton::clicked, this, &Login::slot_btnCancelWaitClicked);
    connect(m_cbSavePswd, &QCheckBox::clicked, this, &Login::slot_cbSavePswdClicked);
    connect(m_cbAutoLogin, &QCheckBox::clicked, this, &Login::slot_cbAutoLoginClicked);
    connect(&LoginMgr::instance(), &LoginMgr::s_loginSuccess, this, &Login::slot_loginSuccess);
    connect(&LoginMgr::instance(), &LoginMgr::s_loginFailed, this, &Login::slot_loginFailed);
    connect(&LoginMgr::instance(), &LoginMgr::s_updateStartFailed, this, [] {
        NBMsgBox::warning(nullptr, QCoreApplication::translate("LoginMgr", "warning"),
                          QCoreApplication::translate("LoginMgr", "update failed!"), NBMsgBox::Ok);
    });
    MeetingMgr* engine = GetMeetingMgr();
    connect(
        engine, &MeetingMgr::s_startMeetingByOldInfoRsp, this,
        [this](const QString& text, const QVariant& cookie) { slot_startMeetingByOldInfoRsp(text, cookie); });
    connect(engine, &MeetingMgr::s_startMeetingByOldInfoEx, this,
            [this](PLENOVAMGR_ERR_DEF code, const QVariant& cookie) {
                slot_startMeetingByOldInfoEx(code, cookie);
            });
    connect(engine, &MeetingMgr::s_notifyKickoutUser, this, [this](const QString& userId) {
        if (m_mainDialog)
            slot_notifyKickoutUser(userId);
    });

    m_stackedWidget->setCurrentIndex(0);
    readUsers();
    if (!m_users.isEmpty()) {
        m_cbSavePswd->setChecked(m_savePswd);
        m_cbAutoLogin->setChecked(m_autoLogin);
        fillUsers();
    }
    m_btnLogin->setDefault(true);
    openMgrBlock(m_block);
    QTimer::singleShot(30, this, &Login::slot_dlgInited);
    const bool mgrExisted = app && app->isMgrExistWhenUpdate();
    if (startsAutoLogin({m_cbSavePswd->isChecked(), m_cbAutoLogin->isChecked()}, mgrExisted)) {
        m_autoLoginScheduled = true;
        QTimer::singleShot(800, this, &Login::slot_btnLoginClicked);
    }
    new ui_controls::QWidgetMoveHandler(this, this);
    applyNetSetting();
    m_ccbUser->setItemDelegate(new QStyledItemDelegate(m_ccbUser));
}

Login::~Login() {
    if (g_loginWindow == this)
        g_loginWindow = nullptr;
    m_block.close();
}

void Login::buildForm() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Login"));
    auto* outer = new QVBoxLayout(m_client);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget = new QStackedWidget(m_client);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_stackedWidget);

    auto* mainPage = new QWidget(m_stackedWidget);
    mainPage->setObjectName(QStringLiteral("mainPage"));
    auto* mainLayout = new QVBoxLayout(mainPage);
    mainLayout->setContentsMargins(0, 0, 0, 20);
    m_accntTitleBar = new LoginTitle(mainPage);
    m_accntTitleBar->setObjectName(QStringLiteral("accntTitleBar"));
    mainLayout->addWidget(m_accntTitleBar);
    m_lbLogo = new QLabel(mainPage);
    m_lbLogo->setObjectName(QStringLiteral("lbLogo"));
    m_lbLogo->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(m_lbLogo, 1);
    auto* fields = new QGridLayout();
    fields->setContentsMargins(40, 0, 40, 0);
    m_ccbUser = new QComboBox(mainPage);
    m_ccbUser->setObjectName(QStringLiteral("ccbUser"));
    m_ccbUser->setEditable(true);
    (new QWidget(m_ccbUser))->setObjectName(QStringLiteral("loginUserWidget"));
    m_textPassword = new QLineEdit(mainPage);
    m_textPassword->setObjectName(QStringLiteral("textPassword"));
    m_textPassword->setEchoMode(QLineEdit::Password);
    (new QWidget(m_textPassword))->setObjectName(QStringLiteral("loginPwdWidget"));
    m_cbSavePswd = new QCheckBox(loginText("savepassword"), mainPage);
    m_cbSavePswd->setObjectName(QStringLiteral("cbSavePswd"));
    m_cbAutoLogin = new QCheckBox(loginText("autologin"), mainPage);
    m_cbAutoLogin->setObjectName(QStringLiteral("cbAutoLogin"));
    m_btnLogin = new QPushButton(loginText("login"), mainPage);
    m_btnLogin->setObjectName(QStringLiteral("btnLogin"));
    m_btnLogin->setAutoDefault(true);
    m_btnRegister = new QPushButton(loginText("registration"), mainPage);
    m_btnRegister->setObjectName(QStringLiteral("btnRegister"));
    m_btnReset = new QPushButton(loginText("forgetpassword"), mainPage);
    m_btnReset->setObjectName(QStringLiteral("btnReset"));
    for (QPushButton* link : {m_btnRegister, m_btnReset}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setFocusPolicy(Qt::NoFocus);
    }
    fields->addWidget(m_ccbUser, 0, 0, 1, 2);
    fields->addWidget(m_textPassword, 1, 0, 1, 2);
    fields->addWidget(m_cbSavePswd, 2, 0);
    fields->addWidget(m_cbAutoLogin, 2, 1);
    fields->addWidget(m_btnLogin, 3, 0, 1, 2);
    fields->addWidget(m_btnRegister, 4, 0);
    fields->addWidget(m_btnReset, 4, 1);
    mainLayout->addLayout(fields);

    auto* waitPage = new QWidget(m_stackedWidget);
    waitPage->setObjectName(QStringLiteral("logingPage"));
    auto* waitLayout = new QVBoxLayout(waitPage);
    waitLayout->setContentsMargins(0, 0, 0, 20);
    m_logingTitleBar = new LoginTitle(waitPage);
    m_logingTitleBar->setObjectName(QStringLiteral("logingTitleBar"));
    waitLayout->addWidget(m_logingTitleBar);
    waitLayout->addStretch(1);
    m_waitLabel = new QLabel(loginText("logining..."), waitPage);
    m_waitLabel->setObjectName(QStringLiteral("label"));
    m_waitLabel->setAlignment(Qt::AlignCenter);
    waitLayout->addWidget(m_waitLabel);
    m_progressBarLogin = new QProgressBar(waitPage);
    m_progressBarLogin->setObjectName(QStringLiteral("progressBarLogin"));
    m_progressBarLogin->setRange(0, 0);
    m_progressBarLogin->setValue(0);
    m_progressBarLogin->setAlignment(Qt::AlignCenter);
    waitLayout->addWidget(m_progressBarLogin);
    m_btnCancelWait = new QPushButton(loginText("cancel"), waitPage);
    m_btnCancelWait->setObjectName(QStringLiteral("btnCancelWait"));
    waitLayout->addWidget(m_btnCancelWait, 0, Qt::AlignHCenter);
    waitLayout->addStretch(1);

    m_stackedWidget->addWidget(mainPage);
    m_stackedWidget->addWidget(waitPage);
    setClientWidget(m_client, true);
}

void Login::readUsers() {
    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    m_users = parseLoginUsers(settings.readString(QStringLiteral("loginUsers"), kLoginCfg));
    m_autoLogin = settings.readString(QStringLiteral("autoLogin"), kLoginCfg) == QLatin1String("1");
    m_savePswd = settings.readString(QStringLiteral("savePswd"), kLoginCfg) == QLatin1String("1");
}

void Login::fillUsers() {
    m_ccbUser->clear();
    m_ccbUser->setMaxCount(m_users.size());
    for (const LoginUserInfo& user : m_users)
        m_ccbUser->addItem(user.account);
    m_ccbUser->setCurrentIndex(0);
    slot_ccbUserCurrentIndexChanged(0);
}

void Login::saveLoginUser(const QString& account, const QString& password) {
    qtutil::NBIniDatFile::instance().writeString(QStringLiteral("loginUsers"),
                                                 loginUsersWith(m_users, {account, password}), kLoginCfg);
    m_users =
        parseLoginUsers(qtutil::NBIniDatFile::instance().readString(QStringLiteral("loginUsers"), kLoginCfg));
}

void Login::slot_btnLoginClicked() {
    m_autoLoginScheduled = false;
    const QString account = m_ccbUser->currentText().trimmed();
    QString password = m_textPassword->text().trimmed();
    if (account.isEmpty() || password.isEmpty()) {
        mainLogDebug("User name or password can not be empty!");
        NBMsgBox::critical(this, loginText("error"), loginText("User name or password can not be empty!"),
                           NBMsgBox::Ok);
        return;
    }
    if (m_passwordTyped)
        password = hashPassword(password);
    m_textPassword->setText(password);
    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    settings.writeInt(QStringLiteral("autoLogin"), m_cbAutoLogin->isChecked() ? 1 : 0, kLoginCfg);
    settings.writeInt(QStringLiteral("savePswd"), m_cbSavePswd->isChecked() ? 1 : 0, kLoginCfg);
    m_autoLogin = m_cbAutoLogin->isChecked();
    m_savePswd = m_cbSavePswd->isChecked();
    m_stackedWidget->setCurrentIndex(1);
    applyNetSetting();
    LoginMgr::instance().SetLoginInfo(account, password);
    LoginMgr::instance().login();
    m_passwordTyped = false;
}

void Login::slot_dlgInited() { QDir().mkpath(qtutil::getAppDirPath() + QStringLiteral("Tmp/")); }

void Login::slot_ccbUserCurrentIndexChanged(int index) {
    if (index < 0 || index >= m_users.size()) {
        m_textPassword->clear();
        return;
    }
    m_passwordTyped = false;
    m_textPassword->setText(m_users[index].password);
}

void Login::slot_ccbUserCurrentTextChanged(const QString& text) {
    const int index = m_ccbUser->currentIndex();
    if (index >= 0 && text == m_ccbUser->itemText(index))
        slot_ccbUserCurrentIndexChanged(index);
    else
        m_textPassword->clear();
}

void Login::slot_textPasswordEdited(const QString&) { m_passwordTyped = true; }

void Login::slot_btnLoginSettingClicked() {
    if (g_settingsOpener)
        g_settingsOpener(this);
}

void Login::openWebPage(const QString& path) {
    const QString url = confera::CProductInfo::instance().webUrl(path);
    if (!g_loginUrlOpener) {
        moderon::openWebPage(url);
        return;
    }
    if (g_loginUrlOpener(url) <= 32)
        mainLogWarn("Open webSite %s fail.", url.toLocal8Bit().constData());
}

void Login::slot_btnRegisterClicked() { openWebPage(QStringLiteral("/register.html?regType=live")); }

void Login::slot_btnResetClicked() { openWebPage(QStringLiteral("/findpassword.html")); }

void Login::slot_btnCancelWaitClicked() {
    m_stackedWidget->setCurrentIndex(0);
    logout();
}

void Login::slot_cbSavePswdClicked() {
    const LoginChecks checks = afterSavePswdClicked({m_cbSavePswd->isChecked(), m_cbAutoLogin->isChecked()});
    m_cbAutoLogin->setChecked(checks.autoLogin);
}

void Login::slot_cbAutoLoginClicked() {
    const LoginChecks checks = afterAutoLoginClicked({m_cbSavePswd->isChecked(), m_cbAutoLogin->isChecked()});
    m_cbSavePswd->setChecked(checks.savePswd);
}

void Login::slot_loginSuccess() {
    saveLoginUser(m_ccbUser->currentText(), m_cbSavePswd->isChecked() ? m_textPassword->text() : QString());
    fillUsers();
    if (m_mainDialog)
        return;
    mainLogDebug("login succeed, begin to init ice callback for mgr ...");
    if (g_serverStart)
        g_serverStart();
    if (!g_mainDialogFactory) {
        mainLogErr("no main dialog to open!");
        m_stackedWidget->setCurrentIndex(0);
        return;
    }
    m_mainDialog = g_mainDialogFactory();
    hide();
    if (CApp* app = CApp::instance())
        app->setMainWndInfo();
    m_mainDialog->show();
}

void Login::slot_loginFailed(PLENOVAMGR_ERR_DEF code) {
    if (m_mainDialog)
        return;
    if (code == PLENOVAMGR_ERR_NEED_UPDATE) {
        saveLoginUser(m_ccbUser->currentText(),
                      m_cbSavePswd->isChecked() ? m_textPassword->text() : QString());
        m_stackedWidget->setCurrentIndex(0);
        return;
    }
    const QString text = loginText("login failed!(%1)").arg(getMgrErrDesc(code));
    getTracemere()->upload();
    NBMsgBox::critical(this, loginText("error"), text, NBMsgBox::Ok);
    m_stackedWidget->setCurrentIndex(0);
}

void Login::logout() {
    mainLogDebug("logout...");
    if (m_mainDialog) {
        m_mainDialog->deleteLater();
        m_mainDialog = nullptr;
        if (CApp* app = CApp::instance())
            app->clearMainWndInfo();
    }
    LoginMgr::instance().logout();
    if (g_serverStop)
        g_serverStop();
    m_stackedWidget->setCurrentIndex(0);
    activateWindow();
    show();
}

void Login::slot_notifyKickoutUser(const QString& userId) {
    mainLogDebug("notify kick out user(userId:%s)", userId.toLocal8Bit().constData());
    if (userId != LoginMgr::instance().getUserId())
        return;
    logout();
    QTimer::singleShot(10, this, &Login::showKickOutMsg);
}

void Login::showKickOutMsg() {
    const int answer =
        NBMsgBox::information(this, loginText("tooltip"),
                              loginText("Your account login at another place,You forced offline.\nrelogin?"),
                              NBMsgBox::Yes | NBMsgBox::No);
    if (answer == NBMsgBox::Yes)
        slot_btnLoginClicked();
}

void Login::slot_startMeetingByOldInfoRsp(const QString& text, const QVariant&) {
    m_btnLogin->setEnabled(true);
    const int err = GetMeetingMgr()->runMeetingApp(text);
    if (err == 0)
        return;
    mainLogErr("run meeting application failed! (err:%d)", err);
    NBMsgBox::warning(this, loginText("warning"),
                      loginText("Run %1 application failed!").arg(qtutil::getLiveRoleName()), NBMsgBox::Ok);
}

void Login::slot_startMeetingByOldInfoEx(PLENOVAMGR_ERR_DEF code, const QVariant&) {
    const QString text = getMgrErrDesc(code);
    mainLogWarn("start meeting failed(err:%s)", text.toLocal8Bit().constData());
    m_btnLogin->setEnabled(true);
    NBMsgBox::warning(this, loginText("warning"), text, NBMsgBox::Ok);
}

void Login::applyNetSetting() {
    qtutil::ProxyCfg saved;
    qtutil::loadProxyConfig(saved);
    const MeetingMgr::ProxyConfig wish =
        engineProxyWish(saved.kind, saved.host, saved.port, saved.user, saved.password);
    moderon::applyNetSetting(*GetMeetingMgr(), wish, confera::CProductInfo::instance().meetSvr());
}

bool Login::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress && m_stackedWidget->currentIndex() == 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            slot_btnLoginClicked();
            return true;
        }
    }
    return QNoNCDialog::eventFilter(watched, event);
}

void Login::closeEvent(QCloseEvent* event) {
    if (CApp* app = CApp::instance())
        app->quitApp();
    QNoNCDialog::closeEvent(event);
}

void Login::reject() { close(); }

}  // namespace moderon
