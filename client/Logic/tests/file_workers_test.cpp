// The client core's file and avatar workers against a loopback file server: avatars fetched once
// per address for every window that asked, offline files uploaded and sent or stored as failed,
// received files downloaded beside an existing one.
#include <atomic>
#include <condition_variable>
#include <filesystem>

#include "testing/CoreFixture.h"
#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Logic/CoreServices.h"
#include "StallingFile.h"
#include "testing/HttpServer.h"
#include "testing/SqliteRows.h"
#include "testing/Wait.h"
#include "utilix/MD5.h"

using namespace coretest;
using namespace vt::svc;

namespace {

class FileWorkersTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        files.server().Get(R"(/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(hitsMutex);
                ++hits[req.matches[1].str()];
            }
            if (req.matches[1].str() == "missing")
                res.status = 404;
            else
                res.set_content("picture " + req.matches[1].str(), "image/png");
        });
        files.server().Get("/f.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'f'), "application/octet-stream");
        });
        files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        files.server().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::unique_lock lock(gateMutex);
                ++uploadsStarted;
                gateOpened.notify_all();
                gateOpened.wait(lock, [this] { return !holdUploads; });
            }
            if (refuseUploads) {
                res.status = 500;
                return;
            }
            res.set_content(
                "{\"url\":\"" + files.base() + "/up/" + req.get_file_value("file").filename + "\"}",
                "application/json");
        });
        slow.Install(files.server(), "/slow.bin");
        files.Start();
        svc.SetFileServer(ServerAddr{"127.0.0.1", files.port()});
    }
    void TearDown() override {
        slow.Release();
        OpenUploads();
        CoreTest::TearDown();
    }
    std::string Url(const std::string& name) { return files.base() + "/" + name + ".png"; }
    int Hits(const std::string& name) {
        std::lock_guard lock(hitsMutex);
        return hits[name];
    }

    vt::test::HttpServer files;
    std::mutex hitsMutex;
    std::map<std::string, int> hits;
    std::atomic<bool> refuseUploads{false};
    void OpenUploads() {
        std::lock_guard lock(gateMutex);
        holdUploads = false;
        gateOpened.notify_all();
    }
    // A file message of the account to the peer, stored as failed (state 2); url: the file
    // server's address once uploaded, else the local path.
    void StoreFailedFile(const std::string& id, const std::string& url) {
        CFileBody body;
        body.fileUrl = url;
        body.fileName = "again.txt";
        body.fileSize = 13;
        CMessageStruct file;
        file.conversation = CJid(kPeer);
        file.recipient = CJid(kPeer);
        file.sender = CJid(kOwn);
        file.stanzaId = id;
        file.msgType = ConversationKind::Chat;
        file.contentType = ContentType::File;
        file.content = BodyXml(body);
        file.state = MessageState::Sending;
        ASSERT_EQ(CDataMgr::GetInstance()->Messages().AddMessage(&file), 1);
    }
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool holdUploads = false;  // uploads wait until the test opens them
    int uploadsStarted = 0;
    CStallingFile slow;  // a download that stalls after its first piece until the test lets it go on
};

