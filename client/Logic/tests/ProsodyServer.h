// Debian's prosody on 127.0.0.1 as an independent XMPP server for the file transfer's tests: its
// configuration, data and pid file in a temporary folder, free ports for client connections and
// for its SOCKS5 proxy (mod_proxy65, component "proxy.z"), users made with prosodyctl. It runs as
// the current user; as root the configuration allows that ("run_as_root").
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/ChildProcess.h"
#include "testing/Wait.h"

extern char** environ;

namespace fttest {

// A socket listening on 127.0.0.1 at a port the system chose; port receives it.
inline int LoopbackListener(int* port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 4);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}

// A port nothing listens on right now.
inline int FreePort() {
    int port = 0;
    close(LoopbackListener(&port));
    return port;
}

inline bool CanConnect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

inline pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

class ProsodyServer {
public:
    static bool Installed() { return std::filesystem::exists("/usr/bin/prosody"); }

    // users: name and password pairs on the host "z".
    ProsodyServer(const std::filesystem::path& dir,
                  const std::vector<std::pair<std::string, std::string>>& users)
        : m_dir(dir), m_c2s(FreePort()), m_proxy(FreePort()) {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "certs");
        std::ofstream cfg(dir / "prosody.cfg.lua");
        cfg << "pidfile = \"" << (dir / "prosody.pid").string() << "\"\n"
            << "data_path = \"" << (dir / "data").string() << "\"\n"
            << "certificates = \"" << (dir / "certs").string() << "\"\n"
            << "run_as_root = true\n"
            << "interfaces = { \"127.0.0.1\" }\n"
            << "c2s_ports = { " << m_c2s << " }\n"
            << "s2s_ports = { }\nhttp_ports = { }\nhttps_ports = { }\n"
            << "modules_enabled = { \"roster\", \"saslauth\", \"disco\", \"ping\" }\n"
            << "modules_disabled = { \"s2s\" }\n"
            << "authentication = \"internal_plain\"\n"
            << "c2s_require_encryption = false\nallow_unencrypted_plain_auth = true\n"
            << "log = { info = \"" << (dir / "prosody.log").string() << "\" }\n"
            << "proxy65_ports = { " << m_proxy << " }\n"
            << "proxy65_interfaces = { \"127.0.0.1\" }\n"
            << "VirtualHost \"z\"\n"
            << "Component \"proxy.z\" \"proxy65\"\n"
            << "    proxy65_address = \"127.0.0.1\"\n";
        cfg.close();
        const std::string config = (dir / "prosody.cfg.lua").string();
        for (const auto& [name, password] : users) {
            pid_t pid =
                Spawn({"prosodyctl", "--config", config, "register", name, "z", password}, dir / "ctl.log");
            if (pid < 0 || vt::test::WaitChild(pid) != 0)
                return;
        }
        m_pid = Spawn({"prosody", "-F", "--config", config}, dir / "stdout.log");
        if (m_pid > 0)
            m_ready = vt::test::WaitUntil([this] { return CanConnect(m_c2s) && CanConnect(m_proxy); },
                                          std::chrono::seconds(20));
    }
    ~ProsodyServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            if (vt::test::WaitChild(m_pid, std::chrono::seconds(10)) < 0)
                kill(m_pid, SIGKILL);
        }
    }
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    bool ready() const { return m_ready; }
    int c2sPort() const { return m_c2s; }
    int proxyPort() const { return m_proxy; }
    std::string log() const {
        std::ifstream in(m_dir / "prosody.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_dir;
    int m_c2s;
    int m_proxy;
    pid_t m_pid = -1;
    bool m_ready = false;
};

}  // namespace fttest
