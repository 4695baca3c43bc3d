#include "moderon_logic/LoginMgr.h"

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "moderon_logic/MgrTexts.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CmdLineCoding.h"
#include "qtutil/CmdParamDeal.h"
#include "qtutil/IniFile.h"
#include "qtutil/ProcessHelpers.h"
#include "tracemere/Tracemere.h"

namespace moderon {

using confera::mainLogDebug;
using confera::mainLogErr;
using confera::mainLogWarn;

LoginMgr& LoginMgr::instance() {
    static LoginMgr mgr;
    return mgr;
}

LoginMgr::LoginMgr() {
    qRegisterMetaType<PLENOVAMGR_ERR_DEF>("PLENOVAMGR_ERR_DEF");
    MeetingMgr* engine = GetMeetingMgr();
    connect(
        engine, &MeetingMgr::s_loginRsp, this,
        [this](const MeetingMgr::LoginRsp& rsp, const QVariant& cookie) { slot_loginSuccess(rsp, cookie); });
    connect(engine, &MeetingMgr::s_loginEx, this,
            [this](PLENOVAMGR_ERR_DEF code, const QVariantMap& details, const QVariant& cookie) {
                slot_loginFailed(code, details, cookie);
            });
    connect(engine, &MeetingMgr::s_lineOff, this, &LoginMgr::slot_handShakeFailed);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setTimerType(Qt::PreciseTimer);
    m_retryTimer.setInterval(3000);
    connect(&m_retryTimer, &QTimer::timeout, this, &LoginMgr::slot_retryLogin);
}

LoginMgr::~LoginMgr() { m_retryTimer.stop(); }

void LoginMgr::SetLoginInfo(const QString& account, const QString& pswd) {
    m_account = account;
    m_password = pswd;
    mainLogDebug("SetLoginInfo:%s", account.toLocal8Bit().constData());
}

void LoginMgr::login() {
    mainLogDebug("LoginMgr start login...");
    getTracemere()->setUser(m_account);
    m_retryCount = 0;
    m_retryTimer.stop();
    GetMeetingMgr()->login(m_account, m_password, QString(), QString(), QVariant());
}

void LoginMgr::slot_retryLogin() {
    mainLogDebug("LoginMgr time to retryLogin...");
    GetMeetingMgr()->login(m_account, m_password, QString(), QString(), QVariant());
}

void LoginMgr::slot_loginSuccess(const MeetingMgr::LoginRsp& rsp, const QVariant& cookie) {
    (void)cookie;
    m_userId = rsp.userId;
    m_nickname = rsp.displayName;
    m_userType = rsp.userType;
    mainLogDebug("LoginMgr login success!");
    emit s_loginSuccess();
}

void LoginMgr::slot_loginFailed(PLENOVAMGR_ERR_DEF code, const QVariantMap& details, const QVariant& cookie) {
    (void)cookie;
    const QByteArray text = getMgrErrDesc(code).toLocal8Bit();
    if (m_retryCount < 1) {
        ++m_retryCount;
        mainLogWarn("LoginMgr login failed(%s), retry later...", text.constData());
        m_retryTimer.start();
        return;
    }
    mainLogWarn("LoginMgr login failed(%s)", text.constData());
    emit s_loginFailed(code);
    if (code == PLENOVAMGR_ERR_NEED_UPDATE)
        checkNewVersion(details);
}

void LoginMgr::slot_handShakeFailed(PLENOVAMGR_ERR_DEF code) {
    (void)code;
    mainLogWarn("line off!");
    emit s_lineOff();
}

void LoginMgr::logout() {
    mainLogDebug("mgr logout...");
    m_retryTimer.stop();
    GetMeetingMgr()->logout();
    m_userType = 1;
}

QString LoginMgr::updateParam(const QVariantMap& details) {
    qtutil::CmdParamDeal params;
    params.set(QStringLiteral("-SPVER"), details.value(QStringLiteral("NewVersion")).toString());
    params.set(QStringLiteral("-UPURL"), details.value(QStringLiteral("UpdateUrl")).toString());
    params.set(QStringLiteral("-MEETTYPE"), QStringLiteral("MEETMGR"));
    return qtutil::prefixBase64Encoded(confera::CProductInfo::urlProtocol(),
                                       params.join(QStringLiteral("\n"), QStringLiteral("=")));
}

void LoginMgr::checkNewVersion(const QVariantMap& details) {
    const QString develop = qtutil::getAppDirPath() + QStringLiteral("DevelopCfgs.ini");
    if (qtutil::getPrivateProfileStr(QStringLiteral("CFG"), QStringLiteral("UnupdateWhenLogin"), develop)
            .toInt() >= 1) {
        mainLogDebug("UnupdateWhenLogin reason, not update now!");
        return;
    }
    const QString param = updateParam(details);
    mainLogDebug("update Moderon...");
    // The launcher this process runs in, by its full path: no search of other folders.
    const LaunchetModule* module = LaunchetModuleFrom(qtutil::moduleHandle());
    const QString launcher = module && module->path ? QString::fromUtf8(module->path) : QString();
    const DWORD err = launcher.isEmpty()
                          ? DWORD(2)
                          : qtutil::runCommandLine(
                                launcher, {QStringLiteral("-do=update"), QStringLiteral("-param=") + param});
    if (err != 0) {
        mainLogErr("update Moderon failed! (err:%d)", int(err));
        emit s_updateStartFailed();
        return;
    }
    mainLogDebug("update Moderon succeed!");
}

}  // namespace moderon
