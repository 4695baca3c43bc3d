#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "moderon_logic/LiveFormRules.h"
#include "moderon_logic/LiveRules.h"
#include "moderon_logic/WebAddress.h"

namespace {

TEST(LiveSearch, CaseInsensitiveOverSubjectAndCreator) {
    const QVector<moderon::LiveSearchText> lives = {
        {"weekly abc review", "Zoe"}, {"Budget", "Abc Lee"}, {"Town hall", "Mia"}, {"ABCD", "x"}};
    const struct {
        const char* text;
        QVector<int> out;
    } cases[] = {{"ABC", {0, 1, 3}}, {"", {0, 1, 2, 3}}, {"hall", {2}}, {"nothing", {}}, {"mia", {2}}};
    for (const auto& c : cases)
        EXPECT_EQ(moderon::matchingLives(lives, c.text), c.out) << c.text;
    EXPECT_TRUE(moderon::liveMatchesSearch({QString::fromUtf8("周会"), "a"}, QString::fromUtf8("周")));
}

TEST(LiveEdit, OnlyTypeOneOrOwnLives) {
    const struct {
        int type;
        const char* userId;
        int creator;
        bool edit;
    } cases[] = {{1, "5", 9, true},  {0, "9", 9, true}, {0, "5", 9, false}, {2, "", 0, false},
                 {0, "x", 0, false}, {1, "", 0, true},  {0, " 9", 9, true}};
    for (const auto& c : cases)
        EXPECT_EQ(moderon::canEditLive(c.type, c.userId, c.creator), c.edit)
            << c.type << c.userId << c.creator;
}

TEST(LiveRows, StatusLooks) {
    const struct {
        int status;
        const char* text;
        const char* name;
    } cases[] = {{0, "not start", "lbNotStart"},
                 {1, "has started", "lbHasStart"},
                 {2, "has ended", "lbHasEnded"},
                 {3, "playback", "lbPlayback"},
                 {4, "record", "lbRecord"},
                 {7, "unkown status", "lbUnkwonStatus"},
                 {-1, "unkown status", "lbUnkwonStatus"}};
    for (const auto& c : cases) {
        const auto look = moderon::liveStatusLook(c.status);
        EXPECT_STREQ(look.text, c.text) << c.status;
        EXPECT_STREQ(look.objectName, c.name) << c.status;
    }
}

TEST(LiveRows, ReusedAndHidden) {
    // Ten lives, then three: seven rows hidden; ten again reuses all.
    auto plan = moderon::planLiveRows(0, 10);
    EXPECT_EQ(plan.create, 10);
    EXPECT_TRUE(plan.listFace);
    plan = moderon::planLiveRows(10, 3);
    EXPECT_EQ(plan.reuse, 3);
    EXPECT_EQ(plan.create, 0);
    EXPECT_EQ(plan.hideFrom, 3);
    plan = moderon::planLiveRows(10, 10);
    EXPECT_EQ(plan.reuse, 10);
    EXPECT_EQ(plan.create, 0);
    plan = moderon::planLiveRows(10, 0);
    EXPECT_FALSE(plan.listFace);
    EXPECT_EQ(plan.hideFrom, 0);
    EXPECT_EQ(moderon::liveRowSuffix(0), "_0");
    EXPECT_EQ(moderon::liveRowSuffix(3), "_1");
}

TEST(WebPages, EveryQueryValueEncoded) {
    const QString create = moderon::liveCreateUrl("http://web.example/weblive/createlive", "a&b=c",
                                                  "0123abcd", QString::fromUtf8("Q&A 周会"), "x y");
    EXPECT_EQ(create, QString("http://web.example/weblive/createlive?UserName=a%26b%3Dc&UserPswd=0123abcd"
                              "&LiveName=Q%26A%20%E5%91%A8%E4%BC%9A&MeetDescrip=x%20y"));
    // The page reads back what was typed.
    const QUrl url(create);
    EXPECT_EQ(QUrlQuery(url).queryItemValue("LiveName", QUrl::FullyDecoded), QString::fromUtf8("Q&A 周会"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue("UserName", QUrl::FullyDecoded), "a&b=c");
    EXPECT_EQ(moderon::liveEditUrl("http://w/weblive/createlive", "u+1", "h", 42),
              "http://w/weblive/createlive?UserName=u%2B1&UserPswd=h&Confid=42");
    EXPECT_EQ(moderon::accountManagementUrl("http://w/account_management", "me@x", "h#"),
              "http://w/account_management?name=me%40x&accesskey=h%23");
}

TEST(WebPages, LoggedWithoutQuery) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"http://w/p?UserName=a&UserPswd=secret", "http://w/p"},
                 {"http://w/p", "http://w/p"},
                 {"http://w/p#frag?x", "http://w/p"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(moderon::urlForLog(c.in), QString(c.out)) << c.in;
}

TEST(CreateForm, Counter) {
    EXPECT_EQ(moderon::subjectCounterText(0), "0/20");
    EXPECT_EQ(moderon::subjectCounterText(20), "20/20");
}

TEST(CreateForm, DescriptionTrim) {
    const QString old180(180, QLatin1Char('o'));
    const QString paste50(50, QLatin1Char('p'));
    const struct {
        const char* name;
        QString text;
        int cursor;
        QString out;
        int outCursor;
        bool changed;
    } cases[] = {
        {"paste 250 into empty", QString(250, QLatin1Char('a')), 250, QString(200, QLatin1Char('a')), 200,
         true},
        {"paste 50 in the middle", old180.left(90) + paste50 + old180.mid(90), 140,
         old180.left(90) + paste50.left(20) + old180.mid(90), 110, true},
        {"within limit", "abc", 2, "abc", 2, false},
        {"exactly 200", QString(200, QLatin1Char('b')), 200, QString(200, QLatin1Char('b')), 200, false},
        {"cursor before the surplus", QString(205, QLatin1Char('c')), 2, QString(200, QLatin1Char('c')), 2,
         true},
    };
    for (const auto& c : cases) {
        const auto t = moderon::trimDescription(c.text, c.cursor);
        EXPECT_EQ(t.text, c.out) << c.name;
        EXPECT_EQ(t.cursor, c.outCursor) << c.name;
        EXPECT_EQ(t.changed, c.changed) << c.name;
    }
}

TEST(CreateForm, OwnCookieOnly) {
    EXPECT_TRUE(moderon::isCreateFormCookie(QVariant(1)));
    EXPECT_TRUE(moderon::isCreateFormCookie(QVariant(QString("1"))));
    EXPECT_FALSE(moderon::isCreateFormCookie(QVariant()));
    EXPECT_FALSE(moderon::isCreateFormCookie(QVariant(2)));
    EXPECT_FALSE(moderon::isCreateFormCookie(QVariant(QString(""))));
    EXPECT_FALSE(moderon::isCreateFormCookie(QVariant(QString("user-7"))));
}

TEST(EnterLive, RoleAndPassword) {
    EXPECT_EQ(moderon::enterRole(true), 1);
    EXPECT_EQ(moderon::enterRole(false), 8);
    EXPECT_TRUE(moderon::livePasswordForm("").refused);
    EXPECT_TRUE(moderon::livePasswordForm("  \t").refused);
    const auto plain = moderon::livePasswordForm("abc");
    EXPECT_FALSE(plain.refused);
    EXPECT_EQ(plain.hash, "900150983cd24fb0d6963f7d28e17f72");
    // Spaces are part of the password.
    const auto spaced = moderon::livePasswordForm(" abc ");
    EXPECT_FALSE(spaced.refused);
    EXPECT_EQ(spaced.hash, moderon::md5Hex(" abc "));
    EXPECT_NE(spaced.hash, plain.hash);
    EXPECT_EQ(spaced.hash.size(), 32);
}

TEST(EnterLive, TipsFontSize) {
    EXPECT_EQ(moderon::tipsFontSizeText(1.0f), "14");
    EXPECT_EQ(moderon::tipsFontSizeText(1.25f), "17.5");
    EXPECT_EQ(moderon::tipsFontSizeText(1.5f), "21");
}

}  // namespace
