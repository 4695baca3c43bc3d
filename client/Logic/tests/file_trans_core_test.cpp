// The client core's file transfer on the scripted service: every connection starts the SOCKS5
// server and asks proxy.z for the file proxies; a logout stops the server; a file passes between
// the core and another online user, through the service's stream proxy when the sender names no
// stream host of its own.
#include <filesystem>
#include <fstream>
#include <random>

#include "testing/CoreFixture.h"
#include "FileTransPeer.h"
#include "Logic/CoreServices.h"
#include "Logic/FileTrans.h"
#include "Logic/xmpp/GxClient.h"
#include "ProsodyServer.h"
#include "service/StreamProxy.h"
#include "testing/ChildProcess.h"
#include "testing/EventLoop.h"

using namespace coretest;
using namespace vt::svc;

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Read as binary, so the comparison is byte for byte. A file that can't be opened gives an empty
// string.
std::string WholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The other user on the scripted service at port args[0], signed in as the core signs in; his file
// transfer offers no stream host of its own, so a file he sends reaches the core only through the
// service's stream proxy. "send FILE TO READY": offers FILE to TO, writes the offer's id into READY
// and waits until it was sent; "receive TARGET EXPECTED READY": makes READY once online, accepts his
// first offer into TARGET and compares it with EXPECTED.
VT_CHILD_BODY(ScriptedServicePeer) {
    // The peer runs in a process of its own, so the store singleton here is not the core's. Each
    // failing step returns its own number within its direction, which the parent sees as the exit
    // code; 4 and 6 occur in both.
    if (!CDataMgr::GetInstance()->Init("peer"))
        return 2;
    auto client = std::make_unique<CGxClient>(gloox::JID("z"), std::string());
    client->SetCredentials("13800000002", "other", 1);
    client->SetServerAddress("127.0.0.1", std::stoi(args.at(0)));
    stFileTransDeps deps;
    deps.store = CDataMgr::GetInstance();
    // The port is picked at run time, so the peer does not collide with the core, which listens on
    // the same machine.
    deps.serverPorts = {fttest::FreePort()};
    deps.localAddresses = [] { return std::vector<std::string>(); };
    fttest::Peer peer(std::move(client), std::move(deps));
    if (!peer.Start())
        return 3;
    // The order of the arguments depends on the verb: after "send" come the file and the
    // recipient, after "receive" the target and the expected file. READY is last in both.
    const std::string ready = args.at(4);
    if (args.at(1) == "send") {
        // This peer offers no address of its own, so an offer sent before the service has named
        // its proxies would have no stream host to give.
        if (!vt::test::WaitUntil([&] { return peer.ft().HasProxyHosts(); }, seconds(10)))
            return 4;
        const std::string sid = peer.ft().SendFile(args.at(3), args.at(2));
        if (sid.empty())
            return 5;
        // The parent polls for READY and reads the id as soon as it exists. Writing under another
        // name and renaming makes the file appear with its whole content; the temporary stream is
        // closed at the end of this statement, before the rename.
        std::ofstream(ready + ".part") << sid;
        fs::rename(ready + ".part", ready);
        if (!vt::test::WaitUntil([&] { return fttest::StoredState(sid) == 3; }, seconds(60)))
            return 6;
    } else {
        // In this direction the parent waits for the file but does not read it, so it needs no
        // rename.
        std::ofstream(ready) << "online";
        if (!vt::test::WaitUntil([&] { return !peer.ft().offers().empty(); }, seconds(30)))
            return 4;
        const fttest::Offer offer = peer.ft().offers().front();
        peer.ft().AcceptFile(offer.from, offer.sid, args.at(2), offer.size);
        if (!vt::test::WaitUntil([&] { return fttest::StoredState(offer.sid) == 1; }, seconds(60)))
            return 6;
        // When the core sends, this is the check of the content; the parent learns of a difference
        // through exit code 7.
        if (WholeFile(args.at(2)) != WholeFile(args.at(3)))
            return 7;
    }
    peer.Stop();
    return 0;
}

