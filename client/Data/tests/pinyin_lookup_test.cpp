#include <gtest/gtest.h>

#include <thread>

#include "Data/PinyinLookup.h"
#include "Data/TableDefinitions.h"
#include "sql/Sql.h"
#include "testing/TempEnv.h"

namespace {

struct Row {
    std::string chs, spelling;
    int frequency;
};

// A small phoneticize.db of known rows.
std::string MakeDb(const vt::test::TempEnv& env, const std::vector<Row>& rows) {
    std::string path = env.path("phoneticize.db").string();
    sql::Database db;
    EXPECT_TRUE(db.open(path));
    sql::Table t(db.getHandle(), "phoneticize", definition_phoneticize);
    EXPECT_TRUE(t.create());
    for (const auto& row : rows) {
        sql::Record r(t.fields());
        r.setString(1, row.chs);
        r.setString(2, row.spelling);
        r.setString(3, row.spelling.substr(0, 1));
        r.setString(4, row.spelling.substr(row.spelling.size() - 1));
        r.setString(5, "0000");
        r.setInteger(6, row.frequency);
        EXPECT_TRUE(t.addRecord(&r)) << t.errMsg();
    }
    return path;
}

class PinyinLookupTest : public vt::test::TempEnvTest {
protected:
    std::string Spell(CPinyinLookup& p, const std::string& text) {
        std::string out;
        p.getChsPhoneticize(text, out);
        return out;
    }
};

TEST_F(PinyinLookupTest, SpellsTextByTheTable) {
    CPinyinLookup p(MakeDb(env, {{"张", "zhang", 1},
                                 {"三", "san", 1},
                                 {"行", "xing", 1},
                                 {"行", "hang", 1},
                                 {"乐", "yue", 0},
                                 {"乐", "le", 0},
                                 {"𠀀", "qiu", 1}}));
    struct Case {
        std::string text, spelling;
    } const cases[] = {
        {"张三", "zhangsan"},
        {"张三 2,", "zhangsan2"},
        {"A张三", "Azhangsan"},
        {"", ""},
        {"ab, C 9!", "abC9!"},
        {"行", "xing"},        // polyphonic: the first spelled row
        {"乐乐", "yueyue"},    // only rows of frequency 0: the first of them
        {"かな", "かな"},      // unknown: kept as it is
        {"{|}~", "{|}~"},      // ASCII after "z" goes through the lookup
        {"𠀀张", "qiuzhang"},  // outside the basic plane: one character
        {"O'Brien's 张", "O'Brien'szhang"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spell(p, c.text), c.spelling) << c.text;

    std::string twice = "x";
    p.getChsPhoneticize("张", twice);
    p.getChsPhoneticize("张", twice);
    EXPECT_EQ(twice, "xzhangzhang");
}

TEST_F(PinyinLookupTest, LooksUpAnUnknownCharacterOnce) {
    CPinyinLookup p(MakeDb(env, {{"张", "zhang", 1}, {"乐", "le", 0}}));
    EXPECT_EQ(Spell(p, "张"), "zhang");
    EXPECT_EQ(p.LookupCount(), 0);
    EXPECT_EQ(Spell(p, "か乐"), "かle");
    EXPECT_EQ(p.LookupCount(), 2);
    EXPECT_EQ(Spell(p, "乐か乐か"), "leかleか");
    EXPECT_EQ(p.LookupCount(), 2);
}

TEST_F(PinyinLookupTest, WithoutTheFileTheSpellingStopsAtTheFirstLookup) {
    CPinyinLookup p(env.path("missing.db").string());
    EXPECT_EQ(Spell(p, "ab张三cd"), "ab");
    EXPECT_EQ(Spell(p, "x, y"), "xy");
    EXPECT_FALSE(std::filesystem::exists(env.path("missing.db")));
}

TEST_F(PinyinLookupTest, ThreadsSpellAtOnce) {
    CPinyinLookup p(MakeDb(env, {{"张", "zhang", 1}, {"三", "san", 1}}));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k) {
                std::string out;
                p.getChsPhoneticize("张三か", out);
                if (out != "zhangsanか")
                    ++wrong;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(p.LookupCount(), 1);
}

// The file built from the Unihan readings spells common names.
TEST(PinyinShippedFile, SpellsCommonCharacters) {
    const char* bin = getenv("VT_BIN_DIR");
    if (!bin)
        GTEST_SKIP() << "VT_BIN_DIR is not set";
    CPinyinLookup p(std::string(bin) + "/phoneticize.db");
    struct Case {
        std::string text, spelling;
    } const cases[] = {
        {"张三", "zhangsan"},       {"李四", "lisi"},      {"绿", "lv"},
        {"王小明", "wangxiaoming"}, {"Tom 陈", "Tomchen"},
    };
    for (const auto& c : cases) {
        std::string out;
        p.getChsPhoneticize(c.text, out);
        EXPECT_EQ(out, c.spelling);
    }
}

}  // namespace
