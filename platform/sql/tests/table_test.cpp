#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SqlTestUtil.h"

namespace {

using sqltest::ColumnInfo;
using sqltest::Columns;
using sqltest::Rows;

const sql::Field kPeople[] = {
    sql::Field(sql::FIELD_KEY),           sql::Field("name", sql::type_text, sql::flag_not_null),
    sql::Field("age", sql::type_int),     sql::Field("score", sql::type_float),
    sql::Field("active", sql::type_bool), sql::Field("born", sql::type_time, sql::flag_not_null),
    sql::Field(sql::DEFINITION_END),
};

class TableTest : public sqltest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        table = std::make_unique<sql::Table>(db.getHandle(), "people", kPeople);
        ASSERT_TRUE(table->create()) << table->errMsg();
    }
    sql::Record Person(const std::string& name, sql::integer age = 1) {
        sql::Record r(table->fields());
        r.setString(1, name);
        r.setInteger(2, age);
        r.setDouble(3, 0.5);
        r.setBool(4, true);
        r.setTime(5, sql::time(1000 + age));
        return r;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < table->recordCount(); ++i)
            names.push_back(table->getRecord(i)->getValue("name")->asString());
        return names;
    }
    std::unique_ptr<sql::Table> table;
};

TEST_F(TableTest, CreatesKeyFirstWithAffinitiesAndNotNull) {
    const std::vector<ColumnInfo> expected = {
        {"_ID", "INTEGER", false, true},     {"name", "TEXT", true, false},
        {"age", "INTEGER", false, false},    {"score", "REAL", false, false},
        {"active", "INTEGER", false, false}, {"born", "INTEGER", true, false},
    };
    EXPECT_EQ(Columns(file, "people"), expected);
    EXPECT_TRUE(table->exists());
    EXPECT_EQ(table->name(), "people");
    EXPECT_EQ(table->fields()->getByIndex(2)->getName(), "age");
    EXPECT_EQ(table->fields()->getByName("born")->getIndex(), 5);
    EXPECT_EQ(table->fields()->getByIndex(6), nullptr);
    EXPECT_EQ(table->fields()->getByIndex(-1), nullptr);
}

TEST_F(TableTest, CreateLeavesAnExistingTableAsItIs) {
    ASSERT_TRUE(db.execute("create table other (a TEXT, b TEXT)"));
    const sql::Field def[] = {sql::Field(sql::FIELD_KEY), sql::Field("x", sql::type_int),
                              sql::Field(sql::DEFINITION_END)};
    sql::Table other(db.getHandle(), "other", def);
    EXPECT_TRUE(other.exists());
    EXPECT_TRUE(other.create());
    EXPECT_EQ(Columns(file, "other").size(), 2u);
    sql::Table missing(db.getHandle(), "missing", def);
    EXPECT_FALSE(missing.exists());
}

