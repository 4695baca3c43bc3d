/*
 * Holds the table definitions to a column list kept in a text file. The first test parses that
 * list into a map, creates each table in one shared SQLite database and reads the schema back, so
 * the comparison covers what SQLite stored and not just the definition arrays. The second test
 * needs no database: it pins chosen column positions, which code that sets fields by number
 * depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Data/TableDefinitions.h"
#include "sql/Sql.h"
#include "testing/TempEnv.h"

namespace {

struct Expected {
    std::string file;
    std::vector<std::string> lines;  // column|declared type|not null
};

// Groups the lines by table name, keeping file order, since the column comparison is
// order-sensitive. A line needs five fields: "t|f|name|TEXT|0" adds "name|TEXT|0" under table t
// with file f.
std::map<std::string, Expected> ReadExpected() {
    std::map<std::string, Expected> all;
    std::ifstream in(std::filesystem::path(VT_TEST_SOURCE_DIR) / "tests" / "expected_columns.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> parts;
        std::stringstream ss(line);
        for (std::string p; std::getline(ss, p, '|');)
            parts.push_back(p);
        auto& e = all[parts[0]];
        e.file = parts[1];
        e.lines.push_back(parts[2] + "|" + parts[3] + "|" + parts[4]);
    }
    return all;
}

class TableDefinitionsTest : public vt::test::TempEnvTest {};

// Each definition creates exactly the listed columns, the key column first, with the affinities of
// their types.
TEST_F(TableDefinitionsTest, CreateTheListedColumns) {
    auto expected = ReadExpected();
    const auto& defs = AllTableDefinitions();
    ASSERT_EQ(defs.size(), 31u);
    ASSERT_EQ(expected.size(), 31u);
    sql::Database db;
    ASSERT_TRUE(db.open(env.path("all.db").string()));
    for (const auto& d : defs) {
        SCOPED_TRACE(d.name);
        ASSERT_EQ(expected.count(d.name), 1u);
        EXPECT_EQ(expected[d.name].file, d.file);
        sql::Table t(db.getHandle(), d.name, d.definition);
        ASSERT_TRUE(t.create()) << t.errMsg();
        ASSERT_TRUE(
            t.query("select name, type, \"notnull\", pk from pragma_table_info(?)", {std::string(d.name)}));
        // Guards the getRecord(0) calls below, which need the key column's row.
        ASSERT_GE(t.recordCount(), 1);
        EXPECT_EQ(t.getRecord(0)->getValue(0)->asString(), "_ID");
        EXPECT_EQ(t.getRecord(0)->getValue(3)->asInteger(), 1);
        std::vector<std::string> got;
        // Starts at 1 because row 0 is the key, which the list leaves out; hence the + 1 in the
        // field count below.
        for (int i = 1; i < t.recordCount(); ++i) {
            const sql::Record* r = t.getRecord(i);
            EXPECT_EQ(r->getValue(3)->asInteger(), 0);
            got.push_back(r->getValue(0)->asString() + "|" + r->getValue(1)->asString() + "|" +
                          r->getValue(2)->asString());
        }
        EXPECT_EQ(got, expected[d.name].lines);
        EXPECT_EQ(sql::FieldSet(d.definition).count(), static_cast<int>(got.size()) + 1);
    }
}

TEST(TableDefinitionIndexes, ColumnsCountFromOne) {
    struct Case {
        const sql::Field* def;
        int index;
        const char* name;
        bool last;
    } const cases[] = {
        {definition_message, 11, "datetime", false},    {definition_message, 16, "nReserved", true},
        {definition_member_profile, 19, "tag", true},   {definition_org_dept, 3, "parentid", false},
        {definition_session, 21, "nreserved", true},    {definition_organization, 30, "auth", true},
        {definition_phoneticize, 6, "frequency", true},
    };
    for (const auto& c : cases) {
        sql::FieldSet fs(c.def);
        ASSERT_NE(fs.getByIndex(c.index), nullptr);
        EXPECT_EQ(fs.getByIndex(c.index)->getName(), c.name);
        // One past the index must be null exactly for a last column: definition_message has a
        // field 16 but none at 17.
        EXPECT_EQ(fs.getByIndex(c.index + 1) == nullptr, c.last);
    }
}

}  // namespace
