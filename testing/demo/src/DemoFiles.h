// The demo's file server: pictures the clients send go up here and their receivers fetch them,
// kept in memory for as long as the demo runs. Loopback only; the handlers run on the server's
// own thread.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "testing/HttpServer.h"

namespace demo {

class DemoFiles {
public:
    static constexpr size_t kMaxFile = 16u << 20;    // one upload
    static constexpr size_t kMaxTotal = 256u << 20;  // all the demo keeps

    DemoFiles();
    // Listens on a free port of 127.0.0.1; throws when it cannot.
    void Start();
    int port() const { return m_http.port(); }

private:
    vt::test::HttpServer m_http;
    std::mutex m_mutex;
    std::map<long long, std::string> m_files;  // id -> content
    long long m_nextId = 1;
    size_t m_total = 0;
};

}  // namespace demo
