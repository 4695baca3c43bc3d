// The management engine stand-in: answers from MeetingMgrControl's script, queued on the GUI
// thread, and journals every call.
#include "plenovamgr/MeetingMgr.h"

#include <signal.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include "plenovamgr/MeetingMgrControl.h"

struct MeetingMgr::State {
    bool initialised = false;
    QString settingsPath;
    QStringList clientInfo;
    QString servers;
    int serverKind = 0;
    ProxyConfig proxy;
    bool loggedIn = false;
    LoginRsp user;
    qint64 appPid = 0;
};

namespace {

void registerPlenovaMgrTypes() {
    qRegisterMetaType<PLENOVAMGR_ERR_DEF>("PLENOVAMGR_ERR_DEF");
    qRegisterMetaType<MeetingMgr::MeetInfo>("MeetingMgr::MeetInfo");
    qRegisterMetaType<MeetingMgr::MeetingRsp>("MeetingMgr::MeetingRsp");
    qRegisterMetaType<MeetingMgr::LoginRsp>("MeetingMgr::LoginRsp");
    qRegisterMetaType<MeetingMgr::CreateInfo>("MeetingMgr::CreateInfo");
    qRegisterMetaType<MeetingMgr::UserStatus>("MeetingMgr::UserStatus");
}

// Runs fn later on the engine's thread, unless the engine is gone by then.
void answerLater(MeetingMgr* mgr, std::function<void()> fn) {
    QPointer<MeetingMgr> guard(mgr);
    QTimer::singleShot(0, mgr, [guard, fn = std::move(fn)] {
        if (guard)
            fn();
    });
}

QString cookieText(const QVariant& cookie) { return cookie.isValid() ? cookie.toString() : QString(); }

}  // namespace

MeetingMgr::MeetingMgr(QObject* parent) : QObject(parent), m_state(new State) { registerPlenovaMgrTypes(); }

MeetingMgr::~MeetingMgr() { delete m_state; }

bool MeetingMgr::init(NBlogger* logger, const QString& settingsPath) {
    (void)logger;
    MeetingMgrControl::instance().record(QStringLiteral("init(%1)").arg(settingsPath));
    if (settingsPath.isEmpty())
        return false;
    m_state->settingsPath = settingsPath;
    m_state->initialised = true;
    const QString script = qEnvironmentVariable("PLENOVAMGR_SCRIPT");
    if (!script.isEmpty()) {
        QString error;
        if (!MeetingMgrControl::instance().loadScriptFile(script, &error))
            qWarning("plenovamgr: %s", qPrintable(error));
    }
    return true;
}

void MeetingMgr::uninit() {
    MeetingMgrControl::instance().record(QStringLiteral("uninit()"));
    m_state->initialised = false;
    m_state->loggedIn = false;
}

void MeetingMgr::setClientInfo(const QString& version, const QString& brand, const QString& language,
                               const QString& product, const QString& platform, const QString& launcher) {
    m_state->clientInfo = QStringList{version, brand, language, product, platform, launcher};
    MeetingMgrControl::instance().record(
        QStringLiteral("setClientInfo(%1)").arg(m_state->clientInfo.join(',')));
}

void MeetingMgr::setServerAddr(const QString& servers, int kind) {
    m_state->servers = servers;
    m_state->serverKind = kind;
    MeetingMgrControl::instance().record(QStringLiteral("setServerAddr(%1,%2)").arg(servers).arg(kind));
}

QString MeetingMgr::serverAddr() const { return m_state->servers; }

void MeetingMgr::setProxy(const ProxyConfig& proxy) {
    m_state->proxy = proxy;
    // The proxy's credentials stay out of the journal.
    MeetingMgrControl::instance().record(
        QStringLiteral("setProxy(%1,%2,%3)").arg(proxy.kind).arg(proxy.host, proxy.port));
}

MeetingMgr::ProxyConfig MeetingMgr::proxy() const { return m_state->proxy; }

void MeetingMgr::login(const QString& account, const QString& pswd, const QString& reserved1,
                       const QString& reserved2, const QVariant& cookie) {
    (void)reserved1;
    (void)reserved2;
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.record(QStringLiteral("login(%1,%2)").arg(account, pswd));
    PLENOVAMGR_ERR_DEF code = PLENOVAMGR_ERR_SUCCESS;
    QVariantMap details;
    const bool queued = control.takeLoginCode(code, details);
    const auto accounts = control.accounts();
    LoginRsp rsp;
    if (accounts.contains(account)) {
        rsp = accounts.value(account).rsp;
    } else {
        rsp.userId = account;
        rsp.displayName = account;
    }
    if (!queued) {
        if (!accounts.contains(account))
            code = PLENOVAMGR_ERR_ACCOUNT_NOT_EXIST;
        else if (accounts.value(account).pswdMd5.compare(pswd, Qt::CaseInsensitive) != 0)
            code = PLENOVAMGR_ERR_ACCOUNT_PSWD;
    }
    if (!m_state->initialised)
        code = PLENOVAMGR_ERR_NETWORK;
    answerLater(this, [this, code, details, rsp, cookie] {
        if (code == PLENOVAMGR_ERR_SUCCESS) {
            m_state->loggedIn = true;
            m_state->user = rsp;
            emit s_loginRsp(rsp, cookie);
        } else {
            emit s_loginEx(code, details, cookie);
        }
    });
}

