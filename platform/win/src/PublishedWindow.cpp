// Published window handles: one listening local socket per handle, served on the handle's thread.
//
// A request is one fixed record (message, wParam, lParam, data size) followed by the data of a
// WM_COPYDATA; the answer is one record with the result.
// The listener accepts only peers of its own user, and the sender talks only to a listener of its
// own user. Idle connections are dropped after a while, and a handle serves a bounded number at once.
#include "win/PublishedWindow.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "win/WinUser.h"

namespace {

constexpr uint32_t kPublishedRequestMagic = 0x56545351;  // "VTSQ"
constexpr uint32_t kPublishedReplyMagic = 0x56545352;    // "VTSR"
constexpr uint32_t kPublishedIdFlag = 0x40000000;        // far above the handles of a process
constexpr int kPublishedMaxConnections = 16;
constexpr int kPublishedIdleMs = 5000;

struct PublishedRequest {
    uint32_t magic;
    uint32_t msg;
    uint64_t wParam;
    int64_t lParam;  // WM_COPYDATA: the structure's dwData
    uint32_t dataSize;
    uint32_t reserved;
};

struct PublishedReply {
    uint32_t magic;
    uint32_t handled;  // 0: the handle has ended
    int64_t result;
};

static_assert(sizeof(PublishedRequest) == 32 && sizeof(PublishedReply) == 16);

socklen_t PublishedAddress(uint32_t id, sockaddr_un* addr) {
    memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    // Abstract name: no file to leave behind; the user id in it keeps users apart, the peer check
    // keeps out anyone who takes a name of ours.
    int n = snprintf(addr->sun_path + 1, sizeof addr->sun_path - 1, "vt-wnd-%u-%08x",
                     static_cast<unsigned>(geteuid()), id);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

bool PeerIsOwnUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
           cred.uid == geteuid();
}

class PublishedListener;

// One accepted connection: reads the request, runs it, answers and closes.
class PublishedConnection : public QObject {
public:
    PublishedConnection(PublishedListener* owner, int fd);
    ~PublishedConnection() override { ::close(fd_); }

private:
    void OnReadable();
    void Run();
    void Finish();

    PublishedListener* owner_;
    int fd_;
    QSocketNotifier notifier_;
    PublishedRequest request_{};
    size_t have_ = 0;
    std::vector<char> data_;
    size_t dataHave_ = 0;
    bool finished_ = false;
};

class PublishedListener : public QObject {
public:
    PublishedListener(HWND local, uint32_t id, int fd)
        : local_(local), id_(id), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { OnAcceptable(); });
    }
    ~PublishedListener() override { Close(); }

    // Frees the name at once; the object goes later, as a message may be running in it.
    void Close() {
        notifier_.setEnabled(false);
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    HWND local() const { return local_; }
    uint32_t id() const { return id_; }
    void Finished() { --connections_; }

private:
    void OnAcceptable() {
        while (fd_ >= 0) {
            int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return;
            if (connections_ >= kPublishedMaxConnections || !PeerIsOwnUser(fd)) {
                ::close(fd);
                continue;
            }
            ++connections_;
            new PublishedConnection(this, fd);  // a child: freed with the listener at the latest
        }
    }

    HWND local_;
    uint32_t id_;
    int fd_;
    QSocketNotifier notifier_;
    int connections_ = 0;
};

PublishedConnection::PublishedConnection(PublishedListener* owner, int fd)
    : QObject(owner), owner_(owner), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    QTimer::singleShot(kPublishedIdleMs, this, [this] { Finish(); });
}

void PublishedConnection::Finish() {
    if (finished_)
        return;
    finished_ = true;
    notifier_.setEnabled(false);
    owner_->Finished();
    deleteLater();
}

