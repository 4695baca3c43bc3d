/*
 * Runs the whole soak from one seed: draws a plan of faults, starts the relay, the service and the
 * cores, and then sends messages one by one, injecting each planned fault before its message. The
 * bookkeeping of what was asked of each core is held against what the cores report as accepted,
 * and this pair decides every wait and what the end check may demand. After the load everything
 * must settle before the processes are stopped and their stores compared. Problems on the way are
 * collected as findings and mostly do not stop the run; a table and the exit code sum them up.
 */
#include "SoakRun.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DemoData.h"
#include "EndCheck.h"
#include "Processes.h"
#include "Relay.h"
#include "SignIns.h"
#include "SoakText.h"
#include "testing/Wait.h"

namespace soak {
namespace {

using namespace std::chrono;

enum class Fault { ServiceKill, ClientKill, Drop, Reset, Slow, StoreFailure };

// The switch has no default, so a compiler that warns about switches can point at a kind added to
// the enum but not named here.
const char* FaultName(Fault f) {
    switch (f) {
    case Fault::ServiceKill: return "service kill -9";
    case Fault::ClientKill: return "client kill -9";
    case Fault::Drop: return "connection drop";
    case Fault::Reset: return "connection reset";
    case Fault::Slow: return "slow link";
    case Fault::StoreFailure: return "store write failure";
    }
    return "?";
}

// One entry of the plan, fully drawn before the load starts; the meaning of `param` depends on the
// kind, and `core` counts only for the client kill and the store failure.
struct PlannedFault {
    size_t at;  // before this message of the load
    Fault fault;
    size_t core;
    size_t param;  // cut: bytes to the client first; slow/service: messages it lasts; kill: accepted first
};

// Draws all faults from the run's generator, so one seed with the same options gives one plan. The
// braces in `add` evaluate left to right, which fixes the order of the three draws: place, core,
// parameter.
std::vector<PlannedFault> MakePlan(const RunOptions& o, std::mt19937_64& rng) {
    std::vector<PlannedFault> plan;
    // Faults fall into the middle eight tenths of the load: 1000 messages give lo 100 and span
    // 800, so places 100 to 899. The start stays quiet for warming up, and messages follow the
    // last fault. The lower bounds of 1 keep the remainder below from dividing by zero in a tiny
    // run.
    const size_t lo = std::max<size_t>(o.messages / 10, 1);
    const size_t span = std::max<size_t>(o.messages * 8 / 10, 1);
    auto add = [&](Fault f, size_t count, size_t paramRange) {
        for (size_t i = 0; i < count; ++i)
            plan.push_back({lo + rng() % span, f, static_cast<size_t>(rng() % o.cores),
                            static_cast<size_t>(rng() % paramRange)});
    };
    // The last argument is an exclusive bound: a service kill lasts 0 to 39 further messages, and
    // a client kill waits for message 0 to 11 of its burst, which must stay below the burst's size
    // of 12 or the awaited tag would not exist.
    add(Fault::ServiceKill, o.restarts, 40);
    add(Fault::ClientKill, o.kills, 12);
    // Cuts alternate, starting with a drop: three cuts are drop, reset, drop.
    for (size_t i = 0; i < o.cuts; ++i)
        add(i % 2 ? Fault::Reset : Fault::Drop, 1, 4000);
    add(Fault::Slow, o.slow, 100);
    add(Fault::StoreFailure, o.storeFailures, 1);
    // The load walks the plan with one index and needs it ascending; the stable sort keeps faults
    // at the same message in the order they were added.
    std::stable_sort(plan.begin(), plan.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    return plan;
}

// With 40 messages asked of a core, the load waits until 8 of them are accepted before it goes on.
constexpr size_t kAhead = 32;  // messages asked of a core and not yet taken, at most

long long Ms(Clock::duration d) { return duration_cast<milliseconds>(d).count(); }

}  // namespace

// Returns 0 without findings, 1 with findings and 2 when the folder, the relay, the service or a
// core could not be brought up. It blocks until the run is over and prints the table on standard
// output.
int RunSoak(const RunOptions& o) {
    // Writing to a pipe or socket whose other end is gone must come back as an error; by default
    // the signal would end the driver together with the first process it kills.
    signal(SIGPIPE, SIG_IGN);
    std::mt19937_64 rng(o.seed);
    const auto& users = demo::Users();
    const size_t coreCount = std::min(o.cores, users.size());
    // The plan is drawn with the number of cores that really exist, because each planned core is
    // later used as an index into `cores`.
    RunOptions options = o;
    options.cores = coreCount;
    const std::vector<PlannedFault> plan = MakePlan(options, rng);

    std::string work = o.work;
    const bool ownWork = work.empty();
    if (ownWork) {
        // a RAM file system where there is one: the stores' syncs then cost no disk waits
        const char* tmp = std::getenv("TMPDIR");
        const std::string root = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
        // mkdtemp replaces the six X in place, so the string must be writable and holds the
        // folder's real name afterwards.
        std::string pattern = root + "/veltis-soak-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("veltis-soak: mkdtemp");
            return 2;
        }
        work = pattern;
    }
    std::filesystem::create_directories(work + "/service");

