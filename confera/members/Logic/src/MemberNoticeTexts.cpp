/*
 * Builds the user-visible sentences for member events such as joining, leaving, binding of phone
 * and computer, role, nickname and audio changes. Templates come from the "MemberUI" translation
 * context and have their numbered places filled, with no state kept between calls. Callers decide
 * which event happened and pass the names in, while the word for the meeting is fetched as the
 * sentence is built. Two functions produce HTML and the others plain text, which decides whether
 * arguments need escaping.
 */
#include "confera_members_logic/MemberNoticeTexts.h"

#include <QCoreApplication>

#include "qtutil/CustomTextTable.h"

namespace confera_members {

namespace {

// The English text is the lookup key, so rewording a literal here detaches it from its
// translation, and Qt then shows the literal itself.
QString memberUiText(const char* text) { return QCoreApplication::translate("MemberUI", text); }

QString noticeMeetingWord() { return qtutil::getLiveRoleName(); }

}  // namespace

QString quotedName(const QString& nickname) { return memberUiText("\"%1\"").arg(nickname); }

// number is used for a telephone alone. One arg() call fills all places, so a nickname containing
// "%3" stays as typed; chained calls could replace that part with a later argument.
QString joinedText(bool telephone, const QString& nickname, const QString& number) {
    if (telephone)
        return memberUiText("\"%1\"(%2) %3%4.")
            .arg(nickname, number, memberUiText("Joined the"), noticeMeetingWord());
    return memberUiText("\"%1\" %2%3.").arg(nickname, memberUiText("Joined the"), noticeMeetingWord());
}

QString boundPcJoinedText(const QString& nickname, const QString& partnerNumber) {
    return memberUiText("\"%1\" %2 %3, voice on \"%4\".")
        .arg(nickname, memberUiText("'s pc joined the"), noticeMeetingWord(), partnerNumber);
}

QString boundPhoneJoinedText(const QString& partnerNickname, const QString& number) {
    return memberUiText("\"%1\"'s voice has been switched to \"%2\".").arg(partnerNickname, number);
}

// The result is HTML and both arguments go in as they are, so the caller has to escape them.
QString phoneConsultText(const QString& link, const QString& hotline) {
    return memberUiText(
               "<html><body>If all attendees use phones, you can use our telephone conferencing soft, "
               "which is more convenient, detailed consultation<a href=\"%1\"> %2</a></body></html>")
        .arg(link, hotline);
}

QString leftText(bool telephone, const QString& nickname, const QString& number) {
    if (telephone)
        return memberUiText("\"%1(%2)\" left this %3.").arg(nickname, number, noticeMeetingWord());
    return memberUiText("\"%1\" left this %2.").arg(nickname, noticeMeetingWord());
}

QString boundPcLeftText(const QString& nickname, const QString& partnerNumber) {
    return memberUiText("\"%1\"'s pc left the %2, he (she) will join this %3 by \"%4\".")
        .arg(nickname, noticeMeetingWord(), noticeMeetingWord(), partnerNumber);
}

QString boundPhoneLeftText(const QString& partnerNickname) {
    return memberUiText("\"%1\"'s voice has been switched to computer headsets.").arg(partnerNickname);
}

// Number 555 with nickname Ann gives "555(Ann)"; an empty nickname gives the number without
// brackets.
QString balanceName(const QString& number, const QString& nickname) {
    return nickname.isEmpty() ? number : number + QLatin1Char('(') + nickname + QLatin1Char(')');
}

QString balanceNoticeText(const QString& name) {
    return memberUiText("Enterprise has insufficient account balance, %1 has been hung up!").arg(name);
}

QString balanceBubbleText(const QString& name, const QString& link) {
    return memberUiText(
               "<html><body>Enterprise has insufficient account balance, %1 has been hung up!<a "
               "href=\"http://%2\">Recharge</a></body></html>")
        .arg(name, link);
}

// Expects names already wrapped by quotedName, since the templates put quotes around the roles
// alone.
QString roleChangeText(RoleChange change, const QString& operatorName, const QString& roles,
                       const QString& fromName, const QString& toName) {
    switch (change) {
    case RoleChange::Became: return memberUiText("%1 become \"%2\".").arg(toName, roles);
    case RoleChange::Transferred:
        return memberUiText("%1 transfer \"%2\" role to %3.").arg(operatorName, roles, toName);
    case RoleChange::Granted:
        return memberUiText("%1 grants \"%2\" role to %3.").arg(operatorName, roles, toName);
    // Leaves the switch for the return below, which also covers a value outside the enumerators.
    case RoleChange::TakenBack: break;
    }
    return memberUiText("%1 takes back \"%2\" role from %3.").arg(operatorName, roles, fromName);
}

QString youBecameText(const QString& roles) { return memberUiText("You have to become a \"%1\"").arg(roles); }

QString roleTransferredText(const QString& roles, const QString& toName) {
    return memberUiText("You \"%1\" role have been transferred to the %2").arg(roles, toName);
}

QString roleTakenBackText(const QString& roles, const QString& operatorName) {
    return memberUiText("You \"%1\" role have been taked back by %2").arg(roles, operatorName);
}

// An empty operatorName selects the sentence without an operator. former and now are raw names
// that the template quotes; operatorName is inserted unquoted.
QString nicknameChangedText(const QString& operatorName, const QString& former, const QString& now) {
    if (operatorName.isEmpty())
        return memberUiText("The nickname of \"%1\" has been changed to \"%2\".").arg(former, now);
    return memberUiText("%1 has changed the nickname of \"%2\" to \"%3\".").arg(operatorName, former, now);
}

QString systemName() { return memberUiText("System"); }

QString mutedAllText(const QString& operatorNickname) {
    return memberUiText("\"%1\" muted all attendees.").arg(operatorNickname);
}

QString roomLockText(bool locked) {
    return memberUiText("%1 was %2 by the %3!")
        .arg(noticeMeetingWord(), locked ? memberUiText("Lock") : memberUiText("Unlock"),
             qtutil::getHostRoleName());
}

QString howlingText() { return memberUiText("Suspected howling, the microphone has been closed!"); }

QString remoteAudioSetText(const QString& operatorNickname) {
    return memberUiText("%1 has set your audio through remote!").arg(operatorNickname);
}

}  // namespace confera_members
