// The live-class lists of 20 schools x 30 classes x 60 members synced into an empty account
// database through the live-class client against the live-class service emulator on loopback, the
// way the live-class page gets them: the school list, then one class list per new school and one
// member list per new class asked by the tree helper, each stored and shown in the trees of a host
// window. Reported against plain SQLite: prepared inserts of the same rows into equivalent tables
// of a temporary file, one transaction per list as the client writes them, timed in the same
// iterations ("ratio").
#include <sqlite3.h>

#include <chrono>
#include <string>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "Logic/AccountValues.h"
#include "BenchHelpers.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/CoreServices.h"
#include "Logic/GroupMgr.h"
#include "Logic/OrgCache.h"
#include "Logic/TavloMgr.h"
#include "Trees/TavloTreeHelper.h"
#include "dui/UIlib.h"
#include "tavloservice/TavloService.h"
#include "testing/FakeClientCore.h"

namespace {

using benchhelpers::Exec;
using vt::test::TavloService;
using Clock = std::chrono::steady_clock;
// Together these give 20 x 30 = 600 classes and 600 x 60 = 36,000 members. The member count is
// also written out as 60 in the class replies and in the plain class insert, so a change to
// kMembers has to reach those two places.
constexpr int kSchools = 20;
constexpr int kClasses = 30;
constexpr int kMembers = 60;

std::string SchoolId(int s) { return "S" + std::to_string(s); }
// Class 7 of school 3 is C307. The ids stay unique as long as a school has at most 100 classes.
std::string ClassId(int s, int c) { return "C" + std::to_string(s * 100 + c); }

// The id after key in a flat JSON body.
std::string ValueOf(const std::string& body, const std::string& key) {
    // The marker includes the colon and the opening quote, so the body must have no space between
    // key and value. From {"schoolId":"S7"} the key schoolId gives S7, and a key that is not there
    // gives an empty string.
    const std::string marker = "\"" + key + "\":\"";
    size_t at = body.find(marker);
    if (at == std::string::npos)
        return {};
    at += marker.size();
    return body.substr(at, body.find('"', at) - at);
}

// The school list is one fixed reply, while classes and members are made up per request from the
// id in its body. The responders capture nothing and so depend only on the request.
void Serve(TavloService& svc) {
    TavloService::Reply schools;
    std::string data = "[";
    for (int s = 0; s < kSchools; ++s)
        data += (s ? "," : "") + std::string("{\"schoolId\":\"") + SchoolId(s) + "\",\"name\":\"学校" +
                std::to_string(s) + "\",\"update\":0}";
    schools.data = data + "]";
    schools.etag = "E";
    svc.SetReply("getSchoolsOfProfile", schools);
    svc.SetResponder("getClassesOfProfile", [](const TavloService::Request& r) {
        const std::string school = ValueOf(r.body, "schoolId");
        // Drops the leading S, so "S7" gives 7, the number ClassId needs.
        const int s = std::stoi(school.substr(1));
        std::string list = "[";
        for (int c = 0; c < kClasses; ++c)
            list += (c ? "," : "") + std::string("{\"classId\":\"") + ClassId(s, c) + "\",\"schoolId\":\"" +
                    school + "\",\"name\":\"班级" + std::to_string(c) + "\",\"count\":60,\"update\":0}";
        TavloService::Reply reply;
        reply.data = list + "]";
        reply.etag = "E";
        return reply;
    });
    svc.SetResponder("getClassMembers", [](const TavloService::Request& r) {
        const std::string cls = ValueOf(r.body, "classId");
        std::string list = "[";
        // Member 5 of class C307 gets the id C307_5 and profile 100005. Profile ids repeat from
        // class to class, and only the member id is unique. The constant school id S is also what
        // the plain inserts store.
        for (int m = 0; m < kMembers; ++m)
            list += (m ? "," : "") + std::string("{\"classMemberId\":\"") + cls + "_" + std::to_string(m) +
                    "\",\"classId\":\"" + cls + "\",\"schoolId\":\"S\",\"profileId\":\"" +
                    std::to_string(100000 + m) + "\",\"name\":\"成员" + std::to_string(m) +
                    "\",\"role\":\"学生\",\"pyName\":\"chengyuan\",\"pyjcName\":\"cy\",\"update\":0}";
        TavloService::Reply reply;
        reply.data = list + "]";
        reply.etag = "E";
        return reply;
    });
}

// InitWindow looks up the inner layout by the name "trees", so the two names must stay the same.
const char* kSkin =
    R"(<Window size="360,600"><VerticalLayout><VerticalLayout name="trees"/></VerticalLayout></Window>)";

class HostWnd : public DuiLib::WindowImplBase {
public:
    explicit HostWnd(std::shared_ptr<CTavloMgr> mgr)
        : WindowImplBase("TavloBenchWnd", kSkin, true), m_mgr(mgr) {}
    // The trees can be set up only here, once the skin has been built and its container can be
    // found.
    void InitWindow() override {
        m_PaintManager.SetSkinFolder(DuiLib::CPaintManagerUI::GetResourcePath() + "skin/");
        ClientServices services;
        services.liveClasses = &m_liveClasses;
        services.org = &m_org;
        trees.Init(static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl("trees")), &m_PaintManager,
                   services);
    }
    // Each payload arrives in wParam and is taken over by a temporary that lives until the end of
    // its statement, so the tree helper can use the raw pointer during the call. Applying schools
    // leads to the class requests, and applying classes to the member requests.
    LRESULT HandleCustomMessage(UINT m, WPARAM w, LPARAM, BOOL& handled) override {
        handled = TRUE;
        if (m == MSG_TAVLO_SCHOOLS_SYNCED)
            trees.ApplySchools(TakeMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(w).get());
        else if (m == MSG_TAVLO_CLASSES_SYNCED)
            trees.ApplyClasses(TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(w).get());
        else if (m == MSG_TAVLO_MEMBERS_SYNCED) {
            trees.ApplyMembers(TakeMessagePayload<MSG_TAVLO_MEMBERS_SYNCED>(w).get(), 0);
            // The benchmark waits on this count, so it goes up only after the list has been
            // applied to the trees.
            ++memberLists;
        } else
            handled = FALSE;
        return 0;
    }
    CTavloTreeHelper trees;
    int memberLists = 0;

private:
    std::shared_ptr<CTavloMgr> m_mgr;
    // The service asks for the manager at each call through this window, so m_mgr is declared
    // before it. Likewise m_cache comes before m_org, which is built on it.
    CTavloMgrService m_liveClasses{[this] { return m_mgr; }};
    COrgCache m_cache;
    COrgCacheService m_org{m_cache};
};

