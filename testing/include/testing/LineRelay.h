// A relay of text lines on 127.0.0.1: each line a connection sends goes to every other connection
// (the demo's meeting engine stand-ins talk through it). At most kMaxConnections at once; a line
// longer than kMaxLine, or a peer that stops reading, drops that connection.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace vt::test {

class LineRelay {
public:
    static constexpr int kMaxConnections = 16;
    static constexpr size_t kMaxLine = 4u << 20;

    LineRelay() = default;
    ~LineRelay();
    LineRelay(const LineRelay&) = delete;
    LineRelay& operator=(const LineRelay&) = delete;

    // Listens on a free port (0) or the one given; false with a message when it cannot.
    bool Start(int port, std::string* error);
    int port() const { return m_port; }
    void Stop();

private:
    void Run();

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace vt::test