    std::printf("soak: seed %llu, %zu messages, %zu cores, folder %s\n",
                static_cast<unsigned long long>(o.seed), o.messages, coreCount, work.c_str());
    for (const PlannedFault& f : plan)
        std::printf("plan: before message %zu: %s (core %zu, %zu)\n", f.at, FaultName(f.fault), f.core,
                    f.param);
    // Flushed at once, so the seed and the plan are in the output even if the run is broken off.
    std::fflush(stdout);

    // The relay listens first because the service is constructed with the relay's port; the other
    // direction is set only when the service has started and its own port is known.
    Relay relay;
    if (!relay.Start()) {
        std::fprintf(stderr, "veltis-soak: the relay cannot listen\n");
        return 2;
    }
    ServiceProcess service(o.bin + "/veltis-demo-service", work + "/service", work + "/service.log",
                           relay.port());
    if (!service.Start()) {
        std::fprintf(stderr, "veltis-soak: the service does not start (see %s/service.log)\n", work.c_str());
        return 2;
    }
    relay.SetUpstream(service.xmppPort());

    std::vector<std::unique_ptr<CoreProcess>> cores;
    std::map<std::string, std::vector<std::string>> rooms;
    for (size_t i = 0; i < coreCount; ++i) {
        const demo::DemoUser& u = users[i];
        const std::string jid = u.account.node + "@z";
        cores.push_back(std::make_unique<CoreProcess>(o.self, "core" + std::to_string(i), u.account.login,
                                                      u.account.password, jid,
                                                      work + "/core" + std::to_string(i)));
        // Every core is a member of the one room, so a room message is expected at all of them.
        // `rooms` also tells `send` which addresses are rooms.
        rooms[demo::kRoomJid].push_back(jid);
    }
    std::vector<std::string> findings;
    // All cores are started before any is waited for, so their sign-ins run side by side. A core
    // that does not start ends the run, while one that does not sign in is only a finding.
    for (auto& c : cores)
        if (!c->Start(service.lookupPort())) {
            std::fprintf(stderr, "veltis-soak: %s does not start (see its core.log)\n", c->name().c_str());
            return 2;
        }
    for (auto& c : cores)
        if (!c->WaitFor([](const auto& r) { return !r.online.empty(); }, seconds(60)))
            findings.push_back(c->name() + " never signed in");

    // what each core was asked to send, by tag, and the conversation
    std::vector<std::map<std::string, std::string>> asked(coreCount);
    // An id stays in here even if its message is later sent again with success: the end check then
    // accepts both outcomes.
    std::set<std::string> refused;  // ids of the messages sent while the store could not be written
    std::vector<Clock::time_point> serviceBack;
    std::vector<std::chrono::system_clock::time_point> serviceBackWall;  // for the logs
    std::vector<Clock::time_point> serviceKills;
    std::vector<long long> startUps;  // ms from a restart's spawn until the service listens
    // Starts the service again and notes the return for judging the sign-ins. The relay gets the
    // port anew with each start, before the return is stamped, so waiting for the relay is not
    // charged to the cores. `serviceBack` and `serviceBackWall` grow together and share an index.
    // False ends the load.
    auto restartService = [&] {
        const auto begun = Clock::now();
        if (!service.Start()) {
            findings.push_back("the service did not come back (see service.log)");
            return false;
        }
        startUps.push_back(Ms(Clock::now() - begun));
        std::printf("service: listening again after %lld ms\n", startUps.back());
        std::fflush(stdout);
        relay.SetUpstream(service.xmppPort());
        serviceBack.push_back(Clock::now());
        serviceBackWall.push_back(std::chrono::system_clock::now());
        return true;
    };
    std::vector<Clock::time_point> lastStart(coreCount, Clock::now());
    std::vector<std::vector<Clock::time_point>> starts(coreCount);  // each core's restarts
    std::vector<long> warmRss(coreCount, 0);
    std::map<Fault, size_t> injected;
    // These marks are compared for equality with the message number. At message 0 they match at
    // once, which does no harm: the service runs, the link is not slow and no conversation is
    // open.
    size_t serviceDownUntil = 0;  // the message before which a killed service comes back
    size_t slowUntil = 0;
    size_t nextFault = 0;
    size_t readUntil = 0;
    size_t readCore = 0;
    const auto started = Clock::now();

