/*
 * Turns the start-up parameters held by the process-wide NBMTCmdLineAnalyse into typed fields.
 * Items cuts a value at ';' and numbers the pieces from 1, and parse stores them as numbers, texts
 * or lists. The constructor runs parse, so the analyser must be filled before the first call of
 * instance(), or parse must run again afterwards.
 */
#include "qtutil/CAppParameterI.h"

#include <map>

#include <QtGlobal>

#include "qtutil/CmdLineCoding.h"
#include "qtutil/NBMTCmdLineAnalyse.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

// The items of a value: its pieces at ';', empty ones kept (an empty value gives one item).
struct Items {
    explicit Items(const QString& value) : list(value.split(';', Qt::KeepEmptyParts)) {}
    bool has(int n) const { return n >= 1 && n <= list.size(); }
    // An absent item reads as empty text and therefore as number 0, so parse can ask for a
    // position without checking the count first.
    QString text(int n) const { return has(n) ? list.at(n - 1) : QString(); }
    int number(int n) const { return toNumber(text(n)); }
    static int toNumber(const QString& s) {
        bool ok = false;
        // A text that is no decimal number, or one too large for an int, gives 0.
        int v = s.toInt(&ok, 10);
        return ok ? v : 0;
    }
    QStringList list;
};

}  // namespace

CAppParameterI& CAppParameterI::instance() {
    static CAppParameterI params;
    return params;
}

CAppParameterI::CAppParameterI() { parse(); }

void CAppParameterI::parse() {
    const NBMTCmdLineAnalyse& args = NBMTCmdLineAnalyse::instance();

    domain_ = meetID_ = acntInt1_ = wdtxd_ = wdtxdMeetID_ = 0;
    acntInt2_ = acntInt3_ = 0;
    isInvite_ = tunnel_ = false;
    logCfgs_.clear();
    accessSvrs_.clear();
    smName_.clear();

    domain_ = Items(args.value("-DOMAIN")).number(1);

    Items meet(args.value("-MEET"));
    meetID_ = meet.number(1);
    if (meet.has(2))
        meetPswd_ = meet.text(2);
    if (meet.has(3))
        sdkBrand_ = meet.text(3);
    if (sdkBrand_.isEmpty())
        sdkBrand_ = "NIMBREL";

    Items acnt(args.value("-ACNT"));
    acntInt1_ = acnt.number(1);
    acntInt2_ = static_cast<int8_t>(acnt.number(2));
    if (acntInt2_ == 4)
        acntInt2_ = 6;
    if (acnt.has(3))
        acntName_ = acnt.text(3);
    // The nickname arrives as the hex digits of its UTF-8 bytes: "4142" gives "AB".
    if (acnt.has(4))
        nickname_ = QString::fromUtf8(QByteArray::fromHex(acnt.text(4).toUtf8()));
    acntInt3_ = static_cast<int8_t>(acnt.number(5));

    // The map keeps one server per id, the last one listed, and puts the result in ascending id
    // order. "2:b:80;1:a" yields id 1 with ports 0 and 4063, then id 2 with ports 80 and 4063.
    std::map<int, AccessSvr> servers;
    for (const QString& item : Items(args.value("-ACSSVR")).list) {
        QStringList p = item.split(':', Qt::KeepEmptyParts);
        // An item without a host is skipped; this also drops the single empty item that a missing
        // parameter produces.
        if (p.size() < 2)
            continue;
        AccessSvr s;
        s.id = Items::toNumber(p.at(0));
        s.host = p.at(1).toStdString();
        s.port1 = p.size() > 2 ? static_cast<uint16_t>(Items::toNumber(p.at(2))) : 0;
        s.port2 = p.size() > 3 ? static_cast<uint16_t>(Items::toNumber(p.at(3))) : 4063;
        servers[s.id] = s;
    }
    for (const auto& entry : servers)
        accessSvrs_.push_back(entry.second);

    Items logCfg(args.value("-LOGCFG"));
    logSwitch_ = logCfg.number(1) != 0;
    for (int i = 2; i <= logCfg.list.size(); ++i)
        logCfgs_.append(logCfg.text(i));

    webSvr_ = args.value("-WEBSVR");

    Items wdtxd(args.value("-WDTXD"));
    wdtxdMeetID_ = wdtxd.number(1);
    // Depends on meetID_ having been read from -MEET above: for meeting 55, "55;3" gives 3 but
    // "56;3" gives 0.
    wdtxd_ = (wdtxdMeetID_ == meetID_ && wdtxd.has(2)) ? wdtxd.number(2) : 0;

    // The instance name becomes folder, file and shared-block names.
    QString smName = Items(args.value("-SMNAME")).text(1);
    // A refused name leaves smName_ empty, as cleared at the start, and the warning does not
    // repeat the name.
    if (isSafeName(smName))
        smName_ = smName;
    else if (!smName.isEmpty())
        qWarning("refused the instance name given by -SMNAME");

    Items invite(args.value("-INVITE"));
    inviteInfo_ = invite.text(1);
    isInvite_ = invite.number(2) != 0;

    tunnel_ = Items(args.value("-TUNNEL")).number(1) != 0;
    sigProxy_ = args.value("-SIGPROXY");
}

}  // namespace qtutil
