/*
 * Answers the document store's HTTP calls (list, upload, download, delete, move, transmit, share)
 * from files held in memory. A request enters Handle, which records it, lets a scripted status or
 * reply answer first, and otherwise checks the token and acts on the files. An addition, removal
 * or move goes through Changed, which numbers it with the next revision and, once KeepIn has named
 * a file, saves the whole state there. A client lists with the revision it last saw and gets what
 * changed since. One mutex guards the files, owners, changes and scripts, and the private helpers
 * that touch them expect it to be held already.
 */
#include "docservice/DocService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/HttpServer.h"
#include "testing/TextUtil.h"

namespace vt::test {
namespace {

// One file as the listings show it. Real content decides the size; the synthetic size counts only
// while the content is empty.
std::string Entry(const DocService::File& f) {
    uint64_t size = f.content.empty() ? f.syntheticSize : f.content.size();
    return "{\"fileId\":" + JsonText(f.id) + ",\"fileName\":" + JsonText(f.name) +
           ",\"updateTime\":" + JsonText(f.updateTime) + ",\"fileSize\":" + std::to_string(size) + "}";
}

// Files of these types are listed by the token of their organisation, not by that of a user.
bool IsOrgType(const std::string& type) {
    return type == "orgFile" || type == "orgOfficeFile" || type == "orgOther";
}

// A byte of a synthetic file depends on its offset alone, so a download starting anywhere yields
// the same bytes: offset 0 gives 'a', offset 27 gives 'b'.
char Generated(uint64_t offset) { return static_cast<char>('a' + offset % 26); }

// The local time now as the listings give it, "YYYY-MM-DD hh:mm".
std::string MinuteNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form, because several server threads may stamp uploads at once.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The kept file: a header line, then fields, each as its length, ':', its bytes and a new line.
constexpr const char* kKeptHeader = "veltis-docservice 1\n";

// "abc" becomes "3:abc" and a new line. As the length comes first, the text may itself hold
// colons, new lines or zero bytes.
void PutField(std::ostream& out, const std::string& text) { out << text.size() << ':' << text << '\n'; }

bool GetField(std::istream& in, std::string* text) {
    size_t size = 0;
    char colon = 0;
    // A length above 64 MiB is refused before the resize, so a damaged number cannot demand huge
    // memory.
    if (!(in >> size) || !in.get(colon) || colon != ':' || size > (64u << 20))
        return false;
    text->resize(size);
    char end = 0;
    return in.read(text->data(), static_cast<std::streamsize>(size)) && in.get(end) && end == '\n';
}

// Writes the fields in the order GetFile reads them; the two must change together.
void PutFile(std::ostream& out, const DocService::File& f, bool withContent) {
    for (const std::string* field : {&f.id, &f.category, &f.type, &f.name, &f.orgId, &f.updateTime})
        PutField(out, *field);
    PutField(out, withContent ? f.content : std::string());
    // A record without its content keeps the content's length as its synthetic size, so Entry
    // still reports it. Five bytes of content are written as an empty field and "5"; with the
    // content kept, the synthetic size is written as it is.
    PutField(out, std::to_string(withContent || f.content.empty() ? f.syntheticSize : f.content.size()));
}

bool GetFile(std::istream& in, DocService::File* f) {
    std::string size;
    for (std::string* field :
         {&f->id, &f->category, &f->type, &f->name, &f->orgId, &f->updateTime, &f->content})
        if (!GetField(in, field))
            return false;
    if (!GetField(in, &size) || size.empty() || size.find_first_not_of("0123456789") != std::string::npos)
        return false;
    f->syntheticSize = std::stoull(size);
    return true;
}

}  // namespace

// The standalone form: one user and an HTTP server of its own, which passes GET and POST on every
// path to Handle. The routes are set before the server starts.
DocService::DocService(std::string userId, std::string auth, std::string separator)
    : m_users{{std::move(userId), std::move(auth)}},
      m_separator(std::move(separator)),
      m_http(std::make_unique<HttpServer>()) {
    auto& s = m_http->server();
    // A held download occupies its worker while it waits, so the pool needs threads to spare for
    // other requests. The server takes ownership of the pool.
    s.new_task_queue = [] { return new httplib::ThreadPool(16); };
    auto handler = [this](const httplib::Request& q, httplib::Response& r) { Handle(q, r); };
    s.Get(R"(/(.*))", handler);
    s.Post(R"(/(.*))", handler);
    m_http->Start();
}

// The mounted form leaves m_http null. Requests must be handed to Handle from outside, and SetBase
// supplies the address used in links.
DocService::DocService(std::vector<User> users, std::string separator)
    : m_users(std::move(users)), m_separator(std::move(separator)) {}

std::string DocService::base() const {
    if (m_http)
        return m_http->base();
    std::lock_guard lock(m_mutex);
    return m_base;
}

void DocService::SetBase(const std::string& base) {
    std::lock_guard lock(m_mutex);
    m_base = base;
}

// Held downloads are woken before the server is stopped, since they would otherwise go on waiting
// in their workers. The server is then destroyed ahead of the members its handlers use.
DocService::~DocService() {
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_cv.notify_all();
    if (m_http)
        m_http->Stop();
    m_http.reset();
}

std::string DocService::Md5Hex(const std::string& bytes) { return vt::test::Md5Hex(bytes); }

std::string DocService::UserToken() const {
    return m_users.empty() ? std::string() : UserToken(m_users.front().id);
}

// The token is the MD5 of id, separator and auth joined. An unknown user gives an empty string.
std::string DocService::UserToken(const std::string& userId) const {
    for (const User& u : m_users)
        if (u.id == userId)
            return Md5Hex(u.id + m_separator + u.auth);
    return std::string();
}

// Finds the user by computing each one's token again and comparing. Empty means that nobody
// matches, which callers treat as a refusal.
std::string DocService::TokenUser(const std::string& token) const {
    for (const User& u : m_users)
        if (!token.empty() && token == Md5Hex(u.id + m_separator + u.auth))
            return u.id;
    return std::string();
}

// A file with no owner entry, as AddFile leaves a new id, is open to every known user.
bool DocService::OwnerFits(const std::string& user, const File& file) const {
    auto it = m_owners.find(file.id);
    return it == m_owners.end() || it->second == user;
}

// Either a user's token or the MD5 of the file's organisation id opens a file. A file without an
// organisation has only the first way.
bool DocService::TokenFits(const std::string& token, const File& file) const {
    const std::string user = TokenUser(token);
    return (!user.empty() && OwnerFits(user, file)) || (!file.orgId.empty() && token == Md5Hex(file.orgId));
}

void DocService::AddFile(const File& file) {
    std::lock_guard lock(m_mutex);
    m_files[file.id] = file;
    Changed(true, file);
}

void DocService::AddFileOf(const std::string& owner, const File& file) {
    std::lock_guard lock(m_mutex);
    // The owner goes in before Changed, which saves the owners along with the files.
    m_owners[file.id] = owner;
    m_files[file.id] = file;
    Changed(true, file);
}

void DocService::RemoveFile(const std::string& id) {
    std::lock_guard lock(m_mutex);
    auto it = m_files.find(id);
    if (it == m_files.end())
        return;
    // The deletion record needs the file's category, type and id for later listings, so it is
    // copied before the erase. The owner entry stays, so that the deletion is still listed to the
    // owner only.
    const File gone = it->second;
    m_files.erase(it);
    Changed(false, gone);
}

std::optional<DocService::File> DocService::FindFile(const std::string& id) {
    std::lock_guard lock(m_mutex);
    auto it = m_files.find(id);
    // The caller gets a copy, which stays valid when another thread changes or removes the file.
    return it == m_files.end() ? std::nullopt : std::optional<File>(it->second);
}

size_t DocService::FileCount() {
    std::lock_guard lock(m_mutex);
    return m_files.size();
}

// The same text ListReply returns as updateTime and accepts back as a starting point.
std::string DocService::Watermark() {
    std::lock_guard lock(m_mutex);
    return "rev " + std::to_string(m_revision);
}

// The operation is the path without its leading slash. The given JSON then replaces the normal
// handling, token check included, until ClearScript; a status set for the same operation wins over
// it.
void DocService::SetReply(const std::string& op, const std::string& json) {
    std::lock_guard lock(m_mutex);
    m_replies[op] = json;
}

void DocService::SetStatus(const std::string& op, int status) {
    std::lock_guard lock(m_mutex);
    m_statuses[op] = status;
}

void DocService::ClearScript(const std::string& op) {
    std::lock_guard lock(m_mutex);
    m_replies.erase(op);
    m_statuses.erase(op);
}

// While held, a download still sends its first kHeldBytes bytes and then waits in Serve until
// released.
void DocService::HoldDownloads(bool hold) {
    {
        std::lock_guard lock(m_mutex);
        m_hold = hold;
    }
    m_cv.notify_all();
}

std::vector<DocService::Request> DocService::Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<DocService::Request> DocService::RequestsTo(const std::string& op) {
    std::vector<Request> out;
    // Requests takes the lock and returns a copy, so this must not be called with the mutex held.
    for (auto& r : Requests())
        if (r.path == "/" + op)
            out.push_back(r);
    return out;
}

// Counts every request recorded so far, not only those after the call, and gives up with false
// after 30 seconds.
bool DocService::WaitForRequests(const std::string& op, size_t count) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::seconds(30), [&] {
        return std::count_if(m_requests.begin(), m_requests.end(), [&](const Request& r) {
                   return r.path == "/" + op;
               }) >= static_cast<long>(count);
    });
}

