// The data threads of the user-to-user file transfer: "FileTrans_RecvThread" connects and polls
// the incoming bytestreams and writes what arrives; "FileTrans_SendThread" serves the local SOCKS5
// server, connects the outgoing streams that go through a proxy and sends each file in blocks.
// A loop runs while its direction has a transfer and waits on a condition variable (or in the
// sockets' own waits) while nothing is to be done.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include <gloox/bytestream.h>
#include <gloox/clientbase.h>
#include <gloox/connectiontcpbase.h>
#include <gloox/siprofileft.h>
#include <gloox/socks5bytestream.h>
#include <gloox/socks5bytestreamserver.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"
#include "Logic/FileOperator.h"
#include "Logic/FileTrans.h"
#include "Logic/TimedTcpConnection.h"
#include "win/Time.h"

namespace {

// The send loop reads at most this many bytes per stream and pass, so a 500000-byte file goes out
// as 200024, 200024 and 99952 bytes.
constexpr int kBlockSize = 200024;
constexpr int64_t kProgressStep = 256 * 1024;  // the main window redraws no faster anyway
constexpr int kStreamWaitUs = 5000;            // one wait for data of an incoming stream
constexpr int kServerWaitUs = 10000;           // one wait of the idle SOCKS5 server
// Upper bound of an idle wait; a Wake() ends it sooner.
constexpr int kIdleWaitMs = 100;

}  // namespace

void CFileTrans::Wake() {
    {
        std::lock_guard lock(m_wakeMutex);
        ++m_wakeCount;
    }
    m_wake.notify_all();
}

// A loop takes this count before it looks at its lists and hands it to WaitForWork() at the end of
// the pass. If the count goes from 7 to 8 in between, the predicate is already true and the loop
// does not sleep over the new work.
uint64_t CFileTrans::WakeCount() {
    std::lock_guard lock(m_wakeMutex);
    return m_wakeCount;
}

void CFileTrans::WaitForWork(uint64_t seen, int ms) {
    std::unique_lock lock(m_wakeMutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_wakeCount != seen; });
}

// The loop sets its state to 0 while it still holds the lock under which it found no transfer. A
// transfer listed under that lock before this call is therefore either seen by the running loop or
// finds state 0 here and gets a new task.
void CFileTrans::StartLoop(std::atomic<int>& state, int running, std::shared_ptr<CTaskQueueThread>& thread,
                           const char* name, void (CFileTrans::*loop)()) {
    Wake();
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
        thread->AddTask(task, nullptr);
    }
}

void CFileTrans::StartRecvLoop() {
    StartLoop(nRecvState, 1, pRecvThread, "FileTrans_RecvThread", &CFileTrans::loopRecv);
}

void CFileTrans::StartSendLoop() {
    StartLoop(nSendState, 2, pSendThread, "FileTrans_SendThread", &CFileTrans::loopSend);
}

// Call with the direction's lock held. The stream moves from the waiting set to `connecting` in
// one step, so the passes over the list skip it without a gap until ConnectStream() clears that
// pointer. One stream is taken per pass, in the set's order and not in order of arrival.
gloox::Bytestream* CFileTrans::TakeToConnect(std::set<gloox::Bytestream*>& toConnect,
                                             gloox::Bytestream*& connecting, bool running) {
    if (toConnect.empty() || !running)
        return nullptr;
    connecting = *toConnect.begin();
    toConnect.erase(toConnect.begin());
    return connecting;
}

void CFileTrans::DropStreams(std::list<gloox::Bytestream*>& streams,
                             std::set<gloox::Bytestream*>& toConnect) {
    for (gloox::Bytestream* bs : streams) {
        // The handler goes first: the stream lives on until the receive thread disposes of it, and
        // must not deliver data to this object meanwhile.
        bs->removeBytestreamDataHandler();
        Defer(bs, false);
    }
    streams.clear();
    toConnect.clear();
}

// Queues a stream for the receive thread: `reject` true ends in cancel(), false in dispose(). It
// only appends under its own lock, so it can be called while csRecv or csSend is held, as
// DropStreams() does.
void CFileTrans::Defer(gloox::Bytestream* bs, bool reject) {
    std::lock_guard lock(m_deferredLock);
    m_deferred.emplace_back(bs, reject);
}

