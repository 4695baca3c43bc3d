// A loopback update server for the launcher's downloader and updater tests: serves files by path (byte ranges
// unless told to ignore them), answers the two web-server requests with scripted texts, can stall a path, and
// records every request. Built on vt::test::HttpServer; it never uses the updater's code.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "testing/HttpServer.h"

namespace vt::test {

class UpdateServer {
public:
    struct Request {
        std::string method, path, range, body;
    };

    UpdateServer() {
        auto& s = http_.server();
        // A stalled answer keeps its server thread until the stall is cleared or the server goes,
        // and idle keep-alive connections hold one each: the default pool of 8 could run dry and
        // leave later requests of the same test unanswered.
        s.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        s.Get(R"(/(.*))", [this](const httplib::Request& q, httplib::Response& r) { Serve(q, r); });
        s.Post(R"(/(.*))", [this](const httplib::Request& q, httplib::Response& r) { Serve(q, r); });
        http_.Start();
    }
    ~UpdateServer() {
        {
            std::lock_guard<std::mutex> g(m_);
            released_ = true;
        }
        cv_.notify_all();
        http_.Stop();
    }

    std::string base() const { return http_.base(); }
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(http_.port()); }

    void SetFile(const std::string& path, const std::string& content) {
        std::lock_guard<std::mutex> g(m_);
        files_[path] = content;
    }
    // A scripted answer to a POST of path (the web-server requests).
    void SetReply(const std::string& path, const std::string& text) { SetFile(path, text); }
    void SetIgnoreRange(bool on) { ignoreRange_ = on; }
    // Answers of this path send their first bytes and then nothing, until the server goes.
    void SetStall(const std::string& path) {
        std::lock_guard<std::mutex> g(m_);
        stall_.insert(path);
    }
    // Also ends the answers that stall now (their connections close).
    void ClearStall() {
        {
            std::lock_guard<std::mutex> g(m_);
            stall_.clear();
            ++stallRound_;
        }
        cv_.notify_all();
    }
    // An answer of 404 for this path.
    void SetMissing(const std::string& path) {
        std::lock_guard<std::mutex> g(m_);
        files_.erase(path);
    }
    std::vector<Request> requests() {
        std::lock_guard<std::mutex> g(m_);
        return log_;
    }
    size_t CountRequests(const std::string& path) {
        size_t n = 0;
        for (auto& r : requests())
            n += r.path == path;
        return n;
    }

private:
    void Serve(const httplib::Request& q, httplib::Response& r) {
        std::string content;
        bool stall;
        int round = 0;
        {
            std::lock_guard<std::mutex> g(m_);
            log_.push_back(Request{q.method, q.path, q.get_header_value("Range"), q.body});
            auto it = files_.find(q.path);
            if (it == files_.end()) {
                r.status = 404;
                return;
            }
            content = it->second;
            stall = stall_.count(q.path) > 0;
            round = stallRound_;
        }
        if (ignoreRange_)
            const_cast<httplib::Request&>(q).ranges.clear();
        if (stall) {
            r.status = 200;
            r.set_content_provider(content.size(), "application/octet-stream",
                                   [this, content, round](size_t off, size_t, httplib::DataSink& sink) {
                                       if (off == 0)
                                           sink.write(content.data(), std::min<size_t>(16, content.size()));
                                       std::unique_lock<std::mutex> g(m_);
                                       cv_.wait_for(g, std::chrono::seconds(60), [this, round] {
                                           return released_ || stallRound_ != round;
                                       });
                                       return false;
                                   });
            return;
        }
        r.status = 200;
        r.set_content(content, "application/octet-stream");
    }

    static constexpr size_t kServerThreads = 64;
    vt::test::HttpServer http_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    int stallRound_ = 0;
    std::atomic<bool> ignoreRange_{false};
    std::map<std::string, std::string> files_;
    std::set<std::string> stall_;
    std::vector<Request> log_;
};

}  // namespace vt::test
