// Remote commands of the command service: a notice asks for the pending commands, a recall fetches
// the message again and is acknowledged, a log collection zips the logs of its time range, uploads
// them to the file server and acknowledges with the address or an error code; the user's own
// withdrawal of a message goes out as a command.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "testing/CoreFixture.h"
#include "Logic/CommandMgr.h"
#include "testing/HttpServer.h"
#include "win/Folders.h"

using namespace coretest;
using namespace vt::svc;
namespace fs = std::filesystem;

namespace {

// The tests play the command service and a file server around a live client. Commands are queued
// at the service, a notify push makes the client fetch them, and the outcome is read from the
// stanzas the service received, mainly the acknowledgements. A log collection takes a longer path:
// files in the log folder are zipped into the temp folder, posted to the upload handler and
// answered with the address that handler returned. The handler runs on a server thread, so what it
// stores is shared under a mutex. Log folders must be set after going online and before the
// notify, which is what OnlineWithFolders does.
std::string LocalTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// Carries no command itself; it only prompts the client to query the pending ones. The sender
// matters, and one test swaps it for a peer.
const char kNotify[] =
    "<iq type='set' id='n1' from='command.z' to='u1001@z/pc_win'><command xmlns='command.solvar' "
    "action='notify'/></iq>";

class RemoteCommandsTest : public CoreTest {
protected:
    // Leaves the client offline, so the file server is running and its address is known to the
    // service before a test goes online.
    void SetUp() override {
        CoreTest::SetUp();
        files.server().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            // Refusal comes before anything is stored, so a refused upload leaves the content and
            // name untouched.
            if (refuseUploads) {
                res.status = 500;
                return;
            }
            std::lock_guard lock(uploadMutex);
            uploaded = req.get_file_value("file").content;
            uploadName = req.get_file_value("file").filename;
            res.set_content("{\"url\":\"" + files.base() + "/up/logs.zip\"}", "application/json");
        });
        // The empty object names no address, and the collection test passes only if the file is
        // still posted to /upload afterwards.
        files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        files.Start();
        svc.SetFileServer(ServerAddr{"127.0.0.1", files.port()});
        logDir = env.path("logs");
        // Only the log folder is created here. The crash folder is merely named later, which is
        // why a crash log collection finds nothing to send.
        fs::create_directories(logDir);
    }
    void OnlineWithFolders() {
        Online();
        core->Managers().GetCommandMgr()->SetLogFolders(logDir.string(), env.path("crash").string());
    }
    // The range reaches from one hour before now to one hour after, so a file written during the
    // test falls inside it. Times are local and unpadded, in the form 2030-1-2 3:4:5. Leaving out
    // the end builds a command that lacks a required field.
    static std::string LogItem(const std::string& id, const std::string& kind, bool withEnd = true) {
        const std::time_t now = std::time(nullptr);
        std::string params = "<params name='log-level' ptype='per'>" + kind + "</params>" +
                             "<params name='start-time' ptype='per'>" + LocalTime(now - 3600) + "</params>";
        if (withEnd)
            params += "<params name='end-time' ptype='per'>" + LocalTime(now + 3600) + "</params>";
        return "<item name='command-name' id='" + id + "' value='log-collection'>" + params + "</item>";
    }
    // The acks sent so far, each as (id, params name, params text, ptype).
    struct Ack {
        std::string id, name, text, ptype;
    };
    // Keeps the order in which the service received the acks. An ack without params gives empty
    // strings rather than being dropped, so a test can check that there were none. Only the first
    // params element is read.
    std::vector<Ack> Acks() {
        std::vector<Ack> out;
        for (const Received& r : svc.AllReceived()) {
            const gloox::Tag* c = r.tag ? r.tag->findChild("command", "xmlns", "command.solvar") : nullptr;
            if (!c || c->findAttribute("action") != "ack")
                continue;
            const gloox::Tag* item = c->findChild("item");
            const gloox::Tag* p = item ? item->findChild("params") : nullptr;
            out.push_back({item ? item->findAttribute("id") : "", p ? p->findAttribute("name") : "",
                           p ? p->cdata() : "", p ? p->findAttribute("ptype") : ""});
        }
        return out;
    }
    // Returns as soon as at least n acks are there, so tests that must rule out extra ones compare
    // the exact size afterwards.
    bool WaitForAcks(size_t n) {
        return svc.WaitFor([&] { return Acks().size() >= n; }, 10000ms);
    }
    // One entry per item, for example "u1002@z/pc_win [7,7]", whether the items came in one query
    // or in several.
    std::vector<std::string> HistoryAsked() {
        std::vector<std::string> out;
        for (const Received& r : svc.AllReceived())
            if (r.name == "iq" && r.tag)
                if (const gloox::Tag* q = r.tag->findChild("query", "xmlns", "history.solvar"))
                    for (const gloox::Tag* item : q->findChildren("item"))
                        out.push_back(item->findChild("jid")->cdata() + " " +
                                      item->findChild("sequences")->cdata());
        return out;
    }
    size_t TempArchives() {
        size_t n = 0;
        std::error_code ec;
        // With the error code a missing folder gives an empty iteration and a count of 0 instead
        // of an exception.
        for (const auto& e : fs::directory_iterator(GetPrivateTempFolder(), ec))
            n += e.path().filename().string().rfind("winL", 0) == 0;
        return n;
    }

    vt::test::HttpServer files;
    // Set by the test and read on the server thread, hence atomic.
    std::atomic<bool> refuseUploads{false};
    // Guards the content and name of the last upload; take it before reading either.
    std::mutex uploadMutex;
    std::string uploaded, uploadName;
    fs::path logDir;
};