void MeetingMgr::logout() {
    MeetingMgrControl::instance().record(QStringLiteral("logout()"));
    m_state->loggedIn = false;
}

void MeetingMgr::getMeeting(const QVariant& cookie) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.record(QStringLiteral("getMeeting(%1)").arg(cookieText(cookie)));
    PLENOVAMGR_ERR_DEF code = control.getMeetingCode();
    if (!m_state->loggedIn && code == PLENOVAMGR_ERR_SUCCESS)
        code = PLENOVAMGR_ERR_NETWORK;
    MeetingRsp rsp;
    rsp.total = control.lives().size();
    rsp.meetings = control.lives();
    answerLater(this, [this, code, rsp, cookie] {
        if (code == PLENOVAMGR_ERR_SUCCESS)
            emit s_getMeetingRsp(rsp, cookie);
        else
            emit s_getMeetingEx(code, cookie);
    });
}

void MeetingMgr::createMeeting(const CreateInfo& info, const QVariant& cookie) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    // The subject and the description only: a password never reaches the journal.
    control.record(
        QStringLiteral("createMeeting(%1,%2,%3)").arg(info.subject, info.description, cookieText(cookie)));
    PLENOVAMGR_ERR_DEF code = control.createCode();
    if (code == PLENOVAMGR_ERR_SUCCESS && info.subject.trimmed().isEmpty())
        code = PLENOVAMGR_ERR_SUBJECT_EMPTY;
    MeetInfo live;
    if (code == PLENOVAMGR_ERR_SUCCESS) {
        live.subject = info.subject;
        live.extraInfo = info.description;
        live.creatorName = m_state->user.displayName;
        live.creatorId = m_state->user.userId.toInt();
        live.id = control.addLive(live);
    }
    answerLater(this, [this, code, live, cookie] {
        if (code == PLENOVAMGR_ERR_SUCCESS)
            emit s_createMeetingRsp(live, cookie);
        else
            emit s_createMeetingEx(code, cookie);
    });
}

void MeetingMgr::creatAMeetPswd(const QVariant& cookie) {
    MeetingMgrControl::instance().record(QStringLiteral("creatAMeetPswd(%1)").arg(cookieText(cookie)));
}

void MeetingMgr::startMeeting(int meetId, const QString& pswd, const QString& reserved, int role,
                              const QVariant& cookie) {
    (void)reserved;
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.record(QStringLiteral("startMeeting(%1,%2,%3)").arg(meetId).arg(pswd).arg(role));
    PLENOVAMGR_ERR_DEF code = control.startCode();
    QString subject;
    if (code == PLENOVAMGR_ERR_SUCCESS) {
        bool found = false;
        for (const MeetInfo& live : control.lives()) {
            if (live.id != meetId)
                continue;
            found = true;
            subject = live.subject;
            if (live.status == 2)
                code = PLENOVAMGR_ERR_MEET_ENDED;
            else if (live.pswdFlag == 1 && live.password.compare(pswd, Qt::CaseInsensitive) != 0)
                code = PLENOVAMGR_ERR_MEET_PSWD;
        }
        if (!found)
            code = PLENOVAMGR_ERR_MEET_NOT_EXIST;
    }
    // The subject too: the meeting engine's stand-in plays a live it does not know under it.
    subject.remove(QLatin1Char('\n'));
    const QString lines =
        QStringLiteral("-MEETTYPE=MAIN\n-MEET=%1\n-ROLE=%2\n-SUBJECT=%3").arg(meetId).arg(role).arg(subject);
    const QString text = control.commandPrefix() + QString::fromLatin1(lines.toUtf8().toBase64());
    answerLater(this, [this, code, text, cookie] {
        if (code == PLENOVAMGR_ERR_SUCCESS)
            emit s_startMeetingRsp(text, cookie);
        else
            emit s_startMeetingEx(code, cookie);
    });
}

int MeetingMgr::runMeetingApp(const QString& command) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.record(QStringLiteral("runMeetingApp(%1)").arg(command));
    QString program = control.launcher();
    if (program.isEmpty())
        program = QFileInfo(m_state->settingsPath).absolutePath() + QStringLiteral("/launchet");
    if (!QFileInfo(program).isExecutable())
        return 2;
    qint64 pid = 0;
    if (!QProcess::startDetached(program, {command}, QString(), &pid))
        return 1;
    m_state->appPid = pid;
    return 0;
}