    std::vector<std::set<std::string>> pictureTags(coreCount), fileTags(coreCount);
    size_t recallsAsked = 0;
    auto send = [&](size_t core, const std::string& to, const std::string& text, const std::string& tag,
                    bool picture = false) {
        // Noted before the command goes out, so the count of asked messages is never behind what
        // the core may already have accepted.
        asked[core][tag] = to;
        if (picture)
            pictureTags[core].insert(tag);
        const bool room = rooms.count(to) != 0;
        // The core splits the line at white space, so the text travels as hex; spaces or line
        // breaks in it would otherwise end the field or the command.
        cores[core]->Command("send " + tag + " " + to + (room ? " 4 " : " 1 ") + ToHex(text) +
                             (picture ? " picture" : ""));
    };
    // The cores form a ring: of three, core 2 writes to core 0. A single core writes to itself.
    auto peerOf = [&](size_t core) { return cores[(core + 1) % coreCount]->jid(); };
    auto waitAccepted = [&](size_t core, const std::string& tag) {
        return cores[core]->WaitFor([&](const auto& r) { return r.accepted.count(tag) != 0; }, seconds(30));
    };

    // Compares counts, not tags. This works because a client kill takes the tags that were never
    // accepted out of `asked`; otherwise every later wait here would run its full minute.
    auto waitAllTaken = [&] {
        for (size_t c = 0; c < coreCount; ++c) {
            const size_t asks = asked[c].size();
            if (!cores[c]->WaitFor([&](const auto& r) { return r.accepted.size() >= asks; }, seconds(60)))
                findings.push_back(cores[c]->name() + " did not take all it was asked to send");
        }
    };

