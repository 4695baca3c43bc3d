#include "download/WinHttpConnection.h"

#include <strings.h>

#include <cstring>

#include "base/TraceManager.h"
#include "download/TimerThread.h"
#include "win/Thread.h"

namespace launchet {

namespace {

int EnsureCurlGlobal() {
    static const int result = curl_global_init(CURL_GLOBAL_DEFAULT);
    return result;
}

int64_t ParseInt64(const char* s, const char* end, const char** stop) {
    while (s < end && (*s == ' ' || *s == '\t'))
        ++s;
    int64_t v = -1;
    while (s < end && *s >= '0' && *s <= '9') {
        if (v < 0)
            v = 0;
        if (v > (INT64_MAX - 9) / 10)
            return -1;
        v = v * 10 + (*s++ - '0');
    }
    if (stop)
        *stop = s;
    return v;
}

}  // namespace

int StartHttpLibrary() { return EnsureCurlGlobal(); }

CHttpConnection* CreateHttpConnection(int connID) { return new (std::nothrow) CWinHttpConnection(connID); }

CWinHttpConnection::CWinHttpConnection(int connID) : connID_(connID) {
    EnsureCurlGlobal();
    multi_ = curl_multi_init();
    char name[64];
    snprintf(name, sizeof name, "CWinHttpConnection:%d", connID_);
    thread_ = StartWorkerThread(name, [this] { Run(); });
}

CWinHttpConnection::~CWinHttpConnection() {
    if (multi_)
        curl_multi_cleanup(multi_);
}

int CWinHttpConnection::MapCurlError(int curlCode) {
    switch (curlCode) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT: return HTTP_ERR_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HTTP_ERR_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return HTTP_ERR_CANNOT_CONNECT;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return HTTP_ERR_CONNECTION_ERROR;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_RANGE_ERROR:
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_BAD_CONTENT_ENCODING: return HTTP_ERR_INVALID_SERVER_RESPONSE;
    case CURLE_TOO_MANY_REDIRECTS: return HTTP_ERR_REDIRECT_FAILED;
    case CURLE_URL_MALFORMAT: return HTTP_ERR_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL: return HTTP_ERR_UNRECOGNIZED_SCHEME;
    default: return HTTP_ERR_CONNECTION_ERROR;
    }
}

void CWinHttpConnection::Post(Command command) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        commands_.push_back(std::move(command));
    }
    curl_multi_wakeup(multi_);
}

void CWinHttpConnection::SetProxy(const std::string& host, uint16_t port, const std::string& user,
                                  const std::string& password) {
    // Called before the first transfer, while the connection is idle.
    std::lock_guard<std::mutex> guard(lock_);
    proxyHost_ = host;
    proxyPort_ = port;
    proxyUser_ = user;
    proxyPassword_ = password;
}

bool CWinHttpConnection::DoTransfer(CConnectionCallBack* callback, const std::string& url, int64_t start,
                                    int64_t length, const std::string& body) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A closing connection takes the next transfer at once: its command is read only after
        // the end notice of the last one is out, so the notices keep their order.
        if (state_ == 1 || state_ == 2)
            return false;
        state_ = 1;
        abortPending_ = false;
    }
    Post(Command{Command::kTransfer, callback, url, start, length, body});
    return true;
}

void CWinHttpConnection::Abort() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (state_ != 1)
            return;
        state_ = 2;
        abortPending_ = true;
    }
    DownDebug("[Conn%d] abort!", connID_);
    Post(Command{.kind = Command::kAbort});
}

bool CWinHttpConnection::IsBusy() {
    std::lock_guard<std::mutex> guard(lock_);
    return state_ != 0;
}

void CWinHttpConnection::Release() {
    Post(Command{.kind = Command::kRelease});
    thread_.join();
    delete this;
}

