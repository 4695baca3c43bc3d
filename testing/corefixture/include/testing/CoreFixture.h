// A client core against the scripted service on loopback, with a recording main window: start-up
// as the client program does it (notifier, configuration, lookup), login, and the window messages
// the core posts.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>
#include <gtest/gtest.h>

#include "Common/ConfigMgr.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "Bodies/ServerMessage.h"
#include "Logic/xmpp/LoadServer.h"
#include "service/ScriptedService.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"

namespace coretest {

using namespace std::chrono_literals;

// A window that records what it is sent, one SeenT per message; the derived window fills them.
template <class SeenT>
class RecorderWnd : public IWindowProc {
public:
    using Seen = SeenT;
    RecorderWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~RecorderWnd() override { DestroyWindowHandle(hwnd); }
    std::vector<Seen> Of(UINT msg) {
        std::lock_guard lock(mutex);
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.msg == msg)
                out.push_back(s);
        return out;
    }
    size_t Count(UINT msg) { return Of(msg).size(); }

    QObject context;
    HWND hwnd = nullptr;
    std::mutex mutex;
    std::vector<Seen> seen;

protected:
    void Record(Seen s) {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(s));
    }
};

struct RecordedMessage {
    UINT msg;
    WPARAM w;
    LPARAM l;
    std::shared_ptr<CMessageStruct> message;            // 0x9004
    std::vector<std::shared_ptr<CMessageStruct>> list;  // 0x901C
    std::string text;
};

// A window that records the core's messages and takes what they carry.
class RecordingWnd : public RecorderWnd<RecordedMessage> {
public:
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        Seen s{msg, w, l, nullptr, {}, {}};
        if (msg == MSG_SHOW_MESSAGE) {
            auto p = TakeMessagePayload<MSG_SHOW_MESSAGE>(w);
            s.message = p ? p->message : nullptr;
            // a received message is in the store before the window hears of it
            if (s.message && s.message->sequence > 0) {
                std::unique_ptr<CMessageStruct> stored(
                    CDataMgr::GetInstance()->Messages().GetMessageByStanzaId(s.message->stanzaId));
                storedBeforePost = storedBeforePost && stored != nullptr;
            }
        } else if (msg == MSG_HISTORY_SYNCED) {
            if (auto p = TakeMessagePayload<MSG_HISTORY_SYNCED>(w))
                s.list = *p;
        } else if (msg == MSG_SERVER_PUSH) {
            if (auto p = TakeMessagePayload<MSG_SERVER_PUSH>(w))
                s.text = *p;
        } else if (msg == MSG_PRESENCE_CHANGED) {
            if (auto p = TakeMessagePayload<MSG_PRESENCE_CHANGED>(w))
                s.text = *p;
        } else if (msg == MSG_OTHER_DEVICE_PRESENCE) {
            if (auto p = TakeMessagePayload<MSG_OTHER_DEVICE_PRESENCE>(w))
                s.text = p->resource + "|" + std::to_string(p->kind);
        } else if (msg == MSG_TRANS_PROGRESS) {
            if (auto p = TakeMessagePayload<MSG_TRANS_PROGRESS>(w))
                s.text = p->key + "|" + p->path;
        } else if (msg == MSG_OFFLINE_FILE_SENT) {
            if (auto p = TakeMessagePayload<MSG_OFFLINE_FILE_SENT>(w))
                s.text = p->text;
        } else if (msg == MSG_UPDATEAVATAR || msg == MSG_ROOM_AVATAR_LOADED) {
            auto p = msg == MSG_UPDATEAVATAR ? TakeMessagePayload<MSG_UPDATEAVATAR>(w)
                                             : TakeMessagePayload<MSG_ROOM_AVATAR_LOADED>(w);
            if (p)
                s.text = p->ownerKey + "|" + p->extra;
        }
        Record(std::move(s));
        return 0;
    }

    bool storedBeforePost = true;
};