// The same rows through plain prepared statements, one transaction per list.
double PlainInserts(const std::string& path) {
    // The time covers opening the file, creating the tables, all inserts and the close.
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    // The path must be new in each round, since the create statements expect a file without these
    // tables.
    sqlite3_open(path.c_str(), &db);
    Exec(db,
         "create table s(id text primary key, profileid, orgid, name, type, description, imageurl, status, "
         "liveservicestatus)");
    Exec(db, "create table c(id text primary key, profileid, schoolid, name, membercount, hash)");
    Exec(db,
         "create table m(id text primary key, profileid, schoolid, classid, name, role, hash, pyName, "
         "pyjcName)");
    sqlite3_stmt* s = nullptr;
    sqlite3_stmt* c = nullptr;
    sqlite3_stmt* m = nullptr;
    // Only the values that differ between rows are bound: id and name for a school; id, school and
    // name for a class; id, profile, class and name for a member.
    sqlite3_prepare_v2(db, "insert or replace into s values(?,'','',?,'','','','','')", -1, &s, nullptr);
    sqlite3_prepare_v2(db, "insert or replace into c values(?,'',?,?,60,'')", -1, &c, nullptr);
    sqlite3_prepare_v2(db, "insert or replace into m values(?,?,'S',?,?,'学生','','chengyuan','cy')", -1, &m,
                       nullptr);
    // The callers pass temporaries, so SQLite has to take its own copy of the text. The length is
    // in bytes, which suits the UTF-8 names.
    auto text = [](sqlite3_stmt* st, int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    };
    // One transaction for the schools, one per school for its classes and one per class for its
    // members make 1 + 20 + 600 = 621 commits.
    Exec(db, "begin");
    for (int i = 0; i < kSchools; ++i) {
        text(s, 1, SchoolId(i));
        text(s, 2, "学校" + std::to_string(i));
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    Exec(db, "commit");
    for (int i = 0; i < kSchools; ++i) {
        Exec(db, "begin");
        for (int k = 0; k < kClasses; ++k) {
            text(c, 1, ClassId(i, k));
            text(c, 2, SchoolId(i));
            text(c, 3, "班级" + std::to_string(k));
            sqlite3_step(c);
            sqlite3_reset(c);
        }
        Exec(db, "commit");
        for (int k = 0; k < kClasses; ++k) {
            Exec(db, "begin");
            for (int j = 0; j < kMembers; ++j) {
                text(m, 1, ClassId(i, k) + "_" + std::to_string(j));
                text(m, 2, std::to_string(100000 + j));
                text(m, 3, ClassId(i, k));
                text(m, 4, "成员" + std::to_string(j));
                sqlite3_step(m);
                sqlite3_reset(m);
            }
            Exec(db, "commit");
        }
    }
    // The statements are finalized first because sqlite3_close refuses to close a connection that
    // still has any.
    sqlite3_finalize(s);
    sqlite3_finalize(c);
    sqlite3_finalize(m);
    sqlite3_close(db);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SyncIntoTrees(benchmark::State& state) {
    benchhelpers::BenchFolder folder("tavlobench");
    DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_SOURCE_DIR) + "/client/");
    FakeClientCore core;
    core.jid = "1001@z/pc_win";
    CAccountValues values;
    values.SetOwnProfile("1001", false);
    TavloService svc;
    Serve(svc);
    auto notify = std::make_shared<CNotifyUI>();
    double client = 0, plain = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Dropping the instance makes the next GetInstance build a new store, and the account name
        // changes with the round (u1, u2), so each sync begins with an empty database.
        delete CDataMgr::GetInstance();
        CDataMgr::GetInstance()->Init(("u" + std::to_string(round)).c_str());
        CTavloMgr::stDeps deps;
        deps.serviceAddress = svc.base();
        deps.store = CDataMgr::GetInstance();
        deps.notify = notify;
        deps.account = &core;
        deps.pictures = &core;
        deps.values = &values;
        deps.logoDir = folder.path;
        auto mgr = std::make_shared<CTavloMgr>(std::move(deps));
        auto* wnd = new HostWnd(mgr);
        wnd->Create(nullptr, "bench", UI_WNDSTYLE_DIALOG, 0);
        // The clock starts after the store, manager and window are ready, so client_s leaves their
        // setup out.
        const auto start = Clock::now();
        if (auto stored = mgr->SyncSchools(wnd->GetHWND()))
            PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(wnd->GetHWND(), std::move(stored));
        // The posted messages are handled on this thread inside processEvents. The loop ends when
        // the 600th member list, 20 x 30, has been applied.
        while (wnd->memberLists < kSchools * kClasses)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        client += std::chrono::duration<double>(Clock::now() - start).count();
        // The native window goes first, then pending events are run while the object still exists,
        // and only then is it deleted. The manager is released after the window that shares it.
        DestroyWindow(wnd->GetHWND());
        QCoreApplication::processEvents();
        delete wnd;
        mgr.reset();
        plain += PlainInserts(folder.path + "/plain" + std::to_string(round) + ".db");
    }
    delete CDataMgr::GetInstance();
    state.counters["client_s"] = client / round;
    state.counters["plain_s"] = plain / round;
    // Client seconds over plain seconds, so 3 would mean the client took three times as long as
    // the inserts.
    state.counters["ratio"] = plain > 0 ? client / plain : 0;
}
// The benchmark's own time spans the whole iteration, including setup and the plain inserts. The
// counters hold the separate times.
BENCHMARK(BM_SyncIntoTrees)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

// The application object must exist before a benchmark creates windows or runs events, and it
// outlives them all here, so the stock benchmark main is not used.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
