// The moments handler's replies, read by gloox's parser and the moments payload and stored as the
// handler stores them: a "querymsg" reply of 500 moment messages (each row, then the etag, in one
// batch) and a feed reply of 10 moments with 100 comments each (the moments rows). Reported against
// plain SQLite inserts of the same rows in one transaction, timed in the same iterations ("ratio").
#include <sqlite3.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <gloox/client.h>
#include <gloox/iq.h>

#include "BenchHelpers.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/MomentStanza.h"
#include "Logic/MomentsHandler.h"
#include "Logic/AccountValues.h"
#include "Logic/OrgCache.h"

namespace {

using benchhelpers::Exec;
using Clock = std::chrono::steady_clock;
// The three sizes feed both the built replies and the row counts checked after storing, so
// changing one here keeps the two in step. The plain moment insert is the exception: it has its
// comment count of 100 written into the SQL.
constexpr int kMessages = 500;
constexpr int kMoments = 10;
constexpr int kComments = 100;

// What the handler asks of the core here: the store, and no window for any reply.
class BenchContext : public ICoreContext {
public:
    // The resource part is repeated in the JID that Reply addresses its IQ to; the account part,
    // me@z, is also the one the client is made with.
    std::string GetClientJid() override { return "me@z/pc_win"; }
    std::string GetLoginUserName() override { return "me"; }
    std::string GetLoginPassword() override { return {}; }
    std::string GetUserAvatarPath(const std::string&) override { return {}; }
    void DownloadAvatar(const stAvatarRequest&) override {}
    bool GetPresence(const std::string&, bool*) override { return false; }
    bool GetFileServer(std::string*, uint16_t*) override { return false; }
    std::string GetSessionString() override { return {}; }
    std::vector<int64_t> CollectDeptIds() override { return {}; }
    HWND UploadProgressWindow() override { return nullptr; }
    // The task is dropped, not run later: a handler step that went through here would never
    // happen, and no worker thread disturbs the timing.
    int PostTask(std::function<void(void*)>, void*) override { return -1; }
    void AddUploadTask(std::unique_ptr<stUploadTask>) override {}
    void AddIqRequestor(const std::string&, HWND) override {}
    HWND TakeIqRequestor(const std::string&) override { return nullptr; }
    CGxClient* GetJabberClient() override { return nullptr; }
    bool IsOnline() const override { return true; }
    // The same singleton that Run initialises and reads through its raw handle, so rows the
    // handler writes by way of the context are the rows Count sees.
    CDataMgr& Store() override { return *CDataMgr::GetInstance(); }
    std::shared_ptr<CNotifyUI> Notify() override { return nullptr; }
    COrgCache& OrgCache() override { return m_orgCache; }
    CAccountValues& AccountValues() override { return m_accountValues; }
    CCoreManagers& Managers() override { return m_managers; }
    std::mutex& OwnConnectionUse() override { return m_use; }
    bool RunImTask(std::function<void()>) override { return false; }
    CLoadServer* GetLoadServer() override { return nullptr; }
    bool ApplyLoginServer() override { return false; }
    void StopServerLookup() override {}
    bool Stopping() const override { return false; }

private:
    // Held by value because the accessors above hand out references to them; the context therefore
    // has to outlive the handler that was given its address.
    COrgCache m_orgCache;
    CAccountValues m_accountValues;
    CCoreManagers m_managers;
    std::mutex m_use;
};

// Adding 10000 and cutting the first digit pads i to four digits: 7 becomes 10007, then "0007",
// and 500 becomes "0500", giving "2026010110500". The values stay distinct for i below 10000, far
// above the counts used here.
std::string Time(int i) { return "202601011" + std::to_string(10000 + i % 50000).substr(1); }

// Messages run from the highest id down, each naming the one below it as nextId, so the chain ends
// with message 1 pointing to 0. They are spread over 40 moments: message 500 has nextId 499 and
// belongs to m20, as 500 % 40 is 20.
std::string MessagesReply() {
    std::string msgs;
    for (int i = kMessages; i > 0; --i)
        msgs += "<msg><msgId>" + std::to_string(i) + "</msgId><nextId>" + std::to_string(i - 1) +
                "</nextId><type>1</type><publicjid>me@z</publicjid><fromjid>u" + std::to_string(i) +
                "@z</fromjid><tojid>me@z</tojid><flag>1</flag><detail/><id>c" + std::to_string(i) +
                "</id><pid/><momentId>m" + std::to_string(i % 40) + "</momentId><content>comment " +
                std::to_string(i) + "</content><etag>1</etag><time>" + Time(i) + "</time></msg>";
    return "<workline xmlns='workline.solvar' oper='querymsg'><item opt='refresh'><msgs etag='e1'>" + msgs +
           "</msgs></item></workline>";
}

// Comment ids run on across the moments so that none repeats: comment 7 of moment 3 is c307. The
// commenters do repeat, u0 to u99 under each moment.
std::string FeedReply() {
    std::string moments;
    for (int m = 0; m < kMoments; ++m) {
        std::string comments;
        for (int c = 0; c < kComments; ++c)
            comments += "<comment><commentid>c" + std::to_string(m * kComments + c) +
                        "</commentid><commentjid>u" + std::to_string(c) +
                        "@z</commentjid><commenttojid/><pcommentid/><createtime>" + Time(c) +
                        "</createtime><content>a comment of some words</content></comment>";
        // The moment's content is markup carried as text, hence the escaped brackets; the parser
        // turns them back, and PlainMoments inserts the unescaped form. The size attribute has to
        // agree with the number of comments put in.
        moments +=
            "<moment><momentid>" + std::to_string(200000 + m) + "</momentid><publicjid>u1@z</publicjid>" +
            "<createtime>" + Time(m) + "</createtime><content>&lt;sections&gt;&lt;s type='0'&gt;moment " +
            std::to_string(m) + "&lt;/s&gt;&lt;/sections&gt;</content><etag>1</etag><comments size='" +
            std::to_string(kComments) + "'>" + comments +
            "</comments><likes size='2' mylike='0'><like etag='1'>u1@z</like><like etag='2'>u2@z</like>" +
            "</likes></moment>";
    }
    return "<workline xmlns='workline.solvar' oper='queryrecmsg'><item opt='new'><moments etag='f1'>" +
           moments + "</moments></item></workline>";
}

// One statement is prepared and reused for all rows inside a single transaction, so the reference
// pays neither for repeated SQL parsing nor for a commit per row.
void PlainMessages(sqlite3* db) {
    Exec(db, "begin");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "insert into moments_message(momentid,messageid,nextmessageid,fromjid,tojid,type,parentid,"
        "commentid,content,datetime,publisherjid,momentcontent,flag) "
        "values(?,?,?,?,'me@z',1,'',?,?,1767232800,'me@z','',1)",
        -1, &st, nullptr);
    for (int i = kMessages; i > 0; --i) {
        const std::string moment = "m" + std::to_string(i % 40), from = "u" + std::to_string(i) + "@z";
        const std::string id = "c" + std::to_string(i), content = "comment " + std::to_string(i);
        // The bound strings die at the end of each pass while a reset statement keeps its
        // bindings, so SQLite is told to take its own copies.
        sqlite3_bind_text(st, 1, moment.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, i);
        sqlite3_bind_int64(st, 3, i - 1);
        sqlite3_bind_text(st, 4, from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, content.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The reply leaves an etag row as well, so the reference writes one too: 501 rows on either
    // side.
    Exec(db, "insert into etag(key,value) values('moments_query_message','e1')");
    Exec(db, "commit");
}

// The comments are not written as rows here; each moment only carries their number, so ten moments
// and the etag make 11 rows.
void PlainMoments(sqlite3* db) {
    Exec(db, "begin");
    // The round has just emptied the table, so this finds nothing to remove; only the cost of the
    // statement enters the time.
    Exec(db, "delete from moments where source = 0");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "insert into moments(momentid,publisherjid,content,commentCnt,likeCnt,createtime,source,"
        "ilike,transfermid,transferJID,transferDetail,searchKey) "
        "values(?,'u1@z',?,100,2,1767232800,0,0,'','','','')",
        -1, &st, nullptr);
    for (int m = 0; m < kMoments; ++m) {
        const std::string id = std::to_string(200000 + m);
        const std::string content = "<sections><s type='0'>moment " + std::to_string(m) + "</s></sections>";
        sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, content.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "insert into etag(key,value) values('moments_query','f1')");
    Exec(db, "commit");
}

// Reads the reply's payload with gloox's parser, as the client's receive loop hands it over, and
// gives it to the handler as the reply of the context.
void Reply(CMomentsHandler& handler, const std::string& xml, int context) {
    benchhelpers::WithParsed(xml, [&](const gloox::Tag* tag) {
        gloox::IQ reply(gloox::IQ::Result, gloox::JID("me@z/pc_win"), "b1");
        reply.setFrom(gloox::JID("workline.z"));
        // The payload is made from the parsed tag by the extension's own factory method, and the
        // IQ takes ownership of it. Both go away when the callback returns, so the handler has to
        // take what it needs during the call.
        reply.addExtension(CMomentStanza().newInstance(tag));
        handler.handleIqID(reply, context);
    });
}

// A query that fails or gives no row returns -1, which no expected count equals, so such a round
// is reported as not stored. Finalizing is harmless when the prepare failed, as the statement is
// then null.
int Count(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

// count: what the stored reply must leave, a number of rows.
template <class Plain>
void Run(benchmark::State& state, const std::string& xml, int context, Plain&& plain, const char* tables,
         const char* count, int expected) {
    // Declared first and so destroyed last, after the store has been deleted at the end of the
    // function.
    benchhelpers::BenchFolder folder("vt-moments-bench");
    CDataMgr* store = CDataMgr::GetInstance();
    store->Init("moments");
    sqlite3* db = store->GetDatabase()->getHandle();
    BenchContext core;
    gloox::Client client(gloox::JID("me@z"), "");
    auto handler = std::make_shared<CMomentsHandler>(&client, &core);
    bool storedAll = false;
    // One round: empty the tables, time the reply, count its rows, empty them again, time the
    // plain inserts. Clearing and counting lie outside both timed spans, and both sides start from
    // empty tables.
    auto round = [&] {
        // The argument holds the delete statements to run, not a list of table names.
        Exec(db, tables);
        benchhelpers::SyncRound r;
        const auto start = Clock::now();
        Reply(*handler, xml, context);
        const auto stored = Clock::now();
        // This has to come before the second clearing, which would remove the rows being counted.
        const bool complete = Count(db, count) == expected;
        Exec(db, tables);
        const auto plainStart = Clock::now();
        plain(db);
        const auto plainEnd = Clock::now();
        r.sync = std::chrono::duration<double>(stored - start).count();
        r.plain = std::chrono::duration<double>(plainEnd - plainStart).count();
        r.kept = true;  // the moments replies are read as elements, not kept as text
        storedAll = complete;
        return r;
    };
    // The second callback reads the verdict the latest round left in storedAll and turns it into
    // an error text, or null when the count matched.
    benchhelpers::RunSyncRounds(
        state, round, [&]() -> const char* { return storedAll ? nullptr : "the reply was not stored"; });
    // The handler is unregistered and released while the client and the context it points to still
    // exist. The store goes last because the handler reaches it through the context; db is its
    // handle and must not be used afterwards.
    handler->Unregister();
    handler.reset();
    delete store;
}

void BM_MomentMessagesReply(benchmark::State& state) {
    // The expected total adds one for the etag: 500 messages + 1 = 501. The count query sums both
    // tables, so a reply stored without its etag fails too.
    Run(state, MessagesReply(), CMomentsHandler::kMessagesRefresh, PlainMessages,
        "delete from moments_message; delete from etag",
        "select (select count(*) from moments_message) + (select count(*) from etag)", kMessages + 1);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_MomentMessagesReply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MomentsFeedReply(benchmark::State& state) {
    Run(state, FeedReply(), CMomentsHandler::kFeedRefresh, PlainMoments,
        "delete from moments; delete from etag",
        "select (select count(*) from moments) + (select count(*) from etag)", kMoments + 1);
    // The rate is in comments, not moments: 10 * 100 = 1,000 items for each reply.
    state.SetItemsProcessed(state.iterations() * kMoments * kComments);
}
BENCHMARK(BM_MomentsFeedReply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
