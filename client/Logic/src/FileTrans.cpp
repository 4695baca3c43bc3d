// User-to-user file transfer: per-connection set-up, offers, answers, cancels and the end of a
// transfer; then the data loops.
#include "Logic/FileTrans.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <gloox/bytestream.h>
#include <gloox/clientbase.h>
#include <gloox/connectiontcpbase.h>
#include <gloox/error.h>
#include <gloox/iq.h>
#include <gloox/siprofileft.h>
#include <gloox/socks5bytestream.h>
#include <gloox/socks5bytestreamserver.h>

#include "Bodies/Bodies.h"
#include "Codec/BodyXml.h"
#include "Common/AppFolders.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"
#include "Logic/FileOperator.h"
#include "Logic/FileTransStanza.h"
#include "Logic/SaveMessage.h"
#include "Logic/TimedTcpConnection.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "utilix/FileUtil.h"
#include "utilix/SysUtil.h"
#include "win/Time.h"

namespace {

// gloox closes the socket of a server whose listen failed but keeps its number, and closes that
// number again when the server is destroyed; by then the number may be another thread's file. So
// a taken port is found with a socket of our own first (bound as gloox binds), and a server whose
// listen failed all the same, the port taken in between, is never destroyed.
bool CanListenOn(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int one = 1;
    // Lets the test bind a port that merely has old connections winding down, so such a port is
    // not reported as taken.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Binding alone does not settle it: with address reuse two sockets can be bound to one port as
    // long as neither listens, so listening is tried as well.
    const bool free =
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0;
    close(fd);
    return free;
}

// The list is allocated and never freed, so not even the end of the program runs the destructor of
// a server in it.
void KeepFailedServer(std::shared_ptr<gloox::SOCKS5BytestreamServer> server) {
    static std::mutex lock;
    static auto* kept = new std::vector<std::shared_ptr<gloox::SOCKS5BytestreamServer>>;
    std::lock_guard guard(lock);
    kept->push_back(std::move(server));
}

// SendFile returns the first two in place of a stream id. The last two travel as the description
// of an offer whose name is the id of the transfer to end; kSwitchSend is also the mark in
// cancelmap that tells OnTransEnd to leave the record as it is.
const char kFileSending[] = "__filesending";
const char kFileOccupied[] = "__fileOccupied";
const char kCancelSend[] = "cancelsend";
const char kSwitchSend[] = "switchsend";

bool IsExe(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".exe";
}

// Another program holds an exclusive lock on the file.
bool IsLockedByOther(const std::string& path) {
    // A file that cannot be opened counts as not locked; SendFile finds that out with its own
    // open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared lock is refused only while someone holds an exclusive one, and LOCK_NB turns the
    // wait into EWOULDBLOCK. If the lock is granted, closing the descriptor gives it back.
    const bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// Builds the chat record of a transfer for either direction. The stream id is stored as the stanza
// id, which is how OnTransEnd and CancelSend find the record again.
std::unique_ptr<CMessageStruct> FileRecord(const std::string& conversation, const std::string& from,
                                           const std::string& to, const std::string& sid, MessageState state,
                                           const CFileBody& body) {
    auto record = std::make_unique<CMessageStruct>();
    record->conversation = CJid(conversation);
    record->sender = CJid(from);
    record->recipient = CJid(to);
    record->stanzaId = sid;
    record->state = state;
    record->msgType = ConversationKind::Chat;
    record->contentType = ContentType::PeerFile;
    record->content = BodyXml(body);
    record->datetime = static_cast<int32_t>(std::time(nullptr));
    return record;
}

}  // namespace

// Both kinds of slash are cut, whatever system the peer runs on: "docs/a.txt" and "docs\a.txt"
// both become "a.txt". If the rest fails the check the stream id stands in, and if that fails too
// the name is "file".
std::string OfferedName(const std::string& name, const std::string& sid) {
    const size_t cut = name.find_last_of("/\\");
    std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
    if (IsSafePathComponent(base))
        return base;
    // The stream id is the peer's choice too.
    return IsSafePathComponent(sid) ? sid : std::string("file");
}

// pClient is read from the member because deps has been moved from by then, so m_deps must stay
// declared before pClient.
CFileTrans::CFileTrans(stFileTransDeps deps) : m_deps(std::move(deps)), pClient(m_deps.client) {}

// Ends the data threads, empties the lists, unregisters from the client, stops the SOCKS5 server
// and then releases the library's object. The data handlers come off the streams before that
// object goes, so that its streams no longer point to this one while they are deleted.
CFileTrans::~CFileTrans() {
    nRecvState = kLoopStopped;
    nSendState = kLoopStopped;
    Wake();
    // the loops end before the streams and files they use go
    for (auto* thread : {&pRecvThread, &pSendThread}) {
        if (!*thread)
            continue;
        (*thread)->ClearTask(true);
        // A loop asleep in WaitForWork sees the stopped state at once instead of at the end of its
        // wait.
        Wake();
        (*thread)->WaitForWorker(INFINITE);
    }
    {
        CAutoLock lock(csRecv);
        VT_LOG_INFO("bs_recvList.size() = " << bs_recvList.size());
        for (gloox::Bytestream* bs : bs_recvList)
            bs->removeBytestreamDataHandler();
        bs_recvList.clear();
    }
    {
        CAutoLock lock(csSend);
        VT_LOG_INFO("bs_sendList.size() = " << bs_sendList.size());
        for (gloox::Bytestream* bs : bs_sendList)
            bs->removeBytestreamDataHandler();
        bs_sendList.clear();
    }
    {
        CAutoLock lock(csRFile);
        VT_LOG_INFO("rfilelist.size() = " << rfilelist.size());
        rfilelist.clear();
    }
    {
        CAutoLock lock(csSFile);
        VT_LOG_INFO("sfilelist.size() = " << sfilelist.size());
        sfilelist.clear();
    }
    m_deferred.clear();
    if (pClient && m_registered) {
        pClient->removeIqHandler(this, CFileTransStanza::kType);
        pClient->removeIDHandler(this);
    }
    {
        std::lock_guard lock(m_serverUse);
        if (pS5BServer)
            pS5BServer->stop();
        pS5BServer.reset();
    }
    pFT.reset();  // deletes the streams that were still its own
    pClient = nullptr;
    pRecvThread.reset();
    pSendThread.reset();
}

CDataMgr& CFileTrans::Store() { return *m_deps.store; }

std::shared_ptr<CNotifyUI> CFileTrans::Notify() { return m_deps.notify; }

// Runs fn on the receive thread, or right here when no hook was given. The hook must not return
// before fn has ended, because callers pass lambdas that refer to their locals and read the
// results straight afterwards. False means that fn did not run.
bool CFileTrans::OnReceiveThread(const std::function<void()>& fn) {
    if (!m_deps.callOnReceiveThread) {
        fn();
        return true;
    }
    return m_deps.callOnReceiveThread(fn);
}

// Returns a copy made under the lock, since other threads ask for the address while initFT may be
// setting it on the receive thread.
std::string CFileTrans::SelfBareJid() {
    std::lock_guard lock(m_selfLock);
    return m_selfBare;
}

// Finds the full address an answer must go to. If the offer came from "a@x/pc" and the caller
// knows only "a@x", the result is "a@x/pc"; an address that has a resource or belongs to another
// user is returned unchanged. The stored address is used up by the first call for a stream id.
gloox::JID CFileTrans::Answering(const std::string& from, const std::string& sid) {
    gloox::JID jid(from);
    std::lock_guard lock(m_cancelLock);
    auto it = m_offerFrom.find(sid);
    if (it == m_offerFrom.end())
        return jid;
    gloox::JID offered(it->second);
    m_offerFrom.erase(it);
    return jid.resource().empty() && jid.bare() == offered.bare() ? offered : jid;
}

// Receive thread, after every connect.
void CFileTrans::initFT() {
    if (!pClient)
        return;
    // The client outlives a connection, so its handlers are registered once, while the transfer
    // object and the server below are built anew at each connect.
    if (!m_registered) {
        pClient->registerIqHandler(this, CFileTransStanza::kType);
        RegisterStanzaExtension(*pClient, new CFileTransStanza());
        m_registered = true;
    }
    if (pFT)
        uninitFT();
    {
        std::lock_guard lock(m_selfLock);
        m_selfBare = pClient->jid().bare();
    }
    // From here on a transfer that breaks off is put down to the peer again and not to the
    // network.
    m_noUser = false;
    pFT = std::make_shared<gloox::SIProfileFT>(pClient, this);
    std::shared_ptr<gloox::SOCKS5BytestreamServer> server;
    int port = 0;
    // The first port that can be listened on is taken. If none can, no local stream host is
    // announced and the proxies asked for at the end are the remaining route.
    for (int candidate : m_deps.serverPorts) {
        if (!CanListenOn(candidate)) {
            VT_LOG_WARN("listen fail.port " << candidate << " is taken");
            continue;
        }
        server = std::make_shared<gloox::SOCKS5BytestreamServer>(pClient->logInstance(), candidate);
        const gloox::ConnectionError e = server->listen();
        if (e == gloox::ConnNoError) {
            port = candidate;
            break;
        }
        VT_LOG_WARN("listen fail.return " << e);
        KeepFailedServer(std::move(server));
    }
    {
        // The send thread uses the server under this lock, so the pointer is changed under it too.
        std::lock_guard lock(m_serverUse);
        pS5BServer = server;
    }
    m_listenPort = port;
    if (server) {
        pFT->registerSOCKS5BytestreamServer(server.get());
        const gloox::JID self = pClient->jid();
        std::vector<std::string> addresses;
        if (m_deps.localAddresses)
            addresses = m_deps.localAddresses();
        else
            GetLocalAddress(addresses, false, true);
        for (const std::string& address : addresses)
            pFT->addStreamHost(self, address, port);
        VT_LOG_DEBUG("add local stream host"
                     << ",port=" << port);
    }
    QueryProxyHosts();
}

// Asks the proxy for its stream hosts. The answer comes to handleIqID with the context 0 given
// here.
void CFileTrans::QueryProxyHosts() {
    if (!pClient)
        return;
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(m_deps.proxyJid), pClient->getID());
    iq.addExtension(new CFileTransStanza());
    pClient->send(iq, this, 0);
}