void CWinHttpConnection::Run() {
    while (!quit_) {
        std::deque<Command> batch;
        {
            std::lock_guard<std::mutex> guard(lock_);
            batch.swap(commands_);
        }
        for (Command& c : batch) {
            if (quit_)
                break;
            switch (c.kind) {
            case Command::kTransfer: {
                int code = OnDoTransfer(c);
                if (code != 0)
                    CloseWithError(code);
                break;
            }
            case Command::kAbort: OnAbort(); break;
            case Command::kRelease:
                DownDebug("[Conn%d] winHttp destroy...", connID_);
                CloseRequest(true);
                quit_ = true;
                break;
            }
        }
        if (quit_)
            break;
        if (requestOpen_) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_ && requestOpen_)
                    OnCompleted(msg->data.result);
            }
        }
        curl_multi_poll(multi_, nullptr, 0, requestOpen_ ? 100 : 1000, nullptr);
    }
    if (easy_) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
}

int CWinHttpConnection::OnDoTransfer(Command& c) {
    if (requestOpen_) {
        DownDebug("[conn%d] On_DoTransfer(%lld~%lld)", connID_, static_cast<long long>(c.start),
                  static_cast<long long>(c.length));
        return HTTP_ERR_BUSY;
    }
    callback_ = c.callback;
    // Only plain http; the query part is not sent.
    CURLU* u = curl_url();
    std::string url;
    bool ok = curl_url_set(u, CURLUPART_URL, c.url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    char* scheme = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && strcmp(scheme, "http") == 0) {
        curl_url_set(u, CURLUPART_QUERY, nullptr, 0);
        curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
        char* full = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK)
            url = full;
        curl_free(full);
    }
    curl_free(scheme);
    curl_url_cleanup(u);
    if (url.empty())
        return HTTP_ERR_INVALID_PARAMETER;

    taskStart_ = c.start;
    taskLength_ = c.length;
    body_ = std::move(c.body);
    sent_ = received_ = 0;
    status_ = 0;
    contentLength_ = -1;
    rangeStart_ = -1;
    headersChecked_ = false;
    pendingError_ = 0;

    // A handle of its own for each transfer: libcurl's reset of a used handle keeps what a broken
    // answer left in it, which the next transfer read after it was freed.
    if (easy_)
        curl_easy_cleanup(easy_);
    easy_ = curl_easy_init();
    if (easy_ == nullptr)
        return HTTP_ERR_INTERNAL;
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WriteCallback);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, freshConnect_ ? 1L : 0L);
    freshConnect_ = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (proxyHost_.empty()) {
            curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        } else {
            std::string proxy = "http://" + proxyHost_ + ":" + std::to_string(proxyPort_);
            curl_easy_setopt(easy_, CURLOPT_PROXY, proxy.c_str());
            if (!proxyUser_.empty()) {
                curl_easy_setopt(easy_, CURLOPT_PROXYUSERNAME, proxyUser_.c_str());
                curl_easy_setopt(easy_, CURLOPT_PROXYPASSWORD, proxyPassword_.c_str());
            }
        }
    }
    if (!body_.empty()) {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &ReadCallback);
        curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    }
    if (headers_)
        curl_slist_free_all(headers_);
    headers_ = curl_slist_append(nullptr, "Accept: */*");
    headers_ = curl_slist_append(headers_, "Connection: Keep-Alive");
    headers_ = curl_slist_append(headers_, "Expect:");
    if (!body_.empty())
        headers_ = curl_slist_append(headers_, "Content-Type:");  // the body goes as it is
    if (taskStart_ != 0 || taskLength_ != -1) {
        char range[256];
        if (taskLength_ < 0)
            snprintf(range, sizeof range, "Range: bytes=%lld-", static_cast<long long>(taskStart_));
        else
            snprintf(range, sizeof range, "Range: bytes=%lld-%lld", static_cast<long long>(taskStart_),
                     static_cast<long long>(taskStart_ + taskLength_ - 1));
        headers_ = curl_slist_append(headers_, range);
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    CURLMcode mc = curl_multi_add_handle(multi_, easy_);
    if (mc != CURLM_OK) {
        DownWarn("[conn%d] StartWinHttpRequest failed! (err:%d)", connID_, static_cast<int>(mc));
        return HTTP_ERR_INTERNAL;
    }
    requestOpen_ = true;
    StartSample();
    return 0;
}

