// The soak's loopback relay between the clients and the service's XMPP port: passes bytes both
// ways, cuts a connection after a given number of bytes towards the client (FIN both ways, or RST
// to the client), and as a slow link delays and splits what goes to the client into reads of a
// few bytes. One thread polls every socket (non-blocking, a buffer each way).
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace soak {

enum class Cut { Drop, Reset };

class Relay {
public:
    Relay();
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    bool Start();  // listens on 127.0.0.1 at a free port
    int port() const { return m_port; }
    void SetUpstream(int port) { m_upstream = port; }
    // The connection open longest (or the next one) is cut once `afterBytes` more bytes have gone
    // to its client.
    void ArmCut(Cut kind, size_t afterBytes);
    void SetSlow(bool slow) { m_slow = slow; }
    size_t Cuts() const { return m_cuts; }

private:
    struct Pair {
        int client = -1;
        int service = -1;
        std::vector<char> toClient;   // read from the service, not yet taken by the client
        std::vector<char> toService;  // read from the client, not yet taken by the service
        bool open[2] = {true, true};  // the client's and the service's side still send
    };
    void Loop();
    void Close(Pair& p, bool reset);

    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<int> m_upstream{0};
    std::atomic<bool> m_slow{false};
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_cuts{0};
    std::mutex m_mutex;
    bool m_armed = false;
    Cut m_cutKind = Cut::Drop;
    size_t m_cutAfter = 0;
    std::vector<Pair> m_pairs;  // relay thread only
    std::thread m_thread;
};

}  // namespace soak
