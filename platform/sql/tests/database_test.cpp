/*
 * Tests how connections open, fail, close and share a file, using real databases in a temporary
 * folder. Tables and triggers get only the raw handle of a Database, so several tests check what
 * they do once that handle is closed or was never opened by the layer. Stored rows are read back
 * by path through Rows, which shows what reached the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "SqlTestUtil.h"
#include "testing/Wait.h"

namespace {

using sqltest::Rows;

// The tests address columns by position: 0 is the row key, 1 is "key", 2 is "value".
// DEFINITION_END closes the list.
const sql::Field kKv[] = {sql::Field(sql::FIELD_KEY), sql::Field("key", sql::type_text, sql::flag_not_null),
                          sql::Field("value", sql::type_text), sql::Field(sql::DEFINITION_END)};

class DatabaseTest : public vt::test::TempEnvTest {};

TEST_F(DatabaseTest, OpenCreatesTheFileAndReportsFailures) {
    sql::Database db;
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.getHandle(), nullptr);
    EXPECT_FALSE(db.transactionBegin());
    EXPECT_FALSE(db.execute("select 1"));

    auto path = env.path("a.db");
    ASSERT_TRUE(db.open(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.errMsg(), "");

    sql::Database bad;
    // SQLite creates a missing file but not missing folders, so this open fails.
    EXPECT_FALSE(bad.open(env.path("no/such/folder/a.db").string()));
    EXPECT_NE(bad.errMsg(), "");
    EXPECT_FALSE(bad.isOpen());
}

TEST_F(DatabaseTest, TablesOnAClosedConnectionFailWithoutTouchingIt) {
    auto db = std::make_unique<sql::Database>();
    ASSERT_TRUE(db->open(env.path("a.db").string()));
    sql::Table table(db->getHandle(), "kv", kKv);
    ASSERT_TRUE(table.create());
    sql::Record r(table.fields());
    r.setString(1, "k");
    ASSERT_TRUE(table.addRecord(&r));
    // Loads the one row, so that the count of 0 below shows that a failed open drops rows read
    // earlier.
    ASSERT_TRUE(table.open());

    // Reopening on another file closes the first connection: the old table object fails, and a
    // new one works on the new file.
    ASSERT_TRUE(db->open(env.path("b.db").string()));
    EXPECT_FALSE(table.open());
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_FALSE(table.addRecord(&r));
    EXPECT_FALSE(table.exists());
    EXPECT_NE(table.errMsg(), "");
    sql::Table fresh(db->getHandle(), "kv", kKv);
    EXPECT_FALSE(fresh.exists());
    ASSERT_TRUE(fresh.create());

    // The table object outlives its Database; it and a trigger given its old handle must report
    // failure.
    db.reset();
    EXPECT_FALSE(fresh.open());
    sql::Trigger trigger(fresh.getHandle(), "t", "kv", sql::trigger_after, sql::trigger_delete, "select 1");
    EXPECT_FALSE(trigger.create());
    // Exactly one row: the second addRecord, made after the reopen, did not reach the old file.
    EXPECT_EQ(Rows(env.path("a.db").string(), "select key from kv"),
              (std::vector<std::vector<std::string>>{{"k"}}));
}

TEST_F(DatabaseTest, AHandleTheLayerDidNotOpenIsRefused) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(env.path("raw.db").string().c_str(), &raw), SQLITE_OK);
    sql::Table t(raw, "kv", kKv);
    EXPECT_FALSE(t.create());
    EXPECT_FALSE(t.exists());
    sql::Table none(nullptr, "kv", kKv);
    EXPECT_FALSE(none.open());
    sqlite3_close(raw);
    // The refused create() left no table behind.
    EXPECT_TRUE(Rows(env.path("raw.db").string(), "select name from sqlite_master").empty());
}

TEST_F(DatabaseTest, TwoConnectionsToOneFileWaitForEachOther) {
    // The busy time-out lets a writer on a second connection wait for the first one's transaction.
    sql::Database a, b;
    ASSERT_TRUE(a.open(env.path("s.db").string()));
    ASSERT_TRUE(b.open(env.path("s.db").string()));
    sql::Table ta(a.getHandle(), "kv", kKv);
    ASSERT_TRUE(ta.create());
    // The transaction and its insert come before the thread starts, so the first connection
    // already holds the write lock when the second one tries to insert.
    ASSERT_TRUE(a.transactionBegin());
    sql::Record r(ta.fields());
    r.setString(1, "from a");
    ASSERT_TRUE(ta.addRecord(&r));
    std::atomic<pid_t> writerTid{0};
    std::thread writer([&] {
        writerTid = gettid();
        sql::Table tb(b.getHandle(), "kv", kKv);
        sql::Record rb(tb.fields());
        rb.setString(1, "from b");
        EXPECT_TRUE(tb.addRecord(&rb)) << tb.errMsg();
    });
    // The commit comes while the writer sleeps in SQLite's busy wait (nanosleep or clock_nanosleep).
    EXPECT_TRUE(vt::test::WaitUntil([&] {
        // Zero until the thread has stored its id; before that there is no task entry to read.
        if (!writerTid)
            return false;
        // The file starts with the number of the system call the thread is blocked in; on x86-64,
        // 35 is nanosleep and 230 is clock_nanosleep. The trailing space in the match keeps 35
        // from also matching 350.
        std::string call = vt::test::ReadFile("/proc/self/task/" + std::to_string(writerTid) + "/syscall");
        return call.rfind("35 ", 0) == 0 || call.rfind("230 ", 0) == 0;
    }));
    ASSERT_TRUE(a.transactionCommit());
    writer.join();
    // Counted after the join, so both inserts are done: one row from each connection.
    EXPECT_EQ(Rows(env.path("s.db").string(), "select count(*) from kv")[0][0], "2");
}

TEST_F(DatabaseTest, RecursiveTriggersSwitch) {
    sql::Database db;
    ASSERT_TRUE(db.open(env.path("a.db").string()));
    sql::Table t(db.getHandle(), "x", kKv);
    ASSERT_TRUE(db.setTriggerRecursive(true));
    ASSERT_TRUE(t.query("pragma recursive_triggers"));
    EXPECT_EQ(t.getTopRecord()->getValue(0)->asInteger(), 1);
    ASSERT_TRUE(db.setTriggerRecursive(false));
    ASSERT_TRUE(t.query("pragma recursive_triggers"));
    EXPECT_EQ(t.getTopRecord()->getValue(0)->asInteger(), 0);
}

}  // namespace
