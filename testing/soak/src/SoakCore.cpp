#include "SoakCore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QTimer>

#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Bodies/ServerMessage.h"
#include "Codec/BodyCodec.h"
#include "Common/AppFolders.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/CoreServices.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/xmpp/LoadServer.h"
#include "MainWndLogic/ConnectionWatch.h"
#include "Records/MessageKinds.h"
#include "SoakText.h"
#include "testing/EventLoop.h"
#include "win/WinUser.h"

namespace soak {
namespace {

std::mutex g_outMutex;

// One report line to the driver.
void Report(const std::string& line) {
    std::lock_guard lock(g_outMutex);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the main window does with the connection, without a window: the connection watch's
// decisions run as the main window runs them, and the reports the driver reads.
class HeadlessMain : public IWindowProc {
public:
    HeadlessMain(CNimbrelPCClient& core, std::string login)
        : m_core(core), m_account(core), m_chat(core), m_sessions(core), m_login(std::move(login)) {
        hwnd = RegisterWindowHandle(&m_context, this);
        m_heartbeat.setParent(&m_context);
        m_retry.setParent(&m_context);
        m_retry.setSingleShot(true);
        m_fillStep.setParent(&m_context);
        m_fillStep.setSingleShot(true);
        QObject::connect(&m_fillStep, &QTimer::timeout, &m_context, [this] { FillStep(); });
        QObject::connect(&m_heartbeat, &QTimer::timeout, &m_context, [this] { Run(m_watch.OnHeartbeat()); });
        QObject::connect(&m_retry, &QTimer::timeout, &m_context,
                         [this] { Run(m_watch.OnRetryTimer(NowMs())); });
    }
    ~HeadlessMain() override { DestroyWindowHandle(hwnd); }

    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        switch (msg) {
        case MSG_CONNECT_STATE: {
            Report(l == 0 ? "online" : "offline " + std::to_string(l));
            if (l == 0 && !m_signedIn) {
                m_signedIn = true;
                ResendFailedFiles();
            }
            stWatchAction a = m_watch.OnConnectState(w, l, NowMs());
            if (a.handBack) {
                // the service refused the account: a finding for the driver; try again later
                Report("handback " + std::to_string(l));
                m_retry.start(CConnectionWatch::kRetryMs);
                return 0;
            }
            Run(a);
            return 0;
        }
        case MSG_NETWORK_CHANGED: Run(m_watch.OnNetstateChanged(w == 1)); return 0;
        case MSG_SERVICE_DATA_SEEN: Run(m_watch.OnServiceDataSeen()); return 0;
        case MSG_SERVER_LOOKUP_DONE: Run(m_watch.OnLookupDone(w == 1, NowMs())); return 0;
        case MSG_TASK: CNotifyUI::RunTaskMessage(w); return 0;
        case MSG_SHOW_MESSAGE:
            if (auto p = TakeMessagePayload<MSG_SHOW_MESSAGE>(w); p && p->message) {
                if (p->message->msgType == ConversationKind::Error)
                    Report("failed " + p->message->stanzaId);
                else if (p->message->contentType == ContentType::File && p->message->sequence <= 0)
                    OwnFileShown(*p->message);
                else if (p->message->sequence > 0 && !m_active.empty() &&
                         p->message->conversation.bare() == m_active)
                    m_sessions.MarkConversationRead(m_active);  // read as it came, as the open chat page does
            }
            return 0;
        case MSG_HISTORY_SYNCED:
            TakeMessagePayload<MSG_HISTORY_SYNCED>(w);
            // the answer to a page's ask (0: a range, 1: a first page's gap), not a session sync's
            if (m_fill && (l == 0 || l == 1))
                m_fillStep.start(0);
            return 0;
        default: return 0;
        }
    }

    // The first sign-in, as the login window hands over to the main window: after the lookup of
    // the start (a login during it would find no server and start none).
    void Start(const std::string& password) {
        Run(m_watch.OnOpened());
        std::string host;
        uint16_t port = 0;
        vt::test::PumpUntil([&] { return m_core.GetLoadServer()->GetLoginServer(host, port); },
                            std::chrono::seconds(15));
        m_core.LoginWithAccount(m_login, password, 1);
        if (!m_core.GetLoadServer()->GetLoginServer(host, port))
            m_watch.OnLoginRefused();
    }

    void Command(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "send") {
            std::string tag, to, hex, picture;
            int type = 1;
            in >> tag >> to >> type >> hex >> picture;
            stMsgToSend msg;
            msg.msgType =
                static_cast<ConversationKind>(type);  // as the chat window sends: 1 one-to-one, 4 a room
            auto section = std::make_shared<stSection>();
            section->text = FromHex(hex);
            msg.sections.push_back(section);
            if (picture == "picture") {
                // a picture after the text, uploaded to the file server before the message goes
                auto image = std::make_shared<stSection>();
                image->kind = 1;
                image->text = PicturePath();
                msg.sections.push_back(image);
            }
            m_chat.SendChatMessage(msg, to);
            Report("accepted " + tag + " " + msg.msgId);
        } else if (verb == "file") {
            // a file of the user's, uploaded to the file server, then its message sent; accepted
            // once its message is stored
            std::string tag, to;
            int type = 1;
            size_t size = 0;
            in >> tag >> to >> type >> size;
            const std::string path = DataFolder() + "/" + tag + ".txt";
            QFile file(QString::fromStdString(path));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(static_cast<int>(size), 'f'));
            file.close();
            m_files[tag + ".txt"] = tag;
            m_chat.SendOfflineFile(path, to, static_cast<ConversationKind>(type));
        } else if (verb == "recall") {
            // as the chat menu offers it: on a message of one's own the service numbered
            std::string id, to;
            in >> id >> to;
            std::unique_ptr<CMessageStruct> stored = m_core.Store().Messages().GetMessageByStanzaId(id);
            if (stored && stored->state == MessageState::Sent) {
                m_chat.RecallMessage(id, m_core.GetClientJid(), to);
                Report("recalled " + id);
            } else {
                Report("notrecalled " + id);
            }
        } else if (verb == "open") {
            std::string jid;
            in >> jid;
            m_active = jid;
            m_sessions.SetActiveConversation(jid);
            m_sessions.MarkConversationRead(jid);
        } else if (verb == "close") {
            m_active.clear();
            m_sessions.SetActiveConversation("");
        } else if (verb == "fill") {
            std::string jid;
            in >> jid;
            m_fillQueue.push_back(jid);
            if (!m_fill)
                m_fillStep.start(0);
        } else if (verb == "resend") {
            std::string id;
            in >> id;
            Report(std::string(m_chat.ResendMessage(id) ? "resent " : "notresent ") + id);
        } else if (verb == "storelimit") {
            std::string how;
            in >> how;
            LimitStore(how == "on");
        } else if (verb == "quit") {
            m_account.Logout();
            QCoreApplication::quit();
        }
    }

private:
    static std::string DataFolder() {
        const char* data = std::getenv("APPDATA");
        return data ? data : ".";
    }

