// A loopback HTTP server for tests: listens on a port of 127.0.0.1 (a free one unless one is asked
// for) and runs the handlers the test installs on its own thread.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace vt::test {

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Install handlers before Start().
    httplib::Server& server() { return *server_; }
    // Throws when it cannot listen on the port (0: any free one).
    void Start(int port = 0);
    void Stop();

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace vt::test
