#include "download/MultiDownloadMgr.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "base/TraceManager.h"
#include "download/TimerThread.h"

namespace launchet {

namespace {

enum MsgType {
    MSG_START = 0,
    MSG_END_FILE = 1,
    MSG_NEXT_FILE = 2,
    MSG_TRANSF_FIN = 3,
    MSG_SEND_PROGRESS = 4,
    MSG_RECV_DATA = 5,
    MSG_SPEED = 6,
    MSG_FILE_SIZE = 7,
    MSG_STOP = 8,
};
enum TimerId { TIMER_TICK = 1, TIMER_PROGRESS = 2 };

// The message's own copy of the data lives in the same heap block, behind the message: one
// allocation per received piece.
struct CRecvDataMsg : CMsg {
    static CRecvDataMsg* Create(CHttpConnection* c, int64_t p, const char* d, int n) {
        void* block = ::operator new(sizeof(CRecvDataMsg) + static_cast<size_t>(n));
        auto* msg = new (block) CRecvDataMsg(c, p, n);
        memcpy(msg->data(), d, static_cast<size_t>(n));
        return msg;
    }
    static void operator delete(void* block) { ::operator delete(block); }
    char* data() { return reinterpret_cast<char*>(this + 1); }
    CHttpConnection* conn;
    int64_t pos;
    int len;

private:
    CRecvDataMsg(CHttpConnection* c, int64_t p, int n) : CMsg(MSG_RECV_DATA), conn(c), pos(p), len(n) {}
};
struct CNotifyMsg : CMsg {
    CNotifyMsg(CHttpConnection* c, int k, int64_t s) : CMsg(MSG_FILE_SIZE), conn(c), kind(k), size(s) {}
    CHttpConnection* conn;
    int kind;
    int64_t size;
};
using IntMsg = CVar1Msg<int>;
using FinMsg = CVar2Msg<int, CHttpConnection*>;
using SendMsg = CVar2Msg<CHttpConnection*, int64_t>;
using SpeedMsg = CVar2Msg<double, CHttpConnection*>;

int64_t BackOff(int errTimes) {
    switch (errTimes) {
    case 1: return 0;
    case 2: return 2000;
    case 3: return 4000;
    default: return 10000;
    }
}

}  // namespace

CMutilTransfer* CreateMultiDownload(const char* name) { return new (std::nothrow) CMultiDownloadMgr(name); }

CMultiDownloadMgr::CMultiDownloadMgr(const char* name) : name_(name ? name : "") {}

CMultiDownloadMgr::~CMultiDownloadMgr() { StopAndJoin(); }

bool CMultiDownloadMgr::SetProxy(const std::string& host, uint16_t port, const std::string& user,
                                 const std::string& password) {
    proxyHost_ = host;
    proxyPort_ = port;
    proxyUser_ = user;
    proxyPassword_ = password;
    return true;
}

bool CMultiDownloadMgr::SetSverInfo(const std::string& servers) {
    if (IsRunning()) {
        DownWarn("[%s] SetSverInfo failed,the job is running!", name_.c_str());
        return false;
    }
    RemoveAllConn();
    size_t start = 0;
    int id = 0;
    while (start < servers.size()) {
        size_t semi = servers.find(';', start);
        std::string piece =
            servers.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (piece.empty())
            break;
        DownDebug("[%s] connID=%d; serverinfo=%s", name_.c_str(), id, piece.c_str());
        if (piece.back() == '/')
            piece.pop_back();
        if (piece.compare(0, 4, "http") != 0)
            piece = "http://" + piece;
        CHttpConnection* conn = CreateHttpConnection(id);
        if (conn == nullptr) {
            DownError("[%s] query httpConnection instance fail", name_.c_str());
            RemoveAllConn();
            return false;
        }
        if (!proxyHost_.empty())
            conn->SetProxy(proxyHost_, proxyPort_, proxyUser_, proxyPassword_);
        auto record = std::make_unique<ConnInfo>();
        record->connID = id++;
        record->conn = conn;
        record->serverInfo = piece;
        conns_.push_back(std::move(record));
        if (semi == std::string::npos)
            break;
        start = semi + 1;
    }
    if (conns_.empty()) {
        DownError("[%s] SetSverInfo failed, the server string[%s]!", name_.c_str(), servers.c_str());
        return false;
    }
    rangeSupported_ = false;
    return true;
}

bool CMultiDownloadMgr::getFile(int fileID, const std::string& svrFileName, const std::string& locFileName,
                                bool bUseHttpRange, const std::string& postData) {
    if (IsRunning()) {
        DownError("[%s] getFile failed, is running!", name_.c_str());
        return false;
    }
    DownDebug("[%s] getFile: fileID=%d, svrFileName=%s, locFileName=%s, bUseHttpRange=%d", name_.c_str(),
              fileID, svrFileName.c_str(), locFileName.c_str(), bUseHttpRange ? 1 : 0);
    auto file = std::make_unique<DownLoadFileInfo>(bUseHttpRange);
    file->fileID = fileID;
    file->svrFileName = svrFileName;
    file->locFileName = locFileName;
    file->postData = postData;
    pendingFiles_.push_back(file.get());
    allFiles_.push_back(std::move(file));
    return true;
}

bool CMultiDownloadMgr::start(int userParam, bool stopWhenOneFileFailed) {
    if (IsRunning()) {
        DownWarn("[%s] download is running, start failed!", name_.c_str());
        return false;
    }
    mainConn_ = nullptr;
    fileEnding_ = false;
    userParam_ = userParam;
    stopWhenOneFileFailed_ = stopWhenOneFileFailed;
    DownDebug("[%s] CMultiDownloadMgr start...", name_.c_str());
    // Files queued before the start must survive it: they are not messages.
    Start();
    SetThreadName(name_);
    PostMsg(new CMsg(MSG_START));
    return true;
}

void CMultiDownloadMgr::stop() {
    DownDebug("[%s] CMultiDownloadMgr stop...", name_.c_str());
    StopDownload(0);
}

void CMultiDownloadMgr::WaitForStop() {
    DownDebug("[%s] CMultiDownloadMgr WaitForStop...", name_.c_str());
    Join();
    DownDebug("[%s] CMultiDownloadMgr stopped!", name_.c_str());
}

void CMultiDownloadMgr::Destroy() {
    DownDebug("[%s] CMultiDownloadMgr Destroy...", name_.c_str());
    StopAndJoin();
    RemoveAllConn();
    allFiles_.clear();
    pendingFiles_.clear();
    delete this;
}

void CMultiDownloadMgr::StopDownload(int code) { PostMsg(new IntMsg(MSG_STOP, code)); }

void CMultiDownloadMgr::OnRecvFileSize(CHttpConnection* conn, int kind, int64_t size) {
    PostMsg(new CNotifyMsg(conn, kind, size));
}
void CMultiDownloadMgr::OnSendProgress(CHttpConnection* conn, int64_t sent) {
    PostMsg(new SendMsg(MSG_SEND_PROGRESS, conn, sent));
}
void CMultiDownloadMgr::OnRecvData(CHttpConnection* conn, int64_t pos, int len, const char* data) {
    if (len <= 0)
        return;
    PostMsg(CRecvDataMsg::Create(conn, pos, data, len));
}
void CMultiDownloadMgr::OnSpeed(CHttpConnection* conn, double speed) {
    PostMsg(new SpeedMsg(MSG_SPEED, speed, conn));
}
void CMultiDownloadMgr::OnTransfFin(CHttpConnection* conn, int errCode) {
    PostMsg(new FinMsg(MSG_TRANSF_FIN, errCode, conn));
}

void CMultiDownloadMgr::Run() {
    MessageLoop();
    // No connection may still post into the next run: wait until each has sent its end notice.
    for (auto& r : conns_)
        r->conn->Abort();
    for (auto& r : conns_) {
        while (r->conn->IsBusy())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        r->inFlight = false;
        r->task = nullptr;
    }
    if (callback_) {
        bool all = true;
        for (auto& f : allFiles_)
            all = all && f->state == 3;
        callback_->OnAllFinished(userParam_, all);
    }
    currentFile_ = nullptr;
    pendingFiles_.clear();
    allFiles_.clear();
    DownDebug("[%s] CMultiDownloadMgr run...ended", name_.c_str());
}

CMultiDownloadMgr::ConnInfo* CMultiDownloadMgr::RecordOf(CHttpConnection* conn) {
    for (auto& r : conns_)
        if (r->conn == conn)
            return r.get();
    return nullptr;
}

void CMultiDownloadMgr::OnMsg(CMsg* msg) {
    int64_t now = MonotonicMs();
    switch (msg->type) {
    case MSG_START:
        CMsgThread::SetTimer(TIMER_TICK, 50);
        CMsgThread::SetTimer(TIMER_PROGRESS, 500);
        Tick();
        break;
    case MSG_END_FILE: OnEndFile(static_cast<IntMsg*>(msg)->value); break;
    case MSG_NEXT_FILE: Tick(); break;
    case MSG_TRANSF_FIN: {
        auto* m = static_cast<FinMsg*>(msg);
        if (ConnInfo* r = RecordOf(m->second)) {
            r->inFlight = false;
            OnMsgTransfFin(r, m->first);
        }
        break;
    }
    case MSG_SEND_PROGRESS: {
        auto* m = static_cast<SendMsg*>(msg);
        ConnInfo* r = RecordOf(m->first);
        if (currentFile_ && r) {
            lastActivity_ = now;
            SpeedProgress(r, m->second, now);
            r->errTimes = 0;
        }
        break;
    }
    case MSG_RECV_DATA: {
        auto* m = static_cast<CRecvDataMsg*>(msg);
        if (ConnInfo* r = RecordOf(m->conn))
            OnMsgRecvData(r, m->pos, m->data(), m->len);
        break;
    }
    case MSG_SPEED: {
        auto* m = static_cast<SpeedMsg*>(msg);
        if (ConnInfo* r = RecordOf(m->second))
            r->lastSpeed = m->first;
        break;
    }
    case MSG_FILE_SIZE: {
        auto* m = static_cast<CNotifyMsg*>(msg);
        ConnInfo* r = RecordOf(m->conn);
        if (m->kind == 0 && r)
            OnMsgFileSize(r, m->size);
        break;
    }
    case MSG_STOP:
        CMsgThread::KillTimer(TIMER_TICK);
        CMsgThread::KillTimer(TIMER_PROGRESS);
        StopAllConn();
        Stop(static_cast<IntMsg*>(msg)->value);
        break;
    default: break;
    }
}

void CMultiDownloadMgr::OnTimer(int id) {
    if (id == TIMER_TICK)
        Tick();
    if (id == TIMER_PROGRESS)
        ReportProgress();
}

void CMultiDownloadMgr::Tick() {
    if (fileEnding_)
        return;
    if (currentFile_ == nullptr)
        StartNextFile();
    if (currentFile_ == nullptr)
        return;
    if (MonotonicMs() - lastActivity_ > static_cast<int64_t>(timeout_))
        EndFile(DL_TIMEOUT);
    else
        DispatchTasks();
}

void CMultiDownloadMgr::StartNextFile() {
    if (pendingFiles_.empty()) {
        DownDebug("no files to download!");
        StopDownload(0);
        return;
    }
    currentFile_ = pendingFiles_.front();
    currentFile_->state = 1;
    DownDebug("[%s] start to download file:%s", name_.c_str(), currentFile_->svrFileName.c_str());
    lastActivity_ = MonotonicMs();
    if (!currentFile_->OpenLocalFile())
        EndFile(DL_LOCAL_FILE);
}

void CMultiDownloadMgr::EndFile(int code) {
    // The aborts' end notices may be handled before the message below: they must not start new
    // requests for this file, which would keep the connections from the next one.
    if (fileEnding_)
        return;
    fileEnding_ = true;
    StopAllConn();
    PostMsg(new IntMsg(MSG_END_FILE, code));
}

void CMultiDownloadMgr::OnEndFile(int code) {
    fileEnding_ = false;
    ReportProgress();
    DownLoadFileInfo* file = currentFile_;
    if (file == nullptr)
        return;  // a second end of the same file
    if (code != 0) {
        file->state = 2;
        DownWarn("[%s] file download failed. [errCode:%d, file=%s]", name_.c_str(), code,
                 file->svrFileName.c_str());
    } else {
        file->state = 3;
        DownDebug("[%s] file download success. [size:%lld, file=%s]", name_.c_str(),
                  static_cast<long long>(file->fileSize), file->svrFileName.c_str());
    }
    file->CloseLocalFile(false);
    // Connections still holding a block of this file give it up.
    for (auto& r : conns_)
        r->task = nullptr;
    if (callback_)
        callback_->OnFileFinished(file->fileID, code, userParam_);
    pendingFiles_.remove(file);
    currentFile_ = nullptr;
    if (code != 0 && stopWhenOneFileFailed_) {
        DownDebug("[%s] StopWhenOneFileFailed is true, start to stop", name_.c_str());
        StopDownload(code);
    } else {
        PostMsg(new CMsg(MSG_NEXT_FILE));
    }
}

void CMultiDownloadMgr::ReportProgress() {
    if (callback_ && currentFile_)
        callback_->OnProgress(currentFile_->fileID, currentFile_->fileSize, currentFile_->GetTransforedSize(),
                              userParam_);
}

// The connection's own busy flag stays set while it posts its end notice, which may already be
// handled here; inFlight is the same test without that window.
bool CMultiDownloadMgr::IsReady(ConnInfo* r, int64_t now) {
    if (r->task != nullptr || r->inFlight)
        return false;
    return r->errTimes <= 0 || now - r->lastErrTime > BackOff(r->errTimes);
}

void CMultiDownloadMgr::StartSample(ConnInfo* r, int64_t now) {
    r->samples.push_front(SpeedSample{now, 0, 0});
    while (r->samples.size() > 5)
        r->samples.pop_back();
}

void CMultiDownloadMgr::SpeedProgress(ConnInfo* r, int64_t bytes, int64_t now) {
    if (r->samples.empty() || r->samples.front().startTime == 0)
        return;
    SpeedSample& s = r->samples.front();
    s.bytes += bytes;
    s.duration = now - s.startTime;
    if (s.duration >= 2000)
        StartSample(r, now);
    int64_t b = 0, d = 0;
    for (const SpeedSample& x : r->samples) {
        b += x.bytes;
        d += x.duration;
    }
    r->lastSpeed = static_cast<double>(b / std::max<int64_t>(d, 1));
}

void CMultiDownloadMgr::DispatchTasks() {
    if (currentFile_ == nullptr || fileEnding_)
        return;
    order_.clear();
    for (auto& r : conns_)
        order_.push_back(r.get());
    std::stable_sort(order_.begin(), order_.end(),
                     [](const ConnInfo* a, const ConnInfo* b) { return a->lastSpeed > b->lastSpeed; });
    int64_t now = MonotonicMs();
    if (mainConn_ == nullptr) {
        if (rangeSupported_ && currentFile_->bUseHttpRange) {
            FileBlock* block = currentFile_->GetFirstUnfinishedBlock();
            if (block == nullptr)
                return;
            for (ConnInfo* r : order_) {
                if (!IsReady(r, now))
                    continue;
                if (DispatchTask(r, block)) {
                    mainConn_ = r;
                    DownDebug("[%s][conn%d] become the main conn", name_.c_str(), r->connID);
                    if (callback_)
                        callback_->OnMainConn(r->serverInfo, userParam_);
                }
                break;
            }
        } else {
            for (ConnInfo* r : order_) {
                if (!IsReady(r, now))
                    continue;
                FileBlock* block = currentFile_->GetFirstUnfinishedBlock();
                if (block == nullptr)
                    break;
                DispatchTask(r, block);
            }
        }
        return;
    }
    if (!currentFile_->bUseHttpRange)
        return;
    int busy = 0;
    for (ConnInfo* r : order_)
        busy += r->task != nullptr ? 1 : 0;
    for (ConnInfo* r : order_) {
        if (busy >= maxConnNum_)
            break;
        if (!IsReady(r, now))
            continue;
        FileBlock* block = currentFile_->GetNextTask();
        if (block == nullptr || block->length < 0)
            break;
        if (DispatchTask(r, block))
            ++busy;
    }
}

bool CMultiDownloadMgr::DispatchTask(ConnInfo* r, FileBlock* block) {
    DownDebug("[%s][conn%d] DispatchTask[%lld~%lld, done:%lld], lastSpeed:%.02fKB/s", name_.c_str(),
              r->connID, static_cast<long long>(block->start), static_cast<long long>(block->length),
              static_cast<long long>(block->done), r->lastSpeed);
    std::string url = r->serverInfo;
    if (!currentFile_->svrFileName.empty() && currentFile_->svrFileName[0] != '/')
        url += "/";
    url += currentFile_->svrFileName;
    int64_t start = block->start, length = block->length;
    if (block->start != 0 || rangeSupported_) {
        start = block->start + block->done;
        length = block->length == -1 ? -1 : block->length - block->done;
    }
    const std::string& body = start == 0 ? currentFile_->postData : std::string();
    if (!r->conn->DoTransfer(this, url, start, length, body)) {
        DownWarn("[%s][conn%d] DispatchTask fail[%lld~%lld]", name_.c_str(), r->connID,
                 static_cast<long long>(block->start), static_cast<long long>(block->length));
        return false;
    }
    r->inFlight = true;
    StartSample(r, MonotonicMs());
    currentFile_->AssignConn(block, r);
    return true;
}

void CMultiDownloadMgr::OnMsgFileSize(ConnInfo* r, int64_t size) {
    if (currentFile_ == nullptr || r->task == nullptr)
        return;
    if (size != -1) {
        if (currentFile_->fileSize == -1) {
            DownDebug("[%s][conn%d] recv filesize:%lld, file:%s", name_.c_str(), r->connID,
                      static_cast<long long>(size), currentFile_->svrFileName.c_str());
            currentFile_->SetFileSize(size, rangeSupported_);
        } else if (currentFile_->fileSize != size) {
            DownError("[%s][conn%d] filesize err, lastSize:%lld, newSize:%lld, file:%s", name_.c_str(),
                      r->connID, static_cast<long long>(currentFile_->fileSize), static_cast<long long>(size),
                      currentFile_->svrFileName.c_str());
            EndFile(DL_SIZE_MISMATCH);
            return;
        }
    }
    if (mainConn_ == nullptr && r->task->start == 0 && r->task->length == -1) {
        mainConn_ = r;
        DownDebug("[%s][conn%d] became the main conn", name_.c_str(), r->connID);
        for (auto& other : conns_)
            if (other.get() != r && other->task && other->task->start == 0 && other->task->length == -1)
                other->conn->Abort();
    }
}

void CMultiDownloadMgr::OnMsgRecvData(ConnInfo* r, int64_t pos, const char* data, int size) {
    if (currentFile_ == nullptr || r->task == nullptr)
        return;
    int64_t now = MonotonicMs();
    lastActivity_ = now;
    SpeedProgress(r, size, now);
    r->errTimes = 0;
    if (!rangeSupported_ && r->task->start > 0) {
        DownDebug("[%s] network support http-range!", name_.c_str());
        rangeSupported_ = true;
        currentFile_->SetFileSize(currentFile_->fileSize, true);
    }
    int64_t len = size;
    switch (currentFile_->WriteFileData(r, data, pos, len)) {
    case 0: currentFile_->FinishCoveredBlocks(pos, len); break;
    case 1: r->conn->Abort(); break;
    default: EndFile(DL_LOCAL_FILE); break;
    }
}

void CMultiDownloadMgr::OnMsgTransfFin(ConnInfo* r, int code) {
    if (currentFile_ == nullptr)
        return;
    if (r == mainConn_)
        mainConn_ = nullptr;
    if (r->task != nullptr) {
        if (code == 0) {
            if (currentFile_->fileSize == -1)
                currentFile_->SetFileSize(currentFile_->GetTransforedSize(), rangeSupported_);
            DownDebug("[%s][conn%d] Conn task complete", name_.c_str(), r->connID);
        } else if (code == HTTP_ERR_ABORTED) {
            DownDebug("[%s][conn%d] Conn transf aborted!", name_.c_str(), r->connID);
        } else {
            r->errTimes++;
            r->lastErrTime = MonotonicMs();
            DownWarn("[%s][conn%d] OnMsgTransfFin error:%d, errtimes:%d, lastTime:%lld", name_.c_str(),
                     r->connID, code, r->errTimes, static_cast<long long>(r->lastErrTime));
        }
        currentFile_->ReleaseConn(r);
        if (currentFile_->IsFinished()) {
            DownDebug("[%s] file download finished. file:%s", name_.c_str(),
                      currentFile_->svrFileName.c_str());
            // The last buffered bytes must reach the file before it counts as done.
            EndFile(currentFile_->FlushLocalFile() ? DL_OK : DL_LOCAL_FILE);
            return;
        }
    }
    DispatchTasks();
}

void CMultiDownloadMgr::StopAllConn() {
    if (conns_.empty())
        return;
    DownDebug("[%s] stop all conn...", name_.c_str());
    for (auto& r : conns_) {
        r->conn->Abort();
        if (currentFile_)
            currentFile_->ReleaseConn(r.get());
    }
    mainConn_ = nullptr;
}

void CMultiDownloadMgr::RemoveAllConn() {
    StopAllConn();
    DownDebug("[%s] RemoveAllConn...", name_.c_str());
    for (auto& r : conns_)
        r->conn->Release();
    conns_.clear();
    order_.clear();
    mainConn_ = nullptr;
}

}  // namespace launchet
