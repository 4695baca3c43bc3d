// The table layer against plain SQLite statements on the same kind of file: inserting members in
// batches, update-or-add by a column that is not the key (the layer indexes it on first use; the
// reference is the same update, then insert, on an indexed column), and loading one department's
// members. Update-or-add runs at three sizes: items per second stay level when the load is linear;
// the layer's run reports its ratio to the plain statements timed in the same iterations.
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "sql/Sql.h"

namespace {

const sql::Field kMembers[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("profileid", sql::type_int, sql::flag_not_null),
    sql::Field("jid", sql::type_text, sql::flag_not_null),
    sql::Field("name", sql::type_text, sql::flag_not_null),
    sql::Field("deptid", sql::type_int, sql::flag_not_null),
    sql::Field("mobile", sql::type_text),
    sql::Field("phoneticize", sql::type_text),
    sql::Field(sql::DEFINITION_END),
};

constexpr int kBatch = 1000;

std::string FreshFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "vt-sql-bench";
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    std::filesystem::remove(path);
    return path.string();
}

void Fill(sql::Record& r, int i) {
    r.setInteger(1, i);
    r.setString(2, "user" + std::to_string(i) + "@veltis");
    r.setString(3, "成员" + std::to_string(i));
    r.setInteger(4, i % 20);
    r.setString(5, "1380000" + std::to_string(i));
    r.setString(6, "chengyuan" + std::to_string(i));
}

// The member table in a fresh file on a plain connection, after which more runs (e.g. an index).
sqlite3* PlainMembers(const char* name, const char* more = "") {
    sqlite3* db = nullptr;
    sqlite3_open(FreshFile(name).c_str(), &db);
    sqlite3_exec(
        db,
        "create table member (_ID INTEGER PRIMARY KEY, profileid INTEGER NOT NULL, jid TEXT NOT NULL, "
        "name TEXT NOT NULL, deptid INTEGER NOT NULL, mobile TEXT, phoneticize TEXT)",
        nullptr, nullptr, nullptr);
    sqlite3_exec(db, more, nullptr, nullptr, nullptr);
    return db;
}

// Binds the values Fill gives member i to parameters 1-6 (profileid, jid, name, deptid, mobile,
// phoneticize).
void BindMember(sqlite3_stmt* st, int i) {
    std::string jid = "user" + std::to_string(i) + "@veltis", name = "成员" + std::to_string(i),
                mobile = "1380000" + std::to_string(i), py = "chengyuan" + std::to_string(i);
    sqlite3_bind_int64(st, 1, i);
    sqlite3_bind_text(st, 2, jid.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, i % 20);
    sqlite3_bind_text(st, 5, mobile.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 6, py.c_str(), -1, SQLITE_TRANSIENT);
}

const char kPlainInsert[] =
    "insert into member (profileid,jid,name,deptid,mobile,phoneticize) values (?,?,?,?,?,?)";

// The rows written through the layer into a fresh file in batches of one transaction each, added
// or, with upsert, updated by profile id or added.
void LayerBatches(const char* file, int rows, bool upsert) {
    sql::Database db;
    db.open(FreshFile(file));
    sql::Table t(db.getHandle(), "member", kMembers);
    t.create();
    for (int b = 0; b < rows; b += kBatch) {
        sql::Transaction tx(db);
        for (int i = b; i < b + kBatch && i < rows; ++i) {
            sql::Record r(t.fields());
            Fill(r, i);
            if (upsert)
                t.updateoraddRecord(&r, 1);
            else
                t.addRecord(&r);
        }
        tx.commit();
    }
}

void BM_LayerInsertBatches(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state)
        LayerBatches("layer.db", rows, false);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_PlainInsertBatches(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        sqlite3* db = PlainMembers("plain.db");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kPlainInsert, -1, &st, nullptr);
        for (int b = 0; b < rows; b += kBatch) {
            sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            for (int i = b; i < b + kBatch && i < rows; ++i) {
                BindMember(st, i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void PlainUpdateOrAdd(int rows) {
    sqlite3* db = PlainMembers("plain-upsert.db", "create index member_profileid on member(profileid)");
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "update member set profileid=?1,jid=?2,name=?3,deptid=?4,mobile=?5,phoneticize=?6 "
                       "where profileid is ?1",
                       -1, &update, nullptr);
    sqlite3_prepare_v2(db, kPlainInsert, -1, &insert, nullptr);
    for (int b = 0; b < rows; b += kBatch) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (int i = b; i < b + kBatch && i < rows; ++i) {
            BindMember(update, i);
            BindMember(insert, i);
            sqlite3_step(update);
            sqlite3_reset(update);
            if (sqlite3_changes(db) == 0) {
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The layer's run is the benchmark's time; the plain statements run alternately with it, so both see
// the same machine state, and "ratio" is the layer's rows per second over theirs.
void BM_LayerUpdateOrAddBatches(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int rows = int(state.range(0));
    double layerSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        LayerBatches("upsert.db", rows, true);
        auto t1 = Clock::now();
        PlainUpdateOrAdd(rows);
        auto t2 = Clock::now();
        double layer = std::chrono::duration<double>(t1 - t0).count();
        layerSeconds += layer;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(layer);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["ratio"] = layerSeconds > 0 ? plainSeconds / layerSeconds : 0;
}

void BM_PlainUpdateOrAddBatches(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state)
        PlainUpdateOrAdd(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

// One department of 5,000 members out of 100,000.
struct LoadFixture {
    sql::Database db;
    LoadFixture() {
        db.open(FreshFile("load.db"));
        sql::Table t(db.getHandle(), "member", kMembers);
        t.create();
        sql::Transaction tx(db);
        for (int i = 0; i < 100000; ++i) {
            sql::Record r(t.fields());
            Fill(r, i);
            t.addRecord(&r);
        }
        tx.commit();
    }
};

LoadFixture& Loaded() {
    static LoadFixture f;
    return f;
}

void BM_LayerLoadDepartment(benchmark::State& state) {
    sql::Table t(Loaded().db.getHandle(), "member", kMembers);
    for (auto _ : state) {
        t.open(sql::Condition::equals("deptid", 7), "name");
        benchmark::DoNotOptimize(t.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_PlainLoadDepartment(benchmark::State& state) {
    sqlite3* db = Loaded().db.getHandle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select * from member where deptid=? order by name", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, 7);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++n;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

}  // namespace

BENCHMARK(BM_PlainInsertBatches)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerInsertBatches)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUpdateOrAddBatches)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerUpdateOrAddBatches)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoadDepartment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerLoadDepartment)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
