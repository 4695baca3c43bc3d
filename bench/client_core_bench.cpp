// The client core's hot and idle paths. Received chat messages per second through the receive path
// (cleaning, gloox's parser, the message manager's parse, store and post to the main window),
// against a plain SQLite insert of one row per message; and the CPU one core takes while its
// connection to the scripted service (in a child process) is open and idle for 10 s.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QObject>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchHelpers.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Bodies/ServerMessage.h"
#include "Logic/xmpp/GxClient.h"
#include "Logic/xmpp/LoadServer.h"
#include "service/ScriptedService.h"
#include "testing/CoreContextFake.h"

namespace {

std::string Stanza(int64_t sequence) {
    return "<message type='chat' id='" + NewGuidText() +
           "' from='u1002@z/pc_win' to='u1001@z/pc_win'><body type='1' hasAt='false'><![CDATA[<sections><s "
           "type='0'>"
           "hello there, this is a chat "
           "line</s></sections>]]></body><thread>gloox0F1E2D3C4B5A69788796A5B4C3D2E1F0"
           "</thread><x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 "
           "10:00:00</value>"
           "</field><field var='sequence'><value>" +
           std::to_string(sequence) +
           "</value></field><field var='status'><value>2</value></field></x></message>";
}

// A fresh application-data folder for the store of one benchmark.
std::string FreshAppData() {
    char folder[] = "/tmp/vt-bench-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    setenv("APPDATA", folder, 1);
    return folder;
}

// Takes what the core posts, as the main window does.
struct MainWnd {
    MainWnd() {
        hwnd = RegisterWindowHandle(&context, [this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            if (msg == MSG_SHOW_MESSAGE && TakeMessagePayload<MSG_SHOW_MESSAGE>(w))
                ++shown;
            return 0;
        });
    }
    ~MainWnd() { DestroyWindowHandle(hwnd); }
    QObject context;
    HWND hwnd = nullptr;
    int64_t shown = 0;
};

void BM_ReceivedChatMessages(benchmark::State& state) {
    const std::string folder = FreshAppData();
    CDataMgr* store = CDataMgr::GetInstance();
    store->Init("u1001");
    auto notify = std::make_shared<CNotifyUI>();
    MainWnd main;
    notify->SetMainWnd(main.hwnd);
    {
        CGxClient client(gloox::JID("u1001@z/pc_win"), std::string());
        coretest::CoreContextFake context(*store, notify);
        CMessageMgr manager(&client, &context);
        client.registerMessageSessionHandler(&manager, 0);
        int64_t sequence = 0;
        for (auto _ : state) {
            client.handleReceivedData(nullptr, Stanza(++sequence));
            if (sequence % 256 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        state.counters["shown"] = static_cast<double>(main.shown);
        client.registerMessageSessionHandler(nullptr, 0);
    }
    state.SetItemsProcessed(state.iterations());
    delete CDataMgr::GetInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReceivedChatMessages)->Unit(benchmark::kMicrosecond);

// The reference: one prepared insert of a message-sized row per message, in autocommit.
void BM_PlainSqliteInsert(benchmark::State& state) {
    const std::string folder = FreshAppData();
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/plain.db").c_str(), &db);
    sqlite3_exec(db,
                 "create table m(id integer primary key, conv text, sender text, stanza text, seq integer, "
                 "content text)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into m(conv, sender, stanza, seq, content) values(?,?,?,?,?)", -1, &insert,
                       nullptr);
    int64_t sequence = 0;
    const std::string content = "<sections><s type='0'>hello there, this is a chat line</s></sections>";
    for (auto _ : state) {
        const std::string id = NewGuidText();
        sqlite3_bind_text(insert, 1, "u1002@z", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "u1002@z", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, ++sequence);
        sqlite3_bind_text(insert, 5, content.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainSqliteInsert)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The service runs in a child process, so the CPU measured is the client's alone.
void BM_IdleConnectionCpu(benchmark::State& state) {
    int ports[2];
    if (pipe(ports) != 0)
        std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(ports[0]);
        vt::svc::ScriptedService svc;
        if (!svc.Start())
            _exit(1);
        svc.AddAccount({"13800000001", "secret", "u1001"});
        int p[2] = {svc.lookupPort(), svc.xmppPort()};
        if (write(ports[1], p, sizeof p) != sizeof p)
            _exit(1);
        char end;
        [[maybe_unused]] ssize_t r = read(ports[1], &end, 1);  // blocks until the parent closes its end
        pause();
        _exit(0);
    }
    close(ports[1]);
    int p[2] = {0, 0};
    if (read(ports[0], p, sizeof p) != sizeof p) {
        state.SkipWithError("the service did not start");
        return;
    }
    const std::string folder = FreshAppData();
    CLoadServer::ClearLoadServers();
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(p[0]));
    for (auto _ : state) {
        stClientDeps deps;
        deps.store = CDataMgr::GetInstance();
        deps.networkProbe = [] { return true; };
        CNimbrelPCClient core(deps);
        core.Init();
        std::string host;
        uint16_t port = 0;
        for (int i = 0; i < 500 && !core.GetLoadServer()->GetLoginServer(host, port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        core.LoginWithAccount("13800000001", "secret", 1);
        for (int i = 0; i < 500 && !core.IsOnline(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!core.IsOnline()) {
            state.SkipWithError("no connection");
            break;
        }
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double cpu = CpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    }
    close(ports[0]);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    delete CDataMgr::GetInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IdleConnectionCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return benchhelpers::RunInCoreApplication(argc, argv); }
