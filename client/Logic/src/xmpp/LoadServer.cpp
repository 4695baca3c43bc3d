#include "Logic/xmpp/LoadServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/ConfigMgr.h"
#include "LogFile/LogLine.h"
#include "utilix/MD5.h"
#include "utilix/SysUtil.h"
#include "utilix/TimeUtil.h"

namespace {

std::mutex g_balancerMutex;  // the list is also reordered by the lookup thread

std::vector<DServer>& Balancers() {
    static std::vector<DServer> list;
    return list;
}

bool Resolve(const std::string& host, uint16_t port, int sockType, sockaddr_in& out) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = sockType;
    addrinfo* res = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res)
        return false;
    std::memcpy(&out, res->ai_addr, sizeof(sockaddr_in));
    out.sin_port = htons(port);
    freeaddrinfo(res);
    return true;
}

// One "ip"/"port" object; the port must be a whole number in 1..65535.
bool ReadServer(const rapidjson::Value& v, DServer& out) {
    if (!v.IsObject())
        return false;
    auto ip = v.FindMember("ip");
    auto port = v.FindMember("port");
    if (ip == v.MemberEnd() || !ip->value.IsString() || ip->value.GetStringLength() == 0)
        return false;
    if (port == v.MemberEnd() || !port->value.IsInt64())
        return false;
    int64_t p = port->value.GetInt64();
    if (p < 1 || p > 65535)
        return false;
    out.host.assign(ip->value.GetString(), ip->value.GetStringLength());
    out.port = static_cast<uint16_t>(p);
    return true;
}

}  // namespace

CLoadServer::CLoadServer(ILoadServerOwner* owner) : m_owner(owner) {}

CLoadServer::~CLoadServer() {
    m_stop = true;
    m_thread.Join();
    if (m_socket >= 0)
        ::close(m_socket);
}

void CLoadServer::AddLoadServer(const std::string& host, uint16_t port) {
    if (host.empty())
        return;
    std::lock_guard<std::mutex> lock(g_balancerMutex);
    Balancers().push_back(DServer{host, port});
}

void CLoadServer::SetLoadServer(const std::string& host, uint16_t port) {
    if (host.empty())
        return;
    std::lock_guard<std::mutex> lock(g_balancerMutex);
    Balancers().assign(1, DServer{host, port});
}

std::vector<DServer> CLoadServer::GetLoadServers() {
    std::lock_guard<std::mutex> lock(g_balancerMutex);
    return Balancers();
}

void CLoadServer::ClearLoadServers() {
    std::lock_guard<std::mutex> lock(g_balancerMutex);
    Balancers().clear();
}

bool CLoadServer::Start(int startKind) {
    if (m_thread.IsRunning())
        return false;
    m_startKind = startKind;
    m_stop = false;
    return m_thread.Start(this);
}

void CLoadServer::Stop() { m_thread.Join(); }

bool CLoadServer::GetLoginServer(std::string& host, uint16_t& port) {
    CAutoLock result(m_resultLock);
    if (!m_found)
        return false;
    CAutoLock list(m_loginLock);
    if (m_loginServers.empty())
        return false;
    host = m_loginServers.front()->host;
    port = m_loginServers.front()->port;
    return true;
}

void CLoadServer::ForgetLoginServer() {
    CAutoLock result(m_resultLock);
    m_found = false;
}

bool CLoadServer::GetFileServer(std::string& host, uint16_t& port) {
    CAutoLock lock(m_fileLock);
    if (!m_fileServer)
        return false;
    host = m_fileServer->host;
    port = m_fileServer->port;
    return true;
}

void CLoadServer::SetTimeouts(int replyMs, int probeMs) {
    m_replyMs = std::max(1, replyMs);
    m_probeMs = std::max(1, probeMs);
}

void CLoadServer::Run() {
    {
        CAutoLock lock(m_resultLock);
        m_found = false;
    }
    {
        CAutoLock lock(m_loginLock);
        m_loginServers.clear();
    }
    {
        CAutoLock lock(m_fileLock);
        m_fileServer.reset();
    }
    std::string json;
    if (GetServerData(json))
        ParseReply(json);
    bool found = ProbeLoginServers();
    if (m_owner)
        m_owner->OnServerLookupDone(found, m_startKind);
}

std::string CLoadServer::BuildRequest() {
    int32_t areanum = 0;
    if (IConfigMgr* config = GetConfigMgr())
        config->ReadInt("areanum", areanum, "server");
    if (areanum == 0)
        areanum = 1;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    std::string session = "Veltis_WINPC_" + GetCurTimeForFilename();
    std::string version = GetCurrentFileVersion();
    w.StartObject();
    w.Key("sessionid");
    w.String(session.c_str(), static_cast<rapidjson::SizeType>(session.size()));
    w.Key("action");
    w.String("cgetServer");
    w.Key("areanum");
    w.Int(areanum);
    w.Key("version");
    w.String(version.c_str(), static_cast<rapidjson::SizeType>(version.size()));
    w.Key("app");
    w.String("Veltis");
    w.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    return text + MD5(text).toString() + "\n";
}