TEST_F(TableTest, TextsAreStoredAndFoundExactly) {
    const std::string texts[] = {"O'Brien", "100%",    "a_b",         "'; delete from people; --",
                                 "张三",    "emoji 😀", "back\\slash", std::string("nul\0inside", 10)};
    for (const auto& t : texts) {
        auto r = Person(t);
        ASSERT_TRUE(table->addRecord(&r)) << table->errMsg();
    }
    for (const auto& t : texts) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(table->open(sql::Condition::equals("name", t))) << table->errMsg();
        ASSERT_EQ(table->recordCount(), 1);
        EXPECT_EQ(table->getTopRecord()->getValue(1)->asString(), t);
    }
    // Wildcards of a value are literal in contains(); the plain LIKE would match every row.
    struct Case {
        std::string text;
        std::vector<std::string> found;
    } const cases[] = {
        {"%", {"100%"}},  {"_", {"a_b"}},          {"'", {"O'Brien", "'; delete from people; --"}},
        {"张", {"张三"}}, {"\\", {"back\\slash"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(table->open(sql::Condition::contains("name", c.text), "_ID")) << table->errMsg();
        EXPECT_EQ(Names(), c.found);
    }
    EXPECT_EQ(Rows(file, "select count(*) from people")[0][0], "8");
}

TEST_F(TableTest, ValuesKeepTheirTypesThroughTheFile) {
    sql::Record r(table->fields());
    r.setString(1, "x");
    r.setInteger(2, std::numeric_limits<sql::integer>::max());
    r.setDouble(3, -1.25);
    r.setBool(4, false);
    r.setTime(5, sql::time(-5));
    ASSERT_TRUE(table->addRecord(&r));
    EXPECT_EQ(r.getKeyIdValue()->asInteger(), 1);
    EXPECT_EQ(Rows(file, "select typeof(age), typeof(score), typeof(active), typeof(born) from people")[0],
              (std::vector<std::string>{"integer", "real", "integer", "integer"}));
    ASSERT_TRUE(table->open());
    const sql::Record* got = table->getTopRecord();
    EXPECT_EQ(got->getValue(2)->asInteger(), std::numeric_limits<sql::integer>::max());
    EXPECT_DOUBLE_EQ(got->getValue(3)->asDouble(), -1.25);
    EXPECT_FALSE(got->getValue(4)->asBool());
    EXPECT_EQ(got->getValue(5)->asTime(), sql::time(-5));
    EXPECT_EQ(got->getValue(0)->asInteger(), 1);
    EXPECT_EQ(got->getValue("nosuch"), nullptr);
    EXPECT_EQ(got->getValue(6), nullptr);
}

TEST_F(TableTest, AffinityConvertsNumberTexts) {
    // A quoted number in a condition matches an integer column; a number text stored there is kept
    // as the integer.
    auto r = Person("a", 5);
    r.setString(2, "12");
    ASSERT_TRUE(table->addRecord(&r));
    ASSERT_TRUE(table->open(sql::Condition("age=?", {"12"})));
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_EQ(Rows(file, "select typeof(age) from people")[0][0], "integer");
}

TEST_F(TableTest, UnsetValuesAreNullAndNotNullIsEnforced) {
    sql::Record r(table->fields());
    r.setTime(5, sql::time(1));
    EXPECT_FALSE(table->addRecord(&r));
    EXPECT_NE(table->errMsg(), "");
    r.setString(1, "n");
    ASSERT_TRUE(table->addRecord(&r)) << table->errMsg();
    EXPECT_EQ(table->errMsg(), "");
    EXPECT_EQ(Rows(file, "select age, score from people")[0], (std::vector<std::string>{"<null>", "<null>"}));
    ASSERT_TRUE(table->open());
    EXPECT_TRUE(table->getTopRecord()->getValue(2)->isNull());
    EXPECT_EQ(table->getTopRecord()->getValue(2)->asInteger(), 0);
}

TEST_F(TableTest, UpdateOrAddKeepsOneRowPerColumnValue) {
    auto first = Person("same", 1);
    EXPECT_EQ(table->updateoraddRecord(&first, 1), 2);
    auto second = Person("same", 2);
    EXPECT_EQ(table->updateoraddRecord(&second, 1), 1);
    auto other = Person("other", 3);
    EXPECT_EQ(table->updateoraddRecord(&other, 1), 2);
    EXPECT_EQ(Rows(file, "select name, age from people order by _ID"),
              (std::vector<std::vector<std::string>>{{"same", "2"}, {"other", "3"}}));
    EXPECT_EQ(table->updateoraddRecord(&other, 9), 0);
    EXPECT_EQ(table->updateoraddRecord(nullptr, 1), 0);
}

TEST_F(TableTest, UpdateOrAddFindsItsRowsThroughAnIndex) {
    auto r = Person("a");
    ASSERT_EQ(table->updateoraddRecord(&r, 1), 2);
    // The update by that column searches an index instead of scanning the table.
    auto plan = Rows(file, "explain query plan update people set age=1 where name is 'a'");
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0][3].find("USING INDEX"), std::string::npos) << plan[0][3];
    // Dropped with its table, and made again for the table made again.
    ASSERT_TRUE(table->remove());
    ASSERT_TRUE(table->create());
    ASSERT_EQ(table->updateoraddRecord(&r, 1), 2);
    plan = Rows(file, "explain query plan update people set age=1 where name is 'a'");
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0][3].find("USING INDEX"), std::string::npos) << plan[0][3];
}

TEST_F(TableTest, UpdateRecordWritesTheLoadedRow) {
    for (auto n : {"a", "b"}) {
        auto r = Person(n);
        ASSERT_TRUE(table->addRecord(&r));
    }
    ASSERT_TRUE(table->open(sql::Condition::equals("name", "b")));
    sql::Record loaded = *table->getTopRecord();
    loaded.setInteger(2, 77);
    ASSERT_TRUE(table->updateRecord(&loaded)) << table->errMsg();
    EXPECT_EQ(Rows(file, "select name, age, score from people order by _ID"),
              (std::vector<std::vector<std::string>>{{"a", "1", "0.5"}, {"b", "77", "0.5"}}));
    sql::Record keyless(table->fields());
    EXPECT_FALSE(table->updateRecord(&keyless));
}

