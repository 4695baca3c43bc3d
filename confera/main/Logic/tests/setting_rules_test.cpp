/*
 * Checks the state text of an about page, which lists start parameters with some values masked,
 * and the list of live picture sizes with the lookup from an engine code to an entry.
 */
#include <gtest/gtest.h>

#include "confera_logic/SettingRules.h"

// QMap sorts by key, so the lines come out in key order whatever the order of insertion. -ACNT and
// token are masked whole, -MEET only in its second field, and an empty value stays empty and gets
// no stars.
TEST(SettingRules, AboutStateTextRedactsSecrets) {
    QMap<QString, QString> parameters;
    parameters.insert(QStringLiteral("-ACNT"), QStringLiteral("13800000000"));
    parameters.insert(QStringLiteral("-MEET"), QStringLiteral("123456;secret;brand"));
    parameters.insert(QStringLiteral("-NAME"), QStringLiteral("Li Lei"));
    parameters.insert(QStringLiteral("token"), QStringLiteral("abc"));
    parameters.insert(QStringLiteral("-EMPTY"), QString());
    const QString text = confera::aboutStateText(QStringLiteral("/opt/meeting"), parameters);
    EXPECT_EQ(text, QStringLiteral("/opt/meeting\n\n"
                                   "-ACNT=***\n"
                                   "-EMPTY=\n"
                                   "-MEET=123456;***;brand\n"
                                   "-NAME=Li Lei\n"
                                   "token=***\n"));
    EXPECT_EQ(confera::aboutStateText(QStringLiteral("/a"), {}), QStringLiteral("/a\n\n"));
}

// Codes 8, 10, 12 and 13 have entries of their own. Code 14 and all unknown codes lead to the last
// entry, which carries the caller's text.
TEST(SettingRules, LiveDefinitionsAndTheEnginesCode) {
    const QVector<confera::LiveDefinition> list = confera::liveDefinitions(QStringLiteral("screen"));
    // Stops the test here, because list[4] below would be out of range in a shorter list.
    ASSERT_EQ(list.size(), 5);
    const struct {
        int code;
        int index;
    } cases[] = {{8, 0}, {10, 1}, {12, 2}, {13, 3}, {14, 4}, {9, 4}, {0, 4}, {-1, 4}, {100, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::liveDefinitionIndex(list, c.code), c.index) << c.code;
    EXPECT_EQ(list[0].text, QStringLiteral("360P(640*360)"));
    EXPECT_EQ(list[3].text, QStringLiteral("1080P(1920*1080)"));
    EXPECT_EQ(list[4].text, QStringLiteral("screen"));
    // The lookup returns an index, so each entry's index must equal its position, or a wrong entry
    // would be picked.
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].index, i);
}
