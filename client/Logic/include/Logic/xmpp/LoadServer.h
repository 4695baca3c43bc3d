// Finds the login and file servers: asks the load balancers over UDP ("cgetServer"), checks the
// reply's MD5, then probes the offered login servers with TCP connects. Runs on a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Lock.h"
#include "Logic/CoreLockRanks.h"
#include "Common/Runnable.h"
#include "Common/Thread.h"

struct DServer {
    std::string host;
    uint16_t port = 65535;
};
using DServerPtr = std::shared_ptr<DServer>;

// The owner learns of the end of each run (on the lookup thread).
class ILoadServerOwner {
public:
    virtual void OnServerLookupDone(bool found, int startKind) = 0;

protected:
    ~ILoadServerOwner() = default;
};

class CLoadServer : public Runnable {
public:
    explicit CLoadServer(ILoadServerOwner* owner);
    ~CLoadServer() override;
    CLoadServer(const CLoadServer&) = delete;
    CLoadServer& operator=(const CLoadServer&) = delete;

    // The process-wide balancer list.
    static void AddLoadServer(const std::string& host, uint16_t port);
    static void SetLoadServer(const std::string& host, uint16_t port);
    static std::vector<DServer> GetLoadServers();
    static void ClearLoadServers();

    bool Start(int startKind);
    void Stop();
    bool GetLoginServer(std::string& host, uint16_t& port);
    // The login server found refused a connect: GetLoginServer knows none until the next run, so
    // the next login asks the balancers again.
    void ForgetLoginServer();
    bool GetFileServer(std::string& host, uint16_t& port);

    // How long one balancer is waited for, and one login server probed (defaults 5000 and 2000 ms).
    void SetTimeouts(int replyMs, int probeMs);

    void Run() override;

    // The datagram of a request: the JSON text, its MD5 in lower-case hex, a line feed.
    static std::string BuildRequest();
    // Checks a received datagram; on success json is the verified JSON text. Datagrams of 1024
    // bytes or more are refused.
    static bool VerifyReply(const std::string& datagram, std::string& json);
    // Reads the verified JSON text into the login-server list and the file server.
    bool ParseReply(const std::string& json);

    static constexpr size_t kMaxReply = 1024;

private:
    bool GetServerData(std::string& json);
    bool ProbeLoginServers();
    bool AskBalancer(const DServer& balancer, const std::string& request, std::string& json);
    bool WaitReadable(int ms);

    Thread m_thread;
    ILoadServerOwner* m_owner;
    int m_startKind = 0;
    int m_socket = -1;
    std::atomic<bool> m_stop{false};
    CLock m_loginLock{kRankLoadServerLogins, "loadServer.logins"};
    std::vector<DServerPtr> m_loginServers;
    CLock m_fileLock{kRankLoadServerFile, "loadServer.file"};
    DServerPtr m_fileServer;
    CLock m_resultLock{kRankLoadServerResult, "loadServer.result"};
    bool m_found = false;
    std::atomic<int> m_replyMs{5000};
    std::atomic<int> m_probeMs{2000};
};