TEST_F(TableTest, DeletesByConditionColumnsOrAll) {
    auto fill = [&] {
        ASSERT_TRUE(table->truncate());
        for (auto [n, a] : {std::pair{"x'1", 1}, {"x'1", 2}, {"y", 1}, {"z%", 3}}) {
            auto r = Person(n, a);
            ASSERT_TRUE(table->addRecord(&r));
        }
    };
    auto left = [&] { return Rows(file, "select count(*) from people")[0][0]; };
    fill();
    EXPECT_TRUE(table->deleteRecords(1, sql::Value("x'1")));
    EXPECT_EQ(left(), "2");
    fill();
    EXPECT_TRUE(table->deleteRecords(1, sql::Value("x'1"), 2, sql::Value(2)));
    EXPECT_EQ(left(), "3");
    fill();
    EXPECT_TRUE(table->deleteRecords(sql::Condition("name like ? escape '\\'", {"z\\%"})));
    EXPECT_EQ(left(), "3");
    EXPECT_TRUE(table->deleteRecords("age=1"));
    EXPECT_EQ(left(), "1");
    EXPECT_FALSE(table->deleteRecords(7, sql::Value(1)));
    EXPECT_TRUE(table->deleteRecords());
    EXPECT_EQ(left(), "0");
}

TEST_F(TableTest, QueryKeepsResultColumnsByPosition) {
    for (auto [n, a] : {std::pair{"a", 30}, {"b", 10}, {"c", 20}}) {
        auto r = Person(n, a);
        ASSERT_TRUE(table->addRecord(&r));
    }
    ASSERT_TRUE(table->query(
        "select name, age, age * 2 as twice, 'k' from people where age>? order by age desc", {15}));
    ASSERT_EQ(table->recordCount(), 2);
    const sql::Record* r = table->getRecord(0);
    EXPECT_EQ(r->getValue(0)->asString(), "a");
    EXPECT_EQ(r->getValue(1)->asInteger(), 30);
    EXPECT_EQ(r->getValue(2)->asInteger(), 60);
    EXPECT_EQ(r->getValue("twice")->asInteger(), 60);
    EXPECT_EQ(r->getValue(3)->asString(), "k");
    EXPECT_EQ(table->getRecord(2), nullptr);

    // An update matching nothing succeeds and leaves no rows; a failure leaves no rows either.
    ASSERT_TRUE(table->query("select * from people"));
    EXPECT_EQ(table->recordCount(), 3);
    EXPECT_TRUE(table->query("update people set age=0 where name=?", {"nobody"}));
    EXPECT_EQ(table->recordCount(), 0);
    ASSERT_TRUE(table->query("select * from people"));
    EXPECT_FALSE(table->query("select * from nosuch"));
    EXPECT_EQ(table->recordCount(), 0);
    EXPECT_EQ(table->getTopRecord(), nullptr);
    EXPECT_NE(table->errMsg(), "");
}

// A read of fewer columns than the table has: the definition's other columns read as null, by
// index and by name, and can be set and written like those of a full row.
TEST_F(TableTest, ANarrowReadHasTheOtherColumnsNullAndSettable) {
    auto ann = Person("ann", 40);
    ASSERT_TRUE(table->addRecord(&ann));
    ASSERT_TRUE(table->query("select _ID, name from people"));
    ASSERT_EQ(table->recordCount(), 1);
    sql::Record* r = table->getTopRecord();
    EXPECT_EQ(r->columnCount(), 6);
    EXPECT_EQ(r->getValue(1)->asString(), "ann");
    {
        // a value taken from the row stays where it is while a column it did not read is made
        sql::Value* name = r->getValue(1);
        ASSERT_NE(r->getValue(5), nullptr);
        EXPECT_EQ(name->asString(), "ann");
    }
    const sql::Record* read = r;
    for (int column : {2, 3, 4, 5}) {
        ASSERT_NE(read->getValue(column), nullptr) << column;
        EXPECT_TRUE(read->getValue(column)->isNull()) << column;
    }
    EXPECT_EQ(read->getValue(6), nullptr);
    EXPECT_EQ(read->getValue("age"), nullptr) << "a read row answers names by its result columns";

    r->setInteger(2, 41);
    r->setString(1, "anne");
    ASSERT_NE(r->getValue(2), nullptr);
    EXPECT_EQ(r->getValue(2)->asInteger(), 41);
    EXPECT_EQ(read->getValue(3)->isNull(), true) << "one column set leaves the others null";
    r->setTime(5, sql::time(7));
    ASSERT_TRUE(table->updateRecord(r)) << table->errMsg();
    EXPECT_EQ(Rows(file, "select name, age, score, born from people"),
              (std::vector<std::vector<std::string>>{{"anne", "41", "<null>", "7"}}));

    // a read wider than the definition keeps every result column
    ASSERT_TRUE(table->query("select *, 1, 2 from people"));
    EXPECT_EQ(table->getTopRecord()->columnCount(), 8);
    EXPECT_EQ(table->getTopRecord()->getValue(7)->asInteger(), 2);
}

