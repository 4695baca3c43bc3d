// The local management server of Moderon, reached over loopback by 20 meeting processes (one
// communicator, 20 connections): registration plus handshake, and one call outcome pushed to all 20,
// each against the same number of ice_ping round trips on the same connections.
#include <Ice/Ice.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <vector>

#include "moderon_ice/IceMgr.h"
#include "plenovamgr/MeetingMgr.h"
#include "qtutil/NBIniDatFile.h"

namespace {

const int kIceBenchClients = 20;

// A meeting process's client object that counts the pushes and answers each at once.
class IceBenchClient : public Ice::Blobject {
public:
    // A Blobject gets each incoming operation here undecoded, so whatever the server calls is
    // counted as a push and gets the same fixed reply. Returning true tells Ice that the call
    // succeeded and that out holds its encoded result.
    bool ice_invoke(const std::vector<Ice::Byte>&, std::vector<Ice::Byte>& out,
                    const Ice::Current&) override {
        static const Ice::Byte kReply[] = {18, 0, 0,   0,   1,   0,   0,   0,   0,
                                           0,  7, 'S', 'u', 'c', 'c', 'e', 's', 's'};
        out.assign(kReply, kReply + sizeof kReply);
        ++pushes;
        return true;
    }
    // Atomic because Ice's threads raise it while the benchmark thread polls it.
    std::atomic<int> pushes{0};
};

// Server and clients share one process. The members are set up in the constructor body because the
// order matters: the settings files first, then the server, then the clients that connect to it.
struct IceBenchWorld {
    QTemporaryDir dir;
    std::unique_ptr<moderon::IceMgr> server;
    Ice::CommunicatorPtr client;
    std::vector<MgrCmd::MgrSvrPrx> proxies;
    IceUtil::Handle<IceBenchClient> object = new IceBenchClient();