// Adds the proxies' addresses to the stream hosts. The answer may arrive after uninitFT has
// dropped the transfer object, hence the test of pFT.
void CFileTrans::handleIqID(const gloox::IQ& iq, int context) {
    if (context != 0 || !pFT)
        return;
    const auto* answer = iq.findExtension<CFileTransStanza>(CFileTransStanza::kType);
    if (!answer || !answer->hosts())
        return;
    for (const stStreamHost& host : *answer->hosts())
        pFT->addStreamHost(gloox::JID(host.jid), host.host, host.port);
    if (!answer->hosts()->empty())
        m_proxyHosts = true;
}

// Receive thread, when the connection ends.
void CFileTrans::uninitFT() {
    VT_METHOD_TRACE();
    // Worked out before any stream is closed, because handleBytestreamClose reads it to choose
    // between a network error and a cancel by the peer.
    m_noUser = !pClient || pClient->username().empty();
    m_proxyHosts = false;
    nRecvState = kLoopStopped;
    nSendState = kLoopStopped;
    Wake();
    std::vector<gloox::Bytestream*> recv, send;
    // a stream being connected is the data thread's until its connect ends (at most the time-out),
    // and its connect waits for this thread
    for (;;) {
        // A data thread inside ConnectStream is waiting for a call to run on this thread. Unless
        // those calls are run here, each side would wait for the other.
        if (m_deps.runReceiveCalls)
            m_deps.runReceiveCalls();
        // Read before the lists are looked at, so that a connect ending in between cuts the wait
        // below short.
        const uint64_t seen = WakeCount();
        {
            CAutoLock lockRecv(csRecv);
            CAutoLock lockSend(csSend);
            if (!m_connectingRecv && !m_connectingSend) {
                // The streams are taken out while neither direction is connecting one. With the
                // lists empty the data threads no longer reach them, and they can be closed below
                // without the locks.
                recv.assign(bs_recvList.begin(), bs_recvList.end());
                send.assign(bs_sendList.begin(), bs_sendList.end());
                bs_recvList.clear();
                bs_sendList.clear();
                m_toConnectRecv.clear();
                m_toConnectSend.clear();
                break;
            }
        }
        WaitForWork(seen, 100);
    }
    // Streams put off by the data threads still need the library's object, so they are dealt with
    // before it is released.
    RunDeferred();
    // cancelling an open stream closes it, and its close records the transfer's end
    auto cancelAll = [this](const std::vector<gloox::Bytestream*>& streams, const char* what,
                            const char* end) {
        // A stream that never opened gets no close from the library, so its end is recorded here
        // first.
        for (gloox::Bytestream* bs : streams) {
            VT_LOG_WARN(what << static_cast<const void*>(bs));
            if (!bs->isOpen())
                handleBytestreamClose(bs);
            if (pFT)
                pFT->cancel(bs);
        }
        VT_LOG_WARN(end);
    };
    cancelAll(recv, "recv bs = ", "cancel recv end");
    cancelAll(send, "send bs = ", "cancel send end");
    {
        // Waits until loopSend has left the server's recv, so the server is not destroyed while in
        // use there.
        std::lock_guard lock(m_serverUse);
        if (pS5BServer)
            pS5BServer->stop();
        pS5BServer.reset();
    }
    m_listenPort = 0;
    pFT.reset();
    std::lock_guard lock(m_deferredLock);
    m_deferred.clear();  // the streams went with the library's object
}

