// The message road against the scripted service: sent messages stored in state 2 and shown at
// once, then numbered by the service's echo; received messages stored before the window hears of
// them; pictures uploaded to the file server first; errors never stored; history asked for the
// gaps of a page; messages left unsent by a killed process, or written while offline, sent again at
// the next login.
#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gloox/message.h>
#include <gloox/tag.h>
#include <spawn.h>
#include <unistd.h>

#include "ClientDriver.h"
#include "testing/CoreFixture.h"
#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "Logic/CoreServices.h"
#include "Logic/LoginMutex.h"
#include "Logic/MessageMgr.h"
#include "Logic/StoredMessages.h"
#include "Bodies/NormalBody.h"
#include "Logic/xmpp/GxClient.h"
#include "Logic/xmpp/StanzaExtensions.h"
#include "testing/ChildProcess.h"
#include "testing/HttpServer.h"
#include "testing/SqliteRows.h"
#include "testing/Wait.h"
#include "win/Folders.h"

using namespace coretest;
using namespace vt::svc;

namespace {

stMsgToSend Text(const std::string& text) {
    stMsgToSend msg;
    auto s = std::make_shared<stSection>();
    s->text = text;
    msg.sections.push_back(s);
    return msg;
}

std::vector<Received> ChatsFrom(ScriptedService& svc, const std::string& id) {
    std::vector<Received> out;
    for (const Received& r : svc.AllReceived())
        if (r.name == "message" && r.tag && r.tag->findAttribute("id") == id)
            out.push_back(r);
    return out;
}

// Whether the window was shown the message as one the service refused.
bool ShownAsError(RecordingWnd& wnd, const std::string& id) {
    for (const auto& s : wnd.Of(MSG_SHOW_MESSAGE))
        if (s.message && s.message->stanzaId == id && s.message->msgType == ConversationKind::Error)
            return true;
    return false;
}

// The file server of the picture tests: records every upload and answers with an address made of
// the file's name, or with status 500 for the names it is told to refuse.
class PictureServer {
public:
    struct Upload {
        std::string name;
        size_t size;
    };
    PictureServer(ScriptedService& svc, std::set<std::string> refused = {}) : m_refused(std::move(refused)) {
        m_files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"result\":404}", "application/json");
        });
        m_files.server().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            const auto& file = req.get_file_value("file");
            std::unique_lock lock(m_mutex);
            m_uploads.push_back({file.filename, file.content.size()});
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return !m_held.count(file.filename); });
            if (m_refused.count(file.filename))
                res.status = 500;
            else
                res.set_content("{\"url\":\"http://files/" + file.filename + "\"}", "application/json");
        });
        m_files.Start();
        svc.SetFileServer(ServerAddr{"127.0.0.1", m_files.port()});
    }
    ~PictureServer() { Release(); }
    // Uploads of this name are answered only after Release.
    void Hold(const std::string& name) {
        std::lock_guard lock(m_mutex);
        m_held.insert(name);
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_held.clear();
        }
        m_changed.notify_all();
    }
    bool WaitForUpload(const std::string& name) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return std::any_of(m_uploads.begin(), m_uploads.end(),
                               [&](const Upload& u) { return u.name == name; });
        });
    }
    std::vector<Upload> Uploads() {
        std::lock_guard lock(m_mutex);
        return m_uploads;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const Upload& u : Uploads())
            out.push_back(u.name);
        return out;
    }

private:
    vt::test::HttpServer m_files;
    std::set<std::string> m_refused;
    std::set<std::string> m_held;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Upload> m_uploads;
};

// A message of a text and pictures at the given paths.
stMsgToSend WithPictures(const std::string& text, const std::vector<std::filesystem::path>& paths) {
    stMsgToSend msg = Text(text);
    for (const auto& path : paths) {
        auto s = std::make_shared<stSection>();
        s->kind = 1;
        s->text = path.string();
        msg.sections.push_back(s);
    }
    return msg;
}

// The second account, online through a plain XMPP client of its own.
class PeerDriver : public ClientDriver {
public:
    void Login(ScriptedService& svc) {
        client.SetCredentials("13800000002", "other", 1);
        Start(svc.xmppPort());
        ASSERT_TRUE(svc.WaitForOnline(kPeer, 5000ms));
    }
    void Say(const std::string& text) {
        stMsgToSend body = ::Text(text);
        client.SendChatMessage(CChatMessage(ConversationKind::Chat, gloox::JID(kOwn), std::string(),
                                            BodyXml(body), ContentType::Text, false));
    }
};

