/*
 * Answers GET and POST requests from scripted state through one catch-all handler. Handle records
 * each request under an operation name cut from its path and wakes the waiters. It then looks for
 * a file, a responder, a queued reply, a standing reply and the built-in token answer, in that
 * order; an unscripted path that names no operation gets 404. The setters and Handle share the
 * maps and the request log under m_mutex, so a test can change replies while the server runs.
 */
#include "tavloservice/TavloService.h"

#include <stdexcept>

#include "testing/HttpServer.h"
#include "testing/TextUtil.h"

namespace vt::test {
namespace {

const char kGateway[] = "/SolvarGateWay/authToken/getValidCode.do";
// The live-class operations, then the phone binding's code requests and its bind.
const char* const kOpFolders[] = {"/Tavlo/complex/", "/Tavlo/wxgzh/", "/Tavlo/account/"};

// For "/Tavlo/complex/getSchool.do" the prefix has 15 characters and the path 27, so 27 - 15 - 3 =
// 9 characters remain: "getSchool". The size check keeps "/Tavlo/complex/.do" from becoming an
// empty name; it comes back as the whole path.
std::string OpOf(const std::string& path) {
    if (path == kGateway)
        return "getValidCode";
    for (const std::string prefix : kOpFolders)
        if (path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size() + 3 &&
            path.compare(path.size() - 3, 3, ".do") == 0)
            return path.substr(prefix.size(), path.size() - prefix.size() - 3);
    return path;
}

std::string Body(const TavloService::Reply& reply) {
    if (reply.raw)
        return *reply.raw;
    std::string out;
    // The first member opens the object with "{", later ones follow a comma; a reply without
    // members becomes "{}".
    auto add = [&out](const std::string& member) { out += (out.empty() ? "{" : ",") + member; };
    if (reply.statusCode)
        add("\"statusCode\":" + std::to_string(*reply.statusCode));
    // data is already JSON text and goes in unquoted, so a plain word here would make the body
    // invalid JSON.
    if (reply.data)
        add("\"data\":" + *reply.data);
    if (reply.etag)
        add("\"etag\":" + TavloService::JsonText(*reply.etag));
    if (reply.info)
        add("\"info\":" + TavloService::JsonText(*reply.info));
    return out.empty() ? "{}" : out + "}";
}

}  // namespace

TavloService::TavloService(std::string validToken, int port)
    : m_validToken(std::move(validToken)), m_http(std::make_unique<HttpServer>()) {
    auto& s = m_http->server();
    auto handler = [this](const httplib::Request& q, httplib::Response& r) { Handle(q, r); };
    s.Get(R"(/(.*))", handler);
    s.Post(R"(/(.*))", handler);
    try {
        m_http->Start(port);
    } catch (const std::exception&) {
        // With no particular port requested there is nothing to fall back from, so the failure
        // reaches the caller.
        if (port <= 0)
            throw;
        m_http->Start();  // the port is taken: a free one
    }
}

TavloService::~TavloService() {
    // Handlers reach the mutex and the maps through this, so the server has to stop while those
    // members still exist.
    m_http->Stop();
    m_http.reset();
}

std::string TavloService::base() const { return m_http->base() + "/"; }

int TavloService::port() const { return m_http->port(); }

std::string TavloService::validToken() {
    std::lock_guard lock(m_mutex);
    return m_validToken;
}

void TavloService::SetValidToken(const std::string& token) {
    std::lock_guard lock(m_mutex);
    m_validToken = token;
}

void TavloService::SetReply(const std::string& op, const Reply& reply) {
    std::lock_guard lock(m_mutex);
    m_replies[op] = reply;
}

void TavloService::QueueReply(const std::string& op, const Reply& reply) {
    std::lock_guard lock(m_mutex);
    m_queued[op].push_back(reply);
}

void TavloService::SetResponder(const std::string& op, Responder responder) {
    std::lock_guard lock(m_mutex);
    m_responders[op] = std::move(responder);
}

void TavloService::AddFile(const std::string& path, const std::string& bytes) {
    std::lock_guard lock(m_mutex);
    m_files[path] = bytes;
}

std::string TavloService::LogoPng() {
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
        0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60,
        0xa8, 0xbf, 0x03, 0x42, 0x10, 0x0a, 0x00, 0x22, 0x92, 0x05, 0x6d, 0xb9, 0x8f, 0x94, 0x77,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}

std::string TavloService::Md5Hex(const std::string& bytes) { return vt::test::Md5Hex(bytes); }

std::string TavloService::JsonText(const std::string& text) { return vt::test::JsonText(text); }

std::vector<TavloService::Request> TavloService::Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<TavloService::Request> TavloService::RequestsTo(const std::string& op) {
    std::lock_guard lock(m_mutex);
    std::vector<Request> out;
    for (const Request& r : m_requests)
        if (r.op == op)
            out.push_back(r);
    return out;
}

bool TavloService::WaitForRequests(const std::string& op, size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The count covers the whole log, not just requests after this call, and is checked before
    // waiting, so a number already reached returns true even with a zero timeout.
    return m_cv.wait_for(lock, timeout, [&] {
        size_t n = 0;
        for (const Request& r : m_requests)
            n += r.op == op;
        return n >= count;
    });
}

void TavloService::Handle(const httplib::Request& q, httplib::Response& r) {
    Request request;
    request.method = q.method;
    request.op = OpOf(q.path);
    request.target = q.target;
    request.body = q.body;
    // The parameters may repeat a key; the map keeps the last value.
    for (const auto& [key, value] : q.params)
        request.query[key] = value;
    std::unique_lock lock(m_mutex);
    // Logged before an answer is chosen, so files and 404s are recorded too, and a waiter may wake
    // before the client has its reply.
    m_requests.push_back(request);
    m_cv.notify_all();
    if (auto file = m_files.find(q.path); file != m_files.end() && q.method == "GET") {
        const bool page = q.path.size() > 5 && q.path.compare(q.path.size() - 5, 5, ".html") == 0;
        r.set_content(file->second, page ? "text/html; charset=utf-8" : "image/png");
        return;
    }
    Reply reply;
    if (auto responder = m_responders.find(request.op); responder != m_responders.end()) {
        Responder make = responder->second;
        // The responder runs as a copy and without the lock: it may call this object's locking
        // methods without deadlock, and SetResponder may replace the entry meanwhile.
        lock.unlock();
        reply = make(request);
        lock.lock();
    } else if (auto queued = m_queued.find(request.op); queued != m_queued.end() && !queued->second.empty()) {
        reply = queued->second.front();
        queued->second.pop_front();
    } else if (auto standing = m_replies.find(request.op); standing != m_replies.end()) {
        reply = standing->second;
    } else if (request.op == "getValidCode") {
        // The raw body set next replaces the members, so this token answer carries no status code.
        reply.statusCode.reset();
        reply.raw = m_validToken.empty() ? std::string("{\"validToken\":\"\"}")
                                         : "{\"validToken\":" + JsonText(m_validToken) + "}";
    } else if (request.op == q.path) {
        r.status = 404;
        return;
    }
    // A known operation without a script arrives here with the default Reply, which gives
    // {"statusCode":10000200}.
    r.status = reply.httpStatus;
    r.set_content(Body(reply), "application/json;charset=UTF-8");
}

}  // namespace vt::test