const std::string CFileTrans::handleOOBRequestResult(const gloox::JID&, const gloox::JID&,
                                                     const std::string&) {
    return std::string();
}

// The direction follows from who started the stream. Bare addresses are compared, so the resource
// plays no part.
bool CFileTrans::isSend(gloox::Bytestream* bs) {
    if (!bs) {
        VT_LOG_WARN("bs is null");
        return false;
    }
    return bs->initiator().bare() == SelfBareJid();
}

// Offers a file and returns its stream id, one of the two markers above, or "" when nothing was
// offered. The file operator and the record are created before the offer and taken back if the
// offer cannot be made.
std::string CFileTrans::SendFile(const std::string& to, const std::string& path) {
    {
        CAutoLock lock(csSFile);
        // An operator stays in sfilelist from the offer to the end of the transfer, so the same
        // path cannot be offered twice at the same time.
        for (const auto& [sid, op] : sfilelist)
            if (op->path() == path)
                return kFileSending;
    }
    if (IsLockedByOther(path))
        return kFileOccupied;
    auto op = std::make_unique<CFileOperator>();
    if (op->open(path, std::ios::in) != 0)
        return std::string();  // nothing to send: offering it would end in an empty file
    const int64_t size = GetFileSizeUtil(path);
    std::string name = std::filesystem::path(path).filename().string();
    // Only the offered name changes: "a.exe" is announced as "a.exe重命名", while the path in the
    // record still names the real file.
    if (IsExe(path))
        name += "重命名";
    // the sid is chosen here so that the record and the operator exist before any answer
    const std::string sid = pClient ? pClient->getID() : std::string();
    const std::string own = pClient ? pClient->jid().full() : std::string();
    const gloox::JID peer(to);
    CFileBody body;
    body.fileName = name;
    body.fileSize = size;
    body.fileUrl = path;
    op->setSid(sid);
    op->setJid(peer.bare());
    op->setSize(size);
    {
        CAutoLock lock(csSFile);
        sfilelist[sid] = std::move(op);
    }
    CServerMessage record(FileRecord(to, own, to, sid, MessageState::Sending, body).release());
    SaveMessageAndSession(Store(), &record, SelfBareJid());
    std::string offered;
    OnReceiveThread([&] {
        if (pFT && !sid.empty())
            offered = pFT->requestFT(peer, name, static_cast<long>(size), std::string(), std::string(),
                                     std::string(), std::string(), gloox::SIProfileFT::FTTypeAll,
                                     gloox::JID(), sid);
    });
    // Still empty if there is no client or transfer object, if the receive thread did not run the
    // call, or if the library refused the request. The operator and the record are then removed
    // again.
    if (offered.empty()) {
        VT_LOG_DEBUG("sid is error,requestFT fail.");
        {
            CAutoLock lock(csSFile);
            sfilelist.erase(sid);
        }
        Store().Messages().DeleteMessageByStanzaId(sid, peer.bare(), gloox::JID(own).bare());
        return std::string();
    }
    // Started before the peer has answered, because this loop also serves the SOCKS5 server to
    // which an accepting peer connects.
    StartSendLoop();
    return sid;
}

// An outgoing file counts from its offer on, whether answered or not; an incoming one counts once
// it is accepted.
size_t CFileTrans::RunningTransfers() {
    size_t n = 0;
    {
        CAutoLock lock(csRecv);
        n += rfilelist.size();
    }
    CAutoLock lock(csSFile);
    return n + sfilelist.size();
}

void CFileTrans::AcceptFile(const std::string& from, const std::string& sid, const std::string& path,
                            int64_t size) {
    {
        CAutoLock lock(csRecv);
        // A second accept for the same id is ignored, so it cannot truncate the file that is being
        // received.
        if (rfilelist.count(sid)) {
            VT_LOG_ERROR("sid = " << sid << "," << rfilelist.size());
            return;
        }
    }
    auto op = std::make_unique<CFileOperator>();
    op->open(path, std::ios::out | std::ios::trunc);  // a failed open ends the transfer when data comes
    op->setSize(size);
    op->setSid(sid);
    op->setJid(gloox::JID(from).bare());
    {
        // The operator is in place before the peer hears of the acceptance, because
        // handleBytestreamData drops data for which it finds none.
        CAutoLock lock(csRecv);
        rfilelist[sid] = std::move(op);
    }
    const gloox::JID sender = Answering(from, sid);
    OnReceiveThread([&] {
        if (pFT)
            pFT->acceptFT(sender, sid, gloox::SIProfileFT::FTTypeS5B);
    });
    StartRecvLoop();
}

// The result is that of Cancel: true if a stream for the id already existed, false when just the
// offer was declined.
bool CFileTrans::DeclineFile(const std::string& from, const std::string& sid) {
    const gloox::JID sender = Answering(from, sid);
    OnReceiveThread([&] {
        if (pFT)
            pFT->declineFT(sender, sid, gloox::SIManager::RequestRejected);
    });
    return Cancel(sid);
}