bool MeetingMgr::isMeetingRunning() {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.record(QStringLiteral("isMeetingRunning()"));
    if (control.meetingRunning() >= 0)
        return control.meetingRunning() == 1;
    // The detached process is reparented, so it never lingers as this process's zombie.
    return m_state->appPid > 0 && ::kill(pid_t(m_state->appPid), 0) == 0;
}

void MeetingMgr::clientCustomStatusUpdate(int status, const QVariant& cookie) {
    MeetingMgrControl::instance().record(QStringLiteral("clientCustomStatusUpdate(%1)").arg(status));
    answerLater(this, [this, cookie] { emit s_clientCustomStatusUpdateRsp(cookie); });
}

void MeetingMgr::invitation(const QString& callId, const QString& userId, const MeetInfo& meeting, int flag,
                            const QString& extra, const QVariant& cookie) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.record(QStringLiteral("invitation(%1,%2,%3,%4,%5)")
                       .arg(callId, userId)
                       .arg(meeting.id)
                       .arg(flag)
                       .arg(extra));
    const MeetingMgrControl::Invite invite = control.inviteOutcome(userId);
    answerLater(this, [this, callId, meeting, invite, cookie] {
        using Outcome = MeetingMgrControl::InviteOutcome;
        if (invite.outcome == Outcome::SendFailed) {
            emit s_invitationEx(callId, invite.code, cookie);
            return;
        }
        emit s_invitationRsp(callId, cookie);
        if (invite.outcome == Outcome::Accept)
            emit s_notifyAcceptInvitation(callId, meeting);
        else if (invite.outcome == Outcome::Decline)
            emit s_notifyDeclineInvitation(callId, invite.code);
    });
}

void MeetingMgr::cancleInvitation(const QString& callId, const QVariant& cookie) {
    MeetingMgrControl::instance().record(
        QStringLiteral("cancleInvitation(%1,%2)").arg(callId, cookieText(cookie)));
}

MeetingMgr* GetMeetingMgr() {
    static MeetingMgr* engine = new MeetingMgr(QCoreApplication::instance());
    return engine;
}

MeetingMgrControl& MeetingMgrControl::instance() {
    static MeetingMgrControl control;
    return control;
}

void MeetingMgrControl::reset() { *this = MeetingMgrControl(); }

int MeetingMgrControl::count(const QString& operation) const {
    int n = 0;
    for (const QString& call : m_calls)
        n += call.startsWith(operation + QLatin1Char('(')) ? 1 : 0;
    return n;
}

void MeetingMgrControl::setAccount(const QString& account, const QString& pswdMd5,
                                   const MeetingMgr::LoginRsp& rsp) {
    m_accounts.insert(account, Account{pswdMd5.toLower(), rsp});
}

void MeetingMgrControl::queueLoginCode(PLENOVAMGR_ERR_DEF code, const QVariantMap& details) {
    m_loginCodes.append({code, details});
}

bool MeetingMgrControl::takeLoginCode(PLENOVAMGR_ERR_DEF& code, QVariantMap& details) {
    if (m_loginCodes.isEmpty())
        return false;
    const auto first = m_loginCodes.takeFirst();
    code = first.first;
    details = first.second;
    return true;
}

int MeetingMgrControl::addLive(const MeetingMgr::MeetInfo& info) {
    int id = 1000;
    for (const MeetingMgr::MeetInfo& live : m_lives)
        id = std::max(id, live.id + 1);
    MeetingMgr::MeetInfo added = info;
    added.id = id;
    m_lives.prepend(added);
    return id;
}

void MeetingMgrControl::lineOff(PLENOVAMGR_ERR_DEF code) {
    MeetingMgr* mgr = GetMeetingMgr();
    answerLater(mgr, [mgr, code] {
        mgr->m_state->loggedIn = false;
        emit mgr->s_lineOff(code);
    });
}

void MeetingMgrControl::kickOut(const QString& userId) {
    MeetingMgr* mgr = GetMeetingMgr();
    answerLater(mgr, [mgr, userId] { emit mgr->s_notifyKickoutUser(userId); });
}

void MeetingMgrControl::releaseCall(const QString& callId, PLENOVAMGR_ERR_DEF code) {
    MeetingMgr* mgr = GetMeetingMgr();
    answerLater(mgr, [mgr, callId, code] {
        if (code == PLENOVAMGR_ERR_SUCCESS)
            emit mgr->s_releaseCallRsp(callId, QVariant());
        else
            emit mgr->s_releaseCallEx(callId, code, QVariant());
    });
}
