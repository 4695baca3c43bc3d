#include <gtest/gtest.h>

#include <thread>

#include "SqlTestUtil.h"

namespace {

using sqltest::Rows;

const sql::Field kItems[] = {sql::Field(sql::FIELD_KEY),
                             sql::Field("name", sql::type_text, sql::flag_not_null),
                             sql::Field(sql::DEFINITION_END)};

class TransactionTest : public sqltest::DbTest {
protected:
    void SetUp() override {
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

TEST_F(TransactionTest, GuardCommitsAlsoWhenLeftWithoutCommit) {
    {
        sql::Transaction tx(db);
        ASSERT_TRUE(tx.active());
        ASSERT_TRUE(Add("a"));
        EXPECT_TRUE(tx.allWritten());
        EXPECT_TRUE(tx.commit());
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(tx.allWritten());
        EXPECT_FALSE(tx.commit());
    }
    {
        sql::Transaction tx(db);
        ASSERT_TRUE(Add("b"));
        ASSERT_TRUE(Add("c"));
    }  // left without commit: kept all the same, there is no rollback
    EXPECT_EQ(Count(), "3");
    EXPECT_FALSE(db.inTransaction());
}

// A failing write ends the batch: what was written before it is committed at once, the batch
// reports that not everything was written, and later writes of the thread are kept one by one.
TEST_F(TransactionTest, AFailedWriteEndsTheBatchAndKeepsWhatWasWritten) {
    struct Case {
        std::vector<const char*> batch;
        bool allWritten;
        std::string countAtFailure;  // in the file when the failing write has returned
        std::string count;
    } const cases[] = {
        {{"a", "b", "c"}, true, "", "3"},
        {{"a", nullptr, "c"}, false, "1", "2"},
        {{"a", "b", nullptr, "c", "d"}, false, "2", "4"},
        {{nullptr}, false, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_TRUE(table->truncate());
        sql::Transaction tx(db);
        for (const char* n : c.batch) {
            EXPECT_EQ(Add(n), n != nullptr);
            if (!n) {
                EXPECT_FALSE(db.inTransaction());
                EXPECT_EQ(Count(), c.countAtFailure);
            }
        }
        EXPECT_EQ(tx.allWritten(), c.allWritten);
        EXPECT_EQ(tx.commit(), c.allWritten);
        EXPECT_EQ(Count(), c.count);
        EXPECT_FALSE(db.inTransaction());
    }
    // The mark belongs to one batch: the next one commits normally.
    ASSERT_TRUE(db.transactionBegin());
    ASSERT_TRUE(Add("z"));
    EXPECT_TRUE(db.transactionAllWritten());
    EXPECT_TRUE(db.transactionCommit());
    EXPECT_EQ(Count(), "1");
}

// A transaction SQLite rolls back by itself loses the batch's uncommitted rows: the batch says so.
// What another thread wrote meanwhile was committed at once and stays.
TEST_F(TransactionTest, ATransactionRolledBackByAnErrorMarksTheBatch) {
    ASSERT_TRUE(
        db.execute("create trigger boom before insert on items when NEW.name='boom' "
                   "begin select raise(rollback, 'gone'); end"));
    sql::Transaction tx(db);
    ASSERT_TRUE(Add("a"));
    std::thread([&] {
        sql::Table other(db.getHandle(), "items", kItems);
        sql::Record r(other.fields());
        r.setString(1, "other");
        EXPECT_TRUE(other.addRecord(&r)) << other.errMsg();
    }).join();
    ASSERT_TRUE(Add("b"));
    EXPECT_TRUE(tx.allWritten());
    EXPECT_FALSE(Add("boom"));
    EXPECT_FALSE(tx.allWritten());
    ASSERT_TRUE(Add("c"));  // after the batch's end, on its own
    EXPECT_FALSE(tx.commit());
    EXPECT_EQ(Rows(file, "select name from items order by _ID"),
              (std::vector<std::vector<std::string>>{{"a"}, {"other"}, {"c"}}));
}

// Writes of other threads while a batch is open: committed at once (the file holds them before the
// batch ends), and their failures are theirs, not the batch's.
TEST_F(TransactionTest, OtherThreadsWritesAreCommittedAtOnce) {
    sql::Transaction tx(db);
    ASSERT_TRUE(Add("a"));
    EXPECT_EQ(Count(), "0");
    std::thread([&] {
        sql::Table other(db.getHandle(), "items", kItems);
        sql::Record good(other.fields()), bad(other.fields());
        good.setString(1, "other");
        EXPECT_TRUE(other.addRecord(&good)) << other.errMsg();
        EXPECT_EQ(Count(), "2");
        EXPECT_FALSE(other.addRecord(&bad));
        EXPECT_EQ(other.updateoraddRecord(&good, 1), 1);
    }).join();
    EXPECT_EQ(Count(), "2");
    EXPECT_TRUE(db.inTransaction());  // the batch goes on
    ASSERT_TRUE(Add("b"));
    EXPECT_TRUE(tx.allWritten());
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(Count(), "3");
}

// Batches of two threads run one after the other: the second begin waits for the first batch.
TEST_F(TransactionTest, BatchesOfTwoThreadsRunOneAfterTheOther) {
    ASSERT_TRUE(db.transactionBegin());
    ASSERT_TRUE(Add("first"));
    std::thread second([&] {
        sql::Table t(db.getHandle(), "items", kItems);
        sql::Transaction tx(db);
        EXPECT_TRUE(tx.active()) << db.errMsg();
        sql::Record r(t.fields());
        r.setString(1, "second");
        EXPECT_TRUE(t.addRecord(&r));
        EXPECT_TRUE(tx.commit());
    });
    ASSERT_TRUE(Add("first again"));
    EXPECT_TRUE(db.transactionCommit());
    second.join();
    EXPECT_EQ(Rows(file, "select name from items order by _ID"),
              (std::vector<std::vector<std::string>>{{"first"}, {"first again"}, {"second"}}));
}

TEST_F(TransactionTest, BeginAndCommitAreChecked) {
    EXPECT_FALSE(db.transactionCommit());
    EXPECT_NE(db.errMsg(), "");
    EXPECT_FALSE(db.transactionAllWritten());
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
