#include "confera_windows/LoginDlg.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_logic/ErrorTexts.h"
#include "confera_logic/MainDlgRules.h"
#include "confera_logic/ShellRules.h"
#include "confera_shared/MainLog.h"
#include "confera_windows/ExitDlg.h"
#include "confera_services/UIInterface.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CmdLineCoding.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/IniFile.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "qtutil/ScreenHelpers.h"
#include "tracemere/Tracemere.h"
#include "ui_controls/StandardTitleBar.h"

using namespace confera;

namespace {

LoginDlg* g_loginDlg = nullptr;
int g_loginSuccessCount = 0;
std::function<void(const QString&)>& loginUpdateStarter() {
    static std::function<void(const QString&)> starter;
    return starter;
}

void loginTestReport(const QString& text) {
    if (meetingMainDlg* main = meetingMainDlg::instance())
        main->sendTestMsgToMgr(text);
}

}  // namespace

LoginDlg* LoginDlg::instance() {
    if (!g_loginDlg)
        g_loginDlg = new LoginDlg(UIInterface::instance() ? UIInterface::instance()->mainWidget() : nullptr);
    return g_loginDlg;
}

LoginDlg* LoginDlg::existing() { return g_loginDlg; }

int LoginDlg::loginCount() { return g_loginSuccessCount; }

void LoginDlg::setUpdateStarter(std::function<void(const QString&)> starter) {
    loginUpdateStarter() = std::move(starter);
}

void LoginDlg::resetLoginCountForTest() { g_loginSuccessCount = 0; }

LoginDlg::LoginDlg(QWidget* parent) : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("LoginDlg"));
    auto* titleBar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    setTitleBar(titleBar, true);
    QAbstractButton* close = titleBar->sysButton(ui_controls::TitleBar::CloseButton);
    if (close)
        close->disconnect(this);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setSpacing(10);
    column->setContentsMargins(20, 20, 20, 20);
    m_info = new QLabel(QStringLiteral("..."), client);
    m_info->setObjectName(QStringLiteral("labInfo"));
    m_pages = new QStackedWidget(client);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    auto* busyPage = new QWidget(m_pages);
    busyPage->setObjectName(QStringLiteral("page"));
    auto* busyRow = new QHBoxLayout(busyPage);
    busyRow->setSpacing(0);
    busyRow->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(busyPage);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setAlignment(Qt::AlignCenter);
    busyRow->addWidget(m_progress);
    auto* buttonPage = new QWidget(m_pages);
    buttonPage->setObjectName(QStringLiteral("page_2"));
    auto* buttonRow = new QHBoxLayout(buttonPage);
    buttonRow->setSpacing(10);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_relogin = new QToolButton(buttonPage);
    m_relogin->setObjectName(QStringLiteral("reConnBtn"));
    m_relogin->setText(tr("Relogin"));
    m_leave = new QToolButton(buttonPage);
    m_leave->setObjectName(QStringLiteral("exitMeetBtn"));
    m_leave->setText(tr("Leave"));
    buttonRow->addStretch();
    buttonRow->addWidget(m_relogin);
    buttonRow->addWidget(m_leave);
    buttonRow->addStretch();
    m_pages->addWidget(busyPage);
    m_pages->addWidget(buttonPage);
    column->addWidget(m_info);
    column->addWidget(m_pages);
    setClientWidget(client, true);
    const float scale = qtutil::getScreenScale();
    setMinimumSize(int(440 * scale), int(106 * scale));

    m_progress->setRange(0, 0);
    m_secondsLeft = 0;
    updateTexts();

    if (CLoginMgr* login = getLoginMgrInstance()) {
        connect(login, &CLoginMgr::s_loginSuccess, this, &LoginDlg::OnLoginSuccess);
        connect(login, &CLoginMgr::s_loginFailed, this, &LoginDlg::OnLoginFailed);
        connect(login, &CLoginMgr::s_needUpdateClientVer, this, &LoginDlg::slot_needUpdateClientVer);
    }
    connect(m_relogin, &QToolButton::clicked, this, &LoginDlg::OnStartLogin);
    connect(m_leave, &QToolButton::clicked, this, &LoginDlg::OnClose);
    if (close)
        connect(close, &QAbstractButton::clicked, this, &LoginDlg::OnClose);
    connect(&m_counter, &QTimer::timeout, this, &LoginDlg::OnCounterTimeout);
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &LoginDlg::OnSilenceTimeout);
}

LoginDlg::~LoginDlg() {
    if (g_loginDlg == this)
        g_loginDlg = nullptr;
}

void LoginDlg::updateTexts() {
    m_pages->setCurrentIndex(m_secondsLeft == 0 ? 0 : 1);
    const QString live = qtutil::getLiveRoleName();
    setWindowTitle(tr("Logining in the %1").arg(live));
    if (m_secondsLeft == 0)
        m_info->setText(tr("Logining in the %1...").arg(live));
    else
        m_info->setText(tr("Logining failed(%1), %2 seconds later retry!").arg(m_failure).arg(m_secondsLeft));
}