TEST_F(CoreTest, ATextMessageIsStoredAndShownBeforeItIsSentAndNumberedByTheEcho) {
    Online();
    stMsgToSend msg = Text("hello");
    // stored with state 2 in the same call, before any answer: the service routes nothing while locked
    std::unique_ptr<CMessageStruct> stored;
    svc.Locked([&] {
        core->SendChatMessage(msg, kPeer);
        stored = Stored(msg.msgId);
    });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sequence, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) >= 1; }));
    auto shown = main.Of(MSG_SHOW_MESSAGE).front().message;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->stanzaId, msg.msgId);
    EXPECT_EQ(shown->state, MessageState::Sending);
    EXPECT_EQ(shown->sequence, -1);

    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(msg.msgId);
        return m && m->state == MessageState::Sent;
    }));
    stored = Stored(msg.msgId);
    EXPECT_EQ(stored->sequence, 1);
    EXPECT_EQ(ChatsFrom(svc, msg.msgId).size(), 1u);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto session = core->Store().GetSession(kPeer);
        return session && session->lastSequence == 1;
    }));
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(CoreTest, MessagesToTheAssistantGoOutAsHeadlinesAndSmsAndRichTextLeaveNoRecord) {
    Online();
    core->SendMessage("<msg/>", "sec.z", ConversationKind::Chat, "0123456789ABCDEF0123456789ABCDEF",
                      ContentType::Text, false);
    // both refused by the service: its error answer is never stored either
    svc.QueueMessageError(kOwn, "0001002");
    svc.QueueMessageError(kOwn, "0001002");
    const char kRefusedTo[] = "u1009@z";
    core->SendSmsMessage("sms text", kRefusedTo, ConversationKind::Chat);
    core->SendRichTextMessage("<rich/>", kRefusedTo, ConversationKind::Chat);
    auto headline = svc.WaitForReceived(
        [](const Received& r) {
            return r.name == "message" && r.tag && r.tag->findAttribute("to") == "sec.z";
        },
        5000ms);
    ASSERT_TRUE(headline);
    EXPECT_EQ(headline->tag->findAttribute("type"), "headline");
    for (int type : {4, 5}) {
        auto sent = svc.WaitForReceived(
            [&](const Received& r) {
                return r.name == "message" && r.tag && r.tag->findChild("body") &&
                       r.tag->findChild("body")->findAttribute("type") == std::to_string(type);
            },
            5000ms);
        ASSERT_TRUE(sent) << type;
        const std::string id = sent->tag->findAttribute("id");
        ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownAsError(main, id); }));
        EXPECT_FALSE(Stored(id)) << type;
    }
}

TEST_F(CoreTest, AReceivedMessageIsStoredBeforeTheMainWindowHearsOfIt) {
    Online();
    PeerDriver peer;
    peer.Login(svc);
    peer.Say("from the peer");
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
            if (s.message && s.message->sequence == 1)
                return true;
        return false;
    }));
    EXPECT_TRUE(main.storedBeforePost);
    auto session = core->Store().GetSession(kPeer);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->unreadCount, 1);
}

TEST_F(CoreTest, AnErrorForASentMessageIsShownWithItsStateAndNeverStored) {
    struct Case {
        const char* code;
        int state;
    };
    Online();
    for (Case c : {Case{"0001002", 14}, Case{"0009999", 2}}) {
        SCOPED_TRACE(c.code);
        svc.QueueMessageError(kOwn, c.code);
        stMsgToSend msg = Text("refused");
        core->SendChatMessage(msg, kPeer);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownAsError(main, msg.msgId); }));
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE)) {
            if (s.message && s.message->stanzaId == msg.msgId &&
                s.message->msgType == ConversationKind::Error) {
                EXPECT_EQ(static_cast<int>(s.message->state), c.state);
            }
        }
        // only the sender's own row of it, still in state 2
        auto stored = Stored(msg.msgId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->state, MessageState::Sending);
    }
    // no session row at all: none of the sent messages was numbered, and no error made one
    EXPECT_FALSE(core->Store().Sessions().GetSessions(0, -1));
}

