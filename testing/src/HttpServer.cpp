/*
 * Serves HTTP on loopback from a thread of its own, between Start and Stop.
 */
#include "testing/HttpServer.h"

#include <stdexcept>

#include "testing/Wait.h"

namespace vt::test {

HttpServer::HttpServer() : server_(std::make_unique<httplib::Server>()) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(int port) {
    // Binding happens before the thread starts, so port_ is known and a failure throws in the
    // caller. Port 0 takes a free one.
    port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1)
                     : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    if (!WaitUntil([this] { return server_->is_running(); })) {
        Stop();
        throw std::runtime_error("the loopback server did not start");
    }
}

void HttpServer::Stop() {
    // Makes a repeated Stop harmless.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

}  // namespace vt::test