TEST_F(FileWorkersTest, AnAvatarIsFetchedOncePerAddressForEveryWindowThatAskedAFailureIsNotRetried) {
    Online();
    core->DownloadAvatar({"1001", Url("a"), "", MSG_UPDATEAVATAR});
    core->DownloadAvatar({"room@conference.z", Url("a"), "", MSG_ROOM_AVATAR_LOADED});
    core->DownloadAvatar({"1001", Url("a"), "", MSG_UPDATEAVATAR});  // the same request: answered once
    core->DownloadAvatar({"1001", Url("missing"), "", MSG_UPDATEAVATAR});
    core->DownloadAvatar({"svc", Url("icon"), "", MSG_SERVICE_AVATAR});
    core->DownloadAvatar({"1001", Url("missing"), "", MSG_UPDATEAVATAR});  // waits on the failed one
    core->DownloadAvatar({"1002", Url("last"), "", MSG_UPDATEAVATAR});
    // the worker runs its downloads in order: once "last" is answered, the rest are done
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_UPDATEAVATAR) == 2; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_ROOM_AVATAR_LOADED) == 1; }));
    EXPECT_EQ(Hits("a"), 1);
    EXPECT_EQ(Hits("missing"), 1);
    const std::string target =
        env.path("appdata/Veltis/u1001/Avatar/" + MD5(Url("a")).toString() + ".png").string();
    EXPECT_EQ(main.Of(MSG_UPDATEAVATAR)[0].text, "1001|" + target);
    EXPECT_EQ(main.Of(MSG_ROOM_AVATAR_LOADED)[0].text, "room@conference.z|" + target);
    EXPECT_EQ(core->GetUserAvatarPath(Url("a")), target);
    EXPECT_EQ(vt::test::ReadFile(target), "picture a");
    // a service icon lands in the service folder and its own table
    EXPECT_EQ(core->GetServiceIconPath(Url("icon")),
              env.path("appdata/Veltis/Service/" + MD5(Url("icon")).toString() + ".png").string());
    EXPECT_EQ(core->GetUserAvatarPath(Url("missing")), "");

    // a new request for the failed address is neither fetched nor answered
    core->DownloadAvatar({"1003", Url("missing"), "", MSG_UPDATEAVATAR});
    core->DownloadAvatar({"1004", Url("later"), "", MSG_UPDATEAVATAR});
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_UPDATEAVATAR) == 3; }));
    EXPECT_EQ(Hits("missing"), 1);
}

TEST_F(FileWorkersTest, ACachedPathWhoseFileIsGoneIsNotGivenOut) {
    Online();
    const auto path = env.path("pic.png");
    vt::test::WriteFile(path, "x");
    CDataMgr::GetInstance()->KeyValues().SetLocalPathOfUrl("http://stored", path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(core->GetUserAvatarPath("http://stored"), "");
    EXPECT_EQ(core->GetUserAvatarPath(""), "");
}

TEST_F(FileWorkersTest, OfflineFilesAreUploadedAndSentOrStoredAsFailed) {
    struct Case {
        const char* name;
        bool exists;
        bool refuse;
        int state;  // of the failed record; 0: sent
    };
    const Case cases[] = {
        {"sent.txt", true, false, 0},
        {"refused.txt", true, true, 2},
        {"missing.txt", false, false, 10},
    };
    Online();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refuseUploads = c.refuse;
        const auto path = env.path(c.name);
        if (c.exists)
            vt::test::WriteFile(path, "content of " + std::string(c.name));
        const size_t before = main.Count(MSG_OFFLINE_FILE_SENT);
        const size_t shownBefore = main.Count(MSG_SHOW_MESSAGE);
        core->SendOfflineFile(path.string(), kPeer, ConversationKind::Chat);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_OFFLINE_FILE_SENT) > before; }));
        EXPECT_EQ(main.Of(MSG_OFFLINE_FILE_SENT).back().text, path.string());
        ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) > shownBefore; }));
        auto shown = main.Of(MSG_SHOW_MESSAGE).back().message;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->contentType, ContentType::File);
        CFileBody body;
        ReadBody(body, shown->content);
        if (c.state == 0) {
            EXPECT_EQ(body.fileUrl, files.base() + "/up/" + c.name);
            ASSERT_TRUE(vt::test::PumpUntil([&] {
                auto m = Stored(shown->stanzaId);
                return m && m->state == MessageState::Sent;
            }));
        } else {
            EXPECT_EQ(static_cast<int>(shown->state), c.state);
            EXPECT_EQ(body.fileUrl, path.string()) << "the local path, for sending it again";
            auto stored = Stored(shown->stanzaId);
            ASSERT_TRUE(stored);
            EXPECT_EQ(static_cast<int>(stored->state), c.state);
        }
    }
}