void CFileTrans::RunDeferred() {
    std::vector<std::pair<gloox::Bytestream*, bool>> deferred;
    {
        std::lock_guard lock(m_deferredLock);
        // Swapping empties the queue under the lock and lets the library calls below run without
        // it. If pFT is gone, the entries taken here are simply forgotten.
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

void CFileTrans::FlushDeferred() {
    {
        // The lock must be released before the hand-over, because RunDeferred() takes it again on
        // the receive thread while this thread waits. If the task is not run, the entries stay
        // queued for the next flush.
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
    progress->key = op.jid();
    // `path` carries the session id of the stream, not a file path.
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
        // First of two connects: the one between the ListHosts() calls fills `hosts`, and the
        // nullptr then takes back the pointer to this local vector.
        OnReceiveThread([&] {
            timed->ListHosts(&hosts);
            bs->connect();
            timed->ListHosts(nullptr);
        });
        // Opening sockets can take long, so it happens on this thread and not on the receive
        // thread. The hosts are tried in order and the first socket wins: if the first host fails
        // and the second gives 17, the third is never tried. If none opens, fd stays -1.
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
        CAutoLock hold(lock);
        cancelled = send ? m_cancelConnectingSend : m_cancelConnectingRecv;
    }
    // A cancelled stream is cleaned up like a failed one, but only a failed connect is reported
    // through OnTransEnd(). The remote side is the target when sending and the initiator when
    // receiving.
    if (!ok || cancelled) {
        const std::string sid = bs->sid();
        const std::string peer = send ? bs->target().bare() : bs->initiator().bare();
        handleBytestreamClose(bs);
        if (!ok)
            OnTransEnd(peer, sid, MessageState::ReceiveFailed);
        Defer(bs, true);  // the library answers the peer's request with an error
    }
    {
        // Cleared last: until here the loop and PollNegotiating() leave the stream alone. The
        // cancel flag is reset with it so that it does not hit the next stream to connect.
        CAutoLock hold(lock);
        (send ? m_connectingSend : m_connectingRecv) = nullptr;
        (send ? m_cancelConnectingSend : m_cancelConnectingRecv) = false;
    }
    Wake();
    FlushDeferred();
}

// Returns -2 if the stream is not a SOCKS5 stream in negotiation (another type, or already open),
// -1 if it negotiates but has no socket to poll, otherwise the socket. The type check has to come
// before the static_cast.
int CFileTrans::NegotiatingSocket(gloox::Bytestream* bs) {
    if (bs->type() != gloox::Bytestream::S5B || bs->isOpen())
        return -2;
    auto* tcp =
        dynamic_cast<gloox::ConnectionTCPBase*>(static_cast<gloox::SOCKS5Bytestream*>(bs)->connectionImpl());
    return tcp ? tcp->socket() : -1;
}

// Call without csSend or csRecv: the task takes that lock on the receive thread while this thread
// waits for it. False means there was nothing to poll; true also covers a timeout, and tells the
// loop that it need not wait again.
bool CFileTrans::PollNegotiating(const std::vector<int>& sockets, bool send) {
    if (sockets.empty())
        return false;
    std::vector<pollfd> fds;
    for (int fd : sockets)
        fds.push_back(pollfd{fd, POLLIN, 0});
    // Microseconds become milliseconds here, so 5000 gives a wait of 5 ms.
    if (poll(fds.data(), fds.size(), kStreamWaitUs / 1000) <= 0)
        return true;
    const bool ran = OnReceiveThread([this, send] {
        CLock& lock = send ? csSend : csRecv;
        CAutoLock hold(lock);
        std::list<gloox::Bytestream*>& streams = send ? bs_sendList : bs_recvList;
        const gloox::Bytestream* connecting = send ? m_connectingSend : m_connectingRecv;
        // The list is walked afresh under the lock, since it may have changed after the sockets
        // were collected. Every negotiating stream is read, not just the readable ones.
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
    while (nRecvState == 1) {
        const uint64_t seen = WakeCount();
        gloox::Bytestream* connectNow = nullptr;
        bool polled = false;
        std::vector<int> negotiating;
        {
            CAutoLock lock(csRecv);
            if (rfilelist.empty()) {
                DropStreams(bs_recvList, m_toConnectRecv);
                // Set under csRecv, together with the check for an empty list; StartLoop() relies
                // on this.
                nRecvState = 0;
                VT_LOG_DEBUG("all bytestream clear");
                break;
            }
            connectNow = TakeToConnect(m_toConnectRecv, m_connectingRecv, nRecvState == 1);
            for (auto it = bs_recvList.begin(); it != bs_recvList.end();) {
                gloox::Bytestream* bs = *it++;  // the poll may remove it from the list
                if (bs == connectNow || bs == m_connectingRecv || m_toConnectRecv.count(bs))
                    continue;
                if (const int fd = NegotiatingSocket(bs); fd != -2) {
                    if (fd >= 0)
                        negotiating.push_back(fd);
                    continue;
                }
                polled = true;
                // Each open stream can hold the pass, and csRecv, for up to 5 ms, so three silent
                // streams take about 15 ms. Arriving data reaches handleBytestreamData() from
                // inside this call.
                bs->recv(kStreamWaitUs);
            }
        }
        if (PollNegotiating(negotiating, false))
            polled = true;
        if (connectNow)
            ConnectStream(connectNow, false);
        FlushDeferred();
        if (!polled && !connectNow)
            WaitForWork(seen, kIdleWaitMs);
    }
    FlushDeferred();
    VT_LOG_DEBUG("end recv.");
}

// "FileTrans_RecvThread", inside a poll of the stream.
void CFileTrans::handleBytestreamData(gloox::Bytestream* bs, const std::string& data) {
    // The polling loop already holds csRecv on this same thread, so the lock must allow re-entry.
    CAutoLock lock(csRecv);
    auto it = rfilelist.find(bs->sid());
    if (it == rfilelist.end())
        return;
    CFileOperator& op = *it->second;
    op.write(data.data(), static_cast<int64_t>(data.size()));
    PostProgress(op);
    if (op.failed()) {
        VT_LOG_WARN(bs->sid() << " cannot be written, s5b is closed.");
        // `op` refers to an entry of rfilelist that closing may remove, so it is not used after
        // either close().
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
    while (nSendState == 2) {
        const uint64_t seen = WakeCount();
        bool served = false;
        {
            std::lock_guard lock(m_serverUse);
            if (pS5BServer) {
                served = true;
                // `busy` comes from the previous pass: with blocks to send the server is only
                // glanced at, otherwise this is the loop's 10 ms rest. That is why WaitForWork()
                // is needed only without a server.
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
                // csSFile is taken inside csSend, here and below; keep this order.
                CAutoLock files(csSFile);
                if (sfilelist.empty()) {
                    DropStreams(bs_sendList, m_toConnectSend);
                    nSendState = 0;
                    VT_LOG_DEBUG("all send bytestream clear");
                    break;
                }
            }
            connectNow = TakeToConnect(m_toConnectSend, m_connectingSend, nSendState == 2);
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
                if (!op.eof()) {
                    // An open SOCKS5 stream gets here, as do streams of other types, which may not
                    // be open yet and then only get the recv() below. One block per pass lets
                    // several files advance side by side.
                    if (bs->isOpen()) {
                        busy = true;
                        op.read(buffer.data(), kBlockSize);
                        PostProgress(op);
                        const std::string sid = bs->sid();
                        // a peer's close during the send ends the transfer and drops op
                        if (op.failed() ||
                            (op.gcount() > 0 && !bs->send(std::string(buffer.data(), op.gcount())))) {
                            VT_LOG_DEBUG("file send should be return");
                            // Looked up again by the copied id, because `op` may no longer exist
                            // after send().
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
                    // The whole file has been read; the stream is closed here unless this read
                    // reports that it is closed already.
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
        if (!busy && !connectNow && !served)
            WaitForWork(seen, kIdleWaitMs);
    }
    // Disposes of the streams that DropStreams() queued just before the loop ended.
    FlushDeferred();
    VT_LOG_DEBUG("end send.");
}
