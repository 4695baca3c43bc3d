#include "DemoFiles.h"

#include <cstdlib>

namespace demo {
namespace {

void Json(httplib::Response& res, const std::string& json) { res.set_content(json, "application/json"); }

}  // namespace

DemoFiles::DemoFiles() {
    httplib::Server& s = m_http.server();
    // nothing is resumed: every upload starts at its first byte
    s.Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
        Json(res, "{\"status\":200,\"fastUpload\":false,\"cursor\":0}");
    });
    s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_file("file")) {
            res.status = 400;
            return;
        }
        const httplib::MultipartFormData& file = req.get_file_value("file");
        std::lock_guard lock(m_mutex);
        if (file.content.size() > kMaxFile || m_total + file.content.size() > kMaxTotal) {
            res.status = 413;
            return;
        }
        const long long id = m_nextId++;
        m_total += file.content.size();
        m_files[id] = file.content;
        Json(res, "{\"status\":200,\"url\":\"http://127.0.0.1:" + std::to_string(m_http.port()) +
                      "/download?fileId=" + std::to_string(id) + "\"}");
    });
    s.Get("/download", [this](const httplib::Request& req, httplib::Response& res) {
        const long long id = std::atoll(req.get_param_value("fileId").c_str());
        std::lock_guard lock(m_mutex);
        auto it = m_files.find(id);
        if (it == m_files.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    });
}

void DemoFiles::Start() { m_http.Start(); }

}  // namespace demo
