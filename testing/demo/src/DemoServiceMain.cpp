// veltis-demo-service: the scripted service with the demo accounts, on 127.0.0.1.
//   veltis-demo-service [--ports-file PATH] [--state DIR] [--hold-uploads FILE] [--login-port PORT]
//                       [--offline-files]
// Prints (and writes to PATH when given) "lookup PORT", "xmpp PORT", "files PORT", "web ADDRESS"
// (the phone binding's web service, "-ms") and "link PORT" (the meeting engine stand-ins' relay),
// then serves
// until SIGINT or SIGTERM. With a state folder it keeps its history and the files sent through it
// there and listens on the ports of its last run again (on free ones, with a warning, when those
// are taken). While FILE exists, the file server holds back the answers to chat file uploads.
// With a login port the load balancer names 127.0.0.1 at that port as the login server (a relay in
// front of the XMPP port). With --offline-files it names no stream proxy, as a service without one:
// every file then goes through the file server.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "DemoData.h"
#include "DemoMeetings.h"
#include "DemoFiles.h"
#include "DemoState.h"
#include "service/Pushes.h"
#include "tavloservice/TavloService.h"
#include "testing/LineRelay.h"

int main(int argc, char** argv) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before the service thread starts

    std::string portsFile;
    std::string stateFolder;
    std::string holdFile;
    int loginPort = 0;
    bool streamProxy = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--ports-file" && i + 1 < argc) {
            portsFile = argv[++i];
        } else if (arg == "--state" && i + 1 < argc) {
            stateFolder = argv[++i];
        } else if (arg == "--hold-uploads" && i + 1 < argc) {
            holdFile = argv[++i];
        } else if (arg == "--login-port" && i + 1 < argc) {
            loginPort = std::atoi(argv[++i]);
        } else if (arg == "--offline-files") {
            streamProxy = false;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--ports-file PATH] [--state DIR] [--hold-uploads FILE] [--login-port PORT] "
                "[--offline-files]\n",
                argv[0]);
            return 2;
        }
    }

    // outlives the service, whose thread writes into it
    std::unique_ptr<demo::DemoState> state;
    std::string error;
    if (!stateFolder.empty()) {
        state = std::make_unique<demo::DemoState>();
        if (!state->Open(stateFolder, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    // the ports of the last run; none (zeros) on the first
    const demo::DemoPorts last = state ? state->LastPorts().value_or(demo::DemoPorts{}) : demo::DemoPorts{};
    demo::DemoFiles files;
    files.SetUploadHold(holdFile);
    // the files of earlier runs stay where their addresses name them: same folder, same port
    if (state && !files.KeepIn(stateFolder + "/files", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    try {
        files.Start(last.files);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot start the file server: %s\n", e.what());
        return 1;
    }
    if (last.files > 0 && files.port() != last.files)
        std::fprintf(stderr,
                     "warning: the file server's port of the last run (%d) is taken: port %d, so the "
                     "pictures and files of earlier runs do not load\n",
                     last.files, files.port());
    // the meeting side of the service, for the clients' meeting core
    vt::test::ScriptedMeetingService meetings;
    try {
        demo::FillMeetings(meetings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot start the meeting service: %s\n", e.what());
        return 1;
    }
    std::shared_ptr<vt::svc::GroupService> groups;  // the organisation service of the service started
    auto start = [&](vt::svc::ScriptedService::Options options) {
        options.relayPresence = true;  // each client sees the other sign in, out and away
        auto service = std::make_unique<vt::svc::ScriptedService>(options);
        groups = demo::Fill(*service, &files);
        demo::FillHistory(*service, files);
        demo::FillShop(*service);
        demo::FillMoments(*service, files);
        demo::FillRooms(*service, files);
        if (state)
            state->Attach(*service, groups.get());
        service->SetFileServer(vt::svc::ServerAddr{"127.0.0.1", files.port()});
        service->SetMeetingService(&meetings);
        if (loginPort > 0)
            service->SetLoginServers({vt::svc::ServerAddr{"127.0.0.1", loginPort}});
        if (!service->Start(&error))
            service.reset();
        // files between two online clients go peer to peer only through a stream proxy the service names
        else if (std::string why; streamProxy && !service->StartStreamProxy(&why))
            std::fprintf(stderr, "warning: no stream proxy (%s): every file goes offline\n", why.c_str());
        return service;
    };
    std::unique_ptr<vt::svc::ScriptedService> service;
    if (last.lookup > 0) {
        vt::svc::ScriptedService::Options options;
        options.lookupPort = last.lookup;
        options.xmppPort = last.xmpp;
        service = start(options);
        if (!service)
            std::fprintf(stderr,
                         "warning: the ports of the last run (lookup %d, xmpp %d) are taken (%s): new "
                         "ports, so a client still running does not find this service\n",
                         last.lookup, last.xmpp, error.c_str());
    }
    if (!service)
        service = start({});
    if (!service) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    // the web service of the phone binding ("-ms"), on its port of the last run: the clients keep
    // its address
    std::unique_ptr<vt::test::TavloService> webService;
    try {
        webService = std::make_unique<vt::test::TavloService>("VT-4711", last.web);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot start the web service: %s\n", e.what());
        return 1;
    }
    vt::test::TavloService& web = *webService;
    if (last.web > 0 && web.port() != last.web)
        std::fprintf(stderr,
                     "warning: the web service's port of the last run (%d) is taken: port %d, so a "
                     "client still running does not find it\n",
                     last.web, web.port());
    demo::FillWebService(web, [&service, &groups](const std::string& mobile) {
        demo::AddBoundNumber(*service, *groups, mobile);
    });
    demo::FillLiveClasses(web);
    // and the meeting SDK's access tokens (scripts/run.sh points the clients' meeting core at it)
    web.SetResponder(demo::kMeetingTokenPath, [](const vt::test::TavloService::Request&) {
        vt::test::TavloService::Reply reply;
        reply.raw = demo::kMeetingTokenReply;
        return reply;
    });
    // the clients' meeting engine stand-ins meet through it (PLENOVA_LINK), where they met before
    vt::test::LineRelay link;
    if (last.link <= 0 || !link.Start(last.link, &error)) {
        if (last.link > 0)
            std::fprintf(stderr,
                         "warning: the meeting link's port of the last run (%d) is taken (%s): a new "
                         "one\n",
                         last.link, error.c_str());
        if (!link.Start(0, &error)) {
            std::fprintf(stderr, "cannot start the meeting link: %s\n", error.c_str());
            return 1;
        }
    }
    const demo::DemoPorts ports{service->lookupPort(), service->xmppPort(), files.port(), web.port(),
                                link.port()};
    if (state)
        state->SavePorts(ports);
    const std::string text = demo::PortsText(ports);
    if (!portsFile.empty())
        demo::WriteWhole(portsFile, text);
    std::printf("%s", text.c_str());
    for (const demo::DemoUser& u : demo::Users())
        std::printf("account %s password %s (%s)\n", u.account.login.c_str(), u.account.password.c_str(),
                    u.name.c_str());
    std::printf("account %s password %s (%s)\n", demo::Guest().account.login.c_str(),
                demo::Guest().account.password.c_str(), demo::Guest().name.c_str());
    std::printf("code %s (registration, password reset, phone binding)\n", demo::kDemoVerifyCode);
    std::printf("organisation code %s (joins \"演示培训学校\")\n", demo::kJoinOrgCode);
    std::fflush(stdout);

    // a few seconds after an account signs in, its phone signs in too: the client's phone-state
    // popup (once per account and run)
    std::atomic<bool> stopping{false};
    std::thread phone([&] {
        std::map<std::string, std::chrono::steady_clock::time_point> seen;
        std::set<std::string> told;
        while (!stopping) {
            service->WaitFor([&] { return stopping.load(); }, std::chrono::milliseconds(500));
            for (const demo::DemoUser& u : demo::Users()) {
                const std::string bare = u.account.node + "@z";
                if (told.count(bare) || !service->WaitForOnline(bare, std::chrono::milliseconds(0)))
                    continue;
                auto first = seen.emplace(bare, std::chrono::steady_clock::now()).first->second;
                if (std::chrono::steady_clock::now() - first < std::chrono::seconds(5))
                    continue;
                service->Push(bare, "<presence from='" + bare + "/android' to='" + bare + "'/>");
                // and the school sends its notice (the same one each run), its session named by the school
                service->Push(bare, vt::svc::ServiceChatPush(
                                        std::string(demo::kDemoSchoolId) + "@schnotice.z", bare + "/pc_win",
                                        "<sections><s type='0'>本周六的钢琴课改到下午两点</s></sections>", 1,
                                        "demo-school-notice"));
                told.insert(bare);
            }
        }
    });

    int sig = 0;
    sigdelset(&set, SIGPIPE);
    sigwait(&set, &sig);
    stopping = true;
    phone.join();
    service->Stop();
    // the meeting side outlives the service: nothing more goes to it
    service->SetMeetingService(nullptr);
    meetings.SetDelivery(nullptr);
    return 0;
}