// "Send again" of an own file while the connection is down: a file never uploaded keeps its failed
// record until the upload's new message is stored; one already on the file server stays as it is
// (the next connection's resend pass sends it).
TEST_F(FileWorkersTest, AFileSentAgainOfflineKeepsItsStoredRecord) {
    Online();
    svc.Drop(LastConnection());
    RecordingWnd::Seen dropped;
    ASSERT_TRUE(WaitForDisconnect(1, &dropped));
    ASSERT_FALSE(core->IsOnline());
    CCoreChatService chat(*core);

    const auto local = env.path("again.txt");
    vt::test::WriteFile(local, "send me again");
    const std::string uploaded = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    StoreFailedFile(uploaded, files.base() + "/up/again.txt");
    EXPECT_FALSE(chat.ResendMessage(uploaded));
    EXPECT_TRUE(Stored(uploaded));

    const std::string never = "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";
    StoreFailedFile(never, local.string());
    {
        std::lock_guard lock(gateMutex);
        holdUploads = true;
    }
    const size_t shownBefore = main.Count(MSG_SHOW_MESSAGE);
    ASSERT_TRUE(chat.ResendMessage(never));
    {
        std::unique_lock lock(gateMutex);
        ASSERT_TRUE(gateOpened.wait_for(lock, std::chrono::seconds(20), [&] { return uploadsStarted > 0; }));
    }
    EXPECT_TRUE(Stored(never)) << "kept while its upload runs";
    OpenUploads();
    std::string again;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (size_t i = shownBefore; i < main.Count(MSG_SHOW_MESSAGE); ++i)
            if (auto m = main.Of(MSG_SHOW_MESSAGE)[i].message;
                m && m->stanzaId != never && Stored(m->stanzaId))
                again = m->stanzaId;
        return !again.empty();
    }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !Stored(never); }));
    EXPECT_EQ(Stored(again)->contentType, ContentType::File);
    EXPECT_TRUE(Stored(uploaded));
}

// A file that went up, stored and failed, sent again while online goes under its own id and its
// stored row stays: the service's echo numbers it.
TEST_F(FileWorkersTest, AnUploadedFileSentAgainOnlineKeepsItsRowForTheEcho) {
    Online();
    const std::string id = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";
    StoreFailedFile(id, files.base() + "/up/again.txt");
    CCoreChatService chat(*core);
    ASSERT_TRUE(chat.ResendMessage(id));
    EXPECT_TRUE(Stored(id)) << "kept while it goes";
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(id);
        return m && m->sequence > 0;
    })) << "the echo found no row";
    EXPECT_EQ(Stored(id)->contentType, ContentType::File);
}

// An offline file cancelled while it waits never goes up; one cancelled while it goes up ends
// stored as cancelled.
TEST_F(FileWorkersTest, ACancelledOfflineFileStopsWhetherWaitingOrGoingUp) {
    Online();
    const auto running = env.path("running.txt"), waiting = env.path("waiting.txt");
    vt::test::WriteFile(running, "first");
    vt::test::WriteFile(waiting, "second");
    {
        std::lock_guard lock(gateMutex);
        holdUploads = true;
    }
    core->SendOfflineFile(running.string(), kPeer, ConversationKind::Chat);
    core->SendOfflineFile(waiting.string(), kPeer, ConversationKind::Chat);
    {
        std::unique_lock lock(gateMutex);
        ASSERT_TRUE(gateOpened.wait_for(lock, std::chrono::seconds(20), [&] { return uploadsStarted > 0; }));
    }
    core->CancelOfflineFile(waiting.string());
    core->CancelOfflineFile(running.string());
    OpenUploads();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_OFFLINE_FILE_SENT) >= 1; }));
    auto shown = main.Of(MSG_SHOW_MESSAGE);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        shown = main.Of(MSG_SHOW_MESSAGE);
        return !shown.empty();
    }));
    ASSERT_TRUE(shown.back().message);
    EXPECT_EQ(shown.back().message->state, MessageState::SendCancelled) << "cancelled while going up";
    // the worker is done: a later file goes up on its own
    const auto later = env.path("later.txt");
    vt::test::WriteFile(later, "third");
    core->SendOfflineFile(later.string(), kPeer, ConversationKind::Chat);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& f : main.Of(MSG_OFFLINE_FILE_SENT))
            if (f.text == later.string())
                return true;
        return false;
    }));
    {
        std::lock_guard lock(gateMutex);
        EXPECT_EQ(uploadsStarted, 2) << "the waiting file never went up";
    }
    for (const auto& f : main.Of(MSG_OFFLINE_FILE_SENT))
        EXPECT_NE(f.text, waiting.string());
}