    IceBenchWorld() {
        GetMeetingMgr()->init(nullptr, dir.filePath("engine.ini"));
        qtutil::NBIniDatFile::instance().setFile(dir.filePath("UserCfg.ini"));
        server.reset(new moderon::IceMgr());
        server->startServer();
        Ice::InitializationData init;
        init.properties = Ice::createProperties();
        init.properties->setProperty("Ice.Default.EncodingVersion", "1.0");
        // Idle connections must not be closed: the adapter is set on the connection itself, and a
        // new connection would not carry it.
        init.properties->setProperty("Ice.ACM.Close", "0");
        init.properties->setProperty("Ice.ACM.Heartbeat", "3");
        client = Ice::initialize(init);
        // An adapter without a name or endpoints listens on nothing; it only serves calls that
        // come back over the outgoing connections.
        Ice::ObjectAdapterPtr adapter = client->createObjectAdapter("");
        // The same identity that registerAll() passes to the server.
        adapter->add(object, Ice::stringToIdentity("bench-client"));
        adapter->activate();
        // Read after startServer(), from the ini file chosen above in the fresh temporary
        // directory.
        const std::string port =
            qtutil::NBIniDatFile::instance().readString("mgrIcePort", "CFG").toStdString();
        for (int i = 0; i < kIceBenchClients; ++i) {
            // An unchecked cast makes no remote call. A checked one would block this thread, on
            // which the server has to answer. The differing connection ids stop Ice from sharing
            // one connection among the 20 proxies to the same endpoint.
            MgrCmd::MgrSvrPrx proxy = MgrCmd::MgrSvrPrx::uncheckedCast(
                client->stringToProxy("MgrServer:tcp -h 127.0.0.1 -p " + port)
                    ->ice_connectionId(std::to_string(i)));
            // Opens the connection now, outside any measured loop, and lets the server call back
            // over it.
            proxy->ice_getConnection()->setAdapter(adapter);
            proxies.push_back(proxy);
        }
    }
    ~IceBenchWorld() {
        // A communicator must be destroyed explicitly before its last reference goes; the clients
        // end before the server does.
        client->destroy();
        server.reset();
        GetMeetingMgr()->uninit();
    }
    // The server answers on this thread: wait for results by running its events.
    static void await(const std::vector<Ice::AsyncResultPtr>& results) {
        // A failed call also counts as completed; its exception comes out of the matching end_
        // call.
        for (const Ice::AsyncResultPtr& r : results) {
            while (!r->isCompleted())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    // All 20 requests are under way before the first wait, so they overlap. Session i belongs to
    // proxy i, and each result must be ended on the proxy that began it.
    std::vector<std::string> registerAll() {
        std::vector<Ice::AsyncResultPtr> results;
        for (const MgrCmd::MgrSvrPrx& proxy : proxies)
            results.push_back(proxy->begin_registerMgr("Meeting", "bench-client"));
        await(results);
        std::vector<std::string> sessions;
        for (size_t i = 0; i < proxies.size(); ++i)
            sessions.push_back(proxies[i]->end_registerMgr(results[i]).sessionId);
        return sessions;
    }
    void pingAll() {
        std::vector<Ice::AsyncResultPtr> results;
        for (const MgrCmd::MgrSvrPrx& proxy : proxies)
            results.push_back(proxy->begin_ice_ping());
        await(results);
        for (size_t i = 0; i < proxies.size(); ++i)
            proxies[i]->end_ice_ping(results[i]);
    }
};

// Two round trips for each client, registration and then handshake, which is why BM_TwoPings20 is
// its reference.
void BM_RegisterAndHandShake20(benchmark::State& state) {
    IceBenchWorld world;
    for (auto _ : state) {
        const std::vector<std::string> sessions = world.registerAll();
        std::vector<Ice::AsyncResultPtr> results;
        for (size_t i = 0; i < sessions.size(); ++i)
            results.push_back(world.proxies[i]->begin_handShake(sessions[i]));
        IceBenchWorld::await(results);
        // The handshakes have completed here; collecting their results is left out of the measure.
        state.PauseTiming();
        for (size_t i = 0; i < sessions.size(); ++i)
            world.proxies[i]->end_handShake(results[i]);
        // Stopping closes the connections: open them again outside the measure.
        world.server->stopServer();
        world.server->startServer();
        world.pingAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kIceBenchClients);
}
BENCHMARK(BM_RegisterAndHandShake20)->Unit(benchmark::kMicrosecond);

// Reference: two ice_ping round trips on each of the 20 connections.
void BM_TwoPings20(benchmark::State& state) {
    IceBenchWorld world;
    for (auto _ : state) {
        world.pingAll();
        world.pingAll();
    }
    state.SetItemsProcessed(state.iterations() * kIceBenchClients);
}
BENCHMARK(BM_TwoPings20)->Unit(benchmark::kMicrosecond);

// The clients register once, before the loop, so an iteration measures only the pushes.
void BM_OutcomePushedTo20(benchmark::State& state) {
    IceBenchWorld world;
    world.registerAll();
    for (auto _ : state) {
        // The counter is never reset, so each round aims 20 higher: 20, then 40, then 60. A round
        // ends when the last push has arrived, which may be before its reply is back at the
        // server.
        const int target = world.object->pushes + kIceBenchClients;
        world.server->slot_meetingInvitedRsp(QStringLiteral("c1"), QStringLiteral("u1"));
        while (world.object->pushes < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.SetItemsProcessed(state.iterations() * kIceBenchClients);
}
BENCHMARK(BM_OutcomePushedTo20)->Unit(benchmark::kMicrosecond);

// Reference: one ice_ping round trip on each of the 20 connections.
void BM_OnePing20(benchmark::State& state) {
    IceBenchWorld world;
    for (auto _ : state)
        world.pingAll();
    state.SetItemsProcessed(state.iterations() * kIceBenchClients);
}
BENCHMARK(BM_OnePing20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