TEST_F(CoreTest, PicturesGoToTheFileServerBeforeTheirMessage) {
    PictureServer files(svc);
    Online();

    // small pictures and GIF files of any size go up as they are
    struct Case {
        const char* name;
        size_t size;
    };
    std::vector<Case> cases{{"small.png", 1000}, {"big.GIF", 600000}, {"edge.jpg", 512000}};
    std::vector<std::filesystem::path> paths;
    for (const Case& c : cases) {
        paths.push_back(env.path(c.name));
        vt::test::WriteFile(paths.back(), std::string(c.size, 'p'));
    }
    stMsgToSend msg = WithPictures("look", paths);
    core->SendChatMessage(msg, kPeer);
    EXPECT_TRUE(Stored(msg.msgId));
    auto sent = svc.WaitForReceived(
        [&](const Received& r) {
            return r.name == "message" && r.tag && r.tag->findAttribute("id") == msg.msgId;
        },
        10000ms);
    ASSERT_TRUE(sent);
    std::vector<std::string> uploads;
    for (const auto& u : files.Uploads())
        uploads.push_back(u.name + ":" + std::to_string(u.size));
    EXPECT_EQ(uploads, (std::vector<std::string>{"small.png:1000", "big.GIF:600000", "edge.jpg:512000"}));
    const std::string body = sent->tag->findChild("body")->cdata();
    EXPECT_NE(body.find("http://files/edge.jpg"), std::string::npos) << body;
    EXPECT_EQ(body.find(env.root().string()), std::string::npos) << "no local path leaves the client";
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(msg.msgId);
        return m && m->state == MessageState::Sent;
    }));
}

TEST_F(CoreTest, AFailedPictureUploadLeavesTheMessageUnsent) {
    PictureServer files(svc, {"p.png"});
    Online();
    const auto path = env.path("p.png");
    vt::test::WriteFile(path, "png");
    stMsgToSend msg = WithPictures("pic", {path});
    core->SendChatMessage(msg, kPeer);
    // a later text message passes it
    stMsgToSend after = Text("after");
    core->SendChatMessage(after, kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(after.msgId);
        return m && m->state == MessageState::Sent;
    }));
    core.reset();  // joins the upload thread
    EXPECT_TRUE(ChatsFrom(svc, msg.msgId).empty());
    auto stored = Stored(msg.msgId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->state, MessageState::Sending);
}

// A picture that cannot go up stops its message there: the pictures after it are not uploaded and
// the stored record keeps its local paths; the next message of the pass goes on.
TEST_F(CoreTest, WhenTheSecondOfThreePicturesFailsTheThirdIsNotUploaded) {
    PictureServer files(svc, {"second.png"});
    Online();
    auto picture = [&](const char* name) {
        vt::test::WriteFile(env.path(name), "png");
        return env.path(name);
    };
    stMsgToSend stopped =
        WithPictures("three", {picture("first.png"), picture("second.png"), picture("third.png")});
    core->SendChatMessage(stopped, kPeer);
    stMsgToSend after = WithPictures("one", {picture("fourth.png")});
    core->SendChatMessage(after, kPeer);
    ASSERT_TRUE(svc.WaitForReceived(
        [&](const Received& r) {
            return r.name == "message" && r.tag && r.tag->findAttribute("id") == after.msgId;
        },
        10000ms));
    EXPECT_EQ(files.Names(), (std::vector<std::string>{"first.png", "second.png", "fourth.png"}));
    EXPECT_TRUE(ChatsFrom(svc, stopped.msgId).empty());
    auto stored = Stored(stopped.msgId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->state, MessageState::Sending);
    EXPECT_EQ(stored->content.find("http://files/first.png"), std::string::npos) << stored->content;
    EXPECT_NE(stored->content.find(env.path("first.png").string()), std::string::npos) << stored->content;
}

// Messages queued while an upload pass runs stay queued for the passes after it.
TEST_F(CoreTest, PictureMessagesQueuedDuringAnUploadAreAllSent) {
    PictureServer files(svc);
    files.Hold("held.png");
    Online();
    auto picture = [&](const char* name) {
        vt::test::WriteFile(env.path(name), "png");
        return env.path(name);
    };
    stMsgToSend first = WithPictures("first", {picture("held.png")});
    core->SendChatMessage(first, kPeer);
    ASSERT_TRUE(files.WaitForUpload("held.png"));
    stMsgToSend second = WithPictures("second", {picture("b.png")});
    stMsgToSend third = WithPictures("third", {picture("c.png")});
    core->SendChatMessage(second, kPeer);
    core->SendChatMessage(third, kPeer);
    files.Release();
    for (const stMsgToSend* msg : {&first, &second, &third})
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            auto m = Stored(msg->msgId);
            return m && m->state == MessageState::Sent;
        })) << msg->msgId;
    EXPECT_EQ(files.Names(), (std::vector<std::string>{"held.png", "b.png", "c.png"}));
}