void CWinHttpConnection::StartSample() {
    samples_.push_front(SpeedSample{MonotonicMs(), 0, 0});
    while (samples_.size() > 5)
        samples_.pop_back();
}

void CWinHttpConnection::SpeedProgress(int64_t bytes) {
    if (samples_.empty() || samples_.front().startTime == 0)
        return;
    SpeedSample& s = samples_.front();
    s.bytes += bytes;
    s.duration = MonotonicMs() - s.startTime;
    if (s.duration >= 2000)
        StartSample();
    int64_t sumBytes = 0, sumDuration = 0;
    for (const SpeedSample& x : samples_) {
        sumBytes += x.bytes;
        sumDuration += x.duration;
    }
    double speed = static_cast<double>(sumBytes / std::max<int64_t>(sumDuration, 1));
    if (callback_)
        callback_->OnSpeed(this, speed);
}

size_t CWinHttpConnection::ReadCallback(char* data, size_t size, size_t count, void* p) {
    auto* self = static_cast<CWinHttpConnection*>(p);
    size_t room = std::min(size * count, kPieceSize);
    size_t n = std::min(room, self->body_.size() - static_cast<size_t>(self->sent_));
    memcpy(data, self->body_.data() + self->sent_, n);
    if (n > 0) {
        self->sent_ += static_cast<int64_t>(n);
        self->SpeedProgress(static_cast<int64_t>(n));
        if (self->callback_)
            self->callback_->OnSendProgress(self, self->sent_);
    }
    return n;
}

size_t CWinHttpConnection::HeaderCallback(char* data, size_t size, size_t count, void* p) {
    auto* self = static_cast<CWinHttpConnection*>(p);
    size_t n = size * count;
    const char* end = data + n;
    if (n >= 5 && strncmp(data, "HTTP/", 5) == 0) {
        const char* sp = static_cast<const char*>(memchr(data, ' ', n));
        self->status_ = sp ? static_cast<long>(ParseInt64(sp + 1, end, nullptr)) : 0;
        self->contentLength_ = -1;
        self->rangeStart_ = -1;
        return n;
    }
    if (n >= 15 && strncasecmp(data, "Content-Length:", 15) == 0) {
        self->contentLength_ = ParseInt64(data + 15, end, nullptr);
    } else if (n >= 14 && strncasecmp(data, "Content-Range:", 14) == 0) {
        // "bytes S-E/T": the first byte of the returned range.
        const char* v = data + 14;
        while (v < end && *v == ' ')
            ++v;
        const char* blank = static_cast<const char*>(memchr(v, ' ', end - v));
        self->rangeStart_ = blank ? ParseInt64(blank + 1, end, nullptr) : -1;
        if (self->rangeStart_ < 0)
            self->rangeStart_ = -2;  // present but unreadable
    } else if ((n == 2 && data[0] == '\r') || (n == 1 && data[0] == '\n')) {
        bool interim = self->status_ < 200 || (self->status_ >= 300 && self->status_ < 400);
        if (!interim && !self->headersChecked_) {
            self->headersChecked_ = true;
            if (!self->CheckResponse())
                return 0;  // ends the transfer with pendingError_
        }
    }
    return n;
}

