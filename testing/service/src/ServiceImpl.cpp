#include "ServiceImpl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Lookup.h"
#include "ext/Extensions.h"

namespace vt::svc {

// The port asked for, or a free one for 0; the bound port comes back in port.
int BindLoopback(int type, int& port) {
    int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // a restarted service listens on its port again while the old connections wait out their close
    // (the old listener and the connections it accepted must have allowed it too); another listener
    // on the port still fails
    const int on = 1;
    if (type == SOCK_STREAM)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        (type == SOCK_STREAM && ::listen(fd, 16) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

namespace {

class TagCatcher : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override {
        if (tag && !first)
            first.reset(tag->clone());
        else if (tag)
            ++extra;
    }
    std::shared_ptr<gloox::Tag> first;
    int extra = 0;
};

}  // namespace

ScriptedService::Impl::Impl(Options o) : options(std::move(o)) {
    if (options.balancers < 1)
        options.balancers = 1;
    lookupQueues.resize(static_cast<size_t>(options.balancers));
    RegisterExtensions(handlers);
}

ScriptedService::Impl::~Impl() { Stop(); }

bool ScriptedService::Impl::Start(std::string* error) {
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        Stop();
        return false;
    };
    if (thread_.joinable())
        return fail("already started");
    key = GenerateRsaKey();
    if (!key)
        return fail("RSA key generation failed");
    pem = PublicKeyPem(key.get());
    keyBody = PemBody(pem);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    xmppPort = options.xmppPort;
    listenFd_ = BindLoopback(SOCK_STREAM, xmppPort);
    if (wakeFd_ < 0 || listenFd_ < 0)
        return fail("cannot bind the XMPP port");
    for (int i = 0; i < options.balancers; ++i) {
        int port = i == 0 ? options.lookupPort : 0;
        int fd = BindLoopback(SOCK_DGRAM, port);
        if (fd < 0)
            return fail("cannot bind a balancer port");
        udpFds_.push_back(fd);
        lookupPorts.push_back(port);
    }
    otherUdpFd_ = BindLoopback(SOCK_DGRAM, otherLookupPort);
    if (otherUdpFd_ < 0)
        return fail("cannot bind the second UDP port");
    stopped = false;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

void ScriptedService::Impl::Stop() {
    {
        std::lock_guard lk(mu);
        stopped = true;
        Wake();
        cv.notify_all();
    }
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lk(mu);
    for (auto& [id, c] : conns)
        if (c->fd >= 0) {
            ::close(c->fd);
            c->fd = -1;
        }
    conns.clear();
    timers_.clear();
    for (int fd : udpFds_)
        ::close(fd);
    udpFds_.clear();
    for (int* fd : {&listenFd_, &otherUdpFd_, &wakeFd_})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

void ScriptedService::Impl::Changed() {
    ++generation;
    cv.notify_all();
}

void ScriptedService::Impl::Wake() {
    if (wakeFd_ >= 0) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
    }
}

void ScriptedService::Impl::After(Millis delay, std::function<void()> fn) {
    timers_.push_back({std::chrono::steady_clock::now() + delay, timerOrder_++, std::move(fn)});
    Wake();
}

void ScriptedService::Impl::Violation(const std::string& what) { violations.push_back(what); }

Conn* ScriptedService::Impl::FindConn(int id) {
    auto it = conns.find(id);
    return it == conns.end() || it->second->fd < 0 ? nullptr : it->second.get();
}

std::string ScriptedService::Impl::Bare(const std::string& jid) const { return jid.substr(0, jid.find('/')); }

std::vector<Conn*> ScriptedService::Impl::OnlineSessions(const std::string& jid) {
    std::vector<Conn*> out;
    bool full = jid.find('/') != std::string::npos;
    for (auto& [id, c] : conns)
        if (c->fd >= 0 && c->state == Conn::State::Online &&
            (full ? c->fullJid == jid : Bare(c->fullJid) == jid))
            out.push_back(c.get());
    return out;
}

const Account* ScriptedService::Impl::FindAccount(const std::string& loginOrNode) const {
    for (const Account& a : accounts)
        if (a.login == loginOrNode || (a.node.empty() ? a.login : a.node) == loginOrNode)
            return &a;
    return nullptr;
}

void ScriptedService::Impl::PutAccount(Account account) {
    for (Account& a : accounts)
        if (a.login == account.login) {
            a = std::move(account);
            return;
        }
    accounts.push_back(std::move(account));
}

void ScriptedService::Impl::Send(Conn& c, const std::string& data) {
    if (c.fd < 0)
        return;
    c.out += data;
    Flush(c);
}

void ScriptedService::Impl::SendLater(int connId, const std::string& data, Millis delay) {
    if (delay.count() <= 0) {
        if (Conn* c = FindConn(connId))
            Send(*c, data);
        return;
    }
    After(delay, [this, connId, data] {
        if (Conn* c = FindConn(connId))
            Send(*c, data);
    });
}

void ScriptedService::Impl::Flush(Conn& c) {
    while (c.fd >= 0 && !c.out.empty()) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            Close(c, false);
        }
    }
}