TEST_F(CoreTest, MessagesWhileOfflineArriveAtLoginAndAGapInAPageAsksTheHistory) {
    PeerDriver peer;
    peer.Login(svc);
    for (int i = 1; i <= 10; ++i)
        peer.Say("offline " + std::to_string(i));
    ASSERT_TRUE(svc.WaitFor([&] { return svc.AllReceived().size() >= 13; }, 5000ms));
    Online();
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return core->Store().Messages().FindMessage(kPeer, 10) != nullptr; }));
    // a hole at 8: the page stops short and the service is asked for 7 and 8
    std::unique_ptr<CMessageStruct> eighth = core->Store().Messages().FindMessage(kPeer, 8);
    ASSERT_TRUE(eighth);
    ASSERT_TRUE(core->Store().Messages().DeleteMessageByStanzaId(eighth->stanzaId));
    EXPECT_EQ(
        LoadMessagePage(core->Store(), core->Managers().GetMessageMgr().get(), kPeer, 0, 15, nullptr, false)
            .size(),
        2u)
        << "10 and 9 only";
    int sequence = 0;
    EXPECT_TRUE(
        LoadMessagePage(core->Store(), core->Managers().GetMessageMgr().get(), kPeer, 0, 15, &sequence, true)
            .empty());
    EXPECT_EQ(sequence, 9);
    auto query = svc.WaitForReceived(
        [](const Received& r) {
            return r.name == "iq" && r.tag && r.tag->findChild("query", "xmlns", "history.solvar");
        },
        5000ms);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->tag->findAttribute("to"), "history.z");
    EXPECT_EQ(query->tag->findChild("query")->findChild("item")->findChild("sequences")->cdata(), "[7,8]");
    // the answer restores 8 and the window gets the newest 15 stored messages
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_HISTORY_SYNCED) == 1; }));
    auto synced = main.Of(MSG_HISTORY_SYNCED).front();
    EXPECT_EQ(synced.l, 1);
    EXPECT_EQ(synced.list.size(), 10u);
    EXPECT_TRUE(core->Store().Messages().FindMessage(kPeer, 8));
    EXPECT_EQ(
        LoadMessagePage(core->Store(), core->Managers().GetMessageMgr().get(), kPeer, 0, 15, nullptr, true)
            .size(),
        10u);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(CoreTest, TheServicesPublishOfAConversationReadElsewhereMarksItRead) {
    Online();
    PeerDriver peer;
    peer.Login(svc);
    peer.Say("unread");
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto s = core->Store().GetSession(kPeer);
        return s && s->unreadCount == 1;
    }));
    svc.Push(core->GetClientJid(),
             "<iq type='set' id='p1' from='publish.z'><publish xmlns='publish.solvar'>"
             "<item jid='u1002@z' type='1'/><item jid='relnotice.z' type='0'/></publish></iq>");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVER_PUSH) == 1; }));
    EXPECT_EQ(main.Of(MSG_SERVER_PUSH).front().text, kPeer);
    EXPECT_NE(core->Store().GetSession(kPeer)->unreadCount, 1);

    // the notice conversation read elsewhere, whatever resource the service names
    CSessionStruct notices;
    notices.conversation = CJid("relnotice.z");
    notices.lastSequence = 4;
    notices.unreadCount = 2;
    ASSERT_TRUE(CDataMgr::GetInstance()->Sessions().AddOrUpdateSession(&notices));
    svc.Push(core->GetClientJid(),
             "<iq type='set' id='p2' from='publish.z'><publish xmlns='publish.solvar'>"
             "<item jid='relnotice.z/pc' type='1'/></publish></iq>");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVER_PUSH) == 2; }));
    EXPECT_EQ(main.Of(MSG_SERVER_PUSH).back().text, "relnotice.z");
    EXPECT_EQ(core->Store().GetSession("relnotice.z")->unreadCount, 0);

    // switching conversations tells the service in one request
    CCoreSessionService sessions(*core);
    sessions.SetActiveConversation("u1003@z");
    sessions.SetActiveConversation(kPeer);
    auto publishes = [&] {
        std::vector<std::string> out;
        for (const Received& r : svc.AllReceived())
            if (r.name == "iq" && r.tag && r.tag->findChild("publish"))
                out.push_back(r.raw.substr(r.raw.find("<publish")));
        return out;
    };
    ASSERT_TRUE(svc.WaitFor([&] { return publishes().size() == 2; }, 5000ms));
    EXPECT_NE(publishes()[1].find("<item><jid>u1002@z</jid><action>1</action></item>"
                                  "<item><jid>u1003@z</jid><action>0</action></item>"),
              std::string::npos)
        << publishes()[1];
}