    // what the end check reads: the accepted messages of each core, and what may be missing
    CheckInput input;
    input.history = work + "/service/history.db";
    input.rooms = rooms;
    input.localFolder = work;
    // Builds the input anew from the reports each time, since it is called before each store
    // failure and again at the end. The sets are cleared first so nothing from an earlier call
    // remains.
    auto fillInput = [&] {
        input.mayBeMissing = refused;
        input.cores.clear();
        input.withFile.clear();
        input.recalled.clear();
        for (size_t c = 0; c < coreCount; ++c) {
            CheckedCore checked{cores[c]->jid(), cores[c]->StorePath(), {}};
            cores[c]->Read([&](auto& r) {
                // A tag can be accepted without still being asked: a restarted core sends its
                // failed files again by itself, after the kill has removed their tags. Such
                // messages are left out of the check.
                for (const auto& [tag, id] : r.accepted)
                    if (asked[c].count(tag)) {
                        checked.accepted[id] = asked[c][tag];
                        if (pictureTags[c].count(tag) || fileTags[c].count(tag))
                            input.withFile.insert(id);
                    }
                input.recalled.insert(r.recalled.begin(), r.recalled.end());
                return 0;
            });
            input.cores.push_back(checked);
        }
    };
    // every accepted message sent and at each receiver: once all are sent, each core walks its
    // conversations as the chat page loads them, which asks the service for the numbers a gone
    // connection missed (the session sync after a sign-in fetches the newest of each conversation)
    auto settle = [&](seconds timeout, const std::string& when) {
        // Works in three stages: all taken by the cores, all sent, then all received. Each stage
        // rests on the one before; if sending does not finish, the walks are skipped, as they
        // could not fetch what the service does not have.
        waitAllTaken();
        fillInput();
        std::string missing;
        if (!vt::test::WaitUntil([&] { return Settled(input, &missing, false); }, timeout)) {
            findings.push_back("not all sent " + when + ": " + missing);
            return;
        }
        for (size_t c = 0; c < coreCount; ++c) {
            // Reports are counted over the whole run, so the target is the earlier count plus one
            // walk per conversation. With three cores that is the room and two peers: a core that
            // has 3 walks behind it must reach 6.
            size_t asks = cores[c]->Read([](const auto& r) { return r.filled; });
            for (size_t other = 0; other < coreCount; ++other, ++asks)
                cores[c]->Command("fill " + (other == c ? std::string(demo::kRoomJid) : cores[other]->jid()));
            if (!cores[c]->WaitFor([&](const auto& r) { return r.filled >= asks; }, timeout))
                findings.push_back(cores[c]->name() + " did not walk its conversations " + when);
        }
        if (!vt::test::WaitUntil([&] { return Settled(input, &missing); }, timeout))
            findings.push_back("not settled " + when + ": " + missing);
    };
    for (size_t i = 0; i < o.messages; ++i) {
        // Spreads the load evenly over the asked time: with 2 minutes and 240 messages, message 60
        // is due after 30 seconds. Once the whole time has passed, the remaining messages are
        // dropped. With 0 minutes the only brake is how fast the cores accept.
        if (o.minutes > 0) {
            const auto due =
                started + duration_cast<Clock::duration>(duration<double>(o.minutes * 60.0 * i / o.messages));
            if (Clock::now() > started + duration_cast<Clock::duration>(duration<double>(o.minutes * 60.0)))
                break;
            std::this_thread::sleep_until(due);
        }
        if (i == serviceDownUntil && !service.Running() && !restartService())
            break;
        if (i == slowUntil)
            relay.SetSlow(false);
        if (i == readUntil)
            cores[readCore]->Command("close");
        // Several faults may be due before the same message; all of them run, in plan order,
        // before it is sent.
        while (nextFault < plan.size() && plan[nextFault].at <= i) {
            const PlannedFault& f = plan[nextFault++];
            ++injected[f.fault];
            CoreProcess& core = *cores[f.core];
            switch (f.fault) {
            case Fault::ServiceKill:
                // A kill that comes while the service is already down changes nothing, so the
                // outage under way keeps its end.
                if (service.Running()) {
                    service.Kill();
                    serviceKills.push_back(Clock::now());
                    // A kill before message 100 with parameter 7 brings the service back before
                    // message 108, so messages 100 to 107 are written without it.
                    serviceDownUntil = i + 1 + f.param;  // what is written meanwhile is written offline
                }
                break;
            case Fault::ClientKill: {
                // a burst of writes, killed after some of them were taken
                const size_t burst = 12;
                // Every third message goes to the room, so a burst is 4 room messages and 8 to the
                // peer.
                for (size_t b = 0; b < burst; ++b)
                    send(f.core, b % 3 ? peerOf(f.core) : std::string(demo::kRoomJid),
                         MakeText(rng, PickSize(rng)), "k" + std::to_string(i) + "-" + std::to_string(b));
                const std::string tag = "k" + std::to_string(i) + "-" + std::to_string(f.param);
                // Only this one tag is waited for; the later ones of the burst may or may not be
                // accepted when the kill comes, which is the state the fault is after.
                waitAccepted(f.core, tag);
                core.Kill();
                // what the killed process never took was never written
                core.Read([&](const auto& r) {
                    std::erase_if(asked[f.core], [&](const auto& a) { return !r.accepted.count(a.first); });
                    return 0;
                });
                // the user writes again once signed in, as the main window opens only then
                const size_t signIns = core.Read([](const auto& r) { return r.online.size(); });
                // Stamped before the new process can sign in: JudgeSignIn looks for a start
                // between the service's return and the next sign-in, and would otherwise take this
                // sign-in for a reconnect.
                starts[f.core].push_back(Clock::now());
                if (!core.Start(service.lookupPort()) ||
                    !core.WaitFor([&](const auto& r) { return r.online.size() > signIns; }, seconds(60)))
                    findings.push_back(core.name() + " did not sign in again after its kill");
                // A new process has its own memory curve, so its baseline is cleared and measured
                // again later.
                lastStart[f.core] = Clock::now();
                warmRss[f.core] = 0;
                break;
            }
            case Fault::Drop:
            // The planned core plays no part here: the relay picks the connection that has been
            // open longest, or the next one.
            case Fault::Reset: relay.ArmCut(f.fault == Fault::Drop ? Cut::Drop : Cut::Reset, f.param); break;
            case Fault::Slow:
                relay.SetSlow(true);
                // With parameter 30, a slow link from message 200 ends before message 280. If
                // another slow fault comes meanwhile, the newer one sets the end.
                slowUntil = i + 50 + f.param;
                break;
            case Fault::StoreFailure: {
                // what was sent is numbered and stored everywhere first: the failure hits this message
                // alone, as a full disk hits the next write
                settle(seconds(60), "before a store write failure");
                // Puts a value in place that no wait below accepts, so that an old report from an
                // earlier store failure cannot pass for the answer to the new command.
                auto forget = [](auto& r) { return r.storeLimit = -2; };
                core.Read(forget);
                core.Command("storelimit on");
                if (!core.WaitFor([](const auto& r) { return r.storeLimit >= 0; }, seconds(30)))
                    findings.push_back(core.name() + ": the store's size could not be limited");
                else if (const int free = core.Read([](const auto& r) { return r.storeFree; }); free != 0)
                    findings.push_back(core.name() + ": the store kept " + std::to_string(free) +
                                       " free pages under its size limit");
                const std::string tag = "s" + std::to_string(i);
                // A large text, so that storing it needs pages the limited file cannot grow by; a
                // small one might still fit into a page already in use.
                send(f.core, peerOf(f.core), MakeText(rng, 20000), tag);
                std::string id;
                if (waitAccepted(f.core, tag))
                    id = core.Read([&](auto& r) { return r.accepted[tag]; });
                // The core reports the message as accepted right after the send call, whatever the
                // store did, so the end check has to be told that it may be missing.
                refused.insert(id);
                const bool reported =
                    core.WaitFor([&](const auto& r) { return r.failed.count(id) != 0; }, seconds(30));
                core.Read(forget);
                core.Command("storelimit off");
                // Lifting the limit reports SQLite's large page bound, far above the page count
                // reported when the limit was set, so this waits for the right answer.
                core.WaitFor([](const auto& r) { return r.storeLimit > 1000000; }, seconds(30));
                if (!reported) {
                    findings.push_back(core.name() + ": the message " + id +
                                       " the store could not keep was not reported as failed");
                } else {
                    // Read before the command is sent; read afterwards, the count could already
                    // contain the answer and the wait would time out.
                    const size_t before = core.Read([](auto& r) { return r.resent; });
                    core.Command("resend " + id);
                    if (!core.WaitFor([&](const auto& r) { return r.resent > before; }, seconds(10)))
                        findings.push_back(core.name() + ": the failed message " + id +
                                           " cannot be sent again");
                }
                break;
            }
            }
        }
        // None of the generator's draws in the load depends on timing or on reports, so a seed
        // repeats the same senders, receivers and sizes even though the faults hit at slightly
        // different moments.
        const size_t sender = rng() % coreCount;
        if (i % 97 == 0 && readUntil <= i) {
            // a read mark: the user opens a conversation for a while
            readCore = sender;
            // The conversation stays open for 10 to 39 messages, less than the 97 between two
            // openings, so there is one reader at a time and `readCore` is enough to close it.
            readUntil = i + 10 + rng() % 30;
            cores[readCore]->Command("open " + (rng() % 2 ? peerOf(readCore) : std::string(demo::kRoomJid)));
        }
        // The first recall comes at message 170 and concerns m20. It is asked for only if this
        // sender wrote m20 and it was accepted; the core itself still refuses if the service has
        // not numbered the message.
        if (i % 53 == 11 && i > 150) {
            // the user withdraws one of their messages of a while ago
            const std::string old = "m" + std::to_string(i - 150);
            const std::string id = cores[sender]->Read([&](auto& r) {
                auto it = r.accepted.find(old);
                return it == r.accepted.end() ? std::string() : it->second;
            });
            if (!id.empty() && asked[sender].count(old)) {
                cores[sender]->Command("recall " + id + " " + asked[sender][old]);
                ++recallsAsked;
            }
        }
        // Three of five messages go to the peer, two to the room.
        const std::string to = rng() % 5 < 3 ? peerOf(sender) : std::string(demo::kRoomJid);
        const std::string tag = "m" + std::to_string(i);
        if (i % 67 == 23) {
            // a file through the file server
            asked[sender][tag] = to;
            fileTags[sender].insert(tag);
            cores[sender]->Command("file " + tag + " " + to + (rooms.count(to) ? " 4 " : " 1 ") +
                                   std::to_string(1 + rng() % 200000));
        } else {
            send(sender, to, MakeText(rng, PickSize(rng)), tag, i % 41 == 7);
        }
        // a user types on while the core stores and sends, up to a bound
        const size_t asks = asked[sender].size();
        // Files count here too, and they are accepted only once uploaded, so during an outage they
        // use up part of the allowance.
        if (!cores[sender]->WaitFor([&](const auto& r) { return r.accepted.size() + kAhead >= asks; },
                                    seconds(30)))
            findings.push_back(cores[sender]->name() + " did not take message " + tag);
        // The baseline is taken after a fifth of the load, or for a restarted core once it sends
        // again more than 5 seconds after signing in, so that the growth at start-up is not
        // counted.
        if (i == o.messages / 5 || (warmRss[sender] == 0 && Clock::now() - lastStart[sender] > seconds(5)))
            for (size_t c = 0; c < coreCount; ++c)
                if (warmRss[c] == 0)
                    warmRss[c] = cores[c]->RssKb();
    }
    relay.SetSlow(false);
    // An outage can outlast the load: with 100 messages, a kill before message 80 with parameter
    // 39 would end at message 120, which the loop does not reach.
    if (!service.Running())
        restartService();
    cores[readCore]->Command("close");
    waitAllTaken();
    const auto loadEnd = Clock::now();

