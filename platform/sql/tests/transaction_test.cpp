#include <gtest/gtest.h>

#include "SqlTestUtil.h"

namespace {

using sqltest::Rows;

const sql::Field kItems[] = {sql::Field(sql::FIELD_KEY), sql::Field("name", sql::type_text, sql::flag_not_null),
                             sql::Field(sql::DEFINITION_END)};

class TransactionTest : public sqltest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        table = std::make_unique<sql::Table>(db.getHandle(), "items", kItems);
        ASSERT_TRUE(table->create());
    }
    bool Add(const char* name)  // null: a write that fails (not null)
    {
        sql::Record r(table->fields());
        if (name)
            r.setString(1, name);
        return table->addRecord(&r);
    }
    std::string Count() { return Rows(file, "select count(*) from items")[0][0]; }
    std::unique_ptr<sql::Table> table;
};

TEST_F(TransactionTest, GuardCommitsOrRollsBack)
{
    {
        sql::Transaction tx(db);
        ASSERT_TRUE(tx.active());
        ASSERT_TRUE(Add("a"));
        EXPECT_TRUE(tx.commit());
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(tx.commit());
    }
    {
        sql::Transaction tx(db);
        ASSERT_TRUE(Add("b"));
        ASSERT_TRUE(Add("c"));
    }  // left without commit: rolled back
    EXPECT_EQ(Count(), "1");
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(TransactionTest, AFailedWriteRollsBackTheBatch)
{
    struct Case {
        std::vector<const char*> batch;
        bool committed;
        std::string count;
    } const cases[] = {
        {{"a", "b", "c"}, true, "3"},
        {{"a", nullptr, "c"}, false, "0"},
        {{nullptr}, false, "0"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(table->truncate());
        sql::Transaction tx(db);
        for (const char* n : c.batch)
            Add(n);
        EXPECT_EQ(tx.commit(), c.committed);
        EXPECT_EQ(Count(), c.count);
        EXPECT_FALSE(db.inTransaction());
    }
    // The mark belongs to one transaction: the next one commits normally.
    ASSERT_TRUE(db.transactionBegin());
    ASSERT_TRUE(Add("z"));
    EXPECT_TRUE(db.transactionCommit());
    EXPECT_EQ(Count(), "1");
}

TEST_F(TransactionTest, BeginAndCommitAreChecked)
{
    EXPECT_FALSE(db.transactionCommit());
    EXPECT_NE(db.errMsg(), "");
    EXPECT_FALSE(db.transactionRollback());
    ASSERT_TRUE(db.transactionBegin());
    EXPECT_FALSE(db.transactionBegin());  // no nesting
    sql::Transaction inner(db);
    EXPECT_FALSE(inner.active());
    EXPECT_TRUE(db.inTransaction());
    EXPECT_TRUE(db.transactionCommit());
    // A failed read inside a transaction does not spoil it.
    ASSERT_TRUE(db.transactionBegin());
    EXPECT_FALSE(table->query("select * from nosuch"));
    ASSERT_TRUE(Add("r"));
    EXPECT_TRUE(db.transactionCommit());
    EXPECT_EQ(Count(), "1");
}

}  // namespace