std::string ChatFromPeer(const std::string& from, const std::string& id, const char* sequence) {
    std::string xml = "<message type='chat' id='" + id + "' from='" + from +
                      "' to='u1001@z/pc_win'><body type='1' hasAt='false'>&lt;msg/&gt;</body>";
    if (sequence)
        xml += std::string(
                   "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 10:00:00"
                   "</value></field><field var='sequence'><value>") +
               sequence + "</value></field><field var='status'><value>1</value></field></x>";
    return xml + "</message>";
}

// Only numbered messages of people reach the message table and the main window: a reliable notice
// is the notice manager's, an unnumbered chat message is dropped.
TEST_F(CoreTest, NoticesAndUnnumberedMessagesAreNeitherStoredNorShown) {
    Online();
    svc.Push(core->GetClientJid(), ChatFromPeer("relnotice.z", "N1", "7"));
    svc.Push(core->GetClientJid(), ChatFromPeer("u1002@z/mac", "U1", nullptr));
    svc.Push(core->GetClientJid(), ChatFromPeer("u1002@z/mac", "M1", "3"));  // handled after both
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) == 1; }));
    EXPECT_EQ(main.Of(MSG_SHOW_MESSAGE)[0].message->stanzaId, "M1");
    EXPECT_TRUE(Stored("M1"));
    EXPECT_FALSE(Stored("N1"));
    EXPECT_FALSE(Stored("U1"));
    EXPECT_FALSE(core->Store().GetSession("relnotice.z"));
    EXPECT_GE(main.Count(MSG_SERVICE_DATA_SEEN), 3u) << "each one shows the connection alive";
}

// Sending a failed message again makes a new message of it; a numbered or missing message, and a
// file message whose file never went up, are not sent again here.
TEST_F(CoreTest, AFailedMessageSentAgainBecomesANewMessage) {
    Online();
    svc.QueueMessageError(kOwn, "0009999");
    stMsgToSend failed = Text("once more");
    core->SendChatMessage(failed, kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownAsError(main, failed.msgId); }));
    ASSERT_EQ(Stored(failed.msgId)->state, MessageState::Sending);

    EXPECT_EQ(core->ResendMessage(failed.msgId), 1);
    EXPECT_FALSE(Stored(failed.msgId));
    auto shownBySend = [&] {
        std::vector<std::shared_ptr<CMessageStruct>> out;
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
            if (s.message && s.message->sequence == -1)
                out.push_back(s.message);
        return out;
    };
    ASSERT_TRUE(vt::test::PumpUntil([&] { return shownBySend().size() == 2; }));
    const std::string again = shownBySend().back()->stanzaId;
    EXPECT_NE(again, failed.msgId);
    EXPECT_NE(shownBySend().back()->content.find("once more"), std::string::npos);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(again);
        return m && m->state == MessageState::Sent;
    }));
    EXPECT_EQ(core->ResendMessage(again), 0);
    EXPECT_EQ(core->ResendMessage("00000000000000000000000000000000"), 0);

    const auto local = env.path("never-uploaded.txt");
    vt::test::WriteFile(local, "text");
    CFileBody body;
    body.fileUrl = local.string();
    body.fileName = "never-uploaded.txt";
    body.fileSize = 4;
    CMessageStruct file;
    file.conversation = CJid(kPeer);
    file.recipient = CJid(kPeer);
    file.sender = CJid(kOwn);
    file.stanzaId = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
    file.contentType = ContentType::File;
    file.content = BodyXml(body);
    file.state = MessageState::Sending;
    ASSERT_EQ(CDataMgr::GetInstance()->Messages().AddMessage(&file), 1);
    EXPECT_EQ(core->ResendMessage(file.stanzaId), 0);
    EXPECT_TRUE(Stored(file.stanzaId));
}