void ScriptedService::Impl::RelayPresence(Conn& c, const std::string& stanza) {
    for (auto& [id, other] : conns)
        if (other.get() != &c && other->fd >= 0 && other->state == Conn::State::Online &&
            Bare(other->fullJid) != Bare(c.fullJid))
            Send(*other, stanza);
}

void ScriptedService::Impl::Close(Conn& c, bool reset) {
    if (c.fd < 0)
        return;
    if (options.relayPresence && c.state == Conn::State::Online && !c.fullJid.empty())
        RelayPresence(c, "<presence type='unavailable' from='" + c.fullJid + "'/>");
    if (reset) {
        linger l{1, 0};
        ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else {
        // closing with unread bytes would reset the connection instead of ending it
        char buf[4096];
        while (::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
        }
    }
    ::close(c.fd);
    c.fd = -1;
    c.out.clear();
    Wake();
}

void ScriptedService::Impl::RunTimers() {
    auto now = std::chrono::steady_clock::now();
    for (;;) {
        auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        if (it == timers_.end() || it->at > now)
            return;
        auto fn = std::move(it->fn);
        timers_.erase(it);
        fn();
    }
}

void ScriptedService::Impl::Loop() {
    std::unique_lock lk(mu);
    while (!stopped) {
        std::vector<pollfd> fds;
        fds.push_back({wakeFd_, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        for (int fd : udpFds_)
            fds.push_back({fd, POLLIN, 0});
        std::vector<int> ids;
        for (auto& [id, c] : conns)
            if (c->fd >= 0) {
                fds.push_back({c->fd, static_cast<short>(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
                ids.push_back(id);
            }
        int timeout = 1000;
        auto now = std::chrono::steady_clock::now();
        for (const Timer& t : timers_) {
            auto ms = std::chrono::duration_cast<Millis>(t.at - now).count() + 1;
            timeout = static_cast<int>(std::clamp<long long>(ms, 0, timeout));
        }
        lk.unlock();
        int n = ::poll(fds.data(), fds.size(), timeout);
        lk.lock();
        if (stopped)
            break;
        if (n > 0) {
            if (fds[0].revents & POLLIN) {
                uint64_t v;
                [[maybe_unused]] ssize_t r = ::read(wakeFd_, &v, sizeof v);
            }
            if (fds[1].revents & POLLIN)
                OnAccept();
            for (size_t i = 0; i < udpFds_.size(); ++i)
                if (fds[2 + i].revents & POLLIN)
                    OnDatagram(static_cast<int>(i));
            size_t base = 2 + udpFds_.size();
            for (size_t i = 0; i < ids.size(); ++i) {
                Conn* c = FindConn(ids[i]);
                if (!c || c->fd != fds[base + i].fd)
                    continue;
                short re = fds[base + i].revents;
                if (re & POLLOUT)
                    Flush(*c);
                if (c->fd >= 0 && (re & (POLLIN | POLLHUP | POLLERR)))
                    OnReadable(*c);
            }
        }
        RunTimers();
        // forget closed connections but keep what tests may still ask about them
        for (auto it = conns.begin(); it != conns.end();) {
            if (it->second->fd < 0) {
                closedConns.push_back({it->first, it->second->peerPort, false, false, it->second->fullJid});
                it = conns.erase(it);
            } else {
                ++it;
            }
        }
        Changed();
    }
    Changed();
}

void ScriptedService::Impl::OnAccept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto c = std::make_unique<Conn>();
        c->id = nextConnId++;
        c->fd = fd;
        c->peerPort = ntohs(peer.sin_port);
        conns[c->id] = std::move(c);
    }
}

void ScriptedService::Impl::OnDatagram(int balancer) {
    for (;;) {
        char buf[65536];
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        ssize_t n = ::recvfrom(udpFds_[static_cast<size_t>(balancer)], buf, sizeof buf, 0,
                               reinterpret_cast<sockaddr*>(&peer), &len);
        if (n < 0)
            return;
        LookupRequest req = ReadLookupRequest(std::string(buf, static_cast<size_t>(n)));
        req.balancer = balancer;
        req.fromPort = ntohs(peer.sin_port);
        if (!req.checksumOk)
            Violation("lookup request without a valid checksum");
        if (!req.formOk)
            Violation("lookup request not in the expected form: " + req.json);
        lookupRequests.push_back(req);

        LookupReply reply;
        auto& queue = lookupQueues[static_cast<size_t>(balancer)];
        if (!queue.empty()) {
            reply = queue.front();
            queue.pop_front();
        }
        std::vector<ServerAddr> logins =
            loginServers ? *loginServers : std::vector<ServerAddr>{{"127.0.0.1", xmppPort}};
        std::optional<ServerAddr> file = fileServer ? *fileServer : ServerAddr{"127.0.0.1", xmppPort};
        auto datagram = LookupDatagram(reply, LookupReplyJson(req.sessionid, logins, file));
        if (!datagram)
            continue;
        int fd = reply.fromOtherAddress ? otherUdpFd_ : udpFds_[static_cast<size_t>(balancer)];
        auto send = [this, fd, peer, d = *datagram] {
            if (!stopped)
                ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
        };
        if (reply.delay.count() > 0)
            After(reply.delay, send);
        else
            send();
    }
}

void ScriptedService::Impl::OnReadable(Conn& c) {
    char buf[65536];
    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (n <= 0) {
        Close(c, false);
        return;
    }
    std::vector<XmlItem> items;
    bool ok = c.framer.Feed(std::string_view(buf, static_cast<size_t>(n)), items);
    for (XmlItem& item : items) {
        OnItem(c, std::move(item));
        if (c.fd < 0)
            return;
    }
    if (!ok) {
        Violation("connection " + std::to_string(c.id) + " sent text that is not XML");
        Close(c, false);
    }
}

Step ScriptedService::Impl::StepOf(const std::string& name) {
    return name == "token-get"        ? Step::TokenGet
           : name == "token-response" ? Step::TokenResponse
                                      : Step::TAuth;
}

void ScriptedService::Impl::OnHandshake(Conn& c, const gloox::Tag& tag, const std::string& raw) {
    switch (StepOf(tag.name())) {
    case Step::TokenGet: OnTokenGet(c, tag); break;
    case Step::TokenResponse: OnTokenResponse(c, tag); break;
    case Step::TAuth: OnTAuth(c, tag, raw); break;
    }
}

bool ScriptedService::Impl::DeferStep(Conn& c, const std::shared_ptr<const gloox::Tag>& tag,
                                      const std::string& raw) {
    auto& q = stepActions[StepOf(tag->name())];
    if (q.empty() || q.front().kind != StepAction::Kind::Late)
        return false;
    const Millis delay = q.front().delay;
    q.pop_front();
    const int id = c.id;
    After(delay, [this, id, tag, raw] {
        if (Conn* cc = FindConn(id); cc && cc->state != Conn::State::Online)
            OnHandshake(*cc, *tag, raw);
    });
    return true;
}

void ScriptedService::Impl::OnItem(Conn& c, XmlItem item) {
    Received r;
    r.conn = c.id;
    r.index = nextIndex++;
    r.name = item.kind == XmlItem::Kind::StreamClose ? "/" + item.name : item.name;
    r.raw = item.raw;
    if (item.kind == XmlItem::Kind::Element || item.kind == XmlItem::Kind::StreamOpen) {
        TagCatcher catcher;
        gloox::Parser parser(&catcher);
        std::string copy = item.raw;
        int rc = parser.feed(copy);
        if (rc == -1 && catcher.first)
            r.tag = catcher.first;
        else
            Violation("unparsable element: " + item.name);
    }
    received.push_back(r);
    if (item.kind == XmlItem::Kind::StreamClose) {
        Close(c, false);
        return;
    }
    if (item.kind == XmlItem::Kind::StreamOpen && c.state != Conn::State::Online)
        c.plainStream = true;
    if (item.kind != XmlItem::Kind::Element || !r.tag)
        return;
    const gloox::Tag& tag = *r.tag;
    const std::string& name = item.name;
    if (c.state != Conn::State::Online) {
        if (name == "token-get" || name == "token-response" || name == "t-auth") {
            if (!DeferStep(c, r.tag, item.raw))
                OnHandshake(c, tag, item.raw);
        } else if (!OnPreLoginIq(c, tag) && !(c.plainStream && name == "iq" && OnStanzaBeforeLogin(c, tag)))
            Violation("element before login: " + name);
        return;
    }
    if (name == "token-get" || name == "token-response" || name == "t-auth") {
        Violation("handshake element after login: " + name);
        return;
    }
    OnStanza(c, tag, item.raw);
}

}  // namespace vt::svc
