// The checks of a new nickname, in their order.
#include <gtest/gtest.h>

#include "confera_members_logic/NicknameRules.h"

using confera_members::NicknameVerdict;

TEST(NicknameRules, ChecksInOrder) {
    const QStringList members = {"Ann", "Bob", "Zoë"};
    const QString thirty(30, QLatin1Char('x'));
    struct Case {
        QString typed, current;
        NicknameVerdict verdict;
        QString sent;
    };
    const Case cases[] = {
        {thirty, "Ann", NicknameVerdict::Send, thirty},
        {thirty + "y", "Ann", NicknameVerdict::TooLong, thirty + "y"},
        {"  $Ca$rl$ ", "Ann", NicknameVerdict::Send, "Carl"},
        {"$$$", "Ann", NicknameVerdict::Empty, ""},
        {"   ", "Ann", NicknameVerdict::Empty, ""},
        {"Ann", "Ann", NicknameVerdict::Unchanged, "Ann"},
        {" Ann$", "Ann", NicknameVerdict::Unchanged, "Ann"},
        {"bOB", "Ann", NicknameVerdict::Exists, "bOB"},
        {"ANN", "Ann", NicknameVerdict::Exists, "ANN"},  // one's own name in another case
        {"zoë", "Ann", NicknameVerdict::Exists, "zoë"},
        // Thirty characters beyond the basic plane are thirty, not sixty.
        {QString::fromUtf8("😀").repeated(30), "Ann", NicknameVerdict::Send,
         QString::fromUtf8("😀").repeated(30)},
    };
    for (const Case& c : cases) {
        const auto check = confera_members::checkNewNickname(c.typed, c.current, members);
        EXPECT_EQ(check.verdict, c.verdict) << c.typed.toStdString();
        EXPECT_EQ(check.nickname, c.sent) << c.typed.toStdString();
    }
}

TEST(NicknameRules, RefusalTexts) {
    using confera_members::nicknameRefusalText;
    EXPECT_EQ(nicknameRefusalText(NicknameVerdict::Empty), "Nickname cannot be empty.");
    EXPECT_EQ(nicknameRefusalText(NicknameVerdict::TooLong),
              "Nicknames cannot exceed 30 characters in length.");
    EXPECT_EQ(nicknameRefusalText(NicknameVerdict::Exists), "The nickname already exists.");
    EXPECT_TRUE(nicknameRefusalText(NicknameVerdict::Unchanged).isEmpty());
    EXPECT_TRUE(nicknameRefusalText(NicknameVerdict::Send).isEmpty());
}