// SQLite's own limit on the store's pages: at the current count the file may not grow, as on a full
// disk; lifted with a count far above it.
int LimitStorePages(bool on) {
    sqlite3* db = CDataMgr::GetInstance()->GetDatabase()->getHandle();
    auto value = [&](const std::string& sql) {
        auto rows = vt::test::Rows(db, sql);
        return rows.empty() ? -1 : std::atoi(rows[0][0].c_str());
    };
    return value("pragma max_page_count = " + std::to_string(on ? value("pragma page_count") : 1 << 30));
}

// A message the store cannot keep (the disk is full) is shown as failed and never sent; once the
// store can write again, the user's send-again sends it as a new message.
TEST_F(CoreTest, AMessageTheStoreCannotKeepIsShownFailedNeverSentAndCanBeSentAgain) {
    Online();
    ASSERT_GT(LimitStorePages(true), 0);
    stMsgToSend refused = Text(std::string(20000, 'x'));
    core->SendChatMessage(refused, kPeer);
    EXPECT_FALSE(Stored(refused.msgId));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownAsError(main, refused.msgId); }));

    ASSERT_GT(LimitStorePages(false), 1 << 29);
    stMsgToSend later = Text("after the disk was freed");
    core->SendChatMessage(later, kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !ChatsFrom(svc, later.msgId).empty(); }));
    EXPECT_TRUE(ChatsFrom(svc, refused.msgId).empty()) << "sent before the later one, if at all";

    EXPECT_EQ(core->ResendMessage(refused.msgId), 1);
    EXPECT_EQ(core->ResendMessage(refused.msgId), 0) << "once";
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
            if (s.message && s.message->stanzaId != refused.msgId && s.message->stanzaId != later.msgId) {
                auto m = Stored(s.message->stanzaId);
                if (m && m->state == MessageState::Sent &&
                    m->content.find(std::string(100, 'x')) != std::string::npos)
                    return true;
            }
        return false;
    }));
    EXPECT_TRUE(ChatsFrom(svc, refused.msgId).empty());
}

// The same for a file message once its file is at the file server: it was sent without a record,
// reported as sent by its echo while the store held nothing of it.
TEST_F(CoreTest, AFileMessageTheStoreCannotKeepIsShownFailedNeverSentAndCanBeSentAgain) {
    Online();
    const std::string url = "http://127.0.0.1:1/download?fileId=7";
    ASSERT_GT(LimitStorePages(true), 0);
    core->SendFileMessage(url, std::string(20000, 'n') + ".txt", 12, kPeer, ConversationKind::Chat);
    std::string refused;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
            if (s.message && s.message->contentType == ContentType::File &&
                ShownAsError(main, s.message->stanzaId))
                refused = s.message->stanzaId;
        return !refused.empty();
    }));
    EXPECT_FALSE(Stored(refused));
    ASSERT_GT(LimitStorePages(false), 1 << 29);
    EXPECT_EQ(core->ResendMessage(refused), 1);
    EXPECT_EQ(core->ResendMessage(refused), 0) << "once";
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const Received& r : svc.AllReceived())
            if (r.name == "message" && r.tag && r.tag->findAttribute("id") != refused &&
                r.raw.find("fileId=7") != std::string::npos)
                if (auto m = Stored(r.tag->findAttribute("id")); m && m->state == MessageState::Sent)
                    return true;
        return false;
    }));
    EXPECT_TRUE(ChatsFrom(svc, refused).empty());
}

// A 24-bit BMP of a smooth gradient: large on disk, small as JPEG.
void WriteBmp(const std::filesystem::path& path, int width, int height) {
    const int row = (width * 3 + 3) & ~3;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::string bmp(size, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            bmp[at] = static_cast<char>(x * 255 / width);
            bmp[at + 1] = static_cast<char>(y * 255 / height);
            bmp[at + 2] = static_cast<char>(128);
        }
    vt::test::WriteFile(path, bmp);
}

