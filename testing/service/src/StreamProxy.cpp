#include "service/StreamProxy.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Crypto.h"
#include "ServiceImpl.h"

namespace vt::svc {

namespace {

// Reading from one end stops while this much waits to be written to the other.
constexpr size_t kMaxPending = 1 << 20;

enum class Phase { Greeting, Request, Waiting, Relaying };

struct End {
    Phase phase = Phase::Greeting;
    std::string in, out;
    std::string address;
    int peer = -1;
    bool eof = false;  // the other end may not hear of it before its bytes went out
};

}  // namespace

struct StreamProxy::Impl {
    mutable std::mutex mu;
    std::thread thread;
    int listenFd = -1;
    int wakeFd = -1;
    int port = 0;
    bool stopped = false;
    int activations = 0;
    int64_t relayed = 0;
    std::map<int, End> ends;  // by socket

    void Wake() {
        if (wakeFd >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
        }
    }
    void Close(int fd) {
        auto it = ends.find(fd);
        if (it == ends.end())
            return;
        const int peer = it->second.peer;
        ::close(fd);
        ends.erase(it);
        if (peer >= 0)
            Close(peer);
    }
    // Greeting and request, as far as the bytes read allow; false when the end must go.
    bool Negotiate(End& e) {
        if (e.phase == Phase::Greeting) {
            if (e.in.size() < 2 || e.in.size() < 2 + size_t(static_cast<unsigned char>(e.in[1])))
                return true;
            const std::string methods = e.in.substr(2, static_cast<unsigned char>(e.in[1]));
            if (e.in[0] != 5 || methods.find('\0') == std::string::npos)
                return false;  // only "no authentication"
            e.out += std::string("\x05\x00", 2);
            e.in.erase(0, 2 + methods.size());
            e.phase = Phase::Request;
        }
        if (e.phase != Phase::Request || e.in.size() < 5)
            return true;
        // a stream's address is a domain name
        if (e.in[0] != 5 || e.in[1] != 1 || e.in[3] != 3)
            return false;
        const size_t length = static_cast<unsigned char>(e.in[4]);
        if (e.in.size() < 5 + length + 2)
            return true;
        e.address = e.in.substr(5, length);
        e.out += std::string("\x05\x00\x00\x03", 4) + static_cast<char>(length) + e.address +
                 std::string("\x00\x00", 2);
        e.in.erase(0, 5 + length + 2);
        e.phase = Phase::Waiting;
        return true;
    }
    void Read(int fd) {
        auto it = ends.find(fd);
        if (it == ends.end())
            return;
        End& e = it->second;
        char buf[65536];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0) {
            if (e.phase != Phase::Relaying || ends[e.peer].out.empty())
                Close(fd);
            else
                e.eof = true;
            return;
        }
        if (e.phase == Phase::Relaying) {
            ends[e.peer].out.append(buf, static_cast<size_t>(n));
            relayed += n;
            return;
        }
        e.in.append(buf, static_cast<size_t>(n));
        if (!Negotiate(e))
            Close(fd);
    }
    void Write(int fd) {
        auto it = ends.find(fd);
        if (it == ends.end() || it->second.out.empty())
            return;
        End& e = it->second;
        const ssize_t n = ::send(fd, e.out.data(), e.out.size(), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n < 0) {
            Close(fd);
            return;
        }
        e.out.erase(0, static_cast<size_t>(n));
        if (e.out.empty() && e.peer >= 0 && ends[e.peer].eof)
            Close(fd);
    }
    void Loop() {
        std::unique_lock lock(mu);
        while (!stopped) {
            std::vector<pollfd> fds{{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            for (const auto& [fd, e] : ends) {
                short events = 0;
                const bool blocked = e.phase == Phase::Relaying && ends.at(e.peer).out.size() > kMaxPending;
                if (!e.eof && !blocked && e.phase != Phase::Waiting)
                    events |= POLLIN;
                if (!e.out.empty())
                    events |= POLLOUT;
                fds.push_back({fd, events, 0});
            }
            lock.unlock();
            ::poll(fds.data(), fds.size(), 1000);
            lock.lock();
            if (stopped)
                break;
            if (fds[1].revents) {
                uint64_t count = 0;
                [[maybe_unused]] ssize_t n = ::read(wakeFd, &count, sizeof count);
            }
            if (fds[0].revents & POLLIN)
                for (int fd; (fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
                    ends[fd] = End{};
            for (size_t i = 2; i < fds.size(); ++i) {
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    Read(fds[i].fd);
                if (fds[i].revents & POLLOUT)
                    Write(fds[i].fd);
            }
        }
    }
};

StreamProxy::StreamProxy() : impl_(std::make_unique<Impl>()) {}

StreamProxy::~StreamProxy() { Stop(); }

bool StreamProxy::Start(std::string* error) {
    std::lock_guard lock(impl_->mu);
    if (impl_->thread.joinable()) {
        if (error)
            *error = "already started";
        return false;
    }
    impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    impl_->port = 0;
    impl_->listenFd = BindLoopback(SOCK_STREAM, impl_->port);
    if (impl_->wakeFd < 0 || impl_->listenFd < 0) {
        if (error)
            *error = "cannot bind the stream proxy's port";
        for (int* fd : {&impl_->wakeFd, &impl_->listenFd})
            if (*fd >= 0)
                ::close(std::exchange(*fd, -1));
        return false;
    }
    impl_->stopped = false;
    impl_->thread = std::thread([this] { impl_->Loop(); });
    return true;
}

void StreamProxy::Stop() {
    {
        std::lock_guard lock(impl_->mu);
        impl_->stopped = true;
        impl_->Wake();
    }
    if (impl_->thread.joinable())
        impl_->thread.join();
    std::lock_guard lock(impl_->mu);
    for (const auto& [fd, e] : impl_->ends)
        ::close(fd);
    impl_->ends.clear();
    for (int* fd : {&impl_->wakeFd, &impl_->listenFd})
        if (*fd >= 0)
            ::close(std::exchange(*fd, -1));
}

int StreamProxy::port() const {
    std::lock_guard lock(impl_->mu);
    return impl_->port;
}

bool StreamProxy::Activate(const std::string& sid, const std::string& initiatorJid,
                           const std::string& targetJid) {
    const std::string address = StreamAddress(sid, initiatorJid, targetJid);
    std::lock_guard lock(impl_->mu);
    std::vector<int> waiting;
    for (const auto& [fd, e] : impl_->ends)
        if (e.phase == Phase::Waiting && e.address == address)
            waiting.push_back(fd);
    if (waiting.size() < 2)
        return false;
    End& a = impl_->ends[waiting[0]];
    End& b = impl_->ends[waiting[1]];
    a.peer = waiting[1];
    b.peer = waiting[0];
    a.phase = b.phase = Phase::Relaying;
    // what either end sent before the activation goes on too
    a.out += std::exchange(b.in, std::string());
    b.out += std::exchange(a.in, std::string());
    ++impl_->activations;
    impl_->Wake();
    return true;
}

int StreamProxy::Activations() const {
    std::lock_guard lock(impl_->mu);
    return impl_->activations;
}

int64_t StreamProxy::RelayedBytes() const {
    std::lock_guard lock(impl_->mu);
    return impl_->relayed;
}

std::string StreamProxy::StreamAddress(const std::string& sid, const std::string& initiatorJid,
                                       const std::string& targetJid) {
    return Sha1Hex(sid + initiatorJid + targetJid);
}

}  // namespace vt::svc
