// A file on a loopback HTTP server that sends its first piece and then waits until the test lets
// it go on: for cancelling a running transfer. Started() and Release() may be called from any
// thread; release it before the server stops.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include <httplib.h>

class CStallingFile {
public:
    // Serves path (1 MiB of 's') on server.
    void Install(httplib::Server& server, const std::string& path) {
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1 << 20, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         const std::string piece(4096, 's');
                                         if (!sink.write(piece.data(), piece.size()))
                                             return false;
                                         if (offset == 0) {
                                             m_started = true;
                                             std::unique_lock lock(m_mutex);
                                             m_goOn.wait(lock, [this] { return m_released; });
                                         }
                                         return true;
                                     });
        });
    }
    bool Started() const { return m_started.load(); }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_goOn.notify_all();
    }

private:
    std::atomic<bool> m_started{false};
    std::mutex m_mutex;
    std::condition_variable m_goOn;
    bool m_released = false;
};
