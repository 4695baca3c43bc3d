/*
 * Stresses one connection shared by seven threads: six update or add rows under keys of their own
 * while a seventh inserts rows in transactions. Threads tally problems in an atomic counter, and
 * the main thread checks that tally and the table's contents once all are joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SqlTestUtil.h"

namespace {

using sqltest::Rows;

const sql::Field kCounters[] = {
    sql::Field(sql::FIELD_KEY), sql::Field("key", sql::type_text, sql::flag_not_null),
    sql::Field("value", sql::type_int, sql::flag_not_null), sql::Field(sql::DEFINITION_END)};

class ThreadsTest : public sqltest::DbTest {};

// Several threads share one connection, each with its own table object: writers update-or-add their
// own keys, a batch writer commits transactions, readers load; every row ends where it should.
TEST_F(ThreadsTest, SharedConnectionStaysConsistent) {
    constexpr int kThreads = 6, kKeys = 25, kRounds = 3;
    ASSERT_TRUE(db.execute("pragma synchronous = off"));  // speed only; the locking is what is tested
    {
        sql::Table t(db.getHandle(), "counters", kCounters);
        ASSERT_TRUE(t.create());
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        // n is captured by value because the loop changes it while earlier threads still run; the
        // rest is shared by reference and must outlive the joins.
        threads.emplace_back([&, n] {
            sql::Table t(db.getHandle(), "counters", kCounters);
            for (int round = 1; round <= kRounds; ++round) {
                for (int k = 0; k < kKeys; ++k) {
                    sql::Record r(t.fields());
                    // The quote inside the key, as in t0'k0, makes each write and lookup depend on
                    // correct escaping.
                    r.setString(1, "t" + std::to_string(n) + "'k" + std::to_string(k));
                    r.setInteger(2, round);
                    // Field 1, the key, decides between update and add: round 1 adds the row,
                    // rounds 2 and 3 must find it again, or the count of 1 below fails.
                    if (t.updateoraddRecord(&r, 1) == 0)
                        ++failures;
                    if (!t.open(sql::Condition::equals("key", r.getValue(1)->asString())) ||
                        t.recordCount() != 1)
                        ++failures;
                }
            }
        });
    }
    threads.emplace_back([&] {
        sql::Table t(db.getHandle(), "counters", kCounters);
        for (int b = 0; b < 10; ++b) {
            // Scoped to one pass, so each batch of five rows ends before the next begins.
            sql::Transaction tx(db);
            if (!tx.active()) {
                ++failures;
                continue;
            }
            for (int i = 0; i < 5; ++i) {
                sql::Record r(t.fields());
                r.setString(1, "batch" + std::to_string(b) + "_" + std::to_string(i));
                r.setInteger(2, b);
                if (!t.addRecord(&r))
                    ++failures;
            }
            if (!tx.commit())
                ++failures;
        }
    });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // 6 * 25 = 150 counter rows plus 10 * 5 = 50 batch rows gives 200; repeated rounds add none.
    EXPECT_EQ(Rows(file, "select count(*) from counters")[0][0], std::to_string(kThreads * kKeys + 50));
    EXPECT_EQ(Rows(file, "select count(*) from counters where key like 't%' and value<>" +
                             std::to_string(kRounds))[0][0],
              "0");
}

}  // namespace