bool CLoadServer::VerifyReply(const std::string& datagram, std::string& json) {
    if (datagram.size() >= kMaxReply)
        return false;
    std::string text = datagram.substr(0, datagram.find('\0'));
    size_t lf = text.rfind('\n');
    if (lf != std::string::npos)
        text.resize(lf);
    size_t brace = text.rfind('}');
    if (brace == std::string::npos)
        return false;
    std::string body = text.substr(0, brace + 1);
    if (MD5(body).toString() != text.substr(brace + 1))
        return false;
    json = std::move(body);
    return true;
}

bool CLoadServer::ParseReply(const std::string& json) {
    rapidjson::Document doc;
    if (doc.Parse(json.c_str(), json.size()).HasParseError() || !doc.IsObject())
        return false;
    auto login = doc.FindMember("loginserver");
    if (login == doc.MemberEnd() || !login->value.IsArray() || login->value.Empty())
        return false;
    for (const auto& item : login->value.GetArray()) {
        DServer server;
        if (!ReadServer(item, server)) {
            VT_LOG_WARN("login server entry refused");
            continue;
        }
        CAutoLock lock(m_loginLock);
        m_loginServers.push_back(std::make_shared<DServer>(server));
    }
    auto file = doc.FindMember("fileserver");
    if (file == doc.MemberEnd() || !file->value.IsObject())
        return false;
    DServer server;
    if (!ReadServer(file->value, server))
        return false;
    CAutoLock lock(m_fileLock);
    m_fileServer = std::make_shared<DServer>(server);
    return true;
}

bool CLoadServer::WaitReadable(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_stop) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_socket, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
    return false;
}

// The socket is connected to the balancer, so the system drops datagrams from anybody else; the
// sender is compared as well for datagrams queued before the connect.
bool CLoadServer::AskBalancer(const DServer& balancer, const std::string& request, std::string& json) {
    sockaddr_in addr{};
    if (!Resolve(balancer.host, balancer.port, SOCK_DGRAM, addr))
        return false;
    if (m_socket < 0) {
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0)
            return false;
    }
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
        return false;
    VT_LOG_DEBUG("host:" << balancer.host << ":" << balancer.port << ",request data: " << request);
    if (::send(m_socket, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size()))
        return false;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_replyMs.load());
    char buffer[kMaxReply + 1];
    while (!m_stop) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(static_cast<int>(left.count())))
            return false;
        sockaddr_in from{};
        socklen_t fromLen = sizeof(from);
        ssize_t n = ::recvfrom(m_socket, buffer, sizeof(buffer), MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;  // refused: nobody listens there
        }
        if (from.sin_addr.s_addr != addr.sin_addr.s_addr || from.sin_port != addr.sin_port)
            continue;
        std::string datagram(buffer, static_cast<size_t>(n));
        VT_LOG_DEBUG("respond data: " << datagram.substr(0, datagram.find('\0')));
        if (VerifyReply(datagram, json))
            return true;
        VT_LOG_WARN("reply refused from " << balancer.host << ":" << balancer.port);
        return false;  // this balancer answered: the next one is asked at once
    }
    return false;
}

bool CLoadServer::GetServerData(std::string& json) {
    std::string request = BuildRequest();
    std::vector<DServer> list = GetLoadServers();
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (m_stop)
                return false;
            if (AskBalancer(list[i], request, json)) {
                if (i > 0) {
                    std::lock_guard<std::mutex> lock(g_balancerMutex);
                    auto& all = Balancers();
                    auto it = std::find_if(all.begin(), all.end(), [&](const DServer& d) {
                        return d.host == list[i].host && d.port == list[i].port;
                    });
                    if (it != all.end() && it != all.begin())
                        std::iter_swap(all.begin(), it);
                }
                return true;
            }
        }
    }
    return false;
}

bool CLoadServer::ProbeLoginServers() {
    std::vector<DServerPtr> copy;
    {
        CAutoLock lock(m_loginLock);
        copy = m_loginServers;
    }
    for (int pass = 0; pass < 5 && !copy.empty(); ++pass) {
        for (const DServerPtr& server : copy) {
            if (m_stop)
                return false;
            sockaddr_in addr{};
            if (!Resolve(server->host, server->port, SOCK_STREAM, addr))
                continue;
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                continue;
            bool up = false;
            int r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
            if (r == 0) {
                up = true;
            } else if (errno == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                if (::poll(&p, 1, m_probeMs.load()) > 0) {
                    int err = 0;
                    socklen_t len = sizeof(err);
                    up = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
                }
            }
            ::close(fd);
            if (!up)
                continue;
            {
                CAutoLock result(m_resultLock);
                m_found = true;
            }
            CAutoLock lock(m_loginLock);
            auto it = std::find(m_loginServers.begin(), m_loginServers.end(), server);
            if (it != m_loginServers.end() && it != m_loginServers.begin())
                std::iter_swap(m_loginServers.begin(), it);
            return true;
        }
    }
    return false;
}
