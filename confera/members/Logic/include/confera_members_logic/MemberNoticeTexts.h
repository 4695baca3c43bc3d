// The notice texts of member events that the members page hands to the main window, translated in
// the page's context ("MemberUI"). Names are given as the members typed them; numbers already
// normalised. The meeting word is the product's ("Live" by default). GUI thread (they translate).
#pragma once

#include <QString>

namespace confera_members {

// A nickname in the notices' quotes.
QString quotedName(const QString& nickname);

// Entries. A bound pair names the partner's side.
QString joinedText(bool telephone, const QString& nickname, const QString& number);
QString boundPcJoinedText(const QString& nickname, const QString& partnerNumber);
QString boundPhoneJoinedText(const QString& partnerNickname, const QString& number);
// The help bubble a host gets when many attendees use telephones.
QString phoneConsultText(const QString& link, const QString& hotline);

// Leaves.
QString leftText(bool telephone, const QString& nickname, const QString& number);
QString boundPcLeftText(const QString& nickname, const QString& partnerNumber);
QString boundPhoneLeftText(const QString& partnerNickname);
// The hung-up member's name for the balance notice: the number, then "(nickname)" when there is one.
QString balanceName(const QString& number, const QString& nickname);
QString balanceNoticeText(const QString& name);
QString balanceBubbleText(const QString& name, const QString& link);

// Roles: names already quoted, roles joined.
enum class RoleChange { Became, Transferred, Granted, TakenBack };
QString roleChangeText(RoleChange change, const QString& operatorName, const QString& roles,
                       const QString& fromName, const QString& toName);
QString youBecameText(const QString& roles);
QString roleTransferredText(const QString& roles, const QString& toName);
QString roleTakenBackText(const QString& roles, const QString& operatorName);

// Nicknames: operatorName already quoted, or empty for the member itself.
QString nicknameChangedText(const QString& operatorName, const QString& former, const QString& now);
QString systemName();

// Small events.
QString mutedAllText(const QString& operatorNickname);
QString roomLockText(bool locked);
QString howlingText();
QString remoteAudioSetText(const QString& operatorNickname);

}  // namespace confera_members
