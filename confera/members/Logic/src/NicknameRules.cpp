/*
 * Cleans a typed nickname and gives a verdict on it, then turns a refusing verdict into a
 * translated text to show.
 */
#include "confera_members_logic/NicknameRules.h"

#include <QCoreApplication>

namespace confera_members {

NicknameCheck checkNewNickname(const QString& typed, const QString& current,
                               const QStringList& allNicknames) {
    NicknameCheck check;
    check.nickname = typed.trimmed().remove(QLatin1Char('$'));
    if (check.nickname.isEmpty()) {
        check.verdict = NicknameVerdict::Empty;
    } else if (check.nickname == current) {
        // Tested before the list, which may hold the member's own name, so that retyping it
        // unchanged is not refused as a duplicate.
        check.verdict = NicknameVerdict::Unchanged;
    } else if (check.nickname.toUcs4().size() > kNicknameMaxChars) {
        // Code points are counted, so an emoji stored as two UTF-16 units counts once.
        check.verdict = NicknameVerdict::TooLong;
    } else if (allNicknames.contains(check.nickname, Qt::CaseInsensitive)) {
        check.verdict = NicknameVerdict::Exists;
    } else {
        check.verdict = NicknameVerdict::Send;
    }
    return check;
}

QString nicknameRefusalText(NicknameVerdict verdict) {
    switch (verdict) {
    case NicknameVerdict::Empty: return QCoreApplication::translate("MemberUI", "Nickname cannot be empty.");
    case NicknameVerdict::TooLong:
        return QCoreApplication::translate("MemberUI", "Nicknames cannot exceed 30 characters in length.");
    case NicknameVerdict::Exists:
        return QCoreApplication::translate("MemberUI", "The nickname already exists.");
    case NicknameVerdict::Send:
    case NicknameVerdict::Unchanged: break;
    }
    // Send and Unchanged have no text, as neither is a refusal.
    return QString();
}

}  // namespace confera_members
