// The script lines of MeetingMgrControl (its header lists them).
#include <QCryptographicHash>
#include <QFile>

#include "plenovamgr/MeetingMgrControl.h"

namespace {

bool parseManagerCode(const QString& text, PLENOVAMGR_ERR_DEF& code) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        code = static_cast<PLENOVAMGR_ERR_DEF>(value);
    return ok;
}

QString managerScriptMd5(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}

// One line without its comment; false for a line that names no known entry or lacks a field.
bool applyManagerScriptLine(MeetingMgrControl& control, const QString& line) {
    const QString keyword = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
    const QStringList fields = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (keyword == QLatin1String("account")) {
        if (fields.size() < 5)
            return false;
        MeetingMgr::LoginRsp rsp;
        rsp.userId = fields[2];
        bool ok = false;
        rsp.userType = fields[3].toInt(&ok);
        rsp.displayName = rest.section(QLatin1Char(' '), 4, -1, QString::SectionSkipEmpty);
        if (ok)
            control.setAccount(fields[0], managerScriptMd5(fields[1]), rsp);
        return ok;
    }
    if (keyword == QLatin1String("live")) {
        if (fields.size() < 6)
            return false;
        MeetingMgr::MeetInfo live;
        bool ok[5] = {};
        live.id = fields[0].toInt(&ok[0]);
        live.status = fields[1].toInt(&ok[1]);
        ok[2] = true;
        live.pswdFlag = fields[2] == QLatin1String("-") ? 0 : 1;
        if (live.pswdFlag == 1)
            live.password = managerScriptMd5(fields[2]);
        live.type = fields[3].toInt(&ok[3]);
        live.creatorId = fields[4].toInt(&ok[4]);
        const QString names = rest.section(QLatin1Char(' '), 5, -1, QString::SectionSkipEmpty);
        const int bar = names.indexOf(QLatin1Char('|'));
        if (bar < 0)
            return false;
        live.creatorName = names.left(bar).trimmed();
        live.subject = names.mid(bar + 1).trimmed();
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]))
            return false;
        QList<MeetingMgr::MeetInfo> lives = control.lives();
        lives.append(live);
        control.setLives(lives);
        return true;
    }
    PLENOVAMGR_ERR_DEF code = PLENOVAMGR_ERR_SUCCESS;
    if (keyword == QLatin1String("login-code") && parseManagerCode(rest, code)) {
        control.queueLoginCode(code);
        return true;
    }
    if (keyword == QLatin1String("get-code") && parseManagerCode(rest, code)) {
        control.setGetMeetingCode(code);
        return true;
    }
    if (keyword == QLatin1String("create-code") && parseManagerCode(rest, code)) {
        control.setCreateCode(code);
        return true;
    }
    if (keyword == QLatin1String("start-code") && parseManagerCode(rest, code)) {
        control.setStartCode(code);
        return true;
    }
    if (keyword == QLatin1String("invite") && fields.size() >= 2) {
        MeetingMgrControl::Invite invite;
        const QString kind = fields[1];
        if (kind == QLatin1String("accept")) {
            invite.outcome = MeetingMgrControl::InviteOutcome::Accept;
        } else if (kind == QLatin1String("none")) {
            invite.outcome = MeetingMgrControl::InviteOutcome::None;
        } else if ((kind == QLatin1String("decline") || kind == QLatin1String("fail")) &&
                   fields.size() >= 3 && parseManagerCode(fields[2], invite.code)) {
            invite.outcome = kind == QLatin1String("decline") ? MeetingMgrControl::InviteOutcome::Decline
                                                              : MeetingMgrControl::InviteOutcome::SendFailed;
        } else {
            return false;
        }
        control.setInviteOutcome(fields[0], invite);
        return true;
    }
    if (keyword == QLatin1String("running") && (rest == QLatin1String("0") || rest == QLatin1String("1"))) {
        control.setMeetingRunning(rest.toInt());
        return true;
    }
    if (keyword == QLatin1String("launcher") && !rest.isEmpty()) {
        control.setLauncher(rest);
        return true;
    }
    if (keyword == QLatin1String("prefix") && !rest.isEmpty()) {
        control.setCommandPrefix(rest);
        return true;
    }
    return false;
}

}  // namespace

bool MeetingMgrControl::loadScript(const QString& text, QString* error) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!applyManagerScriptLine(*this, line)) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(line);
            return false;
        }
    }
    return true;
}

bool MeetingMgrControl::loadScriptFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    return loadScript(QString::fromUtf8(file.readAll()), error);
}