// Ends the transfer's streams in both directions and tells whether there was one. False leaves it
// to the caller to record the end, since no stream will close.
bool CFileTrans::Cancel(const std::string& sid) {
    std::vector<gloox::Bytestream*> cancelled;
    bool any = false;
    auto take = [&](std::list<gloox::Bytestream*>& list, std::set<gloox::Bytestream*>& toConnect,
                    gloox::Bytestream* connecting, bool& cancelConnecting, const char* what) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->sid() != sid)
                continue;
            {
                // The mark makes handleBytestreamClose record a cancel by this side instead of one
                // by the peer. This lock is taken inside the stream lock, in the same order as
                // there.
                std::lock_guard lock(m_cancelLock);
                cancelmap[sid] = std::string();
            }
            any = true;
            if (*it == connecting) {
                cancelConnecting = true;  // its data thread ends it after the connect
                return;
            }
            // Out of both containers, the stream can no longer be picked by the data thread for
            // connecting or for polling. The return follows because the erase invalidates the
            // iterator.
            toConnect.erase(*it);
            cancelled.push_back(*it);
            list.erase(it);
            VT_LOG_WARN(what << list.size());
            return;
        }
    };
    {
        // The connecting pointer and its cancel flag belong to the same lock as the list, so the
        // data thread cannot finish its connect between the test and the setting of the flag.
        CAutoLock lock(csRecv);
        take(bs_recvList, m_toConnectRecv, m_connectingRecv, m_cancelConnectingRecv, "bs_recvList.size() = ");
    }
    {
        CAutoLock lock(csSend);
        take(bs_sendList, m_toConnectSend, m_connectingSend, m_cancelConnectingSend, "bs_sendList.size() = ");
    }
    for (gloox::Bytestream* bs : cancelled) {
        // out of the lists no data thread touches it; the close is recorded here, the library
        // then tells the peer and drops the stream
        handleBytestreamClose(bs);
        Defer(bs, true);
    }
    // The library's own cancel has to run on the receive thread, after the streams have been
    // closed for this side.
    if (!cancelled.empty())
        OnReceiveThread([this] { RunDeferred(); });
    return any;
}

// Withdraws a file this side is sending. With bSwitch the record is hidden rather than shown as
// cancelled. The record is updated first, then the mark is set, the peer is told, a stream is
// ended if there is one, and the operator goes last.
void CFileTrans::CancelSend(const std::string& to, const std::string& sid, bool bSwitch) {
    std::unique_ptr<CMessageStruct> record(Store().Messages().GetMessageByStanzaId(
        sid, gloox::JID(to).bare(), pClient ? pClient->jid().bare() : std::string()));
    if (record) {
        record->state = bSwitch ? MessageState::Hidden : MessageState::SendCancelled;
        Store().Messages().UpdateMessage(record.get());
    }
    const gloox::JID peer(to);
    // marked before the notice goes: the peer's refusal of the offer may come back at once
    {
        std::lock_guard lock(m_cancelLock);
        // OnTransEnd compares this value when the refusal comes back: kSwitchSend leaves the
        // record alone, another value turns the refusal into SendCancelled.
        cancelmap[sid] = bSwitch ? std::string(kSwitchSend) : peer.username();
    }
    // The notice is itself an offer, of size 1, with the stream id as its name and the keyword as
    // its description. handleFTRequest at the other end recognises it by that description.
    OnReceiveThread([&] {
        if (pFT)
            pFT->requestFT(peer, sid, 1, std::string(), bSwitch ? kSwitchSend : kCancelSend, std::string(),
                           std::string(), 0);
    });
    Cancel(sid);
    CAutoLock lock(csSFile);
    if (sfilelist.erase(sid) && sfilelist.empty()) {
        nSendState = kLoopStopped;
        VT_LOG_WARN("stop the send thread");
    }
}

// Handles two kinds of request: a notice that ends an earlier offer, with that offer's id in name,
// and a real offer, which is stored as an unhandled chat record and shown in the main window.
void CFileTrans::handleFTRequest(const gloox::JID& from, const gloox::JID& to, const std::string& sid,
                                 const std::string& name, long size, const std::string& hash,
                                 const std::string& date, const std::string& mimetype,
                                 const std::string& desc, int stypes) {
    VT_LOG_DEBUG("from = " << from.full() << ",to = " << to.full() << ",sid = " << sid << ",name = " << name
                           << ",size = " << size << ",hash = " << hash << ",date = " << date
                           << ",mimetype = " << mimetype << ",desc = " << desc << ",stypes = " << stypes);
    if (desc == kCancelSend || desc == kSwitchSend) {
        // only the sender of a transfer may cancel it
        std::unique_ptr<CMessageStruct> target(Store().Messages().GetMessageByStanzaId(name));
        if (target && target->sender.bare() != from.bare()) {
            VT_LOG_WARN("cancel of " << name << " from " << from.bare() << " ignored");
            return;
        }
        // The notice came as an offer, but it is the earlier offer, the one with id name, that is
        // declined here.
        if (pFT)
            pFT->declineFT(Answering(from.full(), name), name, gloox::SIManager::RequestRejected);
        // Without a stream no close will follow, so the end is recorded here. With one, Cancel has
        // already had it recorded.
        if (!Cancel(name))
            OnTransEnd(from.bare(), name,
                       desc == kSwitchSend ? MessageState::PeerWentOffline : MessageState::PeerCancelledSend);
        return;
    }
    {
        std::lock_guard lock(m_cancelLock);
        // The record may later be answered with a bare address; Answering then needs the resource
        // the offer came from.
        m_offerFrom[sid] = from.full();
    }
    CFileBody body;
    body.fileName = OfferedName(name, sid);
    body.fileSize = size;
    CServerMessage stored(
        FileRecord(from.full(), from.full(), to.full(), sid, MessageState::Unhandled, body).release());
    TakeStoredUnreadCount(stored);
    SaveMessageAndSession(Store(), &stored, SelfBareJid());
    if (auto notify = Notify())
        notify->PostToMainWnd<MSG_SHOW_MESSAGE>(std::make_unique<CServerMessage>(stored));
}

// Reached when the peer refuses an offer or the request fails. No stream exists yet, so the
// operator is dropped here and the record is closed through OnTransEnd, which also checks whether
// the refusal merely answers a cancel of ours.
void CFileTrans::handleFTRequestError(const gloox::IQ& iq, const std::string& sid) {
    VT_LOG_DEBUG("sid = " << sid << ",request error");
    if (const gloox::Error* error = iq.error())
        VT_LOG_DEBUG("error = " << error->error() << "," << error->text());
    CAutoLock lock(csSFile);
    if (sfilelist.erase(sid) && sfilelist.empty()) {
        nSendState = kLoopStopped;
        VT_LOG_WARN("stop the send thread");
    }
    VT_LOG_DEBUG("close send bytestream sid = " << sid);
    OnTransEnd(iq.from().bare(), sid, MessageState::PeerRefused);
}

