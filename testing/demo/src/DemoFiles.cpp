#include "DemoFiles.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "DemoData.h"

namespace demo {
namespace {

void DemoFilesJson(httplib::Response& res, const std::string& json) {
    res.set_content(json, "application/json");
}

std::vector<vt::test::DocService::User> DocumentUsers() {
    std::vector<vt::test::DocService::User> users;
    for (const DemoUser& u : Users())
        users.push_back({u.account.node, u.account.password});
    return users;
}

}  // namespace

DemoFiles::DemoFiles() : m_docs(std::make_unique<vt::test::DocService>(DocumentUsers(), kTokenSeparator)) {
    FillDocuments(*m_docs);
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
        if (IsDocumentRequest(req)) {
            // documents are kept in memory too: one upload no larger than a picture's
            if (req.has_file("file") && req.get_file_value("file").content.size() > kMaxFile)
                res.status = 413;
            else
                m_docs->Handle(req, res);
        } else
            Pictures(req, res);
    };
    httplib::Server& s = m_http.server();
    s.Get(R"(/(.*))", route);
    s.Post(R"(/(.*))", route);
}

DemoFiles::~DemoFiles() {
    m_stopping = true;
    m_http.Stop();
}

void DemoFiles::WaitWhileHeld() {
    if (m_holdFile.empty())
        return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxHoldSeconds);
    std::error_code ec;
    ++m_held;
    while (!m_stopping && std::filesystem::exists(m_holdFile, ec) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --m_held;
}

void DemoFiles::Start() {
    m_http.Start();
    m_docs->SetBase(m_http.base());
}

bool DemoFiles::IsDocumentRequest(const httplib::Request& req) {
    const std::string& path = req.path;
    if (path == "/list" || path == "/delete" || path == "/move" || path == "/transmit" || path == "/share")
        return true;
    if (path == "/download")
        return req.has_param("token");
    if (path == "/upload") {
        const std::string type = req.get_param_value("type");
        return !type.empty() && type != "im" && type != "avatar" && type != "workline";
    }
    return false;
}

void DemoFiles::Pictures(const httplib::Request& req, httplib::Response& res) {
    // nothing is resumed: every upload starts at its first byte
    if (req.method == "GET" && req.path == "/preupload") {
        DemoFilesJson(res, "{\"status\":200,\"fastUpload\":false,\"cursor\":0}");
    } else if (req.method == "POST" && req.path == "/upload") {
        if (!req.has_file("file")) {
            res.status = 400;
            return;
        }
        WaitWhileHeld();
        const httplib::MultipartFormData& file = req.get_file_value("file");
        std::lock_guard lock(m_mutex);
        if (file.content.size() > kMaxFile || m_total + file.content.size() > kMaxTotal) {
            res.status = 413;
            return;
        }
        const long long id = m_nextId++;
        m_total += file.content.size();
        m_files[id] = file.content;
        DemoFilesJson(res, "{\"status\":200,\"url\":\"" + m_http.base() +
                               "/download?fileId=" + std::to_string(id) + "\"}");
    } else if (req.method == "GET" && req.path == "/download") {
        const long long id = std::atoll(req.get_param_value("fileId").c_str());
        std::lock_guard lock(m_mutex);
        auto it = m_files.find(id);
        if (it == m_files.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    } else {
        res.status = 404;
    }
}

}  // namespace demo