void DocService::Changed(bool added, const File& file) {
    // The first change gets revision 1, which leaves 0 to mean that a client has seen nothing.
    m_changes.push_back({++m_revision, added, file});
    // A failed save is only reported: the change stays in memory and the next one tries again.
    if (!m_keptPath.empty() && !Save())
        std::fprintf(stderr, "document service: cannot write %s\n", m_keptPath.c_str());
}

// An existing file replaces what is in memory; without one the present state is written at once.
// On failure the path is cleared, so later changes are not saved.
bool DocService::KeepIn(const std::string& path, std::string* error) {
    std::lock_guard lock(m_mutex);
    m_keptPath = path;
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return Load(error);
    if (!Save()) {
        if (error)
            *error = "cannot write the document service's file " + path;
        m_keptPath.clear();
        return false;
    }
    return true;
}

// Writes the fields in the exact order Load reads them.
bool DocService::Save() const {
    std::ostringstream out;
    out << kKeptHeader;
    PutField(out, std::to_string(m_revision));
    PutField(out, std::to_string(m_nextId));
    PutField(out, std::to_string(m_files.size()));
    for (const auto& [id, f] : m_files)
        PutFile(out, f, true);
    PutField(out, std::to_string(m_owners.size()));
    for (const auto& [id, owner] : m_owners) {
        PutField(out, id);
        PutField(out, owner);
    }
    // the changes' sizes are what their listings name; their bytes are the files'
    PutField(out, std::to_string(m_changes.size()));
    for (const Change& c : m_changes) {
        PutField(out, std::to_string(c.revision));
        PutField(out, c.added ? "1" : "0");
        PutFile(out, c.file, false);
    }
    // The new state goes to a side file that is renamed over the old one only when complete, so a
    // failed write leaves the previous file as it was.
    const std::string part = m_keptPath + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        const std::string bytes = out.str();
        // Buffered bytes may fail only when they are flushed, so the flush is checked too.
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, m_keptPath, ec);
    return !ec;
}