// Receive thread. The connect is left to the data thread of the stream's direction.
void CFileTrans::handleFTBytestream(gloox::Bytestream* bs) {
    VT_LOG_DEBUG("prepare bytestream." << bs->sid() << "," << bs->initiator().full() << ","
                                       << bs->target().full());
    bs->registerBytestreamDataHandler(this);
    // a stream that still has to reach a stream host the peer (or the proxy list) named
    if (bs->type() == gloox::Bytestream::S5B && !bs->isOpen() && pClient)
        static_cast<gloox::SOCKS5Bytestream*>(bs)->setConnectionImpl(
            new CTimedTcpConnection(pClient->logInstance(), m_deps.connectTimeoutMs));
    if (isSend(bs)) {
        CAutoLock lock(csSend);
        bs_sendList.push_back(bs);
        // The stream is in the list and in the set at once. While it is in the set the loop does
        // not poll it; TakeToConnect removes it from there when its turn to connect comes.
        m_toConnectSend.insert(bs);
        VT_LOG_DEBUG("bytestream " << bs->sid() << " is add to send list.");
    } else {
        CAutoLock lock(csRecv);
        bs_recvList.push_back(bs);
        m_toConnectRecv.insert(bs);
        VT_LOG_DEBUG("bytestream " << bs->sid() << " is add to receive list.");
    }
    // The loop may be idle, and would otherwise notice the stream only after its wait.
    Wake();
}

void CFileTrans::handleBytestreamOpen(gloox::Bytestream* bs) {
    VT_LOG_DEBUG(bs->sid() << ",byte stream is open." << bs->initiator().full() << ","
                           << bs->target().full());
    // The window is told about the other side: the target of a file we send, the initiator of one
    // we receive.
    const gloox::JID& peer = isSend(bs) ? bs->target() : bs->initiator();
    if (auto notify = Notify())
        notify->PostToMainWnd<MSG_FILE_STREAM_OPENED>(
            std::make_unique<stConversationFile>(stConversationFile{peer.full(), bs->sid()}));
}

// Works out how a transfer ended, drops its stream and operator, and passes the state on to
// OnTransEnd. Failure is tested first, then completeness, then our own cancel. With 100 of 100
// bytes sent the state is Sent; with 40 of 100 it is SendCancelled if marked, NetworkError if the
// user is gone, and otherwise PeerCancelledReceive.
void CFileTrans::handleBytestreamClose(gloox::Bytestream* bs) {
    const std::string sid = bs->sid();
    VT_LOG_DEBUG(sid << ",byte stream is close." << bs->initiator().full() << "," << bs->target().full());
    const bool send = isSend(bs);
    const std::string peer = send ? bs->target().bare() : bs->initiator().bare();
    // Finds and uses up the mark left by Cancel or CancelSend. It is asked for only after the
    // tests for failure and completeness, so a file that is already complete is not reported as
    // cancelled.
    auto takeMark = [&]() {
        std::lock_guard lock(m_cancelLock);
        auto it = cancelmap.find(sid);
        if (it == cancelmap.end())
            return false;
        cancelmap.erase(it);
        return true;
    };
    MessageState state;
    if (send) {
        VT_LOG_DEBUG("close send byte stream");
        state = MessageState::Sending;
        {
            CAutoLock lock(csSend);
            bs_sendList.remove(bs);
            m_toConnectSend.erase(bs);
        }
        bs->removeBytestreamDataHandler();
        CAutoLock lock(csSFile);
        auto it = sfilelist.find(sid);
        if (it != sfilelist.end()) {
            CFileOperator& op = *it->second;
            if (op.failed()) {
                state = MessageState::ReceiveFailed;
            } else if (op.complete()) {
                state = MessageState::Sent;
                VT_LOG_DEBUG(sid << " sent finished.");
            } else if (takeMark()) {
                state = MessageState::SendCancelled;
                VT_LOG_DEBUG(sid << " is cancel send.");
            } else {
                VT_LOG_DEBUG(sid << " is cancel received.");
                state = m_noUser ? MessageState::NetworkError : MessageState::PeerCancelledReceive;
            }
            sfilelist.erase(it);
            // With the last file gone the loop has nothing to do. StartSendLoop starts it again
            // for the next offer.
            if (sfilelist.empty()) {
                nSendState = kLoopStopped;
                VT_LOG_WARN("stop the send thread");
            }
        }
    } else {
        VT_LOG_DEBUG("close recv byte stream");
        state = MessageState::Unhandled;
        CAutoLock lock(csRecv);
        bs_recvList.remove(bs);
        m_toConnectRecv.erase(bs);
        bs->removeBytestreamDataHandler();
        auto it = rfilelist.find(sid);
        if (it != rfilelist.end()) {
            CFileOperator& op = *it->second;
            const std::string path = op.path();
            // Closed before the size on disk is compared, so that buffered data is included in it.
            op.close();
            if (op.failed())
                state = MessageState::ReceiveFailed;
            else if (op.complete())
                state = GetFileSizeUtil(path) == op.size() ? MessageState::Read : MessageState::ReceiveFailed;
            else if (takeMark())
                state = MessageState::ReceiveCancelled;
            else
                state = m_noUser ? MessageState::NetworkError : MessageState::PeerCancelledSend;
            rfilelist.erase(it);
            std::error_code ec;
            // An incomplete file is not left behind. The path is empty when the file could not be
            // opened, and then there is nothing to remove.
            if (state != MessageState::Read && !path.empty() && std::filesystem::exists(path, ec))
                std::filesystem::remove(path, ec);
            if (rfilelist.empty()) {
                nRecvState = kLoopStopped;
                VT_LOG_WARN("stop the recv thread");
            }
        }
    }
    OnTransEnd(peer, sid, state);
}

void CFileTrans::handleBytestreamError(gloox::Bytestream* bs, const gloox::IQ& iq) {
    VT_LOG_WARN(bs->sid() << ",byte stream error." << bs->initiator().full() << "," << bs->target().full());
    if (const gloox::Error* error = iq.error())
        VT_LOG_DEBUG("error = " << error->error() << "," << error->text());
    const std::string sid = bs->sid();
    // The close chooses a state from the bytes done so far; the second call then replaces it with
    // ReceiveFailed and uses the id copied beforehand.
    handleBytestreamClose(bs);
    OnTransEnd(iq.from().bare(), sid, MessageState::ReceiveFailed);
}

