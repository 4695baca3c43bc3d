// The client core's file transfer on the scripted service: every connection starts the SOCKS5
// server and asks proxy.z for the file proxies; a logout stops the server.
#include "testing/CoreFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/FileTrans.h"
#include "ProsodyServer.h"
#include "testing/EventLoop.h"

using namespace coretest;
using namespace vt::svc;

namespace {

class FileTransCoreTest : public CoreTest {
protected:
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
    deps.fileTransPorts = {port};
    MakeCoreWith(std::move(deps));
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
        EXPECT_TRUE(vt::test::PumpUntil([&] { return chat.CanSendPeerFiles(); }));
        core->Logout();
        RecordingWnd::Seen last;
        ASSERT_TRUE(WaitForDisconnect(connection, &last));
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return core->Managers().GetFileTrans()->ListeningPort() == 0; }));
        EXPECT_FALSE(fttest::CanConnect(port)) << "the server stops with the connection";
        EXPECT_FALSE(chat.CanSendPeerFiles());
    }
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(FileTransCoreTest, DeclinedOfferIsAnsweredToTheSessionThatMadeIt) {
    Online();
    const std::string self = core->GetClientJid();
    const std::string peer = std::string(kPeer) + "/mac";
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
    EXPECT_EQ(offer->state, 0);
    EXPECT_EQ(offer->contentType, 64);

    core->DeclineFileMessage("sid-1");
    auto answer = svc.WaitForReceived(
        [&](const Received& r) {
            return r.tag && r.tag->name() == "iq" && r.tag->findAttribute("id") == "offer1";
        },
        std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->tag->findAttribute("type"), "error");
    EXPECT_EQ(answer->tag->findAttribute("to"), peer);
    EXPECT_EQ(Stored("sid-1")->state, 4);
}

}  // namespace