inline constexpr char kUser[] = "13800000001";
inline constexpr char kPassword[] = "secret";
inline constexpr char kOwn[] = "u1001@z";
inline constexpr char kPeer[] = "u1002@z";

class CoreTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({kUser, kPassword, "u1001"});
        svc.AddAccount({"13800000002", "other", "u1002"});
        config = std::make_unique<CConfigMgr>(env.path("config.ini").string());
        SetConfigMgr(config.get());
        notify = std::make_shared<CNotifyUI>();
        notify->SetMainWnd(main.hwnd);
        notify->AddWnd(main.hwnd);
        CLoadServer::ClearLoadServers();
        CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort()));
    }
    void TearDown() override {
        core.reset();
        delete CDataMgr::GetInstance();
        SetConfigMgr(nullptr);
        CLoadServer::ClearLoadServers();
    }

    stClientDeps Deps() {
        stClientDeps deps;
        deps.notify = notify;
        deps.store = CDataMgr::GetInstance();
        deps.networkProbe = [this] { return networkAnswers.load(); };
        deps.monitorNetwork = false;
        return deps;
    }
    void MakeCore() { MakeCoreWith(Deps()); }
    // Start-up of a core and its first lookup.
    void MakeCoreWith(stClientDeps deps) {
        core = std::make_unique<CNimbrelPCClient>(std::move(deps));
        core->Init();
        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(vt::test::PumpUntil([&] { return core->GetLoadServer()->GetLoginServer(host, port); }));
    }
    // Logs in and waits for 0x9001 (0, 0).
    void Online() {
        if (!core)
            MakeCore();
        const size_t before = OnlineCount();
        core->LoginWithAccount(kUser, kPassword, 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > before; }));
    }
    size_t OnlineCount() {
        size_t n = 0;
        for (const auto& s : main.Of(MSG_CONNECT_STATE))
            n += s.w == 0 && s.l == 0;
        return n;
    }
    // The newest 0x9001 with an error, waited for.
    bool WaitForDisconnect(size_t count, RecordingWnd::Seen* last) {
        auto errors = [&] {
            std::vector<RecordingWnd::Seen> out;
            for (const auto& s : main.Of(MSG_CONNECT_STATE))
                if (s.l != 0)
                    out.push_back(s);
            return out;
        };
        if (!vt::test::PumpUntil([&] { return errors().size() >= count; }))
            return false;
        *last = errors().back();
        return true;
    }
    // A numbered text message of the peer, stored as if received (stanza id "ID<sequence>").
    void StoreReceived(int64_t sequence, int64_t datetime, const std::string& conversation = kPeer) {
        CMessageStruct m;
        m.conversation = CJid(conversation);
        m.sender = CJid(conversation);
        m.recipient = CJid(kOwn);
        m.stanzaId = conversation + "/ID" + std::to_string(sequence);
        m.sequence = sequence;
        m.state = MessageState::Read;
        m.contentType = ContentType::Text;
        m.datetime = static_cast<int32_t>(datetime);
        ASSERT_EQ(CDataMgr::GetInstance()->Messages().AddMessage(&m), 1);
    }
    // A member in the core's organisation cache, "<id>@z".
    void CacheMember(int64_t id, const std::string& name, const std::string& mobile = {}) {
        auto member = std::make_shared<stMemberSummary>();
        member->profileid = id;
        member->jid = std::to_string(id) + "@z";
        member->name = name;
        member->mobile = mobile;
        core->OrgCache().AddMember(member);
    }
    std::unique_ptr<CMessageStruct> Stored(const std::string& id) {
        return std::unique_ptr<CMessageStruct>(CDataMgr::GetInstance()->Messages().GetMessageByStanzaId(id));
    }
    int LastConnection() { return svc.Connections().back().id; }

    vt::svc::ScriptedService svc;
    std::unique_ptr<CConfigMgr> config;
    std::shared_ptr<CNotifyUI> notify;
    RecordingWnd main;
    std::atomic<bool> networkAnswers{true};
    std::unique_ptr<CNimbrelPCClient> core;
};

}  // namespace coretest