    // the end: everything accepted is sent and received, or the wait runs out
    settle(seconds(120), "after the load");

    const auto settled = Clock::now();
    // Measured after settling but before the cores quit, as it needs living processes.
    std::vector<long> endRss;
    for (auto& c : cores)
        endRss.push_back(c->RssKb());
    // reconnect times: from each return of the service to each core's first sign-in while it ran
    std::vector<long long> reconnects;
    size_t tooShort = 0;
    // For a return at 100 s and the next kill at 130 s, a sign-in at 104 s counts as 4000 ms and
    // none at all is a finding. With the kill already at 106 s and no sign-in, the run was shorter
    // than the 10 s limit and is only counted as too short.
    for (size_t b = 0; b < serviceBack.size(); ++b) {
        const Clock::time_point back = serviceBack[b];
        const auto kill =
            std::find_if(serviceKills.begin(), serviceKills.end(), [&](auto k) { return k > back; });
        const Clock::time_point nextKill = kill == serviceKills.end() ? Clock::time_point::max() : *kill;
        const std::time_t t = std::chrono::system_clock::to_time_t(serviceBackWall[b]);
        char when[16];
        std::strftime(when, sizeof when, "%H:%M:%S", std::localtime(&t));
        for (size_t c = 0; c < coreCount; ++c) {
            const auto online = cores[c]->Read([](auto& r) { return r.online; });
            const SignInResult r = JudgeSignIn<Clock>(back, nextKill, online, starts[c], seconds(10));
            if (r.kind == SignIn::TooShort)
                ++tooShort;
            if (r.kind == SignIn::Missing)
                findings.push_back(cores[c]->name() + " did not sign in while the service ran (back at " +
                                   when + ")");
            if (r.kind != SignIn::Timed)
                continue;
            reconnects.push_back(r.ms);
            // A sign-in that came before the next kill is timed even when it is late, so the limit
            // has to be checked here once more.
            if (r.ms > 10000)
                findings.push_back(cores[c]->name() + " signed in " + std::to_string(r.ms) +
                                   " ms after the service's return at " + when);
        }
    }
    for (auto& c : cores)
        for (const std::string& line : c->Read([](auto& r) { return r.other; }))
            findings.push_back(c->name() + " reported: " + line);
    // The cores leave while the service still runs, and both are gone before the stores are
    // compared, so no process of the run is writing to them during the check.
    for (auto& c : cores)
        c->Quit();
    service.Stop();