TEST_F(FileWorkersTest, AReceivedFileIsDownloadedBesideAFileOfTheSameName) {
    Online();
    CFileBody body;
    body.fileUrl = files.base() + "/f.bin";
    body.fileName = "report.bin";
    body.fileSize = 4096;
    // a file message as the service numbers it for us
    core->SendFileMessage(body.fileUrl, body.fileName, body.fileSize, kPeer, ConversationKind::Chat);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = core->Store().Messages().FindMessage(kPeer, 1);
        return m && m->state == MessageState::Sent;
    }));
    std::string id = core->Store().Messages().FindMessage(kPeer, 1)->stanzaId;
    const auto target = env.path("FileRecv/report.bin");
    vt::test::WriteFile(target, "already here");
    core->DownloadOfflineFile(id, target.string());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_DOWNLOAD_FINISHED) == 1; }));
    EXPECT_EQ(main.Count(MSG_FILE_STREAM_OPENED), 1u);
    EXPECT_EQ(vt::test::ReadFile(target), "already here");
    EXPECT_EQ(vt::test::ReadFile(env.path("FileRecv/report(1).bin")), std::string(4096, 'f'));
    EXPECT_EQ(Stored(id)->state, MessageState::Read);
    EXPECT_EQ(core->GetUserAvatarPath(body.fileUrl), env.path("FileRecv/report(1).bin").string());
    // its progress names the conversation and the message: the row or bubble that shows it
    const auto progress = main.Of(MSG_TRANS_PROGRESS);
    ASSERT_FALSE(progress.empty());
    for (const auto& p : progress)
        EXPECT_EQ(p.text, std::string(kPeer) + "|" + id);
}

// A received file that the file server does not have ends in state 7; one the user cancels while
// it comes in ends in state 4. Both are written back and handed to the main window.
TEST_F(FileWorkersTest, AReceivedFileThatIsMissingOrCancelledIsMarkedSo) {
    Online();
    const struct {
        const char* name;
        const char* path;
        bool cancel;
        int state;
    } cases[] = {{"missing", "/none.bin", false, 7}, {"cancelled", "/slow.bin", true, 4}};
    std::filesystem::create_directories(env.path("FileRecv"));
    int64_t sequence = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core->SendFileMessage(files.base() + c.path, std::string(c.name) + ".bin", 4096, kPeer,
                              ConversationKind::Chat);
        ++sequence;
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            auto m = core->Store().Messages().FindMessage(kPeer, sequence);
            return m && m->state == MessageState::Sent;
        }));
        const std::string id = core->Store().Messages().FindMessage(kPeer, sequence)->stanzaId;
        const size_t before = main.Count(MSG_DOWNLOAD_FINISHED);
        core->DownloadOfflineFile(id, env.path(std::string("FileRecv/") + c.name + ".bin").string());
        if (c.cancel) {
            ASSERT_TRUE(vt::test::WaitUntil([&] { return slow.Started(); }));
            core->CancelFileMessage(id);
        }
        ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_DOWNLOAD_FINISHED) > before; }));
        EXPECT_EQ(static_cast<int>(Stored(id)->state), c.state);
        EXPECT_FALSE(std::filesystem::exists(env.path(std::string("FileRecv/") + c.name + ".bin")));
    }
}

TEST_F(FileWorkersTest, DecliningAnOfferMarksItDeclinedAndShowsIt) {
    Online();
    core->SendFileMessage("http://x/f", "a.EXE", 10, kPeer, ConversationKind::Chat);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) >= 1; }));
    auto first = main.Of(MSG_SHOW_MESSAGE).front().message;
    CFileBody body;
    ReadBody(body, first->content);
    EXPECT_EQ(body.fileName, "a.EXE重命名");
    core->DeclineFileMessage(first->stanzaId);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
            if (s.message && s.message->stanzaId == first->stanzaId &&
                s.message->state == MessageState::ReceiveCancelled)
                return true;
        return false;
    }));
}

