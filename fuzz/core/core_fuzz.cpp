// The service's answers and pushes as the client core's connection hands them to its managers: the
// message manager (messages, carbon copies, error messages, the history answers of every kind, the
// recall and session-sync answers, the publish push, the live-class notices), the reliable notices (pushes,
// confirmations, acknowledgements, read states, notice history), sessions, contacts, remote commands, log
// commands, the upgrade check, informs and the organisation's pushes. The managers are made and
// registered as the core makes them, on a client whose connection records what it sends, and ask
// their questions first; the input then comes in as received bytes, with "#a".."#t" standing for
// the ids of those questions (in the order of kCoreAsked). The core's tasks and jobs run at once,
// as its threads would run them. The store is never opened: every write fails and the answers are
// still read.
//
// Properties: the logs leave the computer only at the log service's request (no log command
// from another address is answered as taken); and no crash or leak.
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gloox/carbons.h>
#include <gloox/message.h>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "Common/NotifyUI.h"
#include "Common/UploadTask.h"
#include "Data/DataMgr.h"
#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/HistoryMessage.h"
#include "Logic/InformManager.h"
#include "Logic/LogMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/OrgCache.h"
#include "Logic/ReliableNoticeMgr.h"
#include "Logic/SessionManager.h"
#include "Logic/TavloMgr.h"
#include "Logic/Upgrade.h"
#include "Logic/xmpp/GxClient.h"
#include "testing/CoreContextFake.h"

namespace {

constexpr char kCoreOwnJid[] = "u1002@z/pc_win";
// What is asked before the input comes, one id each: "#a" is the first.
constexpr const char* kCoreAsked[] = {"upgrade",        "history",       "first page gap", "window gap",
                                      "replace",        "session sync",  "recall",         "publish",
                                      "sessions",       "session event", "notice state",   "notice history",
                                      "phone contacts", "friends",       "invite",         "invite answer",
                                      "commands",       "command ack",   "recall command", "member profile"};
constexpr size_t kCoreAskedCount = sizeof kCoreAsked / sizeof kCoreAsked[0];

// The core's threads, run at once: a task or a job runs on the calling thread.
class RunningContext : public coretest::CoreContextFake {
public:
    using CoreContextFake::CoreContextFake;
    int PostTask(std::function<void(void*)> task, void* arg) override {
        task(arg);
        return 0;
    }
    void AddUploadTask(std::unique_ptr<stUploadTask> job) override {
        if (job && job->func)
            job->func(job->arg);
    }
};

// The connection of the client: the ids of the questions asked (from any thread), and the ids of the
// results it sent.
class Connection : public fuzz::RecordingConnection {
public:
    bool send(const std::string& data) override {
        struct Results : gloox::TagHandler {
            void handleTag(gloox::Tag* tag) override {
                if (tag->name() == "iq" && tag->findAttribute("type") == "result")
                    ids.push_back(tag->findAttribute("id"));
            }
            std::vector<std::string> ids;
        } results;
        gloox::Parser parser(&results);
        std::string copy = data;
        parser.feed(copy);
        std::lock_guard lock(m_mutex);
        fuzz::RecordingConnection::send(data);
        answered.insert(results.ids.begin(), results.ids.end());
        return true;
    }
    size_t Asked() {
        std::lock_guard lock(m_mutex);
        return sentIds.size();
    }
    std::vector<std::string> AskedIds() {
        std::lock_guard lock(m_mutex);
        return sentIds;
    }
    std::set<std::string> Answered() {
        std::lock_guard lock(m_mutex);
        return answered;
    }
    gloox::ConnectionBase* newInstance() const override { return new Connection(); }

private:
    std::mutex m_mutex;
    std::set<std::string> answered;
};

// The reliable notices reach their manager through the message manager, as the core hands them on.
struct NoticeRoad : CMessageMgr::MessageHandler {
    explicit NoticeRoad(CReliableNoticeMgr& n) : notices(n) {}
    bool OnMessage(const gloox::Message& msg, gloox::MessageSession*) override {
        if (msg.from().bare().rfind("relnotice.", 0) != 0)
            return false;
        notices.HandleIncomingNotice(msg);
        return true;
    }
    CReliableNoticeMgr& notices;
};

struct Informs : CInformManager::InformHandler {
    void OnSchoolListUpdate() override {}
    void OnClassListUpdate(const std::string&) override {}
    void OnClassMemberUpdate(const std::string&) override {}
};

// The ids of the input's log commands from another address than the log service, and those of its
// other requests, which another manager may answer (a command can carry another payload beside its
// log element, or share its id with another request).
struct LogCommands : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override {
        if (tag->name() != "iq" || tag->findAttribute("type") != "set")
            return;
        const std::string id = tag->findAttribute("id");
        const bool logOnly = tag->children().size() == 1 && tag->findChild("log", "xmlns", "log.solvar");
        if (logOnly && gloox::JID(tag->findAttribute("from")).full() != "log.z")
            others.insert(id);
        else
            answerable.insert(id);
    }
    std::set<std::string> others, answerable;
};