    // An own file message stored: accepted once at the file server; a failed upload (the service
    // down) is sent again a while later, as the user does with the failed row.
    void OwnFileShown(const CMessageStruct& m) {
        if (m.sender.bare() != CJid(m_core.GetClientJid()).bare())
            return;
        CFileBody body;
        m_bodies.ReadBody(body, m.content);
        auto pending = m_files.find(body.fileName);
        if (pending == m_files.end())
            return;
        if (body.fileUrl.rfind("http", 0) == 0) {
            Report("accepted " + pending->second + " " + m.stanzaId);
            m_files.erase(pending);
            return;
        }
        const std::string id = m.stanzaId;
        QTimer::singleShot(2000, &m_context, [this, id] { m_chat.ResendMessage(id); });
    }

    // The file rows of a run before this one whose upload failed: the user sends them again.
    void ResendFailedFiles() {
        const std::string own = CJid(m_core.GetClientJid()).bare();
        for (const std::string& id : m_core.Store().Messages().GetUnsentStanzaIds(own)) {
            std::unique_ptr<CMessageStruct> m = m_core.Store().Messages().GetMessageByStanzaId(id);
            if (!m || m->contentType != ContentType::File)
                continue;
            CFileBody body;
            m_bodies.ReadBody(body, m->content);
            if (body.fileUrl.rfind("http", 0) == 0 || body.fileName.size() < 5)
                continue;
            m_files[body.fileName] = body.fileName.substr(0, body.fileName.size() - 4);
            m_chat.ResendMessage(id);
        }
    }

