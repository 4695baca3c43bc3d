// The demo's file server: pictures the clients send go up here and their receivers fetch them,
// kept in memory for as long as the demo runs; on the same port, the document service of the
// document window (the emulator, mounted) with the demo accounts' and the organisation's files.
// Loopback only; the handlers run on the server's own threads.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "docservice/DocService.h"
#include "testing/HttpServer.h"

namespace demo {

class DemoFiles {
public:
    static constexpr size_t kMaxFile = 16u << 20;    // one upload
    static constexpr size_t kMaxTotal = 256u << 20;  // all the demo keeps

    DemoFiles();
    ~DemoFiles();
    // Listens on a free port of 127.0.0.1; throws when it cannot.
    void Start();
    int port() const { return m_http.port(); }
    vt::test::DocService& documents() { return *m_docs; }

    // Whether a request is the document service's: its own operations, a download with a token,
    // an upload into a document folder (pictures go to "im", "avatar" or "workline").
    static bool IsDocumentRequest(const httplib::Request& req);

private:
    void Pictures(const httplib::Request& req, httplib::Response& res);

    const std::unique_ptr<vt::test::DocService> m_docs;  // outlives the server, which calls it
    vt::test::HttpServer m_http;
    std::mutex m_mutex;
    std::map<long long, std::string> m_files;  // id -> content
    long long m_nextId = 1;
    size_t m_total = 0;
};

}  // namespace demo