// A picture above 512000 bytes goes up as a smaller JPEG made in the user's private temporary
// folder under a name of its own, which is removed once uploaded.
TEST_F(CoreTest, ALargePictureIsShrunkInThePrivateTemporaryFolderBeforeItGoesUp) {
    PictureServer files(svc);
    Online();

    const auto path = env.path("shrink-me.bmp");
    WriteBmp(path, 640, 360);
    ASSERT_GT(std::filesystem::file_size(path), 512000u);
    stMsgToSend msg = WithPictures("large", {path});
    core->SendChatMessage(msg, kPeer);
    ASSERT_TRUE(svc.WaitForReceived(
        [&](const Received& r) {
            return r.name == "message" && r.tag && r.tag->findAttribute("id") == msg.msgId;
        },
        10000ms));
    auto uploads = files.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].name.rfind("shrink-me_", 0), 0u) << uploads[0].name;
    EXPECT_EQ(std::filesystem::path(uploads[0].name).extension(), ".jpg");
    EXPECT_LT(uploads[0].size, 512000u);
    const std::string temp = GetPrivateTempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.rfind(env.root().string(), 0), 0u) << "the test's own temporary folder";
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        EXPECT_NE(entry.path().filename().string().rfind("shrink-me_", 0), 0u) << entry.path();
}

TEST_F(CoreTest, ACarbonOfAMessageSentFromAnotherDeviceIsStored) {
    Online();
    core->GetJabberClient()->sendXml("<iq type='set' id='c1'><enable xmlns='urn:xmpp:carbons:2'/></iq>");
    ASSERT_TRUE(
        svc.WaitForReceived([](const Received& r) { return r.tag && r.tag->findChild("enable"); }, 5000ms));
    // what the account sent from its phone, numbered, as the service copies it
    const std::string id = "00112233445566778899AABBCCDDEEFF";
    svc.Push(
        core->GetClientJid(),
        "<message from='u1001@z' to='u1001@z/pc_win' type='chat'><sent xmlns='urn:xmpp:carbons:2'>"
        "<forwarded xmlns='urn:xmpp:forward:0'><message type='chat' id='" +
            id +
            "' from='u1001@z/mac' to='u1002@z'><body type='1' hasAt='false'>&lt;msg/&gt;</body>"
            "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 "
            "10:00:00</value></field>"
            "<field var='sequence'><value>5</value></field><field var='status'><value>0</value></field></x>"
            "</message></forwarded></sent></message>");
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(id);
        return m && m->state == MessageState::Sent && m->sequence == 5;
    }));
    EXPECT_EQ(Stored(id)->conversation.bare(), kPeer);
}

// A copy counts only from the account itself: one that another account made, from itself to
// itself, or from nobody, is neither stored nor shown.
TEST_F(CoreTest, ACarbonFromAnotherAccountIsNotStored) {
    Online();
    const auto carbon = [](const std::string& from, const std::string& to, const std::string& id) {
        return "<message" + from + to +
               " type='chat'><received xmlns='urn:xmpp:carbons:2'>"
               "<forwarded xmlns='urn:xmpp:forward:0'><message type='chat' id='" +
               id +
               "' from='u1002@z/mac' to='u1001@z'><body type='1' hasAt='false'>&lt;msg/&gt;</body>"
               "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 10:00:00"
               "</value></field><field var='sequence'><value>5</value></field></x>"
               "</message></forwarded></received></message>";
    };
    svc.Push(core->GetClientJid(), carbon(" from='u1009@z'", " to='u1009@z'", "C1"));
    svc.Push(core->GetClientJid(), carbon(" from='u1009@z/pc'", " to='u1009@z/pc_win'", "C2"));
    svc.Push(core->GetClientJid(), carbon("", "", "C3"));
    svc.Push(core->GetClientJid(), ChatFromPeer("u1002@z/mac", "M1", "3"));  // handled after them
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) == 1; }));
    EXPECT_EQ(main.Of(MSG_SHOW_MESSAGE)[0].message->stanzaId, "M1");
    for (const char* id : {"C1", "C2", "C3"})
        EXPECT_FALSE(Stored(id)) << id;
}