    // A small picture of our own in the data folder.
    static std::string PicturePath() {
        const std::string path = DataFolder() + "/soak-picture.png";
        if (!QFile::exists(QString::fromStdString(path))) {
            QFile file(QString::fromStdString(path));
            if (file.open(QIODevice::WriteOnly))
                file.write(
                    QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8"
                                           "/5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg=="));
        }
        return path;
    }

    // One step of a walk through a conversation's stored pages, newest first, as the chat page loads
    // them: a page with a gap asks the service for the numbers in it (and shows nothing), the
    // oldest page asks for the numbers below its oldest; the walk goes on after the answer, or
    // after a while when none comes. Pages overlap by one message, so a gap between two shows too.
    void FillStep() {
        constexpr int kPage = 15;
        constexpr int kAsks = 5;  // asks for the same missing range before the walk reports it
        if (!m_fill) {
            if (m_fillQueue.empty())
                return;
            m_fill = Fill{m_fillQueue.front()};
            m_fillQueue.pop_front();
        }
        Fill& f = *m_fill;
        auto ask = [&](int64_t below) {
            f.asks = below == f.askedBelow ? f.asks + 1 : 1;
            f.askedBelow = below;
            if (f.asks > kAsks) {
                Report("fillstuck " + f.jid + " " + std::to_string(f.offset) + " " + std::to_string(below));
                return false;
            }
            m_fillStep.start(10000);
            return true;
        };
        int gap = -1;
        const MessageList page = m_chat.LoadMessagePage(f.jid, f.offset, kPage, &gap, true);
        if (page.empty() && gap > 0) {
            if (!ask(gap))
                f.offset += kPage - 1;  // past it: the end check names what stays missing
            else
                return;
        } else if (static_cast<int>(page.size()) == kPage) {
            f.offset += kPage - 1;
        } else {
            int64_t oldest = 0;
            for (const auto& m : page)
                if (m && m->PassesChatFilter() && m->sequence > 0)
                    oldest = m->sequence;
            if (oldest > 1 && ask(-oldest)) {
                m_chat.QueryHistory(f.jid, oldest - 1,
                                    static_cast<int32_t>(std::min<int64_t>(oldest - 1, kPage)), 0);
                return;
            }
            Report("filled " + f.jid);
            m_fill.reset();
        }
        m_fillStep.start(0);
    }

    void Run(const stWatchAction& a) {
        if (a.heartbeatMs > 0)
            m_heartbeat.start(a.heartbeatMs);
        if (a.ping)
            m_account.PingServer();
        if (a.resendPending)
            m_chat.ResendPending();
        if (a.querySessions)
            m_sessions.QuerySessions();
        if (a.postNetworkDown)
            PostMessage(hwnd, MSG_NETWORK_CHANGED, 0, 0);
        if (a.loginAfterMs > 0)
            m_retry.start(a.loginAfterMs);
        if (a.login) {
            m_account.SetLoginUser(m_login);
            if (!m_account.Login())
                m_watch.OnLoginRefused();
        }
    }

    // SQLite's own limit on the store's size: at "on" the file may not grow, so the next write
    // that needs a page fails as on a full disk. The file's free pages are taken first by a filler
    // row (a last message that shrank frees some): a write would find room in them. Reports the
    // limit and the free pages left (0 when the limit bites).
    void LimitStore(bool on) {
        sqlite3* db = CDataMgr::GetInstance()->GetDatabase()->getHandle();
        if (!db) {
            Report("storelimit none");
            return;
        }
        auto number = [db](const std::string& sql) {
            sqlite3_stmt* st = nullptr;
            long long n = -1;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
            return n;
        };
        long long limit = -1;
        if (on) {
            CDataMgr::CTransaction batch(*CDataMgr::GetInstance());  // no other write between
            sqlite3_exec(db, "create table if not exists soak_filler(b blob)", nullptr, nullptr, nullptr);
            const long long free = number("pragma freelist_count");
            if (free > 0)
                sqlite3_exec(db,
                             ("insert into soak_filler values(zeroblob(" +
                              std::to_string(free * number("pragma page_size")) + "))")
                                 .c_str(),
                             nullptr, nullptr, nullptr);
            limit = number("pragma max_page_count = " + std::to_string(number("pragma page_count")));
        } else {
            limit = number("pragma max_page_count = 1073741823");
            sqlite3_exec(db, "delete from soak_filler", nullptr, nullptr, nullptr);
        }
        Report("storelimit " + std::to_string(limit) + " " + std::to_string(number("pragma freelist_count")));
    }

    QObject m_context;
    CNimbrelPCClient& m_core;
    CCoreAccountService m_account;
    CCoreChatService m_chat;
    CCoreSessionService m_sessions;
    std::string m_login;
    std::string m_active;  // the conversation the user has open
    CConnectionWatch m_watch;
    QTimer m_heartbeat;
    QTimer m_retry;
    struct Fill {
        std::string jid;
        int offset = 0;
        int64_t askedBelow = 0;  // the range last asked: a gap's newer number, or minus the oldest
        int asks = 0;
    };
    CBodyCodec m_bodies;
    bool m_signedIn = false;
    std::map<std::string, std::string> m_files;  // file name -> tag, until its message is accepted
    std::optional<Fill> m_fill;                  // the conversation being walked
    std::deque<std::string> m_fillQueue;
    QTimer m_fillStep;