bool CWinHttpConnection::CheckResponse() {
    SpeedProgress(1024);
    if (status_ != 200 && status_ != 206) {
        DownError("[conn%d] status_code err:%ld", connID_, status_);
        pendingError_ = HTTP_ERR_INVALID_SERVER_RESPONSE;
        return false;
    }
    if (contentLength_ < 0)
        DownDebug("[conn%d] no CONTENT_LENGTH! (reason: 0x%x)", connID_, 12150);
    int64_t responseStart = 0;
    if (rangeStart_ == -1)
        DownDebug("[conn%d] no CONTENT_RANGE! (reason: 0x%x)", connID_, 12150);
    else
        responseStart = rangeStart_;
    if (responseStart != taskStart_) {
        DownWarn("[conn%d] rsp range err! (taskStartPos:%lld, rspStartPos:%lld)", connID_,
                 static_cast<long long>(taskStart_), static_cast<long long>(responseStart));
        pendingError_ = HTTP_ERR_INVALID_SERVER_RESPONSE;
        return false;
    }
    if (taskLength_ == -1 && callback_)
        callback_->OnRecvFileSize(this, 0, contentLength_);
    return true;
}

size_t CWinHttpConnection::WriteCallback(char* data, size_t size, size_t count, void* p) {
    auto* self = static_cast<CWinHttpConnection*>(p);
    size_t n = size * count;
    if (!self->headersChecked_) {
        // A body without a header end seen: judge what we have.
        self->headersChecked_ = true;
        if (!self->CheckResponse())
            return CURL_WRITEFUNC_ERROR;
    }
    for (size_t off = 0; off < n; off += kPieceSize) {
        if (self->abortPending_.load(std::memory_order_relaxed))
            return CURL_WRITEFUNC_ERROR;
        int piece = static_cast<int>(std::min(kPieceSize, n - off));
        self->SpeedProgress(piece);
        if (self->callback_)
            self->callback_->OnRecvData(self, self->taskStart_ + self->received_, piece, data + off);
        self->received_ += piece;
    }
    return n;
}

void CWinHttpConnection::OnCompleted(CURLcode result) {
    if (abortPending_) {
        CloseRequest(true);  // the abort command reports the end
        return;
    }
    if (pendingError_ != 0) {
        CloseWithError(pendingError_);
        return;
    }
    if (result != CURLE_OK) {
        CloseWithError(MapCurlError(result));
        return;
    }
    if (!headersChecked_) {
        headersChecked_ = true;
        if (!CheckResponse()) {
            CloseWithError(pendingError_);
            return;
        }
    }
    TaskFinished();
}

// A transfer has one end notice. Its end and its error report only while no abort is on its way;
// else the abort reports -1.
void CWinHttpConnection::TaskFinished() {
    CloseRequest(false);
    if (!EnterClosing(1))
        return;
    DownDebug("[conn%d] task finished!", connID_);
    PostEndNotice(0);
}

void CWinHttpConnection::OnAbort() {
    DownDebug("[Conn%d] winHttp On_Abort, range(%lld~%lld)!", connID_, static_cast<long long>(taskStart_),
              static_cast<long long>(taskLength_));
    CloseRequest(true);
    if (EnterClosing(2))
        PostEndNotice(HTTP_ERR_ABORTED);
}

void CWinHttpConnection::CloseWithError(int code) {
    DownDebug("[conn%d] onerr close task! (reason:%d, %s)", connID_, code, HttpErrorName(code));
    CloseRequest(true);
    if (EnterClosing(1))
        PostEndNotice(code);
}

void CWinHttpConnection::CloseRequest(bool dropConnection) {
    if (requestOpen_) {
        curl_multi_remove_handle(multi_, easy_);
        requestOpen_ = false;
    }
    if (headers_) {
        curl_slist_free_all(headers_);
        headers_ = nullptr;
    }
    if (dropConnection)
        freshConnect_ = true;
}

bool CWinHttpConnection::EnterClosing(int from) {
    std::lock_guard<std::mutex> guard(lock_);
    if (state_ != from)
        return false;
    state_ = 3;
    return true;
}

// The connection counts as idle only once the end notice is out, so a caller that sees it idle
// knows that every notice of the transfer is posted.
void CWinHttpConnection::PostEndNotice(int code) {
    if (callback_)
        callback_->OnTransfFin(this, code);
    std::lock_guard<std::mutex> guard(lock_);
    if (state_ == 3)
        state_ = 0;  // else the next transfer was taken meanwhile
}

}  // namespace launchet
