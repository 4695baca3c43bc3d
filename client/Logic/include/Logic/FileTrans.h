// User-to-user file transfer: offers through stream initiation with the file-transfer profile,
// the bytes over SOCKS5 bytestreams, directly to the sender's own SOCKS5 server or through a
// proxy of the service. Every end of a transfer is recorded in its file message (content type 64)
// and told to the main window (0x900D, 0x9004); progress goes there as 0x9017.
//
// Threads: SendFile, AcceptFile, DeclineFile, Cancel and CancelSend run on the UI thread; initFT,
// uninitFT, handleIqID and the offer callbacks on the XMPP receive thread. gloox's stream
// initiation and bytestream managers are not thread-safe, so every call into them from another
// thread goes through callOnReceiveThread. "FileTrans_RecvThread" and "FileTrans_SendThread"
// connect and poll the bytestreams of their direction (connects to peer-named hosts never run on
// the receive thread) and wait on a condition variable while they have nothing to do.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gloox/bytestreamdatahandler.h>
#include <gloox/iqhandler.h>
#include <gloox/siprofilefthandler.h>

#include "Common/Lock.h"
#include "Logic/CoreLockRanks.h"
#include "Records/MessageKinds.h"

namespace gloox {
class ClientBase;
class SIProfileFT;
class SOCKS5BytestreamServer;
}  // namespace gloox
class CDataMgr;
class CFileOperator;
class CNotifyUI;
class CTaskQueueThread;

// The name a peer offered, reduced to one path component (Common/AppFolders.h) before anyone sees
// it: its last component, else the offer's stream id, else "file".
std::string OfferedName(const std::string& name, const std::string& sid);

struct stFileTransDeps {
    gloox::ClientBase* client = nullptr;  // not owned
    CDataMgr* store = nullptr;            // required, not owned
    std::shared_ptr<CNotifyUI> notify;    // null: nothing is posted
    // Runs the function on the XMPP receive thread and waits for it; false when it could not run
    // (no receive loop). Null: the function runs on the calling thread.
    std::function<bool(const std::function<void()>&)> callOnReceiveThread;
    // Receive thread: runs the calls other threads handed it meanwhile. uninitFT runs them while it
    // waits for a stream's connect, which goes through the receive thread. Null: nothing to run.
    std::function<void()> runReceiveCalls;
    std::vector<int> serverPorts{6666, 6667, 6668};  // tried in order
    // The own IPv4 addresses offered as stream hosts; null: GetLocalAddress without virtual adapters.
    std::function<std::vector<std::string>()> localAddresses;
    std::string proxyJid = "proxy.z";
    int connectTimeoutMs = 3000;  // one TCP connect to a stream host the peer named
};

class CFileTrans : public gloox::SIProfileFTHandler,
                   public gloox::BytestreamDataHandler,
                   public gloox::IqHandler {
public:
    explicit CFileTrans(stFileTransDeps deps);
    ~CFileTrans() override;
    CFileTrans(const CFileTrans&) = delete;
    CFileTrans& operator=(const CFileTrans&) = delete;

    // --- per connection (receive thread)
    void initFT();
    void uninitFT();
    void QueryProxyHosts();
    int ListeningPort() const { return m_listenPort.load(); }  // 0 when the server does not listen
    // The service named the stream proxy of this connection (any thread).
    bool HasProxyHosts() const { return m_proxyHosts.load(); }

    // --- the windows' operations (UI thread)
    // The sid, or "__filesending" (this path is being sent), "__fileOccupied" (locked by another
    // program) or the empty text (nothing offered).
    std::string SendFile(const std::string& to, const std::string& path);
    void AcceptFile(const std::string& from, const std::string& sid, const std::string& path, int64_t size);
    bool DeclineFile(const std::string& from, const std::string& sid);
    bool Cancel(const std::string& sid);
    void CancelSend(const std::string& to, const std::string& sid, bool bSwitch);
    // Transfers offered or accepted and not yet ended, both directions (any thread).
    size_t RunningTransfers();

    // --- gloox callbacks
    void handleFTRequest(const gloox::JID& from, const gloox::JID& to, const std::string& sid,
                         const std::string& name, long size, const std::string& hash, const std::string& date,
                         const std::string& mimetype, const std::string& desc, int stypes) override;
    void handleFTRequestError(const gloox::IQ& iq, const std::string& sid) override;
    void handleFTBytestream(gloox::Bytestream* bs) override;
    const std::string handleOOBRequestResult(const gloox::JID& from, const gloox::JID& to,
                                             const std::string& sid) override;
    void handleBytestreamData(gloox::Bytestream* bs, const std::string& data) override;
    void handleBytestreamError(gloox::Bytestream* bs, const gloox::IQ& iq) override;
    void handleBytestreamOpen(gloox::Bytestream* bs) override;
    void handleBytestreamClose(gloox::Bytestream* bs) override;
    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int context) override;

    bool isSend(gloox::Bytestream* bs);
    void OnTransEnd(const std::string& jid, const std::string& sid, MessageState eStatus);