    const CheckResult check = CheckStores(input);
    findings.insert(findings.end(), check.findings.begin(), check.findings.end());

    size_t accepted = 0;
    for (const CheckedCore& c : input.cores)
        accepted += c.accepted.size();
    // Sorted for the table: the middle element is the median, the upper one of the two for an even
    // count, and the last is the maximum.
    std::sort(reconnects.begin(), reconnects.end());
    std::printf("\n| what | value |\n|---|---|\n");
    std::printf("| seed | %llu |\n", static_cast<unsigned long long>(o.seed));
    std::printf("| messages accepted | %zu |\n", accepted);
    std::printf("| run time | %lld s (load %lld s, until settled %lld s) |\n",
                Ms(Clock::now() - started) / 1000, Ms(loadEnd - started) / 1000,
                Ms(settled - loadEnd) / 1000);
    // Indexing adds a 0 for a kind that did not occur, so the table has the same rows in every
    // run.
    for (Fault f :
         {Fault::ServiceKill, Fault::ClientKill, Fault::Drop, Fault::Reset, Fault::Slow, Fault::StoreFailure})
        std::printf("| %s | %zu |\n", FaultName(f), injected[f]);
    // Can be lower than the drops and resets above, since an armed cut waits until its bytes have
    // passed to a client.
    std::printf("| relay cuts done | %zu |\n", relay.Cuts());
    if (!reconnects.empty())
        std::printf(
            "| sign-in after the service's return | median %lld ms, max %lld ms (%zu; %zu not judged: "
            "killed again first) |\n",
            reconnects[reconnects.size() / 2], reconnects.back(), reconnects.size(), tooShort);
    std::sort(startUps.begin(), startUps.end());
    if (!startUps.empty())
        std::printf("| service start-up on its state | median %lld ms, max %lld ms (%zu) |\n",
                    startUps[startUps.size() / 2], startUps.back(), startUps.size());
    for (size_t c = 0; c < coreCount; ++c) {
        // From 50000 kB to 54000 kB is 8 %, and from 55000 kB on it becomes a finding. Without a
        // baseline the growth is shown as 0 and not judged.
        const double growth = warmRss[c] > 0 ? 100.0 * (endRss[c] - warmRss[c]) / warmRss[c] : 0;
        std::printf("| %s resident memory | %ld kB after warm-up, %ld kB at the end (%+.1f %%) |\n",
                    cores[c]->name().c_str(), warmRss[c], endRss[c], growth);
#if !defined(__SANITIZE_ADDRESS__)
        // Not judged under AddressSanitizer, which holds back freed memory for a while and so
        // makes the resident size grow by itself.
        if (warmRss[c] > 0 && growth >= 10.0)
            findings.push_back(cores[c]->name() + ": resident memory grew by " + std::to_string(growth) +
                               " %");
#endif
    }
    size_t recalled = 0, notRecalled = 0;
    for (auto& c : cores)
        c->Read([&](auto& r) {
            recalled += r.recalled.size();
            notRecalled += r.notRecalled;
            return 0;
        });
    size_t pictures = 0, files = 0;
    for (size_t c = 0; c < coreCount; ++c)
        cores[c]->Read([&](auto& r) {
            for (const auto& [tag, id] : r.accepted)
                if (asked[c].count(tag)) {
                    // Looks the tags up in the sets filled at sending, as the core's report does
                    // not say what a message carried.
                    pictures += pictureTags[c].count(tag);
                    files += fileTags[c].count(tag);
                }
            return 0;
        });
    std::printf("| pictures, files accepted | %zu, %zu |\n", pictures, files);
    std::printf(
        "| recalls | %zu asked, %zu sent (%zu of unsent messages refused), %zu carried out by the service "
        "|\n",
        recallsAsked, recalled, notRecalled, check.recallsKept);
    std::printf("| rows checked | %zu |\n", check.rows);
    std::printf("| findings | %zu |\n", findings.size());
    for (const std::string& f : findings)
        std::printf("finding: %s\n", f.c_str());
    std::fflush(stdout);
    // Only a folder made by this run is removed, and only without findings: otherwise the logs and
    // stores are needed to look into them.
    if (findings.empty() && ownWork)
        std::filesystem::remove_all(work);
    return findings.empty() ? 0 : 1;
}

}  // namespace soak