void Ask(CMessageMgr& messages, CSessionManager& sessions, CReliableNoticeMgr& notices, CContactMgr& contacts,
         CCommandMgr& commands, CGroupMgr& group) {
    messages.QueryHistoryMessage("u1003@z", 20, 10, CMessageMgr::kAround);
    messages.QueryHistoryMessage("u1003@z", 20, 10, CMessageMgr::kFirstPageGap);
    messages.QueryHistoryMessage("r1@conference.z", 40, 10, CMessageMgr::kWindowGap);
    messages.QueryHistoryMessage("u1003@z", 7, 1, CMessageMgr::kReplace);
    auto sync = std::make_shared<CHistoryMessage>("u1003@z");
    sync->AddSection(30, 1);
    messages.SendHistoryQuery({sync}, CMessageMgr::kSessionSync, {"sessions", "a1"});
    messages.QueryHistoryMessage("u1003@z", 12, 1, CMessageMgr::kRecall, [] {});
    messages.PublishActiveConversation({{"u1003@z", 1}, {"relnotice.z", 1}});
    sessions.QuerySessions();
    sessions.SendSessionEvent("u1003@z", 12, nullptr);
    notices.QueryNotice("N1");
    notices.QueryHistoryNotices(0, 20, true);
    contacts.QueryContactsAsync(false);
    contacts.SyncFriendsAsync();
    contacts.SendInviteAsync("u1003@z", std::string(), false);
    contacts.AcceptInviteAsync("t1", std::string());
    commands.QueryCommands();
    commands.AckCommand("1", "c1", nullptr);
    commands.RecallMessage({"m1", "u1002@z", "u1003@z"});
    group.GetMemberProfileAsync(nullptr, "profileid", "1003");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // the log commands read the logs of this process's own folder only
    setenv("HOME", fuzz::PrivateFolder().c_str(), 1);
    setenv("XDG_DATA_HOME", fuzz::PrivateFolder().c_str(), 1);
    setenv("XDG_CONFIG_HOME", fuzz::PrivateFolder().c_str(), 1);
    // a web address from an answer reaches nothing: every transfer goes to a closed port here
    for (const char* name : {"http_proxy", "https_proxy", "ALL_PROXY"})
        setenv(name, "http://127.0.0.1:9", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto* connection = new Connection();
    CGxClient client{gloox::JID(kCoreOwnJid), std::string()};
    client.setConnectionImpl(connection);  // the client owns it
    // never destroyed: its tables take locks, and at exit the lock-order records of the thread are gone
    static CDataMgr& store = *new CDataMgr;
    static Informs informs;
    {
        RunningContext context(store, std::make_shared<CNotifyUI>(), kCoreOwnJid);
        // as the core makes them
        CMessageMgr messages(&client, &context);
        client.registerMessageSessionHandler(&messages, 0);
        client.registerMessageHandler(&messages);
        client.registerIqHandler(&messages, kExtSessionReg);
        RegisterStanzaExtension(client, new gloox::Carbons());
        CSessionManager sessions(&client, &context);
        CReliableNoticeMgr notices(&client, &context);
        NoticeRoad noticeRoad(notices);
        messages.AddMessageHandler(&noticeRoad);
        // the live-class notices: the live-class client listens to the message manager
        static CTavloMgr& tavlo = *new CTavloMgr([] {
            CTavloMgr::stDeps deps;
            deps.store = &store;
            deps.logoDir = fuzz::PrivateFolder();
            return deps;
        }());
        messages.AddMessageHandler(&tavlo);
        CContactMgr contacts(&client, &context);
        client.registerIqHandler(&CInformManager::GetInstance(), kExtInform);
        RegisterStanzaExtension(client, new CInformManager::CStanzaInform());
        CInformManager::GetInstance().SetHandler(&informs);
        CCommandMgr commands(&client, &context);
        auto upgrade = std::make_shared<CUpgrade>(&client, &context);
        CGroupMgr group(&client, &context);
        CLogMgr logs(&client, &context, nullptr);

        // the upgrade check asks from a thread of its own: its question is the first
        upgrade->QueueTask(1);
        while (connection->Asked() < 1)
            std::this_thread::yield();
        Ask(messages, sessions, notices, contacts, commands, group);
        const std::vector<std::string> asked = connection->AskedIds();
        fuzz::Check(asked.size() == kCoreAskedCount, "a question was not sent");

        client.handleReceivedData(nullptr, fuzz::WithIds(text, asked));
        logs.WaitForUploads();

        LogCommands commandsOfInput;
        gloox::Parser parser(&commandsOfInput);
        std::string copy = fuzz::WithIds(text, asked);
        parser.feed(copy);
        const std::set<std::string> answered = connection->Answered();
        for (const std::string& id : commandsOfInput.others)
            fuzz::Check(commandsOfInput.answerable.count(id) || !answered.count(id),
                        "a log command from another address than the log service was taken");

        client.registerMessageSessionHandler(nullptr, 0);
        CInformManager::GetInstance().SetHandler(nullptr);
        client.removeIqHandler(&CInformManager::GetInstance(), kExtInform);
        messages.RemoveMessageHandler(&noticeRoad);
        messages.RemoveMessageHandler(&tavlo);
        client.removeMessageHandler(&messages);
        client.removeIqHandler(&messages, kExtSessionReg);
        client.removeIqHandler(&sessions, kExtSession);
        client.removeIqHandler(&group, kExtGroup);
        client.removeIDHandler(&messages);
        client.removeIDHandler(&sessions);
        client.removeIDHandler(&notices);
        client.removeIDHandler(&contacts);
        client.removeIDHandler(&group);
        client.removeIDHandler(upgrade.get());
        client.removeIqHandler(&contacts, kExtContact);
        client.removeIqHandler(&logs, kExtLog);
    }
    return 0;
}