// Announces the end to the main window, then writes the final state to the stored record and shows
// it again. The announcement goes out even if no record is found.
void CFileTrans::OnTransEnd(const std::string& jid, const std::string& sid, MessageState eStatus) {
    VT_LOG_DEBUG("sid = " << sid << ",jid = " << jid << ",eStatus = " << static_cast<int>(eStatus));
    auto notify = Notify();
    if (notify)
        notify->PostToMainWnd<MSG_FILE_TRANS_END>(
            std::make_unique<stConversationFile>(stConversationFile{jid, sid}));
    // the transfer's record is in the conversation with its peer, whichever side sent it
    std::unique_ptr<CMessageStruct> record(
        Store().Messages().GetMessageByStanzaId(sid, gloox::JID(jid).bare()));
    if (!record || record->contentType != ContentType::PeerFile) {
        VT_LOG_DEBUG("not found message");
        return;
    }
    record->state = eStatus;
    // A refusal can be the peer's answer to our own cancel notice. The mark in cancelmap tells the
    // two apart and is used up here.
    if (eStatus == MessageState::PeerRefused) {
        std::lock_guard lock(m_cancelLock);
        auto it = cancelmap.find(sid);
        if (it != cancelmap.end()) {
            const bool switched = it->second == kSwitchSend;
            cancelmap.erase(it);
            if (switched)
                return;  // the record keeps 11 while the file goes up offline
            record->state = MessageState::SendCancelled;
        }
    }
    Store().Messages().UpdateMessage(record.get());
    if (notify) {
        auto shown = std::make_unique<CServerMessage>(record.release());
        TakeStoredUnreadCount(*shown);
        WorkOutSession(*shown, SelfBareJid());
        notify->PostToMainWnd<MSG_SHOW_MESSAGE>(std::move(shown));
    }
}

// The data threads of the user-to-user file transfer: "FileTrans_RecvThread" connects and polls
// the incoming bytestreams and writes what arrives; "FileTrans_SendThread" serves the local SOCKS5
// server, connects the outgoing streams that go through a proxy and sends each file in blocks.
// A loop runs while its direction has a transfer and waits on a condition variable (or in the
// sockets' own waits) while nothing is to be done.
namespace {

constexpr int kBlockSize = 200024;
constexpr int64_t kProgressStep = 256 * 1024;  // the main window redraws no faster anyway
constexpr int kStreamWaitUs = 5000;            // one wait for data of an incoming stream
constexpr int kServerWaitUs = 10000;           // one wait of the idle SOCKS5 server
// The longest sleep of a loop with nothing to do; Wake ends it sooner.
constexpr int kIdleWaitMs = 100;

}  // namespace

// Counts the wake-up as well as signalling it, so one that comes while nobody is waiting is not
// lost.
void CFileTrans::Wake() {
    {
        std::lock_guard lock(m_wakeMutex);
        ++m_wakeCount;
    }
    m_wake.notify_all();
}

uint64_t CFileTrans::WakeCount() {
    std::lock_guard lock(m_wakeMutex);
    return m_wakeCount;
}

// The caller reads the count before it looks for work and passes it in as seen. If it read 7 and a
// stream arriving meanwhile made it 8, the condition already holds and there is no wait.
void CFileTrans::WaitForWork(uint64_t seen, int ms) {
    std::unique_lock lock(m_wakeMutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_wakeCount != seen; });
}

void CFileTrans::StartLoop(std::atomic<int>& state, int running, std::shared_ptr<CTaskQueueThread>& thread,
                           const char* name, void (CFileTrans::*loop)()) {
    Wake();
    // The exchange lets just one caller start the loop, even if two transfers begin at the same
    // moment.
    if (state.exchange(running) == running)
        return;  // it runs and sees the new transfer at its next pass
    auto task = [this, loop](void*) {
        VT_METHOD_TRACE();
        (this->*loop)();
    };
    if (!thread) {
        thread = std::make_shared<CTaskQueueThread>(task, nullptr, false, name);
        thread->Start();
    } else {
        // The thread is kept from one run to the next. A previous loop may still be on its way
        // out, and the new one is queued on the same thread instead of running beside it.
        thread->AddTask(task, nullptr);
    }
}

void CFileTrans::StartRecvLoop() {
    StartLoop(nRecvState, kRecvLoopRunning, pRecvThread, "FileTrans_RecvThread", &CFileTrans::loopRecv);
}

void CFileTrans::StartSendLoop() {
    StartLoop(nSendState, kSendLoopRunning, pSendThread, "FileTrans_SendThread", &CFileTrans::loopSend);
}

// Picks one stream to connect and notes it in connecting, where Cancel and uninitFT look for it.
// The caller holds the lock of that direction. Nothing is handed out once the loop is to stop, so
// uninitFT does not have to wait for a further connect.
gloox::Bytestream* CFileTrans::TakeToConnect(std::set<gloox::Bytestream*>& toConnect,
                                             gloox::Bytestream*& connecting, bool running) {
    if (toConnect.empty() || !running)
        return nullptr;
    connecting = *toConnect.begin();
    toConnect.erase(toConnect.begin());
    return connecting;
}

// Lets go of streams whose files are gone. They are disposed of without a cancel, and later,
// because the library's object may be used only on the receive thread. The caller holds the lock
// of the lists.
void CFileTrans::DropStreams(std::list<gloox::Bytestream*>& streams,
                             std::set<gloox::Bytestream*>& toConnect) {
    for (gloox::Bytestream* bs : streams) {
        bs->removeBytestreamDataHandler();
        Defer(bs, false);
    }
    streams.clear();
    toConnect.clear();
}

// Puts a stream aside for the receive thread. With reject the library cancels it, which tells the
// peer; without it the stream is simply disposed of.
void CFileTrans::Defer(gloox::Bytestream* bs, bool reject) {
    std::lock_guard lock(m_deferredLock);
    m_deferred.emplace_back(bs, reject);
}

// Must run on the receive thread. The queue is swapped out first, so its lock is not held while
// the library works and perhaps calls back.
void CFileTrans::RunDeferred() {
    std::vector<std::pair<gloox::Bytestream*, bool>> deferred;
    {
        std::lock_guard lock(m_deferredLock);
        deferred.swap(m_deferred);
    }
    if (!pFT)
        return;  // gone with the library's object
    for (auto [bs, reject] : deferred) {
        if (reject)
            pFT->cancel(bs);
        else
            pFT->dispose(bs);
    }
}