void PublishedConnection::OnReadable() {
    const bool header = have_ < sizeof request_;
    char* into = header ? reinterpret_cast<char*>(&request_) + have_ : data_.data() + dataHave_;
    const size_t want = header ? sizeof request_ - have_ : data_.size() - dataHave_;
    ssize_t n;
    do
        n = recv(fd_, into, want, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (finished_)
        return;
    if (n <= 0) {
        notifier_.setEnabled(false);
        Finish();
        return;
    }
    if (header) {
        have_ += static_cast<size_t>(n);
        if (have_ < sizeof request_)
            return;
        const bool copyData = request_.msg == WM_COPYDATA;
        if (request_.magic != kPublishedRequestMagic || (!copyData && request_.dataSize != 0) ||
            request_.dataSize > kMaxCopyDataBytes) {
            notifier_.setEnabled(false);
            Finish();
            return;
        }
        data_.resize(request_.dataSize);
    } else {
        dataHave_ += static_cast<size_t>(n);
    }
    if (dataHave_ < data_.size())
        return;
    notifier_.setEnabled(false);
    Run();
    Finish();
}

void PublishedConnection::Run() {
    HWND local = owner_->local();
    PublishedReply reply{kPublishedReplyMagic, 0, 0};
    if (IsWindow(local)) {
        reply.handled = 1;
        if (request_.msg == WM_COPYDATA) {
            COPYDATASTRUCT copy{static_cast<UINT_PTR>(request_.lParam), request_.dataSize,
                                data_.empty() ? nullptr : data_.data()};
            reply.result = SendMessage(local, WM_COPYDATA, request_.wParam, reinterpret_cast<LPARAM>(&copy));
        } else {
            reply.result = SendMessage(local, request_.msg, request_.wParam, request_.lParam);
        }
    }
    // A fresh socket's buffer takes the small answer at once; a sender that is gone is ignored.
    (void)!send(fd_, &reply, sizeof reply, MSG_NOSIGNAL);
}

std::mutex g_publishedMutex;
// Published id -> listener (lives on the handle's thread).
std::map<uint32_t, PublishedListener*>& PublishedById() {
    static auto* m = new std::map<uint32_t, PublishedListener*>;
    return *m;
}

PublishedListener* FindPublished(HWND hwnd) {
    const auto value = reinterpret_cast<uintptr_t>(hwnd);
    for (auto& [id, listener] : PublishedById()) {
        if (id == value || listener->local() == hwnd)
            return listener;
    }
    return nullptr;
}

uint32_t RandomPublishedId() {
    static std::mutex randomMutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard lock(randomMutex);
    return kPublishedIdFlag | (generator() & 0x3FFFFFFF);
}

DWORD ErrorOfSocket(int err) {
    switch (err) {
    case ECONNREFUSED:
    case ENOENT: return ERROR_INVALID_WINDOW_HANDLE;
    case EAGAIN:
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    default: return ERROR_INVALID_WINDOW_HANDLE;
    }
}

// Waits for fd to become ready for events until the deadline; false on time-out or error.
bool WaitSocket(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() < 0)
            left = std::chrono::milliseconds(0);
        pollfd p{fd, events, 0};
        int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

LRESULT SendToPublished(uint32_t id, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs,
                        LRESULT* result) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto fail = [fd](DWORD error) {
        ::close(fd);
        SetLastError(error);
        return LRESULT(0);
    };
    sockaddr_un addr;
    socklen_t len = PublishedAddress(id, &addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return fail(ErrorOfSocket(errno));
        if (!WaitSocket(fd, POLLOUT, deadline))
            return fail(ERROR_TIMEOUT);
        int err = 0;
        socklen_t errLen = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen) != 0 || err != 0)
            return fail(ErrorOfSocket(err));
    }
    if (!PeerIsOwnUser(fd))
        return fail(ERROR_ACCESS_DENIED);
    PublishedRequest request{kPublishedRequestMagic, msg, wParam, lParam, 0, 0};
    const char* data = nullptr;
    if (msg == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (copy && copy->cbData > kMaxCopyDataBytes)
            return fail(ERROR_INVALID_PARAMETER);
        request.lParam = copy ? static_cast<LPARAM>(copy->dwData) : 0;
        request.dataSize = copy && copy->lpData ? copy->cbData : 0;
        data = request.dataSize ? static_cast<const char*>(copy->lpData) : nullptr;
    }
    // The record, then the data.
    const std::pair<const char*, size_t> parts[] = {{reinterpret_cast<const char*>(&request), sizeof request},
                                                    {data, request.dataSize}};
    for (const auto& [bytes, size] : parts) {
        size_t sent = 0;
        while (sent < size) {
            ssize_t n = send(fd, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!WaitSocket(fd, POLLOUT, deadline))
                    return fail(ERROR_TIMEOUT);
            } else {
                return fail(ERROR_INVALID_WINDOW_HANDLE);
            }
        }
    }
    PublishedReply reply{};
    size_t got = 0;
    while (got < sizeof reply) {
        ssize_t n = recv(fd, reinterpret_cast<char*>(&reply) + got, sizeof reply - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitSocket(fd, POLLIN, deadline))
                return fail(ERROR_TIMEOUT);
        } else {
            return fail(ERROR_INVALID_WINDOW_HANDLE);  // closed without an answer
        }
    }
    if (reply.magic != kPublishedReplyMagic || reply.handled != 1)
        return fail(ERROR_INVALID_WINDOW_HANDLE);
    ::close(fd);
    if (result)
        *result = reply.result;
    SetLastError(ERROR_SUCCESS);
    return 1;
}

}  // namespace

HWND PublishWindowHandle(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::lock_guard lock(g_publishedMutex);
    if (PublishedListener* known = FindPublished(hwnd))
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(known->id()));
    for (int attempt = 0; attempt < 32; ++attempt) {
        const uint32_t id = RandomPublishedId();
        if (PublishedById().count(id))
            continue;
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        sockaddr_un addr;
        socklen_t len = PublishedAddress(id, &addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            listen(fd, kPublishedMaxConnections) != 0) {
            int err = errno;
            ::close(fd);
            if (err == EADDRINUSE)
                continue;
            SetLastError(ErrorOfSocket(err));
            return nullptr;
        }
        PublishedById()[id] = new PublishedListener(hwnd, id, fd);
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return nullptr;
}

BOOL UnpublishWindowHandle(HWND hwnd) {
    PublishedListener* listener = nullptr;
    {
        std::lock_guard lock(g_publishedMutex);
        listener = FindPublished(hwnd);
        if (listener)
            PublishedById().erase(listener->id());
    }
    if (!listener) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    listener->Close();
    listener->deleteLater();
    return TRUE;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           LRESULT* result) {
    (void)flags;
    HWND local = hwnd;
    {
        std::lock_guard lock(g_publishedMutex);
        if (PublishedListener* own = FindPublished(hwnd))
            local = own->local();
    }
    if (IsWindow(local)) {
        LRESULT r = SendMessage(local, msg, wParam, lParam);
        if (result)
            *result = r;
        SetLastError(ERROR_SUCCESS);
        return 1;
    }
    const auto value = reinterpret_cast<uintptr_t>(hwnd);
    if ((value & ~uintptr_t(0x3FFFFFFF)) != kPublishedIdFlag) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return SendToPublished(static_cast<uint32_t>(value), msg, wParam, lParam, timeoutMs, result);
}
