// The message store against plain SQLite statements on the same connection: storing messages,
// loading the newest page of a conversation at 10^4 and 10^6 stored messages (the page must cost
// the same), a keyword search over 10^5 messages, and a history panel's page of 50 in one
// conversation of them (with and without a keyword).
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchHelpers.h"
#include "Data/DataMgr.h"
#include "Logic/MessageTexts.h"
#include "Records/MessageStruct.h"

namespace {

benchhelpers::BenchFolder& Folder() {
    static benchhelpers::BenchFolder folder("vt-data2-bench");
    return folder;
}

CDataMgr* Open(const std::string& account) {
    Folder();
    CDataMgr* mgr = CDataMgr::GetInstance();
    mgr->Init(account.c_str());
    return mgr;
}

std::string Body(int i) {
    return "<sections><s type=\"0\"><![CDATA[message " + std::to_string(i) +
           (i % 97 == 0 ? " quarterly" : "") + " text]]></s></sections>";
}

// Fills the account with rows spread over 100 conversations, through one prepared statement.
void Fill(CDataMgr* mgr, int rows) {
    sqlite3* db = mgr->GetDatabase()->getHandle();
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from message", -1, &count, nullptr);
    int have = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
    sqlite3_finalize(count);
    if (have >= rows)
        return;
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "insert into message(conversationid,from_id,to_id,stanzaid,sequence,localsequence,msgstate,"
        "msgtype,contenttype,content,datetime,ishasat,searchkey) values(?,?,'me@z',?,?,?,1,1,1,?,?,0,?)",
        -1, &st, nullptr);
    for (int i = have; i < rows; ++i) {
        std::string conv = "peer" + std::to_string(i % 100) + "@z";
        int seq = i / 100 + 1;
        std::string id = "ID" + std::to_string(i);
        std::string body = Body(i);
        std::string key = body.substr(32, body.size() - 32 - 12);
        sqlite3_bind_text(st, 1, conv.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, conv.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 4, seq);
        sqlite3_bind_double(st, 5, seq);
        sqlite3_bind_text(st, 6, body.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 7, 1600000000 + i);
        sqlite3_bind_text(st, 8, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

CMessageStruct Message(int i) {
    CMessageStruct m;
    m.conversation = CJid("peer@z");
    m.sender = CJid("peer@z/pc");
    m.recipient = CJid("me@z");
    m.stanzaId = "S" + std::to_string(i);
    m.sequence = i + 1;
    m.datetime = 1600000000 + i;
    m.contentType = ContentType::Text;
    m.content = Body(i);
    m.searchKey = MessageSearchKey(m.contentType, m.content);  // as the logic layer stores a message
    return m;
}

// Both storing benchmarks take their messages in batches made while the timer stands.
constexpr int kBatch = 1000;

// Each run of a storing benchmark on an account of its own: a run on the rows of the run before
// would find its messages stored and measure their updates.
std::string FreshAccount(const std::string& name) {
    static int runs = 0;
    return name + "_" + std::to_string(++runs);
}

std::vector<CMessageStruct> Batch(benchmark::State& state, int& next) {
    state.PauseTiming();
    std::vector<CMessageStruct> batch;
    batch.reserve(kBatch);
    for (int k = 0; k < kBatch; ++k)
        batch.push_back(Message(next++));
    state.ResumeTiming();
    return batch;
}

// The same rows as AddMessage writes (every column, the values bound), through one statement
// prepared once.
void BM_PlainInsert(benchmark::State& state) {
    CDataMgr* mgr = Open(FreshAccount("plain_insert"));
    sqlite3* db = mgr->GetDatabase()->getHandle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "insert into message(conversationid,from_id,to_id,stanzaid,sequence,localsequence,"
        "msgstate,msgtype,contenttype,content,datetime,ishasat,failedcode,searchkey,strReserved,"
        "nReserved) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        -1, &st, nullptr);
    auto text = [&](int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    };
    int next = 0;
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    while (state.KeepRunningBatch(kBatch)) {
        for (const CMessageStruct& m : Batch(state, next)) {
            text(1, m.conversation.bare());
            text(2, m.sender.bare());
            text(3, m.recipient.bare());
            text(4, m.stanzaId);
            sqlite3_bind_int64(st, 5, m.sequence);
            sqlite3_bind_double(st, 6, double(m.sequence));
            sqlite3_bind_int64(st, 7, static_cast<int32_t>(m.state));
            sqlite3_bind_int64(st, 8, static_cast<int32_t>(m.msgType));
            sqlite3_bind_int64(st, 9, static_cast<int32_t>(m.contentType));
            text(10, m.content);
            sqlite3_bind_int64(st, 11, static_cast<uint32_t>(m.datetime));
            sqlite3_bind_int64(st, 12, m.hasAt ? 1 : 0);
            sqlite3_bind_null(st, 13);
            text(14, m.searchKey);
            sqlite3_bind_null(st, 15);
            sqlite3_bind_null(st, 16);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations());
    delete mgr;
}
BENCHMARK(BM_PlainInsert);

// Inside one transaction, as the history reply stores its messages.
void BM_AddMessage(benchmark::State& state) {
    CDataMgr* mgr = Open(FreshAccount("add_message"));
    int next = 0;
    {
        CDataMgr::CTransaction tx(*mgr);
        while (state.KeepRunningBatch(kBatch)) {
            for (CMessageStruct& m : Batch(state, next))
                benchmark::DoNotOptimize(mgr->Messages().AddMessage(&m));
        }
        tx.Commit();
    }
    state.SetItemsProcessed(state.iterations());
    delete mgr;
}
BENCHMARK(BM_AddMessage);

// The plain reference: sql stepped through once an iteration on the account's connection, counting
// the rows whose column has bytes (every row when column is -1).
void StepEachIteration(benchmark::State& state, CDataMgr* mgr, const char* sql, int column = -1) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(mgr->GetDatabase()->getHandle(), sql, -1, &st, nullptr);
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            n += column < 0 || sqlite3_column_bytes(st, column) > 0;
        sqlite3_reset(st);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(st);
}

void BM_PlainPage(benchmark::State& state) {
    const int rows = int(state.range(0));
    CDataMgr* mgr = Open("page" + std::to_string(rows));
    Fill(mgr, rows);
    StepEachIteration(state, mgr,
                      "select * from message where conversationid='peer7@z' order by datetime desc, sequence "
                      "desc limit 15 offset 0",
                      10);
    delete mgr;
}
BENCHMARK(BM_PlainPage)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_LoadMessage(benchmark::State& state) {
    const int rows = int(state.range(0));
    CDataMgr* mgr = Open("page" + std::to_string(rows));
    Fill(mgr, rows);
    for (auto _ : state) {
        std::unique_ptr<MessageList> page(mgr->Messages().LoadMessage("peer7@z", 0, 15));
        benchmark::DoNotOptimize(page->size());
    }
    delete mgr;
}
BENCHMARK(BM_LoadMessage)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_PlainSearch(benchmark::State& state) {
    CDataMgr* mgr = Open("search");
    Fill(mgr, 100000);
    StepEachIteration(state, mgr,
                      "select * from message where searchkey like '%quarterly%' order by datetime "
                      "desc,sequence desc limit 50 offset 0");
    delete mgr;
}
BENCHMARK(BM_PlainSearch)->Unit(benchmark::kMillisecond);

void BM_SearchMessage(benchmark::State& state) {
    CDataMgr* mgr = Open("search");
    Fill(mgr, 100000);
    for (auto _ : state) {
        int pages = -1;
        std::unique_ptr<MessageList> hits(mgr->Search().SearchMessage("", 1, 50, &pages, -1, "quarterly"));
        benchmark::DoNotOptimize(hits->size());
    }
    delete mgr;
}
BENCHMARK(BM_SearchMessage)->Unit(benchmark::kMillisecond);

// A history panel's page: the second page of 50 of one conversation with its page count, and the
// same page of a keyword search in it, at 10^5 stored messages. The reference counts and pages
// with the same conditions.
void BM_PlainHistoryPage(benchmark::State& state) {
    CDataMgr* mgr = Open("search");
    Fill(mgr, 100000);
    const std::string where = std::string(" from message where conversationid='peer7@z'") +
                              (state.range(0) ? " and searchkey like '%quarterly%'" : "");
    sqlite3* db = mgr->GetDatabase()->getHandle();
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* page = nullptr;
    sqlite3_prepare_v2(db, ("select count(*)" + where).c_str(), -1, &count, nullptr);
    sqlite3_prepare_v2(
        db, ("select *" + where + " order by datetime desc,sequence desc limit 50 offset 50").c_str(), -1,
        &page, nullptr);
    for (auto _ : state) {
        int64_t rows = 0;
        if (sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        int n = 0;
        while (sqlite3_step(page) == SQLITE_ROW)
            ++n;
        sqlite3_reset(page);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(page);
    delete mgr;
}
BENCHMARK(BM_PlainHistoryPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HistoryPage(benchmark::State& state) {
    CDataMgr* mgr = Open("search");
    Fill(mgr, 100000);
    const std::string keyword = state.range(0) ? "quarterly" : "";
    for (auto _ : state) {
        int pages = 0;  // counted, as the panel asks
        std::unique_ptr<MessageList> page(mgr->Search().SearchMessage("peer7@z", 2, 50, &pages, -1, keyword));
        benchmark::DoNotOptimize(page ? page->size() : 0);
        benchmark::DoNotOptimize(pages);
    }
    delete mgr;
}
BENCHMARK(BM_HistoryPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