// The client process of the test below: logs in, sends one message, writes its id and is killed.
// It is this test program started afresh: a fork of the threaded test process could inherit a lock
// that another thread held (the sanitizers' allocator's among them) and hang.
TEST(KilledClientProcess, SendsAMessageAndIsKilled) {
    const char* lookupPort = std::getenv("VT_KILLED_CLIENT_LOOKUP_PORT");
    const char* idFile = std::getenv("VT_KILLED_CLIENT_ID_FILE");
    if (!lookupPort || !idFile)
        GTEST_SKIP() << "started by CoreTest.AMessageOfAKilledClientIsSentAgainAfterTheNextLogin";
    CLoadServer::ClearLoadServers();
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(std::atoi(lookupPort)));
    stClientDeps deps;
    deps.store = CDataMgr::GetInstance();
    deps.networkProbe = [] { return true; };
    deps.monitorNetwork = false;
    auto* killed = new CNimbrelPCClient(deps);  // never destroyed: the process is killed
    killed->Init();
    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(vt::test::WaitUntil([&] { return killed->GetLoadServer()->GetLoginServer(host, port); }));
    killed->LoginWithAccount(kUser, kPassword, 1);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return killed->IsOnline(); }));
    stMsgToSend msg = Text("sent before the crash");
    killed->SendChatMessage(msg, kPeer);
    std::ofstream(idFile) << msg.msgId;
    raise(SIGKILL);
}

// A process killed right after a send leaves the message in state 2; the next login sends it
// again and the echo numbers it.
TEST_F(CoreTest, AMessageOfAKilledClientIsSentAgainAfterTheNextLogin) {
    const std::string idFile = env.path("sent-id").string();
    std::vector<std::string> variables{"VT_KILLED_CLIENT_LOOKUP_PORT=" + std::to_string(svc.lookupPort()),
                                       "VT_KILLED_CLIENT_ID_FILE=" + idFile};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    char program[] = "logic_tests";
    char filter[] = "--gtest_filter=KilledClientProcess.SendsAMessageAndIsKilled";
    char* argv[] = {program, filter, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
    ASSERT_EQ(vt::test::WaitChild(child), 128 + SIGKILL);
    std::string id;
    std::ifstream(idFile) >> id;
    ASSERT_EQ(id.size(), 32u);
    EXPECT_FALSE(CLoginMutex::IsHeld(kUser)) << "a killed process holds no account";

    Online();
    auto stored = Stored(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->state, MessageState::Sending);
    EXPECT_EQ(core->GetResendList(), std::vector<std::string>{id});
    // what the main window does on 0x9001 (0, 0)
    core->ReSendMsgAsync();
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(id);
        return m && m->state == MessageState::Sent;
    }));
    EXPECT_GE(ChatsFrom(svc, id).size(), 1u);
}

// A message written while the connection is down is stored unsent and shown; nothing goes out until
// the next login, whose resend pass delivers it once.
TEST_F(CoreTest, AMessageWrittenOfflineIsStoredUnsentAndDeliveredOnceAfterTheNextLogin) {
    Online();
    CCoreChatService chat(*core);
    svc.Drop(LastConnection());
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    ASSERT_FALSE(core->IsOnline());

    stMsgToSend msg = Text("written offline");
    chat.SendChatMessage(msg, kPeer);
    const std::string id = msg.msgId;
    auto stored = Stored(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->state, MessageState::Sending);
    EXPECT_EQ(stored->sequence, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
            if (s.message && s.message->stanzaId == id)
                return true;
        return false;
    }));

    // each login as the main window does it: log in, and on 0x9001 (0, 0) the resend pass
    auto reconnect = [&] {
        core->SetLoginUser(kUser);
        const size_t before = OnlineCount();
        ASSERT_TRUE(core->Login());
        ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > before; }));
        chat.ResendPending();
    };
    reconnect();
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(id);
        return m && m->state == MessageState::Sent;
    }));
    EXPECT_EQ(ChatsFrom(svc, id).size(), 1u);

    // a later login leaves it alone: a message sent after the pass arrives behind anything it sent
    svc.Drop(LastConnection());
    ASSERT_TRUE(WaitForDisconnect(2, &last));
    reconnect();
    std::atomic<bool> passed{false};
    ASSERT_EQ(core->PostTask([&](void*) { passed = true; }, nullptr), 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return passed.load(); }));
    stMsgToSend later = Text("sent online");
    chat.SendChatMessage(later, kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !ChatsFrom(svc, later.msgId).empty(); }));
    EXPECT_EQ(ChatsFrom(svc, id).size(), 1u);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

}  // namespace