void LoginDlg::notice(const QString& text) {
    if (isVisible() && UIInterface::instance())
        UIInterface::instance()->showSystemMessage(text, 0);
}

void LoginDlg::updateVisible(bool hiddenRetry) {
    if (hiddenRetry) {
        hide();
        m_silence.start(kHiddenReloginSilenceMs);
    } else if (qtutil::NBIniDatFile::instance().readInt(QStringLiteral("TESTING"), 0,
                                                        QStringLiteral("PRESSURE_TEST")) != 0) {
        hide();
    } else {
        show();
    }
    OnStartLogin();
}

void LoginDlg::OnStartLogin() {
    m_secondsLeft = 0;
    updateTexts();
    m_counter.stop();
    mainLogDebug("LoginDlg::StartLogin...");
    notice(tr("Login in the %1...").arg(qtutil::getLiveRoleName()));
    const qtutil::NBMTCmdLineAnalyse& params = qtutil::NBMTCmdLineAnalyse::instance();
    const QString command =
        qtutil::prefixBase64Encoded(params.prefix(), params.join(QStringLiteral("\n"), QStringLiteral("=")));
    if (CLoginMgr* login = getLoginMgrInstance())
        login->login(command, {});
}

void LoginDlg::OnClose() {
    if (meetingMainDlg* main = meetingMainDlg::instance())
        main->close();
}

void LoginDlg::OnLoginSuccess() {
    ++g_loginSuccessCount;
    mainLogInfo("%s", meetingRunInfo().toLocal8Bit().constData());
    notice(tr("Login in successfully!"));
    m_silence.stop();
    if (g_loginSuccessCount == 1) {
        if (meetingMainDlg* main = meetingMainDlg::instance())
            main->startToShow();
    }
    closeWhenShown();
    loginTestReport(QStringLiteral("Login successful"));
}

void LoginDlg::OnLoginFailed(PLENOVA_ERR_DEF code) {
    const QString text = getSDKErrDesc(int(code));
    loginTestReport(text);
    bool bridge = false;
    if (CLoginMgr* login = getLoginMgrInstance())
        bridge = login->isLoginAsMeetingBridge() || login->isLoginAsMonitorBridge();
    const bool retry = loginFailureRetries(int(code), bridge);
    if (!retry) {
        if (loginFailureRetries(int(code), false))
            mainLogDebug("LoginDlg::OnLoginFailed，bridge not retry!");
        else
            mainLogDebug("LoginDlg::OnLoginFailed(%d,errname:%s)", int(code), text.toLocal8Bit().constData());
    }
    if (TracemereReport* report = getTracemere())
        report->upload();
    if (retry) {
        m_failure = text;
        notice(tr("Logining failed(%1), %2 seconds later retry!").arg(text).arg(kLoginRetrySeconds));
        m_secondsLeft = kLoginRetrySeconds;
        m_counter.start(1000);
        updateTexts();
        return;
    }
    QWidget* parent = UIInterface::instance() ? UIInterface::instance()->mainWidget() : nullptr;
    const bool enteredBefore = g_loginSuccessCount > 0;
    close();
    DlgInfo info;
    ExitDlg::getDlgInfo(7, info);
    info.text = tr("Logining failed(%1)!").arg(text);
    info.showSave = enteredBefore;
    ExitDlg dlg(info, parent);
    dlg.exec();
}

void LoginDlg::OnCounterTimeout() {
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    updateTexts();
    if (m_secondsLeft == 0) {
        m_counter.stop();
        OnStartLogin();
    }
}

void LoginDlg::slot_needUpdateClientVer(const QString& version) {
    const QString value =
        qtutil::getPrivateProfileStr(QStringLiteral("CFG"), QStringLiteral("UnupdateWhenLogin"),
                                     qtutil::getAppDirPath() + QStringLiteral("DevelopCfgs.ini"));
    if (!updateAtLogin(value)) {
        mainLogDebug("UnupdateWhenLogin reason, not update now(newVer:%s)!",
                     version.toLocal8Bit().constData());
        return;
    }
    mainLogInfo("CurVer:%s, CtrlNeedVer:%s, start udpate!",
                qtutil::getUpdateInfoVer().toLocal8Bit().constData(), version.toLocal8Bit().constData());
    if (loginUpdateStarter())
        loginUpdateStarter()(version);
}

void LoginDlg::OnSilenceTimeout() {
    if (UIInterface::instance())
        UIInterface::instance()->showSystemMessage(
            tr("%1 disconnect for exception!").arg(qtutil::getLiveRoleName()), 0);
    show();
}