TEST_F(TableTest, IdsOfAQueryAreAddedWithoutRows) {
    for (auto [name, age] : {std::pair{"ann", 40}, {"bob", 7}, {"cy", 40}, {"dee", 12}}) {
        auto r = Person(name, age);
        ASSERT_TRUE(table->addRecord(&r));
    }
    auto noAge = Person("eve");
    noAge.setNull(2);
    ASSERT_TRUE(table->addRecord(&noAge));
    ASSERT_TRUE(table->open());
    ASSERT_EQ(table->recordCount(), 5);

    std::set<sql::integer> ids = {99};
    EXPECT_TRUE(table->queryIds("select age from people where age<?", {sql::integer(20)}, ids));
    EXPECT_EQ(ids, (std::set<sql::integer>{7, 12, 99}));
    EXPECT_EQ(table->recordCount(), 0) << "no rows are kept";
    // the first column only, as integers as a record reads them; nulls are left out
    EXPECT_TRUE(table->queryIds("select age, name from people", {}, ids));
    EXPECT_EQ(ids, (std::set<sql::integer>{7, 12, 40, 99}));
    std::set<sql::integer> texts;
    EXPECT_TRUE(table->queryIds("select '12abc' union select 'x' union select null", {}, texts));
    EXPECT_EQ(texts, (std::set<sql::integer>{0, 12}));
    // a failed statement adds nothing and says why
    std::set<sql::integer> none;
    EXPECT_FALSE(table->queryIds("select age from people where age<?", {}, none));
    EXPECT_FALSE(table->errMsg().empty());
    EXPECT_FALSE(table->queryIds("select age from missing", {}, none));
    EXPECT_TRUE(none.empty());
    // nor one that fails after its first rows, into an empty set or not
    const char* failsLate = "select 5 union all select abs(age * 0 - 9223372036854775807 - 1) from people";
    EXPECT_FALSE(table->queryIds(failsLate, {}, none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(table->queryIds(failsLate, {}, ids));
    EXPECT_EQ(ids, (std::set<sql::integer>{7, 12, 40, 99}));
}

// Each row handed where it stands reads as the record of the same query reads it, whatever the
// kind of each value; no rows are kept, and a failed statement says why.
TEST_F(TableTest, RowsOfAQueryAreHandedWithoutRecords) {
    for (auto [name, age] : {std::pair{"ann", 40}, {"bob", 7}}) {
        auto r = Person(name, age);
        ASSERT_TRUE(table->addRecord(&r));
    }
    auto noAge = Person("eve");
    noAge.setNull(2);
    ASSERT_TRUE(table->addRecord(&noAge));
    const std::string select =
        "select name, age, age * 1.5, '12abc', x'3132', null, 9223372036854775807 from people where name<>? "
        "order by name";
    ASSERT_TRUE(table->query(select, {std::string("none")}));
    ASSERT_EQ(table->recordCount(), 3);
    std::vector<sql::Record> records;
    for (int i = 0; i < table->recordCount(); ++i)
        records.push_back(*table->getRecord(i));
    size_t row = 0;
    EXPECT_TRUE(table->queryEach(select, {std::string("none")}, [&](const sql::Table::RowView& view) {
        ASSERT_LT(row, records.size());
        const sql::Record& record = records[row++];
        ASSERT_EQ(view.columnCount(), 7);
        for (int c = 0; c < view.columnCount(); ++c) {
            const sql::Value* value = record.getValue(c);
            ASSERT_TRUE(value);
            EXPECT_EQ(view.isNull(c), value->isNull()) << row << " " << c;
            EXPECT_EQ(view.asInteger(c), value->asInteger()) << row << " " << c;
            EXPECT_EQ(view.asString(c), value->asString()) << row << " " << c;
            EXPECT_EQ(view.value(c).asDouble(), value->asDouble()) << row << " " << c;
        }
    }));
    EXPECT_EQ(row, records.size());
    EXPECT_EQ(table->recordCount(), 0) << "no rows are kept";
    EXPECT_FALSE(table->queryEach("select age from missing", {}, [&](const sql::Table::RowView&) { ++row; }));
    EXPECT_FALSE(table->errMsg().empty());
    EXPECT_EQ(row, records.size());
}

TEST_F(TableTest, RefusesMoreThanOneStatementAndMismatchedValues) {
    auto r = Person("a");
    ASSERT_TRUE(table->addRecord(&r));
    EXPECT_FALSE(table->query("select 1; delete from people"));
    EXPECT_FALSE(table->open("1=1; delete from people"));
    EXPECT_FALSE(table->query("select * from people where name=?", {}));
    EXPECT_FALSE(table->query("select * from people where name=?", {"a", "b"}));
    EXPECT_EQ(Rows(file, "select count(*) from people")[0][0], "1");
    EXPECT_TRUE(table->query("select * from people;  "));
}

TEST_F(TableTest, StatementsOfARecordBindTheirValues) {
    auto r = Person("it's");
    sql::Statement ins = r.toSqlInsert("people");
    EXPECT_EQ(ins.text.find("it"), std::string::npos);
    ASSERT_TRUE(table->query(ins)) << table->errMsg();
    ASSERT_TRUE(table->open());
    sql::Record loaded = *table->getTopRecord();
    loaded.setString(1, "changed'");
    ASSERT_TRUE(table->query(loaded.toSqlUpdate("people", 0)));
    EXPECT_EQ(Rows(file, "select name from people")[0][0], "changed'");
}

TEST_F(TableTest, OpenOrdersAndFixedConditions) {
    for (auto [n, a] : {std::pair{"b", 2}, {"a", 3}, {"c", 1}}) {
        auto r = Person(n, a);
        ASSERT_TRUE(table->addRecord(&r));
    }
    ASSERT_TRUE(table->open("", "age"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "a"}));
    ASSERT_TRUE(table->open("age>1 order by name limit 1"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
    ASSERT_TRUE(table->open(sql::Condition("age>=?", {2}).append(" order by name desc")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace

namespace {

// Statements are kept prepared per connection; what they find follows the file, whatever changed
// since they were prepared.
TEST_F(TableTest, KeptStatementsFollowTheFile) {
    auto a = Person("a", 1);
    ASSERT_TRUE(table->addRecord(&a));
    sql::Table other(db.getHandle(), "people", kPeople);  // another table object, the same texts
    ASSERT_TRUE(other.open(sql::Condition::equals("name", "a")));
    ASSERT_EQ(other.recordCount(), 1);
    // A column added after the text was prepared is read by it.
    ASSERT_TRUE(db.execute("alter table people add column extra TEXT default 'x'"));
    ASSERT_TRUE(table->open(sql::Condition::equals("name", "a")));
    ASSERT_EQ(table->recordCount(), 1);
    ASSERT_NE(table->getTopRecord()->getValue("extra"), nullptr);
    EXPECT_EQ(table->getTopRecord()->getValue("extra")->asString(), "x");
    // More texts than the connection keeps: each still runs.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(table->query("select name from people where age<>?", {i})) << table->errMsg();
        ASSERT_TRUE(table->query(
            "select name from people where age<>? and " + std::to_string(i) + "=" + std::to_string(i), {i}))
            << table->errMsg();
        EXPECT_EQ(table->recordCount(), i == 1 ? 0 : 1);
    }
    // A table dropped and made again is found again by the kept texts.
    ASSERT_TRUE(table->remove());
    EXPECT_FALSE(other.open(sql::Condition::equals("name", "a")));
    ASSERT_TRUE(table->create());
    auto b = Person("b", 2);
    ASSERT_TRUE(table->addRecord(&b));
    ASSERT_TRUE(other.open(sql::Condition::equals("name", "b")));
    EXPECT_EQ(other.recordCount(), 1);
    // A closed connection fails every operation, kept texts or not.
    db.close();
    EXPECT_FALSE(other.open(sql::Condition::equals("name", "b")));
    EXPECT_FALSE(table->addRecord(&b));
}

// A change mark moves with every changed row of the file, through any table object of the
// connection or another connection, and not with reads or writes that change nothing.
TEST_F(TableTest, AChangeMarkMovesWithTheRowsOfTheFile) {
    auto a = Person("a");
    ASSERT_TRUE(table->addRecord(&a));
    const sql::ChangeMark start = table->changeMark();
    EXPECT_TRUE(start == table->changeMark());
    ASSERT_TRUE(table->open());
    ASSERT_TRUE(table->deleteRecords(sql::Condition::equals("name", "none")));
    EXPECT_TRUE(start == table->changeMark());

    sql::Table other(db.getHandle(), "people", kPeople);
    EXPECT_TRUE(start == other.changeMark());
    ASSERT_TRUE(other.deleteRecords(sql::Condition::equals("name", "a")));
    const sql::ChangeMark deleted = table->changeMark();
    EXPECT_FALSE(start == deleted);

    sql::Database second;
    ASSERT_TRUE(second.open(file));
    ASSERT_TRUE(second.execute("insert into people(name, born) values('b', 1)"));
    EXPECT_FALSE(deleted == table->changeMark());

    // moved by the rows a table object's statements changed, a mark equals the one after them
    sql::ChangeMark moved = table->changeMark();
    const sql::integer rowsBefore = table->changedRows();
    auto c = Person("c");
    ASSERT_TRUE(table->addRecord(&c));
    ASSERT_EQ(table->updateoraddRecord(&c, 1), 1);
    ASSERT_TRUE(table->deleteRecords());
    EXPECT_EQ(table->changedRows() - rowsBefore, 4);
    moved.changes += table->changedRows() - rowsBefore;
    EXPECT_TRUE(moved == table->changeMark());
    ASSERT_TRUE(other.deleteRecords());
    EXPECT_TRUE(moved == table->changeMark()) << "no row was left to delete";

    db.close();
    EXPECT_FALSE(table->changeMark() == table->changeMark()) << "a mark that cannot be read equals none";
}

// Rows found by a column come through the index update-or-add keeps on it.
TEST_F(TableTest, OpenByAColumnUsesItsIndex) {
    for (auto n : {"a", "b", "a"}) {
        auto r = Person(n);
        ASSERT_TRUE(table->addRecord(&r));
    }
    ASSERT_TRUE(table->openBy(1, sql::Value("a")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a"}));
    auto plan = Rows(file, "explain query plan select * from people where name='a'");
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0][3].find("USING INDEX"), std::string::npos) << plan[0][3];
    EXPECT_FALSE(table->openBy(9, sql::Value("a")));
    EXPECT_EQ(table->recordCount(), 0);
}

}  // namespace

namespace {

const sql::Field kCells[] = {
    sql::Field(sql::FIELD_KEY),       sql::Field("t", sql::type_text),     sql::Field("i", sql::type_int),
    sql::Field("r", sql::type_float), sql::Field("writer", sql::type_int), sql::Field(sql::DEFINITION_END),
};
using Cells = std::array<sql::Value, 3>;

// Values in the order a kept statement is given them: each differs from the one before in a way
// that binding only what changed could get wrong.
std::vector<Cells> CellSequence() {
    const std::string longText(3000, 'x'), otherLong = std::string(2999, 'x') + "y";
    return {
        {sql::Value("a"), sql::Value(1), sql::Value(0.5)},
        {sql::Value("a"), sql::Value(1), sql::Value(0.5)},  // the same again
        {sql::Value(), sql::Value(), sql::Value()},         // null after non-null
        {sql::Value(), sql::Value(), sql::Value()},         // null after null
        {sql::Value(""), sql::Value(0), sql::Value(0.0)},
        {sql::Value(""), sql::Value(0), sql::Value(-0.0)},  // equal as numbers, not as bits
        {sql::Value("7"), sql::Value("7"), sql::Value(7)},  // texts and integers of the same digits
        {sql::Value(7), sql::Value(7), sql::Value(7.0)},
        {sql::Value(std::string("ab\0c", 4)), sql::Value(-1), sql::Value(1e300)},
        {sql::Value("ab"), sql::Value(-1), sql::Value(1e300)},  // a prefix of the text before
        {sql::Value(longText), sql::Value(2), sql::Value(2.5)},
        {sql::Value(longText), sql::Value(2), sql::Value(2.5)},  // a long text again
        {sql::Value(otherLong), sql::Value(3), sql::Value()},
        {sql::Value(), sql::Value(3), sql::Value()},  // null after a long text
        {sql::Value("张三"), sql::Value(std::numeric_limits<sql::integer>::min()), sql::Value(-1.25)},
        {sql::Value("a"), sql::Value(1), sql::Value(0.5)},
    };
}

// Every cell with its type and bytes; a real's sign too (-0.0 where the column keeps it).
std::string CellsRead(int writer) {
    return "select typeof(t), hex(t), typeof(i), quote(i), typeof(r), quote(r), "
           "case when typeof(r)='real' then atan2(r,-1)<0 end from cells where writer=" +
           std::to_string(writer) + " order by rowid";
}

// What a statement prepared for each row alone stores, on a plain connection of the test's own, in
// a table made by the text.
std::vector<std::vector<std::string>> StoredAlone(const std::string& create,
                                                  const std::vector<Cells>& cells) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    for (const auto& row : cells) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "insert into cells (t,i,r,writer) values (?,?,?,0)", -1, &st, nullptr);
        for (int k = 0; k < 3; ++k) {
            const sql::Value& v = row[static_cast<size_t>(k)];
            const std::string text = v.asString();
            switch (v.kind()) {
            case sql::Value::Kind::Null: break;
            case sql::Value::Kind::Integer: sqlite3_bind_int64(st, k + 1, v.asInteger()); break;
            case sql::Value::Kind::Real: sqlite3_bind_double(st, k + 1, v.asDouble()); break;
            case sql::Value::Kind::Text:
                sqlite3_bind_text(st, k + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    auto rows = sqltest::Rows(db, CellsRead(0));
    sqlite3_close(db);
    return rows;
}

class KeptBindingTest : public sqltest::DbTest {
protected:
    // writes each row through a record of the table object of its turn
    void WriteRecords(const std::vector<sql::Table*>& tables, const std::vector<Cells>& cells, int writer) {
        for (size_t n = 0; n < cells.size(); ++n) {
            sql::Table* t = tables[n % tables.size()];
            sql::Record r(t->fields());
            for (int k = 0; k < 3; ++k)
                r.setValue(k + 1, cells[n][static_cast<size_t>(k)]);
            r.setInteger(4, writer);
            ASSERT_TRUE(t->addRecord(&r)) << t->errMsg();
        }
    }
    const std::string typed = "create table cells (t TEXT, i INTEGER, r REAL, writer INTEGER)";
};

// A kept statement holds its values from one use to the next and is given only those that changed:
// every row stores what a statement of its own stores, through records of one table object, of two
// taking turns on the same kept text, and through values of a query into columns without affinity.
TEST_F(KeptBindingTest, EachRowStoresWhatAStatementOfItsOwnStores) {
    const std::vector<Cells> cells = CellSequence();
    sql::Table one(db.getHandle(), "cells", kCells), other(db.getHandle(), "cells", kCells);
    ASSERT_TRUE(one.create());
    WriteRecords({&one}, cells, 1);
    WriteRecords({&one, &other}, cells, 2);
    const auto expected = StoredAlone(typed, cells);
    ASSERT_EQ(expected.size(), cells.size());
    EXPECT_EQ(Rows(file, CellsRead(1)), expected);
    EXPECT_EQ(Rows(file, CellsRead(2)), expected);

    ASSERT_TRUE(db.execute("create table free (t, i, r, writer)"));
    sql::Table free(db.getHandle(), "free", static_cast<const sql::FieldSet*>(nullptr));
    for (const auto& row : cells)
        ASSERT_TRUE(free.query("insert into free (t,i,r,writer) values (?,?,?,3)", {row[0], row[1], row[2]}))
            << free.errMsg();
    std::string read = CellsRead(3);
    read.replace(read.find("from cells"), 10, "from free");
    const auto untyped = StoredAlone("create table cells (t, i, r, writer)", cells);
    EXPECT_EQ(Rows(file, read), untyped);
    EXPECT_EQ(untyped[5].back(), "1");  // the column kept -0.0
}

// A value that fails to bind leaves the statement holding nulls, as the next use knows: the same
// value given again is bound, not taken as held.
TEST_F(KeptBindingTest, AFailedBindIsNotTakenAsHeld) {
    sql::Table t(db.getHandle(), "cells", kCells);
    ASSERT_TRUE(t.create());
    const std::string insert = "insert into cells (t,i,r,writer) values (?,?,?,?)", tooLong(200, 'z');
    ASSERT_TRUE(t.query(insert, {"a", 1, 0.5, 1}));
    const int limit = sqlite3_limit(db.getHandle(), SQLITE_LIMIT_LENGTH, 100);
    EXPECT_FALSE(t.query(insert, {"a", 1, tooLong, 1}));
    sqlite3_limit(db.getHandle(), SQLITE_LIMIT_LENGTH, limit);
    ASSERT_TRUE(t.query(insert, {"a", 1, tooLong, 1})) << t.errMsg();
    EXPECT_EQ(Rows(file, "select t, i, r, writer from cells"),
              (std::vector<std::vector<std::string>>{{"a", "1", "0.5", "1"}, {"a", "1", tooLong, "1"}}));
}

// Threads sharing the connection each write their rows through a table object of their own, all
// with the same kept insert: every row holds its writer's values.
TEST_F(KeptBindingTest, WritersOnTheirOwnThreadsShareTheKeptStatement) {
    {
        sql::Table t(db.getHandle(), "cells", kCells);
        ASSERT_TRUE(t.create());
    }
    ASSERT_TRUE(db.execute("pragma synchronous = off"));
    constexpr int kWriters = 4, kRounds = 10;
    std::vector<Cells> cells = CellSequence();
    std::vector<std::vector<Cells>> lists(kWriters);
    for (int w = 0; w < kWriters; ++w)
        for (int round = 0; round < kRounds; ++round)
            for (size_t n = 0; n < cells.size(); ++n)
                lists[static_cast<size_t>(w)].push_back(
                    cells[(n * static_cast<size_t>(w + 1) + round) % cells.size()]);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            sql::Table t(db.getHandle(), "cells", kCells);
            WriteRecords({&t}, lists[static_cast<size_t>(w)], w + 1);
        });
    for (auto& t : threads)
        t.join();
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(Rows(file, CellsRead(w + 1)), StoredAlone(typed, lists[static_cast<size_t>(w)])) << w;
}

}  // namespace

namespace {

// The ids of a list that a column holds: read through the column or looked up through its index,
// the same as a query of the column "in" the list finds, whatever else the column holds.
TEST_F(TableTest, IdsAmongAListAreThoseAQueryOfTheListFinds) {
    const sql::Field kIds[] = {sql::Field(sql::FIELD_KEY), sql::Field("x", sql::type_int),
                               sql::Field(sql::DEFINITION_END)};
    // no affinity: the column holds reals and texts as they are given
    ASSERT_TRUE(db.execute("create table ids (_ID integer primary key, x)"));
    ASSERT_TRUE(
        db.execute("insert into ids (x) values (1),(2),(2),(3.0),(3.5),('4'),(null),"
                   "(9223372036854775807),(-5),(1e19),(-9223372036854775808),(8),(7),(6)"));
    sql::Table t(db.getHandle(), "ids", kIds);
    const std::vector<std::set<sql::integer>> lists = {
        {},
        {1},
        {2, 3, 4},
        {6, 7, 8},
        {-5, std::numeric_limits<sql::integer>::max()},
        {3, 5, 9},
        {10},
        {-9223372036854775807 - 1, 0, 1, 2, 6},
    };
    auto expected = [&](const std::set<sql::integer>& list) {
        std::string json = "[";
        for (sql::integer id : list)
            json += (json.size() > 1 ? "," : "") + std::to_string(id);
        std::set<sql::integer> found;
        EXPECT_TRUE(
            t.queryIds("select x from ids where x in (select value from json_each(?))", {json + "]"}, found));
        return found;
    };
    std::set<sql::integer> repeated;
    ASSERT_TRUE(t.idsAmong(1, {7, 2, 7, 99, 2, 1}, repeated));
    EXPECT_EQ(repeated, (std::set<sql::integer>{1, 2, 7}));
    for (bool indexed : {false, true}) {
        if (indexed) {
            // enough rows for a few ids to be looked up one by one
            ASSERT_TRUE(db.execute("create index ids_x on ids(x)"));
            ASSERT_TRUE(
                db.execute("with recursive n(v) as (select 1 union all select v + 1 from n where v < 200) "
                           "insert into ids (x) select 1000 + v from n"));
        }
        for (const auto& list : lists) {
            SCOPED_TRACE(::testing::PrintToString(list) + (indexed ? " indexed" : ""));
            std::set<sql::integer> ids = {42};  // kept, the found added
            ASSERT_TRUE(t.idsAmong(1, {list.rbegin(), list.rend()}, ids)) << t.errMsg();
            std::set<sql::integer> want = expected(list);
            want.insert(42);
            EXPECT_EQ(ids, want);
        }
    }
    std::set<sql::integer> ids = {42};
    sql::Table missing(db.getHandle(), "missing", kIds);
    EXPECT_FALSE(missing.idsAmong(1, {1, 2}, ids));
    EXPECT_FALSE(t.idsAmong(5, {1, 2}, ids));
    EXPECT_EQ(ids, (std::set<sql::integer>{42}));
}

}  // namespace