class FileTransCoreTest : public CoreTest {
protected:
    // The queries to the file proxy service among all stanzas received so far, over all
    // connections. The count therefore grows by one with each sign-in, and back() is the latest.
    std::vector<Received> ProxyQueries() {
        std::vector<Received> out;
        for (const Received& r : svc.AllReceived())
            if (r.tag && r.tag->name() == "iq" && r.tag->findChild("query", "xmlns", "proxy.file.solvar"))
                out.push_back(r);
        return out;
    }
};

TEST_F(FileTransCoreTest, EveryConnectionListensAndAsksForTheFileProxies) {
    svc.SetFileProxyHosts("<streamhost jid='proxy.z' host='127.0.0.1' port='7777'/>");
    stClientDeps deps = Deps();
    const int port = fttest::FreePort();
    // A single known port, so the test can demand exactly this number and try to connect to it.
    deps.fileTransPorts = {port};
    MakeCoreWith(std::move(deps));
    // The second round shows that the query is sent again and that the port, given up at the
    // logout, can be opened once more.
    for (size_t connection = 1; connection <= 2; ++connection) {
        Online();
        ASSERT_TRUE(
            svc.WaitFor([&] { return ProxyQueries().size() == connection; }, std::chrono::seconds(5)));
        const auto query = ProxyQueries().back();
        EXPECT_EQ(query.tag->findAttribute("to"), "proxy.z");
        EXPECT_EQ(query.tag->findAttribute("type"), "get");
        EXPECT_EQ(core->Managers().GetFileTrans()->ListeningPort(), port);
        EXPECT_TRUE(fttest::CanConnect(port));
        // the proxy named: the chat pages may offer files peer to peer, until the connection ends
        CCoreChatService chat(*core);
        // The query has reached the service, but its answer may still be on the way, so the flag
        // is waited for.
        EXPECT_TRUE(vt::test::PumpUntil([&] { return chat.CanSendPeerFiles(); }));
        core->Logout();
        RecordingWnd::Seen last;
        // Disconnects are counted from the start of the test, so round two waits for the second
        // one.
        ASSERT_TRUE(WaitForDisconnect(connection, &last));
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return core->Managers().GetFileTrans()->ListeningPort() == 0; }));
        EXPECT_FALSE(fttest::CanConnect(port)) << "the server stops with the connection";
        EXPECT_FALSE(chat.CanSendPeerFiles());
    }
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(FileTransCoreTest, DeclinedOfferIsAnsweredToTheSessionThatMadeIt) {
    Online();
    const std::string self = core->GetClientJid();
    const std::string peer = std::string(kPeer) + "/mac";
    // The offer carries two ids: "offer1" belongs to the request and must come back in the answer,
    // "sid-1" names the transfer and is the key of the stored message. The size, 3000000000, is
    // above 2147483647 and does not fit a signed 32-bit number.
    ASSERT_TRUE(svc.Push(
        self, "<iq type='set' id='offer1' from='" + peer + "' to='" + self +
                  "'><si xmlns='http://jabber.org/protocol/si' id='sid-1' "
                  "profile='http://jabber.org/protocol/si/profile/file-transfer'>"
                  "<file xmlns='http://jabber.org/protocol/si/profile/file-transfer' name='dir/a.txt' "
                  "size='3000000000'/><feature xmlns='http://jabber.org/protocol/feature-neg'>"
                  "<x xmlns='jabber:x:data' type='form'><field var='stream-method' type='list-single'>"
                  "<option><value>http://jabber.org/protocol/bytestreams</value></option></field></x>"
                  "</feature></si></iq>"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Stored("sid-1") != nullptr; }));
    auto offer = Stored("sid-1");
    EXPECT_EQ(offer->state, MessageState::Unhandled);
    EXPECT_EQ(offer->contentType, ContentType::PeerFile);

    core->DeclineFileMessage("sid-1");
    auto answer = svc.WaitForReceived(
        [&](const Received& r) {
            return r.tag && r.tag->name() == "iq" && r.tag->findAttribute("id") == "offer1";
        },
        std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->tag->findAttribute("type"), "error");
    // The answer goes to the full address with "/mac", because another session of the same user
    // would not know the request.
    EXPECT_EQ(answer->tag->findAttribute("to"), peer);
    EXPECT_EQ(Stored("sid-1")->state, MessageState::ReceiveCancelled);
}