bool DocService::Load(std::string* error) {
    std::ifstream in(m_keptPath, std::ios::binary);
    std::string header(std::char_traits<char>::length(kKeptHeader), '\0');
    auto number = [&](long long* value) {
        std::string text;
        // At most 18 digits, which always fit a long long, so the conversion cannot overflow.
        if (!GetField(in, &text) || text.empty() || text.size() > 18 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *value = std::stoll(text);
        return true;
    };
    // Everything is read into locals and moved to the members only at the end, so a damaged file
    // leaves the memory unchanged.
    std::map<std::string, File> files;
    std::map<std::string, std::string> owners;
    std::vector<Change> changes;
    long long revision = 0, nextId = 0, count = 0;
    bool ok = in.read(header.data(), static_cast<std::streamsize>(header.size())) && header == kKeptHeader &&
              number(&revision) && number(&nextId) && number(&count);
    // The first failure clears ok, which ends this loop and skips the later ones.
    for (long long i = 0; ok && i < count; ++i) {
        File f;
        ok = GetFile(in, &f);
        files[f.id] = f;
    }
    ok = ok && number(&count);
    for (long long i = 0; ok && i < count; ++i) {
        std::string id, owner;
        ok = GetField(in, &id) && GetField(in, &owner);
        owners[id] = owner;
    }
    ok = ok && number(&count);
    for (long long i = 0; ok && i < count; ++i) {
        long long rev = 0;
        std::string added;
        File f;
        ok = number(&rev) && GetField(in, &added) && GetFile(in, &f);
        changes.push_back({static_cast<int>(rev), added == "1", f});
    }
    if (!ok) {
        if (error)
            *error = "the document service's file " + m_keptPath + " is damaged";
        // Without a path, later changes do not overwrite the damaged file.
        m_keptPath.clear();
        return false;
    }
    m_files = std::move(files);
    m_owners = std::move(owners);
    m_changes = std::move(changes);
    m_revision = static_cast<int>(revision);
    m_nextId = static_cast<int>(nextId);
    return true;
}

// The extra text must bring its own leading comma. Reply(401) gives {"result":"401"}.
std::string DocService::Reply(int result, const std::string& extra) {
    return "{\"result\":\"" + std::to_string(result) + "\"" + extra + "}";
}

std::string DocService::ListReply(const std::map<std::string, std::string>& p) {
    const std::string& token = p.count("token") ? p.at("token") : "";
    const std::string category = p.count("category") ? p.at("category") : "";
    const std::string type = p.count("type") ? p.at("type") : "";
    std::string since = p.count("updateTime") ? p.at("updateTime") : "";
    // "rev 7" gives 7. A missing or differently formed value gives 0, which asks for the full
    // listing.
    int from = since.rfind("rev ", 0) == 0 ? std::atoi(since.c_str() + 4) : 0;
    const std::string user = TokenUser(token);
    auto fits = [&](const File& f) {
        if (f.category != category || f.type != type)
            return false;
        // A wrong token for an organisation type therefore gives an empty list, while an unknown
        // user asking for another type gets 401.
        return IsOrgType(type) ? token == Md5Hex(f.orgId) : OwnerFits(user, f);
    };
    if (!IsOrgType(type) && user.empty())
        return Reply(401, ",\"description\":\"token\"");
    std::string added, deleted;
    if (from == 0) {
        for (const auto& [id, f] : m_files)
            if (fits(f))
                added += (added.empty() ? "" : ",") + Entry(f);
    } else {
        for (const Change& c : m_changes) {
            if (c.revision <= from || !fits(c.file))
                continue;
            // An addition is listed only if the file still exists, and with its present data. If a
            // file was added in revision 4 and deleted in 5, a client at "rev 3" finds it in
            // delList alone.
            if (c.added && m_files.count(c.file.id))
                added += (added.empty() ? "" : ",") + Entry(m_files.at(c.file.id));
            else if (!c.added)
                deleted += (deleted.empty() ? "" : ",") + Entry(c.file);
        }
    }
    return Reply(200, ",\"updateTime\":" + JsonText("rev " + std::to_string(m_revision)) + ",\"addList\":[" +
                          added + "],\"delList\":[" + deleted + "]");
}

void DocService::Serve(const File& file, httplib::Response& r) {
    const uint64_t size = file.content.empty() ? file.syntheticSize : file.content.size();
    // The provider runs after Handle has returned, when the file may be deleted or moved, so it
    // keeps its own copy of the content.
    const std::string content = file.content;
    r.set_content_provider(size, "application/octet-stream",
                           [this, content, size](size_t offset, size_t length, httplib::DataSink& sink) {
                               const size_t kHeld = kHeldBytes;
                               if (offset >= kHeld) {
                                   std::unique_lock lock(m_mutex);
                                   // Closing also ends the wait; returning false then breaks the
                                   // download off.
                                   m_cv.wait(lock, [this] { return !m_hold || m_closing; });
                                   if (m_closing)
                                       return false;
                               }
                               size_t n = std::min<size_t>(length, 256 * 1024);
                               // The chunk is cut at the held limit, so the next call starts
                               // exactly there and meets the wait above.
                               if (offset < kHeld)
                                   n = std::min(n, kHeld - offset);
                               n = std::min<uint64_t>(n, size - offset);
                               std::string chunk(n, '\0');
                               for (size_t i = 0; i < n; ++i)
                                   chunk[i] = content.empty() ? Generated(offset + i) : content[offset + i];
                               return sink.write(chunk.data(), chunk.size());
                           });
}

// The order matters: record the request, apply scripts, handle list and upload, then find the file
// and check its token for the operations that name one.
void DocService::Handle(const httplib::Request& q, httplib::Response& r) {
    Request rec;
    rec.method = q.method;
    rec.path = q.path;
    rec.target = q.target;
    for (const auto& [k, v] : q.params)
        rec.params[k] = v;
    rec.expectHeader = q.has_header("Expect") ? q.get_header_value("Expect") : "<none>";
    rec.transferEncodingHeader = q.get_header_value("Content-Transfer-Encoding");
    if (q.has_file("file")) {
        const auto part = q.get_file_value("file");
        rec.partName = part.name;
        rec.partFileName = part.filename;
        rec.partContentType = part.content_type;
        rec.partContent = part.content;
    }
    const std::string op = q.path.substr(1);
    auto param = [&](const char* key) { return rec.params.count(key) ? rec.params.at(key) : std::string(); };

    // A lock that can be released early, as the download branch does.
    std::unique_lock lock(m_mutex);
    // mounted (the demo, running for hours) it keeps no record of what it was asked
    if (m_http) {
        // Recorded before the scripts are applied, so WaitForRequests also sees requests with a
        // scripted answer.
        m_requests.push_back(rec);
        m_cv.notify_all();
    }
    if (auto it = m_statuses.find(op); it != m_statuses.end()) {
        r.status = it->second;
        r.set_content("{\"result\":\"" + std::to_string(it->second) + "\"}", "application/json");
        return;
    }
    if (auto it = m_replies.find(op); it != m_replies.end()) {
        r.set_content(it->second, "application/json");
        return;
    }
    const std::string token = param("token");
    if (op == "list") {
        r.set_content(ListReply(rec.params), "application/json");
        return;
    }
    if (op == "upload") {
        const std::string user = TokenUser(token);
        // The profile must be the token's own user, so nobody uploads in another's name.
        if (user.empty() || param("profileId") != user) {
            r.set_content(Reply(401), "application/json");
            return;
        }
        // The hash covers the received bytes; on a mismatch nothing is stored and no id is used
        // up.
        if (rec.partName != "file" || Md5Hex(rec.partContent) != param("hashCode")) {
            r.set_content(Reply(400, ",\"description\":\"hash mismatch\""), "application/json");
            return;
        }
        // The id counter is saved with the state, so numbering goes on after a reload instead of
        // repeating ids.
        File f{"F" + std::to_string(m_nextId++),
               param("category"),
               param("type"),
               param("fileName"),
               "",
               rec.partContent,
               0,
               MinuteNow()};  // stamped when it arrives
        m_files[f.id] = f;
        m_owners[f.id] = user;
        Changed(true, f);
        r.set_content(Reply(200, ",\"fileId\":" + JsonText(f.id)), "application/json");
        return;
    }
    const std::string id = param(op == "move" ? "srcFileId" : "fileId");
    auto it = m_files.find(id);
    // Only a download reports failure through the HTTP status; the others carry it in the JSON
    // result. An unknown operation that names no existing file ends here as well.
    if (it == m_files.end()) {
        if (op == "download")
            r.status = 404;
        else
            r.set_content(Reply(404, ",\"description\":\"no such file\""), "application/json");
        return;
    }
    File& f = it->second;
    if (!TokenFits(token, f)) {
        if (op == "download")
            r.status = 403;
        else
            r.set_content(Reply(401, ",\"description\":\"token\""), "application/json");
        return;
    }
    if (op == "download") {
        // The reference into the map may dangle once the lock is gone, so the file is copied
        // first.
        const File copy = f;
        lock.unlock();
        Serve(copy, r);
    } else if (op == "delete") {
        const File gone = f;
        m_files.erase(it);
        Changed(false, gone);
        r.set_content(Reply(200, ",\"description\":\"deleted\""), "application/json");
    } else if (op == "move") {
        // A move counts as two changes: from revision 5, 6 removes the file from its old category
        // and type, and 7 adds it to the new. The removal must be recorded before the fields
        // change, or a listing of the old place would miss it. Changed then saves both.
        m_changes.push_back({++m_revision, false, f});
        f.category = param("tagCategory");
        f.type = param("tagType");
        Changed(true, f);
        r.set_content(Reply(200, ",\"description\":\"moved\""), "application/json");
    } else if (op == "transmit" || op == "share") {
        // The address is read directly because base() would lock the mutex again when mounted, and
        // this thread already holds it.
        r.set_content(
            Reply(200, ",\"url\":" + JsonText((m_http ? m_http->base() : m_base) + "/download?fileId=" + id)),
            "application/json");
    } else {
        r.status = 404;
    }
}

}  // namespace vt::test
