// What tests and the demo do to the management engine stand-in: script its answers and read the
// journal of every call. GUI thread, like the engine.
//
// A script (the file named by PLENOVAMGR_SCRIPT, read by MeetingMgr::init, or loadScript) has one
// entry a line; '#' starts a comment line:
//   account <account> <password> <user id> <user type> <display name>
//   live <id> <status> <password|-> <type> <creator id> <creator name>|<subject>
//   login-code <code>            the next login answers this code (one a line, in order)
//   get-code <code>              every live list request fails with this code (0: answers)
//   create-code <code>           every create request fails with this code (0: creates)
//   start-code <code>            every start request fails with this code (0: starts)
//   invite <user id> accept|decline <code>|fail <code>|none
//   running 0|1                  the meeting application runs (else: while the started one lives)
//   launcher <path>              the program runMeetingApp starts
//   prefix <text>                the start answer's command prefix (such as "nbmeeting:")
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "plenovamgr/MeetingMgr.h"
#include "plenovamgr_export.h"

class PLENOVAMGR_API MeetingMgrControl {
public:
    struct Account {
        QString pswdMd5;  // lower-case hexadecimal MD5 of the password
        MeetingMgr::LoginRsp rsp;
    };
    enum class InviteOutcome { Accept, Decline, SendFailed, None };
    struct Invite {
        InviteOutcome outcome = InviteOutcome::Accept;
        PLENOVAMGR_ERR_DEF code = PLENOVAMGR_ERR_SUCCESS;
    };

    static MeetingMgrControl& instance();

    // Forgets the journal and every scripted answer; the engine's login state is left alone.
    void reset();

    // Reads a script (the header's lines) on top of what is set; the first bad line's number and
    // text in error, false then (the lines before it stay applied).
    bool loadScript(const QString& text, QString* error = nullptr);
    bool loadScriptFile(const QString& path, QString* error = nullptr);

    // The journal, "<operation>(<arguments>)" a call: "login(alice,0cc1...)", "getMeeting()".
    QStringList calls() const { return m_calls; }
    int count(const QString& operation) const;
    void clearCalls() { m_calls.clear(); }
    void record(const QString& text) { m_calls.append(text); }

    // Login: an account that matches answers its record; an unknown account gives code 2, a wrong
    // password code 3. A queued code (with its detail map) answers the next login instead; code 0
    // then logs in with the account's record, or a record named after the account.
    void setAccount(const QString& account, const QString& pswdMd5, const MeetingMgr::LoginRsp& rsp);
    void queueLoginCode(PLENOVAMGR_ERR_DEF code, const QVariantMap& details = {});
    QHash<QString, Account> accounts() const { return m_accounts; }

    void setLives(const QList<MeetingMgr::MeetInfo>& lives) { m_lives = lives; }
    QList<MeetingMgr::MeetInfo> lives() const { return m_lives; }
    void setGetMeetingCode(PLENOVAMGR_ERR_DEF code) { m_getCode = code; }
    // 0: a create adds a live (the next id, not started, created by the logged-in user).
    void setCreateCode(PLENOVAMGR_ERR_DEF code) { m_createCode = code; }
    // 0: a start answers the command text (commandPrefix + Base64 of "-MEETTYPE=MAIN\n-MEET=<id>
    // \n-ROLE=<role>\n-SUBJECT=<the live's subject>"), else fails with the code. A live that has ended
    // (status 2) fails with 18, an unknown one with 19, a wrong password with 4.
    void setStartCode(PLENOVAMGR_ERR_DEF code) { m_startCode = code; }
    void setCommandPrefix(const QString& prefix) { m_commandPrefix = prefix; }
    QString commandPrefix() const { return m_commandPrefix; }
    // The outcome of an invitation of this user (default: accepted).
    void setInviteOutcome(const QString& userId, const Invite& invite) { m_invites.insert(userId, invite); }
    Invite inviteOutcome(const QString& userId) const { return m_invites.value(userId); }
    // Scripted: the meeting application runs (true/false); unset: while the started process lives.
    void setMeetingRunning(int running) { m_running = running; }
    int meetingRunning() const { return m_running; }
    // The program runMeetingApp starts with the command text as its one argument; empty: the
    // launcher beside the settings file. A program that does not exist fails the start.
    void setLauncher(const QString& program) { m_launcher = program; }
    QString launcher() const { return m_launcher; }

    // Unrequested signals of the engine, emitted queued on the GUI thread.
    void lineOff(PLENOVAMGR_ERR_DEF code);
    void kickOut(const QString& userId);
    void releaseCall(const QString& callId, PLENOVAMGR_ERR_DEF code);

    // Engine side.
    bool takeLoginCode(PLENOVAMGR_ERR_DEF& code, QVariantMap& details);
    PLENOVAMGR_ERR_DEF getMeetingCode() const { return m_getCode; }
    PLENOVAMGR_ERR_DEF createCode() const { return m_createCode; }
    PLENOVAMGR_ERR_DEF startCode() const { return m_startCode; }
    int addLive(const MeetingMgr::MeetInfo& info);

private:
    QStringList m_calls;
    QHash<QString, Account> m_accounts;
    QList<QPair<PLENOVAMGR_ERR_DEF, QVariantMap>> m_loginCodes;
    QList<MeetingMgr::MeetInfo> m_lives;
    PLENOVAMGR_ERR_DEF m_getCode = PLENOVAMGR_ERR_SUCCESS;
    PLENOVAMGR_ERR_DEF m_createCode = PLENOVAMGR_ERR_SUCCESS;
    PLENOVAMGR_ERR_DEF m_startCode = PLENOVAMGR_ERR_SUCCESS;
    QString m_commandPrefix = QStringLiteral("nbmeeting:");
    QHash<QString, Invite> m_invites;
    int m_running = -1;
    QString m_launcher;
};
