// One logged-in user for the file transfer's tests: a stock gloox client on prosody (or a client
// given, signed in elsewhere), its receive loop on a thread of its own (handing on the calls of
// other threads like the client core does), and a CFileTrans on it that also records the offers
// it is given.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/loghandler.h>

#include "Data/DataMgr.h"
#include "Logic/FileTrans.h"
#include "Logic/ReceiveThreadCalls.h"
#include "testing/Wait.h"

namespace fttest {

struct Offer {
    std::string from;
    std::string sid;
    std::string name;
    long size = 0;
};

class RecordingFileTrans : public CFileTrans {
public:
    using CFileTrans::CFileTrans;
    void handleFTRequest(const gloox::JID& from, const gloox::JID& to, const std::string& sid,
                         const std::string& name, long size, const std::string& hash, const std::string& date,
                         const std::string& mimetype, const std::string& desc, int stypes) override {
        CFileTrans::handleFTRequest(from, to, sid, name, size, hash, date, mimetype, desc, stypes);
        if (!desc.empty())
            return;
        std::lock_guard lock(m_mutex);
        m_offers.push_back({from.full(), sid, name, size});
    }
    std::vector<Offer> offers() {
        std::lock_guard lock(m_mutex);
        return m_offers;
    }
    void handleFTRequestError(const gloox::IQ& iq, const std::string& sid) override {
        CFileTrans::handleFTRequestError(iq, sid);
        ++m_requestErrors;
    }
    int requestErrors() const { return m_requestErrors; }
    void handleBytestreamClose(gloox::Bytestream* bs) override {
        CFileTrans::handleBytestreamClose(bs);
        ++m_closes;
    }
    int closes() const { return m_closes; }

private:
    std::mutex m_mutex;
    std::vector<Offer> m_offers;
    std::atomic<int> m_closes{0};
    std::atomic<int> m_requestErrors{0};
};

class Peer : public gloox::ConnectionListener, public gloox::LogHandler {
public:
    // deps: everything but the client and the receive-thread calls.
    Peer(const std::string& user, const std::string& password, int port, stFileTransDeps deps)
        : Peer(StockClient(user, password, port), std::move(deps)) {}
    // On a client set up to sign in elsewhere (the scripted service's token login).
    Peer(std::unique_ptr<gloox::Client> client, stFileTransDeps deps)
        : m_owned(std::move(client)), m_client(*m_owned) {
        m_client.registerConnectionListener(this);
        m_client.logInstance().registerLogHandler(
            gloox::LogLevelDebug, gloox::LogAreaXmlOutgoing | gloox::LogAreaClassConnectionTCPClient, this);
        deps.client = &m_client;
        deps.callOnReceiveThread = [this](const std::function<void()>& fn) {
            const bool ran = m_calls.Call(fn, nullptr);
            std::function<bool()> hold;
            {
                std::lock_guard lock(m_holdLock);
                hold = m_hold;
            }
            if (hold && std::this_thread::get_id() != m_loop.get_id())
                vt::test::WaitUntil(hold, std::chrono::seconds(20));
            return ran;
        };
        deps.runReceiveCalls = [this] { m_calls.RunPending(); };
        m_ft = std::make_unique<RecordingFileTrans>(std::move(deps));
    }
    ~Peer() override {
        Stop();
        m_ft.reset();
        m_client.logInstance().removeLogHandler(this);
    }

    bool Start() {
        m_loop = std::thread([this] {
            m_loopId = std::this_thread::get_id();
            m_calls.Open();
            if (m_client.connect(false)) {
                while (!m_stop && m_client.recv(10000) == gloox::ConnNoError)
                    m_calls.RunPending();
                if (m_stop)
                    m_client.disconnect();
            }
            m_calls.Close();
            m_ended = true;
        });
        return vt::test::WaitUntil([this] { return m_connected || m_ended; }, std::chrono::seconds(15)) &&
               m_connected;
    }
    void Stop() {
        m_stop = true;
        if (m_loop.joinable())
            m_loop.join();
    }
    // Runs fn on the receive thread, as the client core's own callers do.
    void OnReceiveThread(const std::function<void()>& fn) { m_calls.Call(fn, nullptr); }
    // From now on the transfer's calls handed to the receive thread return to their caller only
    // once until() holds (at most 20 s): what the receive thread does meanwhile comes first.
    void HoldCallersUntil(std::function<bool()> until) {
        std::lock_guard lock(m_holdLock);
        m_hold = std::move(until);
    }

    RecordingFileTrans& ft() { return *m_ft; }
    std::string jid() { return m_client.jid().full(); }

    // Bytestream stanzas (stream hosts, their confirmation, activation) this user sent from
    // another thread than the receive loop: gloox's bytestream manager is not thread-safe.
    int streamStanzasOffLoop() const { return m_streamStanzasOffLoop; }
    // gloox's connects of streams to their stream hosts, and those run off the receive loop (a
    // failed one reports to the bytestream manager).
    int streamConnects() const { return m_streamConnects; }
    int streamConnectsOffLoop() const { return m_streamConnectsOffLoop; }
    void handleLog(gloox::LogLevel, gloox::LogArea area, const std::string& message) override {
        const bool offLoop = std::this_thread::get_id() != m_loopId.load();
        if (area == gloox::LogAreaXmlOutgoing &&
            message.find("http://jabber.org/protocol/bytestreams") != std::string::npos && offLoop)
            ++m_streamStanzasOffLoop;
        if (area == gloox::LogAreaClassConnectionTCPClient && message.rfind("stream host connect", 0) == 0) {
            ++m_streamConnects;
            if (offLoop)
                ++m_streamConnectsOffLoop;
        }
    }

    void onConnect() override {
        m_ft->initFT();
        m_connected = true;
    }
    void onDisconnect(gloox::ConnectionError) override {
        m_disconnecting = true;
        m_ft->uninitFT();
    }
    // The connection has ended, or ends now (its streams are being let go).
    bool disconnecting() const { return m_disconnecting; }
    bool onTLSConnect(const gloox::CertInfo&) override { return true; }

private:
    static std::unique_ptr<gloox::Client> StockClient(const std::string& user, const std::string& password,
                                                      int port) {
        auto client = std::make_unique<gloox::Client>(gloox::JID(user + "@z/pc_win"), password, port);
        client->setServer("127.0.0.1");
        client->setTls(gloox::TLSDisabled);
        client->setCompression(false);
        return client;
    }

    std::unique_ptr<gloox::Client> m_owned;
    gloox::Client& m_client;
    CReceiveThreadCalls m_calls;
    std::unique_ptr<RecordingFileTrans> m_ft;
    std::thread m_loop;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_disconnecting{false};
    std::atomic<std::thread::id> m_loopId{};
    std::atomic<int> m_streamStanzasOffLoop{0};
    std::atomic<int> m_streamConnects{0};
    std::atomic<int> m_streamConnectsOffLoop{0};
    std::mutex m_holdLock;
    std::function<bool()> m_hold;
};

// The state of the stored file message of a transfer as the store holds it, -1 when there is none.
inline int StoredState(const std::string& sid) {
    std::unique_ptr<CMessageStruct> m(CDataMgr::GetInstance()->Messages().GetMessageByStanzaId(sid));
    return m ? static_cast<int>(m->state) : -1;
}

}  // namespace fttest
