/*
 * Writes small reading tables to a temporary file, loads them and checks what the table stores,
 * which initials it derives and which queries match a name. The last test loads the generated
 * table from the folder named by VT_BIN_DIR instead, and is skipped when that variable is not set.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "qtutil/PinyinTable.h"
#include "testing/TempEnv.h"

using namespace qtutil;

namespace {

class PinyinTableTest : public vt::test::TempEnvTest {
protected:
    // The file name is the same for each call, and the returned path can go straight into load.
    QString write(const std::string& content) {
        auto p = env.path("py.dat");
        vt::test::WriteFile(p, content);
        return QString::fromStdString(p.string());
    }
};

TEST_F(PinyinTableTest, FileFormat) {
    PinyinTable t;
    EXPECT_FALSE(t.load(QString::fromStdString(env.path("missing.dat").string())));
    // Separator after four digits, readings trimmed (also of a carriage return), later keys win,
    // the last line without its line end is not read.
    ASSERT_TRUE(t.load(write("957F chang2,zhang3\r\n4E2D\tzhong1\n4E2D (zhong1,zhong4)  \n5F20 zhang1")));
    // Four lines leave two entries: the second 4E2D line replaces the first, and 5F20 is dropped
    // because its line has no end.
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.readings(QChar(0x957F)), "chang2,zhang3");
    // Trimming takes the blanks around the readings but leaves the parentheses, which are part of
    // the stored text.
    EXPECT_EQ(t.readings(QChar(0x4E2D)), "(zhong1,zhong4)");
    EXPECT_EQ(t.readings(QChar(0x5F20)), "");
    t.clear();
    EXPECT_EQ(t.size(), 0);
}

// Initials come from the first character alone, one for each of its readings: 长 has chang2 and
// zhang3, so 长江 gives CZ. A letter gives its upper case, a digit itself, and a dash or a character
// missing from the table gives nothing.
TEST_F(PinyinTableTest, InitialsAndMatching) {
    PinyinTable t;
    ASSERT_TRUE(t.load(write("957F chang2,zhang3\n5F20 zhang1\n4E09 san1\n674E li3\n")));
    struct Initials {
        QString text;
        const char* initials;
    } initials[] = {
        {QString::fromUtf8("长江"), "CZ"},
        {QString::fromUtf8("张三"), "Z"},
        {"x-ray", "X"},
        {"7up", "7"},
        {QString::fromUtf8("王"), ""},
        {"", ""},
        {"-", ""},
    };
    for (const Initials& c : initials)
        EXPECT_EQ(t.initials(c.text), c.initials) << c.text.toStdString();

    // A query may stop before the end of the name or start at a later character, but it has to
    // start where a syllable starts: ANGSA begins inside ZHANG and fails.
    struct Match {
        QString name, query;
        bool matches;
    } matches[] = {
        {QString::fromUtf8("张三"), "ZHANGSAN", true},
        {QString::fromUtf8("张三"), "ZHANG", true},
        {QString::fromUtf8("张三"), "ANGSA", false},  // whole syllables only
        {QString::fromUtf8("张三"), "LISI", false},
        {QString::fromUtf8("李长"), "LIZHANG", true},  // second reading of 长
        {QString::fromUtf8("李长"), "LICHANG", true},
        {QString::fromUtf8("a张"), "AZHANG", true},
        {QString::fromUtf8("王b"), "B", true},  // unknown characters add nothing
        {"Tom", "TOM", true},
        {"Tom", "tom", false},  // callers pass upper case
    };
    for (const Match& m : matches)
        EXPECT_EQ(t.matches(m.name, m.query), m.matches)
            << m.name.toStdString() << " " << m.query.toStdString();
}

TEST(PinyinData, GeneratedTableHoldsUnihanReadings) {
    const char* bin = std::getenv("VT_BIN_DIR");
    if (!bin)
        GTEST_SKIP() << "VT_BIN_DIR not set";
    PinyinTable t;
    ASSERT_TRUE(t.load(QString::fromUtf8(bin) + "/unicode_to_hanyu_pinyin.dat"));
    EXPECT_GT(t.size(), 20000);
    EXPECT_EQ(t.readings(QChar(0x4E2D)), "zhong1,zhong4");  // 中
    EXPECT_EQ(t.readings(QChar(0x7EFF)), "lv4,lu4");        // 绿
    // The reverse of the order expected from the small table above, whose line lists chang before
    // zhang.
    EXPECT_EQ(t.initials(QString::fromUtf8("长")), "ZC");
    EXPECT_TRUE(t.matches(QString::fromUtf8("王小明"), "WANGXIAOMING"));
    EXPECT_TRUE(t.matches(QString::fromUtf8("王小明"), "XIAOMING"));
    // A string of initials is no match here; matches compares spelled-out syllables.
    EXPECT_FALSE(t.matches(QString::fromUtf8("王小明"), "XM"));
}

}  // namespace
