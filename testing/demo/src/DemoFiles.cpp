/*
 * Sends each GET or POST on one port to one of three handlers: the built-in avatars, the mounted
 * document service, or the picture and chat file code, which also answers 404 for what nobody
 * claims. An upload gets a number from m_nextId, is stored by Keep and is answered with a download
 * address carrying that number, which Find later resolves. The handlers share the stored files,
 * the served map, the next id and the running total, guarded by m_mutex. KeepIn has to come before
 * Start, since it sets the folder and the first free id, and Serve after it, since its addresses
 * need the bound port.
 */
#include "DemoFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "DemoData.h"

namespace demo {
namespace {

void DemoFilesJson(httplib::Response& res, const std::string& json) {
    res.set_content(json, "application/json");
}

// The document service gets the demo accounts' own names and passwords, so both sides know the
// same users.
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
        // The avatar test has to come first: a "/list" or "/download" with category=sys and a
        // token would also pass IsDocumentRequest and end up in the document service.
        if (IsDefaultAvatarRequest(req)) {
            DefaultAvatars(req, res);
        } else if (IsDocumentRequest(req)) {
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
    // Set before the server stops, so an upload waiting in WaitWhileHeld leaves at its next 20 ms
    // check instead of sitting out the rest of its 120 seconds.
    m_stopping = true;
    m_http.Stop();
}

// Polls until the hold file is gone, the time is up or the server is stopping. m_held counts the
// waiting handlers, which is what HeldUploads reports.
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

bool DemoFiles::KeepIn(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories also returns false for a folder that already exists, so the error code
    // and the folder itself are checked, not its result.
    if (ec || !fs::is_directory(folder, ec)) {
        if (error)
            *error = "cannot make the file folder " + folder;
        return false;
    }
    // the document folders of earlier runs too: the clients keep their listings' marks
    if (!m_docs->KeepIn(folder + "/documents.state", error))
        return false;
    std::lock_guard lock(m_mutex);
    m_folder = folder;
    // ids go on after the kept ones, and the kept files count against the limit
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // Skips "documents.state" and leftover ".part" files, which are not pure digits. At most
        // 18 digits always fit a long long, so atoll cannot overflow.
        if (name.empty() || name.size() > 18 || name.find_first_not_of("0123456789") != std::string::npos ||
            !e.is_regular_file())
            continue;
        // With files 3 and 7 in the folder the next upload becomes 8, so no kept file is
        // overwritten.
        m_nextId = std::max(m_nextId, std::atoll(name.c_str()) + 1);
        m_total += static_cast<size_t>(e.file_size(ec));
    }
    return true;
}

void DemoFiles::Start(int port) {
    try {
        m_http.Start(port);
    } catch (const std::exception&) {
        // Port 0 already asked for a free port, so a second try would be the same request; the
        // error goes to the caller.
        if (port <= 0)
            throw;
        m_http.Start();  // the port is taken: a free one
    }
    // The port is known only once the server listens, so the document service learns its address
    // here.
    m_docs->SetBase(m_http.base());
}

// The caller holds m_mutex. On false nothing is stored under the id, and the caller leaves m_total
// as it was.
bool DemoFiles::Keep(long long id, const std::string& content) {
    if (m_folder.empty()) {
        m_files[id] = content;
        return true;
    }
    // written under another name first: a file of the folder is always whole
    const std::string path = m_folder + "/" + std::to_string(id);
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(path + ".part", std::ios::binary | std::ios::trunc);
        if (!out.write(content.data(), static_cast<std::streamsize>(content.size())) || !out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(path + ".part", path, ec);
    return !ec;
}

bool DemoFiles::Find(long long id, std::string* content) const {
    if (m_folder.empty()) {
        auto it = m_files.find(id);
        if (it == m_files.end())
            return false;
        *content = it->second;
        return true;
    }
    std::ifstream in(m_folder + "/" + std::to_string(id), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    *content = text.str();
    return true;
}

std::string DemoFiles::Serve(const std::string& name, std::string content) {
    std::lock_guard lock(m_mutex);
    // A name served twice keeps the newer content. These entries stay in memory and do not count
    // towards m_total.
    m_served[name] = std::move(content);
    return m_http.base() + "/moments/" + name;
}

bool DemoFiles::IsDocumentRequest(const httplib::Request& req) {
    const std::string& path = req.path;
    if (path == "/list" || path == "/delete" || path == "/move" || path == "/transmit" || path == "/share")
        return true;
    // Chat file addresses carry just a fileId, so a download without a token falls through to
    // Pictures.
    if (path == "/download")
        return req.has_param("token");
    if (path == "/upload") {
        const std::string type = req.get_param_value("type");
        // An upload with no type counts as a chat file, not a document.
        return !type.empty() && type != "im" && type != "avatar" && type != "workline";
    }
    return false;
}

bool DemoFiles::IsDefaultAvatarRequest(const httplib::Request& req) {
    return (req.path == "/list" || req.path == "/download") && req.get_param_value("category") == "sys";
}

void DemoFiles::DefaultAvatars(const httplib::Request& req, httplib::Response& res) {
    // one fixed list, drawn at first use; a list asked since its time has nothing new
    constexpr int kPeople = 6, kRooms = 4, kSize = 96;
    constexpr char kListTime[] = "demo 1";
    const std::string type = req.get_param_value("type");
    const bool room = type == "mucAvatar";
    if (req.get_param_value("token").empty() || (type != "avatar" && !room)) {
        res.status = 400;
        return;
    }
    const int count = room ? kRooms : kPeople;
    const std::string prefix = room ? "room" : "person";
    if (req.path == "/list") {
        std::string added;
        // A client that sends back "demo 1" gets an empty addList; any other value gets the full
        // list, person1 to person6 or room1 to room4.
        if (req.get_param_value("updateTime") != kListTime) {
            for (int i = 1; i <= count; ++i)
                added += std::string(added.empty() ? "" : ",") + "{\"fileId\":\"" + prefix +
                         std::to_string(i) + "\",\"fileName\":\"" + prefix + std::to_string(i) + ".bmp\"}";
        }
        DemoFilesJson(res, std::string("{\"result\":\"200\",\"updateTime\":\"") + kListTime +
                               "\",\"addList\":[" + added + "],\"delList\":[]}");
        return;
    }
    const std::string id = req.get_param_value("fileId");
    for (int i = 1; i <= count; ++i) {
        if (id == prefix + std::to_string(i)) {
            // The picture index starts at 0 for person1 and at 2 for room1.
            res.set_content(DemoAvatarPicture(kSize, i - 1 + (room ? 2 : 0), room), "image/bmp");
            return;
        }
    }
    res.status = 404;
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
        // Waits before taking m_mutex; holding the lock here would block downloads and other
        // uploads for as long as the hold lasts.
        WaitWhileHeld();
        const httplib::MultipartFormData& file = req.get_file_value("file");
        std::lock_guard lock(m_mutex);
        if (file.content.size() > kMaxUpload || m_total + file.content.size() > kMaxTotal) {
            res.status = 413;
            return;
        }
        // The number is used up even when Keep fails, so ids may have gaps but are not handed out
        // twice in a run.
        const long long id = m_nextId++;
        if (!Keep(id, file.content)) {
            res.status = 500;
            return;
        }
        m_total += file.content.size();
        DemoFilesJson(res, "{\"status\":200,\"url\":\"" + m_http.base() +
                               "/download?fileId=" + std::to_string(id) + "\"}");
    } else if (req.method == "GET" && req.path.rfind("/moments/", 0) == 0) {
        std::lock_guard lock(m_mutex);
        // 9 is the length of "/moments/", so the rest of the path is the name given to Serve.
        auto it = m_served.find(req.path.substr(9));
        if (it == m_served.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    } else if (req.method == "GET" && req.path == "/download") {
        const std::string idText = req.get_param_value("fileId");
        std::string content;
        std::lock_guard lock(m_mutex);
        // an id names a file of the folder: digits only
        if (idText.empty() || idText.size() > 18 ||
            idText.find_first_not_of("0123456789") != std::string::npos ||
            !Find(std::atoll(idText.c_str()), &content)) {
            res.status = 404;
            return;
        }
        res.set_content(content, "application/octet-stream");
    } else {
        res.status = 404;
    }
}

}  // namespace demo
