// A 5,000-member organisation synced through the organisation manager the way the client gets it:
// the department tree answer (kind 29) stores the organisation's root department with its root
// type, then the answer of "get-all-member-summary-dept" (kind 43) for that department, asked with
// data = root type + department id, brings the department, 5,000 profiles, memberships and
// department links with the service's digests. Each answer is read by the payload factory, as
// gloox does on receipt, and run as the pool job the manager makes of a reply; the sync stores the
// rows and their entity tags in one batch and checks the digests against the store. The answers are
// read as the client's stream reader reads them. Reported
// against plain SQLite: prepared inserts of the same rows into equivalent tables of a temporary
// file in one transaction, timed in the same iterations ("ratio").
#include <sqlite3.h>

#include <chrono>
#include <set>
#include <string>

#include <benchmark/benchmark.h>
#include <gloox/iq.h>

#include "BenchHelpers.h"
#include "ReceivedStanza.h"
#include "Data/DataMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/GroupPayload.h"
#include "Logic/xmpp/TextAnswers.h"
#include "testing/CoreContextFake.h"

namespace {

using benchhelpers::Exec;
// PlainInsert spells out 900, 7 and 5000 inside its SQL text, so a change to kMembers, kDept or
// kOrg has to be made there as well, or the two sides stop storing the same rows.
constexpr int kMembers = 5000;
constexpr int kDept = 900;
constexpr int kOrg = 7;
constexpr char kRootType[] = "1";
// DeptRow fills these nine columns by position: 900, 7, 0, the name, an empty type, weight 0, root
// type 1, count 5000, modify-flag 1. Both answers use the pair, so header and row must change
// together.
constexpr char kDeptHeader[] = "dept-id,org-id,parent-id,name,type,weight,root-type,count,modify-flag";
using Clock = std::chrono::steady_clock;

const char* const kNames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋"};

// The three id ranges do not overlap: 100000 to 104999, 200000 to 204999 and 300000 to 304999.
// Each id has six digits, which DeptAnswer relies on when it cuts the first three off a profile
// id.
int64_t ProfileId(int i) { return 100000 + i; }
int64_t MemberId(int i) { return 200000 + i; }
int64_t LinkId(int i) { return 300000 + i; }
// Deterministic, so the answer and the plain inserts get the same name for the same i. A third
// character is added unless i divides by 3: i = 15 gives 刘丽, i = 25 gives 李丽敏. Names repeat across
// members; only the ids tell rows apart. No name holds a comma or a markup character, so the rows
// need no escaping.
std::string Name(int i) {
    return std::string(kNames[i % 12]) + kGiven[i % 10] + (i % 3 ? kGiven[(i / 7) % 10] : "");
}

// Joins its arguments unescaped, so they must already be valid XML text, with commas only between
// columns. An empty hash leaves the attribute out altogether. The fixed tag v9 is the value Synced
// looks for afterwards.
std::string Item(const std::string& status, const std::string& hash, const std::string& header,
                 const std::string& rows) {
    return "<item status='" + status + "' etag='v9'" + (hash.empty() ? "" : " hash='" + hash + "'") +
           "><table><h>" + header + "</h>" + rows + "</table></item>";
}

std::string DeptRow() {
    return "<r>" + std::to_string(kDept) + "," + std::to_string(kOrg) + ",0,教研组,,0," + kRootType + "," +
           std::to_string(kMembers) + ",1</r>";
}

// The department tree: the organisation's root department.
std::string TreeAnswer() {
    // The item is built without a digest, so this answer carries only its entity tag and the
    // single department row.
    return "<operate xmlns='jabber:iq:group' app='org' oper='get-dept-root' ser='' status='200'>" +
           Item("200", "", kDeptHeader, DeptRow()) + "</operate>";
}

// Builds five items whose order matters: department, an empty item with the digest of no ids,
// profiles, members, links. Synced asks for tags by these positions, counted from 0. The data
// attribute is the root type followed directly by the department id, here 1 and 900, giving 1900.
std::string DeptAnswer() {
    const std::string dept = std::to_string(kDept), org = std::to_string(kOrg);
    std::string profiles, members, links;
    std::set<int64_t> profileIds, memberIds, linkIds;
    for (int i = 0; i < kMembers; ++i) {
        const std::string pid = std::to_string(ProfileId(i)), mid = std::to_string(MemberId(i)),
                          lid = std::to_string(LinkId(i)), name = Name(i);
        // Twenty columns, matched by position to the header passed with the profiles. For i = 4
        // the avatar is set, sex is 0, mobile is 139100004, py-name is py100004 and pyjc-name is
        // p004. Three members in four have an empty avatar. The run of commas leaves improved
        // through school empty before the closing modify-flag, so a comma more or less would shift
        // every later column.
        profiles += "<r>" + pid + "," + pid + "," + name + "," +
                    (i % 4 ? std::string() : "http://127.0.0.1:1/a/" + pid + ".png") + "," +
                    std::to_string(i % 2) + ",139" + pid + ",py" + pid + ",1,p" + pid.substr(3) +
                    ",,1,,,,,,,,,1</r>";
        // Twenty-two columns: the seven commas after the name skip to conf-userpwd, the next four
        // to join-type and the last five to modify-flag. The position i serves as the member's no.
        members += "<r>" + mid + "," + org + "," + pid + "," + pid + "," + std::to_string(i) + "," + name +
                   ",,,,,,,c" + mid + ",,,,1,,,,,1</r>";
        // The profile id comes before the member id here, the reverse of the column order in
        // PlainInsert's link statement.
        links += "<r>" + lid + "," + pid + "," + mid + "," + org + "," + dept + ",教师,,0,教研组,,1</r>";
        // The ids are gathered in the loop that writes the rows, so each digest covers exactly the
        // rows sent with it. A row added without its id would make the digest disagree with the
        // store.
        profileIds.insert(ProfileId(i));
        memberIds.insert(MemberId(i));
        linkIds.insert(LinkId(i));
    }
    // the service answers with the data it was asked with
    return std::string(
               "<operate xmlns='jabber:iq:group' app='org' oper='get-all-member-summary-dept' ser='' "
               "status='200' data='") +
           kRootType + dept + "'>" + Item("200", "", kDeptHeader, DeptRow()) +
           "<item status='200' etag='v9' hash='" + CGroupMgr::DigestOfIds({}) + "'/>" +
           Item("200", CGroupMgr::DigestOfIds(profileIds),
                "profile-id,user-name,name,avatar,sex,mobile,py-name,type,pyjc-name,tel,actived,improved,"
                "edu-id,s-mobile,email,birthday,address,hometown,school,modify-flag",
                profiles) +
           Item("200", CGroupMgr::DigestOfIds(memberIds),
                "member-id,org-id,profile-id,user-name,no,name,email,tel-office,call-number,answer-number,"
                "call-userid,conf-userid,conf-userpwd,enable-call,enable-conf,enable-notice,join-type,"
                "notice-tel,identity-name,children-name,childeren-relationship,modify-flag",
                members) +
           Item(
               "200", CGroupMgr::DigestOfIds(linkIds),
               "member-dept-id,profile-id,member-id,org-id,dept-id,duty-name,duty-type,weight,path-name,type,"
               "modify-flag",
               links) +
           "</operate>";
}

// The reference: the same rows in tables of the same columns, in one transaction.
void PlainInsert(sqlite3* db) {
    // Without an explicit transaction SQLite would commit after every insert, and the reference
    // would mostly measure commits.
    Exec(db, "begin");
    Exec(db,
         "insert into org_dept(deptid,orgid,parentid,deptname,typename,weight,roottype,nCount) "
         "values(900,7,0,'教研组','',0,1,5000)");
    sqlite3_stmt* profile = nullptr;
    sqlite3_stmt* member = nullptr;
    sqlite3_stmt* link = nullptr;
    // Actived and type are constants in the statement, equal to the 1 sent for them in the profile
    // rows, so seven values are left to bind.
    sqlite3_prepare_v2(db,
                       "insert into member_profile(profileid,jid,avatar,name,gender,mobile,actived,"
                       "phoneticize,type) values(?,?,?,?,?,?,'1',?,'1')",
                       -1, &profile, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into org_member_Org(memberid,orgid,profileid,username,no,name,confuserpwd,"
                       "jointype) values(?,7,?,?,?,?,?,1)",
                       -1, &member, nullptr);
    // Only the three ids vary between links; the rest is written into the statement with the
    // values the answer's link rows carry.
    sqlite3_prepare_v2(db,
                       "insert into org_member_department(memberdeptid,orgid,memberid,profileid,deptid,"
                       "dutyname,dutytype,weight,pathName) values(?,7,?,?,900,'教师','',0,'教研组')",
                       -1, &link, nullptr);
    for (int i = 0; i < kMembers; ++i) {
        // These strings are put together inside the timed part, so their cost counts towards the
        // plain figure. They repeat the values DeptAnswer puts in its rows, except jid, which adds
        // @z to the profile id.
        const std::string pid = std::to_string(ProfileId(i)), mid = std::to_string(MemberId(i)),
                          name = Name(i), mobile = "139" + pid,
                          avatar = i % 4 ? std::string() : "http://127.0.0.1:1/a/" + pid + ".png",
                          jid = pid + "@z", py = "py" + pid, pwd = "c" + mid;
        sqlite3_bind_int64(profile, 1, ProfileId(i));
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on how long the local string lives.
        sqlite3_bind_text(profile, 2, jid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(profile, 3, avatar.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(profile, 4, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(profile, 5, i % 2);
        sqlite3_bind_text(profile, 6, mobile.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(profile, 7, py.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(profile);
        // A stepped statement must be reset before new values can be bound to it; without this the
        // binds for the next member would fail.
        sqlite3_reset(profile);
        sqlite3_bind_int64(member, 1, MemberId(i));
        sqlite3_bind_int64(member, 2, ProfileId(i));
        sqlite3_bind_text(member, 3, pid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(member, 4, i);
        sqlite3_bind_text(member, 5, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(member, 6, pwd.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(member);
        sqlite3_reset(member);
        sqlite3_bind_int64(link, 1, LinkId(i));
        sqlite3_bind_int64(link, 2, MemberId(i));
        sqlite3_bind_int64(link, 3, ProfileId(i));
        sqlite3_step(link);
        sqlite3_reset(link);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so they
    // are released here and not left to the caller.
    sqlite3_finalize(profile);
    sqlite3_finalize(member);
    sqlite3_finalize(link);
    Exec(db, "commit");
}

// Returns -1 when the statement cannot be prepared or yields no row, a value no real count can
// equal. After a failed prepare st is still null, which sqlite3_finalize accepts as a no-op.
int Count(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const int n = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// Every row is stored, and every part with rows kept its tag: a digest that disagreed with the store
// would have cleared it.
bool Synced(sqlite3* db, CDataMgr& store) {
    for (const char* table : {"member_profile", "org_member_Org", "org_member_department"})
        if (Count(db, ("select count(*) from " + std::string(table)).c_str()) != kMembers)
            return false;
    // The tree answer's tag is looked up with part 0 and an empty key.
    if (store.KeyValues().GetETagByParts(kExtGroup, 29, 0, std::string()) != "v9")
        return false;
    // Part 1 is left out because its item is sent without a table. The key is the bare department
    // id, 900, not the 1900 of the data attribute.
    for (int part : {0, 2, 3, 4})
        if (store.KeyValues().GetETagByParts(kExtGroup, 43, part, std::to_string(kDept)) != "v9")
            return false;
    return true;
}

// The databases and the answer texts are prepared once; each round then clears the tables and
// times the sync and the plain inserts one after the other.
void BM_GroupDeptSync(benchmark::State& state) {
    benchhelpers::BenchFolder folder("vt-group-bench");
    CDataMgr* store = CDataMgr::GetInstance();
    store->Init("group_sync");
    sqlite3* db = store->GetDatabase()->getHandle();
    sqlite3* plain = nullptr;
    sqlite3_open((folder.path + "/plain.db").c_str(), &plain);
    // The unique constraints are part of the comparison: SQLite maintains an index for each one
    // during the inserts, so dropping one would make the reference cheaper.
    Exec(plain,
         "create table org_dept(id integer primary key,deptid int not null,orgid int not null,"
         "parentid int not null,deptname text not null,typename text not null,weight int,roottype int,"
         "nCount int,strUserdata text,nTag int);"
         "create table member_profile(id integer primary key,profileid int not null unique,jid text not null,"
         "avatar text not null,name text not null,gender int not null,email text,mobile text,birthday text,"
         "tel text,address text,actived text,phoneticize text,type text,improved text,eduId text,school text,"
         "hometown text,userdata text,tag int);"
         "create table org_member_Org(id integer primary key,memberid int not null,orgid int not null,"
         "profileid int not null,username text not null,no text not null,name text not null,email text,"
         "telnumber text,callnumber text,answernumber text,calluserid text,confuserid text,confuserpwd text,"
         "jointype int,userdata text,tag int,unique(memberid,orgid));"
         "create table org_member_department(id integer primary key,memberdeptid int not null unique,"
         "orgid int not null,memberid int not null,profileid int not null,deptid int not null,dutyname text "
         "not null,dutytype text not null,weight int not null,pathName text,deptType int,strUserData text,"
         "nTag int)");
    // Both texts are built before the rounds, so generating 5,000 rows of XML is not timed.
    const std::string tree = benchhelpers::AnswerIq(TreeAnswer()),
                      answer = benchhelpers::AnswerIq(DeptAnswer());
    coretest::CoreContextFake context(*store);
    CGroupMgr groups(nullptr, &context);
    // what handleIqID hands the pool for a reply of that kind; false when not read from its text
    auto runReply = [&](int kind, const std::string& xml) {
        // The factory turns the received tag into the reply payload, which the job below is then
        // built on. The job is a local, and RunParser is called directly, so no pool is involved
        // in the measurement.
        const CGroupMgr::CGroup factory;
        CGroupMgr::CGroup* reply = nullptr;
        const bool kept = benchhelpers::WithReceived(xml, TextAnswerNamespaces(), [&](const gloox::Tag* tag) {
            reply = static_cast<CGroupMgr::CGroup*>(factory.newInstance(tag));
        });
        CGroupMgr::GroupIQ job(gloox::IQ::Result, kind, reply, "bench" + std::to_string(kind), &groups);
        CGroupMgr::RunParser(&job);
        return kept;
    };
    // One text serves both databases because the four tables have the same names in each.
    const char* clear =
        "delete from member_profile; delete from org_member_Org; delete from org_member_department; "
        "delete from org_dept";
    // Clearing happens before the clock starts. Left-over rows would hit the unique constraints of
    // the plain tables in the next round. Only the store has an etag table, hence the separate
    // delete.
    auto round = [&] {
        Exec(db, clear);
        Exec(db, "delete from etag");
        Exec(plain, clear);
        benchhelpers::SyncRound r;
        const auto start = Clock::now();
        // The tree goes first, as in the client; if it was not read from its text, the department
        // answer is not run and the round is marked as not kept.
        r.kept = runReply(29, tree) && runReply(43, answer);
        const auto synced = Clock::now();
        PlainInsert(plain);
        const auto plainEnd = Clock::now();
        r.sync = std::chrono::duration<double>(synced - start).count();
        r.plain = std::chrono::duration<double>(plainEnd - synced).count();
        return r;
    };
    // The check returns null for a good round and otherwise the message to report. It also counts
    // the plain links, so a reference that failed to insert them is not taken for a fast one.
    benchhelpers::RunSyncRounds(state, round, [&]() -> const char* {
        if (!Synced(db, *store) || Count(plain, "select count(*) from org_member_department") != kMembers)
            return "the sync did not store every member with its entity tags";
        return nullptr;
    });
    // One item is one member, so the reported rate is members per second.
    state.SetItemsProcessed(state.iterations() * kMembers);
    sqlite3_close(plain);
    delete store;
}
BENCHMARK(BM_GroupDeptSync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