struct PeerFileCase {
    const char* name;
    bool coreSends;
};

class FileTransPeerTest : public FileTransCoreTest, public ::testing::WithParamInterface<PeerFileCase> {};

TEST_P(FileTransPeerTest, AFileToAnOnlineUserArrivesWholeThroughTheServicesStreamHosts) {
    ASSERT_TRUE(svc.StartStreamProxy());
    stClientDeps deps = Deps();
    deps.fileTransPorts = {fttest::FreePort()};
    MakeCoreWith(std::move(deps));
    Online();
    CCoreChatService chat(*core);
    // SendPeerFile needs the proxies the service names after the sign-in, so the file is not
    // offered before they are known.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return chat.CanSendPeerFiles(); }));

    const fs::path file = env.path("plan.bin");
    {
        // 3 << 20 is 3145728 bytes. The fixed seed gives the same content in each run, and random
        // bytes make a lost or swapped block visible.
        std::string bytes(3 << 20, '\0');
        std::mt19937 rng(7);
        for (char& c : bytes)
            c = static_cast<char>(rng());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const fs::path received = env.path("received.bin");
    const fs::path ready = env.path("peer.ready");
    const std::string port = std::to_string(svc.xmppPort());
    const pid_t child =
        GetParam().coreSends
            ? vt::test::StartChild("ScriptedServicePeer",
                                   {port, "receive", received.string(), file.string(), ready.string()})
            : vt::test::StartChild("ScriptedServicePeer",
                                   {port, "send", file.string(), core->GetClientJid(), ready.string()});
    ASSERT_GT(child, 0);
    // READY means something different in each direction: the receiving peer is online and can be
    // offered a file, or the sending peer has made its offer and left the id in the file. Starting
    // and signing in a process takes time, hence the longer limit.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return fs::exists(ready); }, seconds(30)));
    std::string sid;
    if (GetParam().coreSends) {
        std::string to;
        // The recipient is given as a bare address with a map of presences. The one resource in
        // it, "pc_win", is chosen, and the full address comes back in `to`.
        sid = chat.SendPeerFile(file.string(), kPeer, {{"pc_win", 0}}, &to);
        ASSERT_FALSE(sid.empty());
        EXPECT_EQ(to, std::string(kPeer) + "/pc_win");
        EXPECT_TRUE(vt::test::PumpUntil(
            [&] {
                auto record = Stored(sid);
                return record && record->state == MessageState::Sent;
            },
            seconds(60)));
    } else {
        sid = WholeFile(ready);
        // The peer writes the id as soon as it has sent the offer, which may be before the core
        // has received and stored it.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return Stored(sid) != nullptr; }));
        EXPECT_EQ(Stored(sid)->state, MessageState::Unhandled);
        // Accepting a peer's offer goes through the same call as fetching an offline file; the
        // stored record is found by the id.
        core->DownloadOfflineFile(sid, received.string());
        EXPECT_TRUE(vt::test::PumpUntil(
            [&] {
                auto record = Stored(sid);
                return record && record->state == MessageState::Read;
            },
            seconds(60)));
        // Compared inside EXPECT_TRUE, so a difference does not print two files of 3 MiB.
        EXPECT_TRUE(WholeFile(received) == WholeFile(file));
        // the peer named no stream host of its own
        EXPECT_EQ(svc.streamProxy()->Activations(), 1);
        EXPECT_GE(svc.streamProxy()->RelayedBytes(), static_cast<int64_t>(fs::file_size(file)));
    }
    // Exit code 0 means that each step of the peer succeeded, which includes its own comparison of
    // the file when the core is the sender.
    EXPECT_EQ(vt::test::WaitChild(child, seconds(60)), 0);
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

// The case's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Directions, FileTransPeerTest,
                         ::testing::Values(PeerFileCase{"CoreSends", true},
                                           PeerFileCase{"CoreReceives", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