public:
    HWND hwnd = nullptr;
};

}  // namespace

int RunCore(const CoreOptions& options) {
    int argc = 1;
    char name[] = "veltis-soak";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    auto config = std::make_unique<CConfigMgr>(GetConfigIniPath());
    SetConfigMgr(config.get());
    auto notify = std::make_shared<CNotifyUI>();
    CLoadServer::ClearLoadServers();
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(options.lookupPort));
    int rc = 0;
    {
        stClientDeps deps;
        deps.notify = notify;
        deps.store = CDataMgr::GetInstance();
        deps.networkProbe = [] { return true; };
        deps.monitorNetwork = false;
        CNimbrelPCClient core(deps);
        HeadlessMain main(core, options.login);
        notify->SetMainWnd(main.hwnd);
        notify->AddWnd(main.hwnd);
        core.Init();
        main.Start(options.password);
        Report("ready");
        // commands come a line at a time; the end of standard input is a "quit", and the driver
        // closes it after one
        std::thread reader([&app, &main] {
            std::string line;
            while (std::getline(std::cin, line))
                QMetaObject::invokeMethod(
                    &app, [&main, line] { main.Command(line); }, Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                &app, [&main] { main.Command("quit"); }, Qt::QueuedConnection);
        });
        rc = app.exec();
        reader.join();
        notify->RemoveWnd(main.hwnd);
    }
    delete CDataMgr::GetInstance();
    SetConfigMgr(nullptr);
    return rc;
}

}  // namespace soak