// The data threads call this in each pass, so an empty queue is tested first to spare a trip to
// the receive thread.
void CFileTrans::FlushDeferred() {
    {
        std::lock_guard lock(m_deferredLock);
        if (m_deferred.empty())
            return;
    }
    OnReceiveThread([this] { RunDeferred(); });
}

void CFileTrans::PostProgress(CFileOperator& op) {
    if (!op.reportDue(kProgressStep))
        return;
    auto progress = std::make_unique<stFileTransProgress>();
    // For a transfer between users the key is the peer's bare address and the path is the stream
    // id; reports of downloads carry the address and the file there.
    progress->key = op.jid();
    progress->path = op.sid();
    progress->done = op.done();
    progress->total = op.size();
    progress->tick = GetTickCount();
    if (auto notify = Notify())
        notify->PostToMainWnd<MSG_TRANS_PROGRESS>(std::move(progress));
}

void CFileTrans::ConnectStream(gloox::Bytestream* bs, bool send) {
    // gloox's connect reports a failed stream to its bytestream manager, which only the receive
    // thread may use: it runs there, over a socket to a stream host opened here beforehand
    auto* timed =
        bs->type() == gloox::Bytestream::S5B
            ? dynamic_cast<CTimedTcpConnection*>(static_cast<gloox::SOCKS5Bytestream*>(bs)->connectionImpl())
            : nullptr;
    CTimedTcpConnection::Host host;
    int fd = -1;
    if (timed) {
        std::vector<CTimedTcpConnection::Host> hosts;
        // This first connect runs while the connection has a list to fill, to learn the stream
        // hosts. The sockets are then opened on this thread, so a slow host does not hold up the
        // receive thread.
        OnReceiveThread([&] {
            timed->ListHosts(&hosts);
            bs->connect();
            timed->ListHosts(nullptr);
        });
        // The hosts are tried in order and the first one that gives a socket is used.
        for (const CTimedTcpConnection::Host& h : hosts) {
            fd = timed->OpenSocket(h);
            if (fd >= 0) {
                host = h;
                break;
            }
        }
    }
    bool ok = false;
    const bool ran = OnReceiveThread([&] {
        // The exchange leaves -1 in fd, which marks the socket as handed over. If the call never
        // ran, fd still holds it and it is closed below.
        if (timed)
            timed->UseSocket(host, std::exchange(fd, -1));
        ok = bs->connect();
    });
    if (!ran && fd >= 0)
        close(fd);
    if (ok)
        VT_LOG_DEBUG("ok! s5b connected to streamhost");
    else
        VT_LOG_WARN("s5b bytestream connect false.");
    CLock& lock = send ? csSend : csRecv;
    bool cancelled;
    {
        // Cancel does not touch a stream while it is being connected. It leaves this flag instead,
        // and the stream is ended here.
        CAutoLock hold(lock);
        cancelled = send ? m_cancelConnectingSend : m_cancelConnectingRecv;
    }
    if (!ok || cancelled) {
        const std::string sid = bs->sid();
        const std::string peer = send ? bs->target().bare() : bs->initiator().bare();
        // After a cancel the mark in cancelmap decides the recorded state. After a failed connect
        // the next call overwrites it with ReceiveFailed.
        handleBytestreamClose(bs);
        if (!ok)
            OnTransEnd(peer, sid, MessageState::ReceiveFailed);
        Defer(bs, true);  // the library answers the peer's request with an error
    }
    {
        // Cleared after the stream has been deferred, so that uninitFT, which waits for this
        // pointer, finds the stream in the queue once it goes on.
        CAutoLock hold(lock);
        (send ? m_connectingSend : m_connectingRecv) = nullptr;
        (send ? m_cancelConnectingSend : m_cancelConnectingRecv) = false;
    }
    Wake();
    FlushDeferred();
}

// Returns -2 for a stream that is open or is no SOCKS5 stream and can be polled directly, -1 for
// one still negotiating without a socket, and otherwise the socket to wait on.
int CFileTrans::NegotiatingSocket(gloox::Bytestream* bs) {
    if (bs->type() != gloox::Bytestream::S5B || bs->isOpen())
        return -2;
    auto* tcp =
        dynamic_cast<gloox::ConnectionTCPBase*>(static_cast<gloox::SOCKS5Bytestream*>(bs)->connectionImpl());
    return tcp ? tcp->socket() : -1;
}

// Waits up to 5 ms for an answer on streams still negotiating, then lets the receive thread read
// it. True means that the pass has already waited or worked, so the loop need not sleep.
bool CFileTrans::PollNegotiating(const std::vector<int>& sockets, bool send) {
    if (sockets.empty())
        return false;
    std::vector<pollfd> fds;
    for (int fd : sockets)
        fds.push_back(pollfd{fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), kStreamWaitUs / 1000) <= 0)
        return true;
    const bool ran = OnReceiveThread([this, send] {
        CLock& lock = send ? csSend : csRecv;
        CAutoLock hold(lock);
        std::list<gloox::Bytestream*>& streams = send ? bs_sendList : bs_recvList;
        const gloox::Bytestream* connecting = send ? m_connectingSend : m_connectingRecv;
        // The list is walked afresh and each stream tested again, because a stream may have closed
        // or opened since the poll. Waiting for 0 keeps the receive thread from being held up.
        for (auto it = streams.begin(); it != streams.end();) {
            gloox::Bytestream* bs = *it++;  // the read may remove it from the list
            if (bs != connecting && NegotiatingSocket(bs) >= 0)
                bs->recv(0);
        }
    });
    // No receive loop (signing out): the answer stays unread, so poll would return at once.
    if (!ran)
        std::this_thread::sleep_for(std::chrono::microseconds(kStreamWaitUs));
    return true;
}

