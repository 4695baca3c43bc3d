/*
 * Checks how CPinyinLookup turns Chinese text into Latin spelling. The first tests build a small
 * database of known rows, or name a file that does not exist, and look at the spelling and at how
 * often a character had to be looked up. The remaining tests use the phoneticize.db in the
 * directory named by VT_BIN_DIR and are skipped when that variable is not set. The last one runs
 * the lookup beside KeptRowsSpelling, a plain model of the same rules, over the texts of that file
 * and expects equal results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/PinyinLookup.h"
#include "Data/TableDefinitions.h"
#include "sql/Sql.h"
#include "testing/TempEnv.h"

namespace {

// A character may have several rows. They are inserted in the order given, and that order decides
// which spelling wins.
struct Row {
    std::string chs, spelling;
    int frequency;
};

// A small phoneticize.db of known rows.
std::string MakeDb(const vt::test::TempEnv& env, const std::vector<Row>& rows) {
    // The file name is fixed, so one environment holds one such database. The handle and the table
    // are destroyed on return, before a lookup opens the path.
    std::string path = env.path("phoneticize.db").string();
    sql::Database db;
    EXPECT_TRUE(db.open(path));
    sql::Table t(db.getHandle(), "phoneticize", definition_phoneticize);
    EXPECT_TRUE(t.create());
    for (const auto& row : rows) {
        sql::Record r(t.fields());
        r.setString(1, row.chs);
        r.setString(2, row.spelling);
        // Stores the first and the last letter beside the spelling: "zhang" gives "z" and "g". The
        // spelling must not be empty, since size() - 1 would then wrap round and substr would
        // throw.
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
    // Starts from an empty string, because the lookup appends to its output and does not replace
    // it.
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
    // Spaces and commas are dropped while other ASCII stays, so "张三 2," becomes "zhangsan2".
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

    // Two calls on one string append twice, after the "x" that was already there.
    std::string twice = "x";
    p.getChsPhoneticize("张", twice);
    p.getChsPhoneticize("张", twice);
    EXPECT_EQ(twice, "xzhangzhang");
}

// A row with a frequency above 0 is known without a lookup, so "张" leaves the count at 0. "か" has
// no row and "乐" has only frequency 0, which makes two lookups. Both answers are remembered, the
// miss included, so the count stays at 2.
TEST_F(PinyinLookupTest, LooksUpAnUnknownCharacterOnce) {
    CPinyinLookup p(MakeDb(env, {{"张", "zhang", 1}, {"乐", "le", 0}}));
    EXPECT_EQ(Spell(p, "张"), "zhang");
    EXPECT_EQ(p.LookupCount(), 0);
    EXPECT_EQ(Spell(p, "か乐"), "かle");
    EXPECT_EQ(p.LookupCount(), 2);
    EXPECT_EQ(Spell(p, "乐か乐か"), "leかleか");
    EXPECT_EQ(p.LookupCount(), 2);
}

// At "张" the lookup fails and the rest is given up, even the plain "cd". Text that needs no lookup
// is still spelled in full, and the attempt must not create the missing file.
TEST_F(PinyinLookupTest, WithoutTheFileTheSpellingStopsAtTheFirstLookup) {
    CPinyinLookup p(env.path("missing.db").string());
    EXPECT_EQ(Spell(p, "ab张三cd"), "ab");
    EXPECT_EQ(Spell(p, "x, y"), "xy");
    EXPECT_FALSE(std::filesystem::exists(env.path("missing.db")));
}

// Six threads make 300 calls on one object. "か" is the only character without a row, so a count of
// 1 means the threads shared a single lookup. Mismatches are counted atomically and asserted after
// the joins.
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
    // The u with two dots is written as "v", hence "lv".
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

// The spelling as it was when the lookup kept the rows it read: the first spelled row of each
// character in a map, any other character looked up in the file one by one (and remembered).
class KeptRowsSpelling {
public:
    explicit KeptRowsSpelling(const std::string& path) {
        EXPECT_TRUE(db_.open(path));
        table_ = std::make_unique<sql::Table>(db_.getHandle(), "phoneticize", definition_phoneticize);
        EXPECT_TRUE(table_->query("select chs,phoneticize from phoneticize where frequency>0"));
        for (int i = 0; i < table_->recordCount(); ++i) {
            std::string chs = table_->getRecord(i)->getValue(0)->asString();
            // A leading UTF-8 byte order mark takes three bytes. Left in place, it would become
            // the key instead of the character behind it.
            if (chs.rfind("\xEF\xBB\xBF", 0) == 0)
                chs.erase(0, 3);
            // emplace does not overwrite an existing key, so for a character with several rows the
            // first one read is kept.
            if (!chs.empty())
                map_.emplace(CodeAt(chs, 0).first, table_->getRecord(i)->getValue(1)->asString());
        }
    }
    std::string Spell(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size();) {
            const auto [code, length] = CodeAt(text, i);
            const std::string ch = text.substr(i, length);
            i += length;
            // The map is asked before the ASCII rules, so a stored row for an ASCII character
            // would win over them. The empty branch below is what drops commas and spaces.
            if (auto it = map_.find(code); it != map_.end()) {
                out += it->second;
            } else if (ch == "," || ch == " ") {
            } else if (code <= 0x7A) {
                out += ch;
            } else {
                // The character stands for itself unless a row is found. The result is remembered
                // either way, so an unknown character is looked up once. The full row has the
                // spelling in column 2, while the constructor's two-column query has it in column
                // 1.
                std::string spelling = ch;
                if (table_->open(sql::Condition::equals("chs", ch)) && table_->getTopRecord())
                    spelling = table_->getTopRecord()->getValue(2)->asString();
                out += spelling;
                map_.emplace(code, spelling);
            }
        }
        return out;
    }

private:
    // The code point at i and its length in bytes; a byte that starts no character is one of its own.
    static std::pair<char32_t, size_t> CodeAt(const std::string& s, size_t i) {
        // The high bits of the first byte give the length. "张" is E5 BC A0: E5 shifted right by 4
        // is 14, so three bytes; the mask 0x7F >> 3 leaves 5, and adding six bits from each
        // following byte gives 0x5F20.
        const auto lead = static_cast<unsigned char>(s[i]);
        const size_t length = lead < 0x80       ? 1
                              : lead >> 5 == 6  ? 2
                              : lead >> 4 == 14 ? 3
                              : lead >> 3 == 30 ? 4
                                                : 0;
        // A stray or cut-off byte gets a code above 0x10FFFF, the last Unicode code point, so it
        // cannot collide with a real character. Its length of 1 keeps the caller's loop moving.
        if (length == 0 || i + length > s.size())
            return {0x110000u + lead, 1};
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if (next >> 6 != 2)
                return {0x110000u + lead, 1};
            code = code << 6 | (next & 0x3F);
        }
        return {code, length};
    }

    // Declared before the table, so it is destroyed after it; the table works on this database's
    // handle.
    sql::Database db_;
    std::unique_ptr<sql::Table> table_;
    std::unordered_map<char32_t, std::string> map_;
};

// Every text of the shipped file is spelled as when the lookup kept the rows it read.
TEST(PinyinShippedFile, EveryStoredTextIsSpelledAsWhenTheRowsWereKept) {
    const char* bin = getenv("VT_BIN_DIR");
    if (!bin)
        GTEST_SKIP() << "VT_BIN_DIR is not set";
    const std::string path = std::string(bin) + "/phoneticize.db";
    std::vector<std::string> texts;
    {
        sql::Database db;
        ASSERT_TRUE(db.open(path));
        sql::Table t(db.getHandle(), "phoneticize", definition_phoneticize);
        ASSERT_TRUE(t.queryEach("select chs from phoneticize", {},
                                [&](const sql::Table::RowView& row) { texts.push_back(row.asString(0)); }));
    }
    // Guards the fixed indexes used below and keeps a nearly empty file from passing unnoticed.
    ASSERT_GT(texts.size(), 40000u);
    // and names of several characters, with what is not spelled between them
    texts.push_back(texts[100] + texts[2000] + ", A " + texts[30000] + "z{}" + texts.back());
    // Both spellers live through the whole loop, so answers remembered from earlier texts are
    // compared too.
    CPinyinLookup lookup(path);
    KeptRowsSpelling kept(path);
    int differing = 0;
    for (const std::string& text : texts) {
        std::string spelled;
        lookup.getChsPhoneticize(text, spelled);
        const std::string expected = kept.Spell(text);
        // The counter rises only on a mismatch. The first five are printed, and the final check
        // reports the full number.
        if (spelled != expected && ++differing <= 5)
            ADD_FAILURE() << text << ": " << spelled << " instead of " << expected;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