TEST_F(RemoteCommandsTest, ARecallFetchesTheMessageAgainAndIsAcknowledged) {
    OnlineWithFolders();
    // Sent by a peer to the user, so the message is looked up in the history of the sender.
    // Sequence 7 becomes the range [7,7].
    svc.AddCommand(kOwn,
                   "<item name='command-name' id='c1' value='message-recall'>"
                   "<params name='from-jid' ptype='pub'>u1002@z/pc_win</params>"
                   "<params name='to-jid' ptype='pub'>u1001@z</params>"
                   "<params name='sequence' ptype='pub'>7</params></item>");
    // Sent by the user from another resource to a room, so the history to ask is that of the
    // receiver, the room.
    svc.AddCommand(kOwn,
                   "<item name='command-name' id='c2' value='message-recall'>"
                   "<params name='from-jid' ptype='pub'>u1001@z/other</params>"
                   "<params name='to-jid' ptype='pub'>room1@conference.z</params>"
                   "<params name='sequence' ptype='pub'>12</params></item>");
    // without a sequence: acknowledged, nothing fetched
    svc.AddCommand(kOwn,
                   "<item name='command-name' id='c3' value='message-recall'>"
                   "<params name='from-jid' ptype='pub'>u1002@z</params></item>");
    svc.AddCommand(kOwn, "<item name='command-name' id='c4' value='unknown-thing'/>");
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    ASSERT_TRUE(WaitForAcks(3));
    const auto acks = Acks();
    // the one without a sequence at once, the others once their message is stored
    ASSERT_EQ(acks.size(), 3u);
    // c3 has nothing to fetch, so its ack does not wait for the history service and overtakes the
    // two queued before it.
    EXPECT_EQ(acks[0].id, "c3");
    std::vector<std::string> later{acks[1].id, acks[2].id};
    // Each of these acks depends on its own fetch, so their order is left open and sorted away.
    std::sort(later.begin(), later.end());
    EXPECT_EQ(later, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(acks[1].name, "") << "a recall is acknowledged without params";
    // Exactly two requests for four commands: neither c3 nor c4 may cause one.
    ASSERT_TRUE(svc.WaitFor([&] { return HistoryAsked().size() == 2; }, 5000ms));
    EXPECT_EQ(HistoryAsked(),
              (std::vector<std::string>{"u1002@z/pc_win [7,7]", "room1@conference.z [12,12]"}));
    EXPECT_EQ(svc.PendingCommands(kOwn).size(), 1u) << "the unknown command stays with the service";
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(RemoteCommandsTest, ARecallWhoseMessageWasNotFetchedStaysWithTheServiceAndComesAgain) {
    OnlineWithFolders();
    svc.AddCommand(kOwn,
                   "<item name='command-name' id='r1' value='message-recall'>"
                   "<params name='from-jid' ptype='pub'>u1002@z/pc_win</params>"
                   "<params name='to-jid' ptype='pub'>u1001@z</params>"
                   "<params name='sequence' ptype='pub'>7</params></item>");
    // the history service fails the first fetch: nothing was stored, so nothing is acknowledged
    svc.QueueAnswer("query", "history.solvar", "<iq type='error' id='{id}' from='history.z' to='{from}'/>");
    // The failure queued above is used up by the first fetch, so the second one gets the regular
    // answer.
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    // Waits until the first fetch has gone out, so the second notice clearly leads to a new round.
    ASSERT_TRUE(svc.WaitFor([&] { return HistoryAsked().size() == 1; }, 5000ms));
    // The command was not acknowledged and is still pending, so the same notice brings it again
    // without a second AddCommand.
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    ASSERT_TRUE(WaitForAcks(1));
    EXPECT_EQ(Acks()[0].id, "r1");
    EXPECT_EQ(HistoryAsked().size(), 2u) << "the ack follows the second, answered fetch";
    EXPECT_TRUE(svc.WaitFor([&] { return svc.PendingCommands(kOwn).empty(); }, 5000ms));
}

TEST_F(RemoteCommandsTest, ALogCollectionUploadsAZipOfItsRangeAndReportsTheAddress) {
    OnlineWithFolders();
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // command is pushed.
    std::ofstream(logDir / "Veltis_1.log") << "line of the run log\n";
    svc.AddCommand(kOwn, LogItem("L1", "run-log"));
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    ASSERT_TRUE(WaitForAcks(1));
    const Ack ack = Acks()[0];
    EXPECT_EQ(ack.id, "L1");
    EXPECT_EQ(ack.name, "log-file-url");
    // The address is passed on just as the upload handler returned it in its JSON.
    EXPECT_EQ(ack.text, files.base() + "/up/logs.zip");
    EXPECT_EQ(ack.ptype, "per");
    {
        // The block limits the lock to the reads of what the server thread stored.
        std::lock_guard lock(uploadMutex);
        EXPECT_EQ(uploadName.rfind("winL", 0), 0u) << uploadName;
        // Zip files begin with the bytes PK.
        EXPECT_EQ(uploaded.rfind("PK", 0), 0u) << "a zip archive";
        // File names stand uncompressed in a zip, so the entry can be found by searching the raw
        // bytes.
        EXPECT_NE(uploaded.find("solvar_windows_"), std::string::npos) << "holds the run log";
    }
    // Checked right after the ack without a further wait, so the client has to delete the archive
    // before it acknowledges.
    EXPECT_EQ(TempArchives(), 0u) << "the archive is deleted after the upload";
    // The working copy made beside the log must be gone too.
    EXPECT_FALSE(fs::exists(logDir / "copy_Veltis_1.log"));
    EXPECT_TRUE(svc.PendingCommands(kOwn).empty());
}

TEST_F(RemoteCommandsTest, ALogCollectionReportsNoFilesAndFailedUploadsAndNeedsItsFields) {
    OnlineWithFolders();
    // nothing in range
    svc.AddCommand(kOwn, LogItem("L1", "crash-log"));
    // without end-time: skipped, not acknowledged
    svc.AddCommand(kOwn, LogItem("L2", "run-log", false));
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    ASSERT_TRUE(WaitForAcks(1));
    EXPECT_EQ(Acks()[0].id, "L1");
    EXPECT_EQ(Acks()[0].name, "error");
    // Separate codes tell the two failures apart: 0200301 when no file matched, 0200302 further
    // down when the upload was refused.
    EXPECT_EQ(Acks()[0].text, "0200301");
    EXPECT_EQ(Acks()[0].ptype, "per");

    std::ofstream(logDir / "Veltis_2.log") << "line\n";
    // Must be set before the notify, since the upload starts without further action by the test.
    refuseUploads = true;
    svc.AddCommand(kOwn, LogItem("L3", "all"));
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    ASSERT_TRUE(WaitForAcks(2));
    EXPECT_EQ(Acks()[1].id, "L3");
    EXPECT_EQ(Acks()[1].text, "0200302");
    // A failed upload must not leave its archive behind either.
    EXPECT_EQ(TempArchives(), 0u);
    // L2 was still pending at the second notify and so was offered again, and it was skipped once
    // more.
    EXPECT_EQ(Acks().size(), 2u) << "L2 was never acknowledged";
    EXPECT_EQ(svc.PendingCommands(kOwn).size(), 1u);
}

TEST_F(RemoteCommandsTest, CommandsFromAnyoneButTheCommandServiceAreNotCarriedOut) {
    OnlineWithFolders();
    std::ofstream(logDir / "Veltis_3.log") << "line\n";
    // A genuine command waits at the service throughout, so the test also shows that the real
    // notice still works after the false ones.
    svc.AddCommand(kOwn, LogItem("L1", "run-log"));
    // a peer's notice is ignored; a peer answering a query is not the command service either
    ASSERT_TRUE(
        svc.Push(kOwn, std::string(kNotify).replace(std::string(kNotify).find("command.z"), 9, "u1002@z")));
    // Looks like the answer to a query, with a complete command inside, and differs only in its
    // sender.
    ASSERT_TRUE(svc.Push(kOwn,
                         "<iq type='result' id='x' from='u1002@z/pc_win' to='u1001@z/pc_win'>"
                         "<command xmlns='command.solvar' action='query'>" +
                             LogItem("EVIL", "all") + "</command></iq>"));
    // The genuine notice comes last. Its ack shows that the client has gone past both earlier
    // stanzas, and an ack for EVIL would show up in the list.
    ASSERT_TRUE(svc.Push(kOwn, kNotify));
    ASSERT_TRUE(WaitForAcks(1));
    EXPECT_EQ(Acks().size(), 1u);
    EXPECT_EQ(Acks()[0].id, "L1");
}

TEST_F(RemoteCommandsTest, AWithdrawnMessageGoesOutAsARecallCommand) {
    OnlineWithFolders();
    // The order is message id, sender, receiver. They become the id, from-jid and to-jid params.
    core->Managers().GetCommandMgr()->RecallMessage({"MSG1", "u1001@z", "u1002@z"});
    auto sent = svc.WaitForReceived(
        [](const Received& r) {
            // The action "add" tells this stanza from the client's own queries and acks, which use
            // the same element. Received items may have no tag, so that is checked first.
            const gloox::Tag* c = r.tag ? r.tag->findChild("command", "xmlns", "command.solvar") : nullptr;
            return c && c->findAttribute("action") == "add";
        },
        5000ms);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->tag->findAttribute("type"), "set");
    EXPECT_EQ(sent->tag->findAttribute("to"), "command.z");
    const gloox::Tag* item = sent->tag->findChild("command")->findChild("item");
    EXPECT_EQ(item->findAttribute("value"), "message-recall");
    EXPECT_EQ(item->findAttribute("name"), "command-name");
    std::vector<std::string> params;
    for (const gloox::Tag* p : item->findChildren("params"))
        params.push_back(p->findAttribute("name") + "=" + p->cdata() + "/" + p->findAttribute("ptype"));
    // Comparing the joined text checks name, value, ptype and order at once. The message is named
    // by its id here, whereas the incoming recalls above name it by sequence.
    EXPECT_EQ(params,
              (std::vector<std::string>{"from-jid=u1001@z/pub", "id=MSG1/pub", "to-jid=u1002@z/pub"}));
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

}  // namespace