private:
    CDataMgr& Store();
    std::shared_ptr<CNotifyUI> Notify();
    bool OnReceiveThread(const std::function<void()>& fn);
    std::string SelfBareJid();
    // from, or the full JID the offer came from when from is that JID without its resource; the
    // offer counts as answered.
    gloox::JID Answering(const std::string& from, const std::string& sid);
    void StartLoop(std::atomic<int>& state, int running, std::shared_ptr<CTaskQueueThread>& thread,
                   const char* name, void (CFileTrans::*loop)());
    void StartRecvLoop();
    void StartSendLoop();
    // The next stream its direction's loop connects, marked as being connected (under the
    // direction's lock); null when none waits or the loop stops.
    gloox::Bytestream* TakeToConnect(std::set<gloox::Bytestream*>& toConnect, gloox::Bytestream*& connecting,
                                     bool running);
    // A loop whose direction has no transfer left lets go of its streams.
    void DropStreams(std::list<gloox::Bytestream*>& streams, std::set<gloox::Bytestream*>& toConnect);
    void Wake();
    void WaitForWork(uint64_t seen, int ms);
    uint64_t WakeCount();
    void loopRecv();
    void loopSend();
    // On the data thread of the stream's direction, which marked it as its connecting stream.
    void ConnectStream(gloox::Bytestream* bs, bool send);
    // A SOCKS5 stream still waiting for its stream host's answer: its socket (-1 while it has
    // none); -2 for any other stream.
    static int NegotiatingSocket(gloox::Bytestream* bs);
    // Data thread, holding no lock: waits briefly for an answer on the sockets of negotiating
    // streams and reads it on the receive thread, since a finished negotiation makes gloox confirm
    // the stream host through its bytestream manager. False when there was nothing to wait for.
    bool PollNegotiating(const std::vector<int>& sockets, bool send);
    // Hands streams to the receive thread: rejected ones are cancelled, closed ones disposed.
    void Defer(gloox::Bytestream* bs, bool reject);
    void RunDeferred();    // receive thread
    void FlushDeferred();  // data threads, holding no lock
    void PostProgress(CFileOperator& op);

    stFileTransDeps m_deps;
    gloox::ClientBase* pClient;
    std::shared_ptr<gloox::SIProfileFT> pFT;
    std::mutex m_serverUse;  // pS5BServer and its use by the send loop
    std::shared_ptr<gloox::SOCKS5BytestreamServer> pS5BServer;
    std::atomic<int> m_listenPort{0};
    std::atomic<bool> m_proxyHosts{false};
    std::mutex m_selfLock;
    std::string m_selfBare;
    std::atomic<bool> m_noUser{false};  // the client had no user name when the connection ended

    std::list<gloox::Bytestream*> bs_recvList;
    std::list<gloox::Bytestream*> bs_sendList;
    CLock csRecv{kRankFileTransRecv,
                 "fileTrans.recv"};  // bs_recvList, rfilelist, the receive side's connect state
    CLock csSend{kRankFileTransSend, "fileTrans.send"};  // bs_sendList, the send side's connect state
    std::map<std::string, std::unique_ptr<CFileOperator>> rfilelist;
    std::map<std::string, std::unique_ptr<CFileOperator>> sfilelist;
    CLock csRFile{kRankFileTransRecvFiles, "fileTrans.recvFiles"};
    CLock csSFile{kRankFileTransSendFiles, "fileTrans.sendFiles"};
    // Streams their data thread still has to connect, the one it connects now (outside the
    // lock; nobody else may touch it meanwhile) and whether it was cancelled meanwhile.
    std::set<gloox::Bytestream*> m_toConnectRecv, m_toConnectSend;
    gloox::Bytestream* m_connectingRecv = nullptr;
    gloox::Bytestream* m_connectingSend = nullptr;
    bool m_cancelConnectingRecv = false, m_cancelConnectingSend = false;

    std::mutex m_deferredLock;
    std::vector<std::pair<gloox::Bytestream*, bool>> m_deferred;  // stream, reject

    std::shared_ptr<CTaskQueueThread> pRecvThread;
    std::shared_ptr<CTaskQueueThread> pSendThread;
    // A data loop's state: stopped, or running (each loop its own number).
    static constexpr int kLoopStopped = 0;
    static constexpr int kRecvLoopRunning = 1;
    static constexpr int kSendLoopRunning = 2;
    std::atomic<int> nRecvState{kLoopStopped};
    std::atomic<int> nSendState{kLoopStopped};

    std::mutex m_cancelLock;  // cancelmap, m_offerFrom
    std::map<std::string, std::string> cancelmap;
    // The full JID of each offer not yet answered: the session an answer must reach.
    std::map<std::string, std::string> m_offerFrom;

    // The data loops wait here while they have nothing to poll.
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    uint64_t m_wakeCount = 0;

    bool m_registered = false;
};