// The rows of the signed-in account's store of a conversation: id, state, content.
std::vector<std::vector<std::string>> StoredOf(const std::string& conversation) {
    return vt::test::Rows(CDataMgr::GetInstance()->GetDatabase()->getHandle(),
                          "select stanzaid, msgstate, content from message where conversationid = '" +
                              conversation + "' order by _ID");
}

// A sign-out ends the work its account queued: a picture message and an offline file held at the
// file server, and a file still waiting, are never sent from nor stored in the account signed in
// next; the first account's store keeps all three unsent (state 2), as after a lost connection.
TEST_F(FileWorkersTest, TheWorkOfAnAccountThatSignedOutNeverReachesTheNextAccount) {
    const char peer[] = "u1003@z";
    svc.AddAccount({"13800000003", "third", "u1003"});
    Online();
    const auto picture = env.path("held.png"), running = env.path("running.txt"),
               waiting = env.path("waiting.txt");
    vt::test::WriteFile(picture, "png");
    vt::test::WriteFile(running, "first");
    vt::test::WriteFile(waiting, "second");
    {
        std::lock_guard lock(gateMutex);
        holdUploads = true;
    }
    stMsgToSend msg;
    auto text = std::make_shared<stSection>();
    text->text = "look";
    auto image = std::make_shared<stSection>();
    image->kind = 1;
    image->text = picture.string();
    msg.sections = {text, image};
    core->SendChatMessage(msg, peer);
    core->SendOfflineFile(running.string(), peer, ConversationKind::Chat);
    core->SendOfflineFile(waiting.string(), peer, ConversationKind::Chat);
    {
        // the picture's worker and the files' worker each hold one upload
        std::unique_lock lock(gateMutex);
        ASSERT_TRUE(gateOpened.wait_for(lock, std::chrono::seconds(20), [&] { return uploadsStarted >= 2; }));
    }

    core->Logout();
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    core->EndAccount();
    const size_t online = OnlineCount();
    core->LoginWithAccount("13800000002", "other", 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > online; }));
    const int second = LastConnection();
    OpenUploads();

    // each worker takes the second account's work after what it held: once a picture message and
    // a file of that account are through, nothing of the first account is left to run
    const auto later = env.path("later.txt");
    vt::test::WriteFile(later, "third");
    core->SendOfflineFile(later.string(), kOwn, ConversationKind::Chat);
    stMsgToSend after;
    after.sections = {text, image};
    core->SendChatMessage(after, kOwn);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(after.msgId);
        return m && m->state == MessageState::Sent;
    }));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& f : main.Of(MSG_OFFLINE_FILE_SENT))
            if (f.text == later.string())
                return true;
        return false;
    }));
    core.reset();

    for (const Received& r : svc.ReceivedFrom(second)) {
        if (r.name != "message" || !r.tag)
            continue;
        EXPECT_NE(r.tag->findAttribute("id"), msg.msgId);
        EXPECT_NE(r.tag->findAttribute("to").rfind(peer, 0), 0u) << r.tag->xml();
    }
    EXPECT_TRUE(StoredOf(peer).empty()) << "nothing of the first account in the second one's store";
    EXPECT_EQ(StoredOf(kOwn).size(), 2u);

    ASSERT_TRUE(CDataMgr::GetInstance()->Init("u1001"));
    const auto rows = StoredOf(peer);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], msg.msgId);
    for (const auto& row : rows)
        EXPECT_EQ(row[1], std::to_string(static_cast<int>(MessageState::Sending))) << row[2];
    CFileBody body;
    ReadBody(body, rows[1][2]);
    EXPECT_EQ(body.fileUrl, running.string()) << "the local path, for sending it again";
    ReadBody(body, rows[2][2]);
    EXPECT_EQ(body.fileUrl, waiting.string());
}

}  // namespace