// "FileTrans_RecvThread".
void CFileTrans::loopRecv() {
    VT_LOG_DEBUG("begin recv ...");
    while (nRecvState == kRecvLoopRunning) {
        // Taken before the lists are examined, so work added during this pass prevents the wait at
        // its end.
        const uint64_t seen = WakeCount();
        gloox::Bytestream* connectNow = nullptr;
        bool polled = false;
        std::vector<int> negotiating;
        {
            CAutoLock lock(csRecv);
            if (rfilelist.empty()) {
                DropStreams(bs_recvList, m_toConnectRecv);
                // Set while the lock is held: an AcceptFile that adds its file after this test
                // finds the loop stopped and starts it again.
                nRecvState = kLoopStopped;
                VT_LOG_DEBUG("all bytestream clear");
                break;
            }
            connectNow = TakeToConnect(m_toConnectRecv, m_connectingRecv, nRecvState == kRecvLoopRunning);
            for (auto it = bs_recvList.begin(); it != bs_recvList.end();) {
                gloox::Bytestream* bs = *it++;  // the poll may remove it from the list
                // Streams waiting for their connect, or in the middle of it, are left out;
                // ConnectStream deals with them.
                if (bs == connectNow || bs == m_connectingRecv || m_toConnectRecv.count(bs))
                    continue;
                if (const int fd = NegotiatingSocket(bs); fd != -2) {
                    if (fd >= 0)
                        negotiating.push_back(fd);
                    continue;
                }
                polled = true;
                // Waits up to 5 ms on each open stream. Arriving data is delivered to
                // handleBytestreamData within this call.
                bs->recv(kStreamWaitUs);
            }
        }
        if (PollNegotiating(negotiating, false))
            polled = true;
        if (connectNow)
            ConnectStream(connectNow, false);
        FlushDeferred();
        // A pass that polled a stream has already waited there, so the loop sleeps only when there
        // was nothing to poll or connect.
        if (!polled && !connectNow)
            WaitForWork(seen, kIdleWaitMs);
    }
    // The break on an empty file list skips the flush inside the loop, and the streams dropped
    // there still have to be disposed of.
    FlushDeferred();
    VT_LOG_DEBUG("end recv.");
}

// "FileTrans_RecvThread", inside a poll of the stream.
void CFileTrans::handleBytestreamData(gloox::Bytestream* bs, const std::string& data) {
    // loopRecv already holds this lock when it polls the stream, so CLock must allow the same
    // thread to take it again.
    CAutoLock lock(csRecv);
    auto it = rfilelist.find(bs->sid());
    if (it == rfilelist.end())
        return;
    CFileOperator& op = *it->second;
    op.write(data.data(), static_cast<int64_t>(data.size()));
    PostProgress(op);
    // Closing ends in handleBytestreamClose, which reads failed and complete to choose the state
    // and then erases the operator. For that reason op is not used after the close.
    if (op.failed()) {
        VT_LOG_WARN(bs->sid() << " cannot be written, s5b is closed.");
        bs->close();
    } else if (op.complete()) {
        VT_LOG_DEBUG("byte stream data is received.s5b is closed.");
        bs->close();
    }
}

// "FileTrans_SendThread".
void CFileTrans::loopSend() {
    VT_LOG_DEBUG("begin send ...");
    std::vector<char> buffer(kBlockSize, 0);
    bool busy = false;
    while (nSendState == kSendLoopRunning) {
        const uint64_t seen = WakeCount();
        bool served = false;
        {
            // Held during the server's recv, so uninitFT cannot stop and release the server in the
            // middle of it.
            std::lock_guard lock(m_serverUse);
            if (pS5BServer) {
                served = true;
                // While a file was being sent in the last pass the server is only looked at;
                // otherwise this wait of up to 10 ms takes the place of the sleep at the end.
                const gloox::ConnectionError e = pS5BServer->recv(busy ? 0 : kServerWaitUs);
                if (e != gloox::ConnNoError)
                    VT_LOG_DEBUG("SOCKS5BytestreamServer return: " << e);
            }
        }
        gloox::Bytestream* connectNow = nullptr;
        busy = false;
        std::vector<int> negotiating;
        {
            CAutoLock lock(csSend);
            {
                // csSFile is taken inside csSend here and again for each stream below; keep that
                // order.
                CAutoLock files(csSFile);
                if (sfilelist.empty()) {
                    DropStreams(bs_sendList, m_toConnectSend);
                    nSendState = kLoopStopped;
                    VT_LOG_DEBUG("all send bytestream clear");
                    break;
                }
            }
            connectNow = TakeToConnect(m_toConnectSend, m_connectingSend, nSendState == kSendLoopRunning);
            for (auto it = bs_sendList.begin(); it != bs_sendList.end();) {
                gloox::Bytestream* bs = *it++;  // a close removes it from the list
                if (bs == connectNow || bs == m_connectingSend || m_toConnectSend.count(bs))
                    continue;
                if (const int fd = NegotiatingSocket(bs); fd != -2) {
                    if (fd >= 0)
                        negotiating.push_back(fd);
                    continue;
                }
                CAutoLock files(csSFile);
                auto found = sfilelist.find(bs->sid());
                if (found == sfilelist.end()) {
                    VT_LOG_WARN("iter == sfilelist.end()");
                    break;
                }
                CFileOperator& op = *found->second;
                // A file of 450000 bytes goes out in blocks of 200024, 200024 and 49952. The short
                // third read sets the end, and the next pass takes the other branch and closes the
                // stream.
                if (!op.eof()) {
                    if (bs->isOpen()) {
                        busy = true;
                        op.read(buffer.data(), kBlockSize);
                        PostProgress(op);
                        const std::string sid = bs->sid();
                        // a peer's close during the send ends the transfer and drops op
                        if (op.failed() ||
                            (op.gcount() > 0 && !bs->send(std::string(buffer.data(), op.gcount())))) {
                            VT_LOG_DEBUG("file send should be return");
                            // Looked up again by the copied id, because op may refer to an erased
                            // operator by now. If it is still there it is marked failed, so that
                            // the close records a failure.
                            auto left = sfilelist.find(sid);
                            if (left != sfilelist.end()) {
                                left->second->fail();
                                bs->close();
                            }
                            continue;
                        }
                    }
                    bs->recv(1);
                } else {
                    VT_LOG_INFO("(*it)->type() = " << bs->type());
                    // The whole file has been read and handed over. Unless the peer has closed the
                    // stream already, this side closes it, and handleBytestreamClose then finds
                    // the transfer complete.
                    const gloox::ConnectionError e = bs->recv(1);
                    if (e != gloox::ConnStreamClosed)
                        bs->close();
                    VT_LOG_DEBUG("S5B loop" << e);
                }
            }
        }
        if (PollNegotiating(negotiating, true))
            busy = true;
        if (connectNow)
            ConnectStream(connectNow, true);
        FlushDeferred();
        // No sleep after a pass that sent data, connected a stream or waited on the server, since
        // each of these has used its time already.
        if (!busy && !connectNow && !served)
            WaitForWork(seen, kIdleWaitMs);
    }
    FlushDeferred();
    VT_LOG_DEBUG("end send.");
}
