// The checks of a new nickname typed for a member, in their order: "$" removed and the text trimmed,
// then empty, unchanged (silent), longer than 30 characters, already used by any member ignoring
// case (the member itself included, so changing only the case of one's own name is refused).
#pragma once

#include <QString>
#include <QStringList>

namespace confera_members {

enum class NicknameVerdict { Send, Empty, Unchanged, TooLong, Exists };

struct NicknameCheck {
    NicknameVerdict verdict = NicknameVerdict::Empty;
    QString nickname;  // the cleaned text
};

inline constexpr int kNicknameMaxChars = 30;

NicknameCheck checkNewNickname(const QString& typed, const QString& current, const QStringList& allNicknames);
// The warning of a refused nickname; empty for Send and Unchanged.
QString nicknameRefusalText(NicknameVerdict verdict);

}  // namespace confera_members
