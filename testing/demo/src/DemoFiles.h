// The demo's file server: pictures and files the clients send go up here and their receivers fetch
// them, kept in a folder (so a later run serves them again) or, without one, in memory for as long
// as the demo runs; on the same port, the document service of the document window (the emulator,
// mounted) with the demo accounts' and the organisation's files, and the default avatars the
// avatar choosers list. Loopback only; the handlers run on
// the server's own threads.
#pragma once

#include <atomic>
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
    static constexpr size_t kMaxFile = 16u << 20;    // one document upload
    static constexpr size_t kMaxUpload = 50u << 20;  // one chat file: an offline file's limit
    static constexpr size_t kMaxTotal = 256u << 20;  // all the demo keeps
    static constexpr int kMaxHoldSeconds = 120;      // an upload held longer is answered anyway

    DemoFiles();
    ~DemoFiles();
    // Keeps the uploads and the document service's folders in the folder (made when missing) and
    // serves what an earlier run kept there; false with a reason when the folder cannot be used.
    // Before Start.
    bool KeepIn(const std::string& folder, std::string* error = nullptr);
    // Listens on the port of 127.0.0.1 when it is given and free, else on a free one; throws when it
    // cannot listen at all.
    void Start(int port = 0);
    // While the file holdFile exists, a picture or chat file upload waits for its answer (at most
    // kMaxHoldSeconds): a transfer that stays running for as long as a test needs. Before Start.
    void SetUploadHold(std::string holdFile) { m_holdFile = std::move(holdFile); }
    // Uploads waiting for the hold file to go.
    int HeldUploads() const { return m_held; }
    int port() const { return m_http.port(); }
    vt::test::DocService& documents() { return *m_docs; }

    // Serves content at "/moments/<name>" (GET) for as long as the demo runs; the address returned.
    // After Start.
    std::string Serve(const std::string& name, std::string content);

    // Whether a request is the document service's: its own operations, a download with a token,
    // an upload into a document folder (pictures go to "im", "avatar" or "workline").
    static bool IsDocumentRequest(const httplib::Request& req);
    // The default avatars' list and downloads ("category=sys", type "avatar" or "mucAvatar").
    static bool IsDefaultAvatarRequest(const httplib::Request& req);

private:
    void Pictures(const httplib::Request& req, httplib::Response& res);
    static void DefaultAvatars(const httplib::Request& req, httplib::Response& res);
    void WaitWhileHeld();
    // Under m_mutex.
    bool Keep(long long id, const std::string& content);
    bool Find(long long id, std::string* content) const;

    const std::unique_ptr<vt::test::DocService> m_docs;  // outlives the server, which calls it
    vt::test::HttpServer m_http;
    std::mutex m_mutex;
    std::string m_folder;                         // the kept files, named by their ids
    std::map<long long, std::string> m_files;     // id -> content, without a folder
    std::map<std::string, std::string> m_served;  // the demo's own files: name -> content
    long long m_nextId = 1;
    size_t m_total = 0;
    std::string m_holdFile;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_held{0};
};

}  // namespace demo
