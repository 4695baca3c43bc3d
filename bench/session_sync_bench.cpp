// A session sync of 10,000 conversations, each behind the server by one message: reading the
// negotiate answer and applying its rows, then reading the history answer (10,000 messages stored
// in one batch) and updating the 10,000 session rows with the anchor. The answers are read as the
// client's stream reader reads them. Reported against plain
// SQLite inserts of the same messages and session rows (the values the sync stores, search key
// included) in one transaction, timed in the same iterations ("ratio").
#include <sqlite3.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <gloox/iq.h>

#include "BenchHelpers.h"
#include "ReceivedStanza.h"
#include "Data/DataMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/QueryHistory.h"
#include "Logic/xmpp/TextAnswers.h"
#include "Logic/SessionManager.h"
#include "testing/CoreContextFake.h"

namespace {

using benchhelpers::Exec;
constexpr int kRows = 10000;
using Clock = std::chrono::steady_clock;

// Both answers and the plain inserts build their ids here, so row i means the same conversation in
// each: 0 gives u100000@z and 9999 gives u109999@z.
std::string Peer(int i) { return "u" + std::to_string(100000 + i) + "@z"; }

// The message as the text of its item: its own entities escaped again, so that its body keeps its
// escaped sections.
std::string Escape(const std::string& s) {
    std::string out;
    // One pass over the input, so an ampersand written by an escape is not escaped again. The
    // "&lt;" already in a body becomes "&amp;lt;", and one round of XML reading turns it back into
    // "&lt;".
    for (char c : s)
        out += c == '<'   ? std::string("&lt;")
               : c == '>' ? std::string("&gt;")
               : c == '&' ? std::string("&amp;")
                          : std::string(1, c);
    return out;
}

std::string NegotiateAnswer() {
    // The values stand in the order named by the h element, so the first row, "u100000@z,0,5,1",
    // carries flag 0, maxsequence 5 and status 1. HistoryAnswer gives its messages the same
    // sequence, 5.
    std::string rows;
    for (int i = 0; i < kRows; ++i)
        rows += "<r>" + Peer(i) + ",0,5,1</r>";
    return "<x xmlns='session.solvar' action='negotiate' dataid='0004'><lastAnchor>A1</lastAnchor><item>"
           "<h>jid,flag,maxsequence,status</h>" +
           rows + "</item></x>";
}

std::string HistoryAnswer() {
    std::string items;
    for (int i = 0; i < kRows; ++i) {
        // The body's sections are escaped once here and the whole message once more when it goes
        // into its item. Reading the answer removes the outer layer, and reading the message text
        // then removes the inner one.
        const std::string message =
            "<message type='chat' id='ID" + std::to_string(i) + "' from='" + Peer(i) +
            "/pc_win' to='me@z/pc_win'><body type='1' hasAt='false'>&lt;sections&gt;&lt;s type='0'&gt;text " +
            std::to_string(i) +
            "&lt;/s&gt;&lt;/sections&gt;</body><x xmlns='jabber:x:data' type='result'><field var='date'>"
            "<value>2026-12-14 10:00:00</value></field><field var='sequence'><value>5</value></field>"
            "<field var='status'><value>1</value></field></x></message>";
        items += "<item jid='" + Peer(i) + "'>" + Escape(message) + "</item>";
    }
    return "<query xmlns='history.solvar' orgid='-1'>" + items + "</query>";
}

// Both statements are prepared once and reused for all rows, inside a single transaction, so the
// cost is the inserts and one commit.
void PlainInsert(sqlite3* db) {
    Exec(db, "begin");
    sqlite3_stmt* message = nullptr;
    sqlite3_stmt* session = nullptr;
    // The parameters are conversationid, from_id, stanzaid, content and searchkey. The session
    // statement below takes jid, stanzaid, from_id and content, so its second and third are the
    // other way round.
    sqlite3_prepare_v2(
        db,
        "insert into message(conversationid,from_id,to_id,stanzaid,sequence,localsequence,msgstate,"
        "msgtype,contenttype,content,datetime,ishasat,searchkey) "
        "values(?,?,'me@z',?,5,5,1,1,1,?,1797242400,0,?)",
        -1, &message, nullptr);
    sqlite3_prepare_v2(
        db,
        "insert into session(jid,lastmsgid,stanzaid,from_id,to_id,title,msgstatus,msgtype,contenttype,"
        "content,time,unreadcount,weight) values(?,5,?,?,'me@z','',1,1,1,?,1797242400,1,0)",
        -1, &session, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const std::string peer = Peer(i), id = "ID" + std::to_string(i);
        const std::string text = "text " + std::to_string(i);
        const std::string body = "<sections><s type='0'>" + text + "</s></sections>";
        // The two statements share parameters 1 and 4. Parameters 2 and 3 swap peer and stanza id
        // to follow each column list, and only the message has a fifth, the bare text without its
        // section tags.
        for (sqlite3_stmt* st : {message, session}) {
            sqlite3_bind_text(st, 1, peer.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, st == message ? peer.c_str() : id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, st == message ? id.c_str() : peer.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, body.c_str(), -1, SQLITE_TRANSIENT);
            if (st == message)
                sqlite3_bind_text(st, 5, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            // A stepped statement must be reset before it can take new bindings for the next row.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(message);
    sqlite3_finalize(session);
    Exec(db, "commit");
}

void BM_SessionSync(benchmark::State& state) {
    benchhelpers::BenchFolder folder("vt-session-bench");
    CDataMgr* store = CDataMgr::GetInstance();
    store->Init("session_sync");
    sqlite3* db = store->GetDatabase()->getHandle();
    // The answers are built once, before any round, so generating the text is not timed but
    // reading it is.
    const std::string negotiate = benchhelpers::AnswerIq(NegotiateAnswer());
    const std::string history = benchhelpers::AnswerIq(HistoryAnswer());
    coretest::CoreContextFake context(*store);
    CSessionManager sessions(nullptr, &context);
    CMessageMgr messages(nullptr, &context);
    auto round = [&] {
        // Each round starts from empty tables. Rows left by the round before would turn the sync's
        // inserts into work on existing rows.
        Exec(db, "delete from message; delete from session; delete from etag");
        benchhelpers::SyncRound r;
        const auto start = Clock::now();
        r.kept = benchhelpers::WithReceived(negotiate, TextAnswerNamespaces(), [&](const gloox::Tag* tag) {
            gloox::IQ answer(gloox::IQ::Result, gloox::JID("session.z"));
            // The IQ owns the extension and deletes it, so the parsed stanza lives as long as the
            // answer on this callback's stack.
            answer.addExtension(new CSessionManager::CSessionStanza(tag));
            sessions.handleIq(answer);
        });
        r.kept &= benchhelpers::WithReceived(history, TextAnswerNamespaces(), [&](const gloox::Tag* tag) {
            gloox::IQ fetched(gloox::IQ::Result, gloox::JID("history.z"));
            fetched.addExtension(new CQueryHistory(tag, nullptr, store));
            // The context tells the message manager which request this answer belongs to. It has
            // to follow the negotiate answer, whose session rows it updates.
            messages.handleIqID(fetched, CMessageMgr::ContextOfKind(CMessageMgr::kSessionSync));
        });
        // The clock is read before the tables are emptied, and again after, so clearing them
        // counts for neither side.
        const auto synced = Clock::now();
        Exec(db, "delete from message; delete from session; delete from etag");
        const auto plainStart = Clock::now();
        // The plain inserts use the same database handle as the sync, so both write to the same
        // tables in the same file.
        PlainInsert(db);
        const auto plainEnd = Clock::now();
        r.sync = std::chrono::duration<double>(synced - start).count();
        r.plain = std::chrono::duration<double>(plainEnd - plainStart).count();
        return r;
    };
    benchhelpers::RunSyncRounds(state, round, []() -> const char* { return nullptr; });
    state.SetItemsProcessed(state.iterations() * kRows);
    delete store;
}
BENCHMARK(BM_SessionSync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
