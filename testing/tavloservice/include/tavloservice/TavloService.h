// The live-class web service on 127.0.0.1 for the live-class client's tests: the gateway's token
// request ("SolvarGateWay/authToken/getValidCode.do"), the nine "Tavlo/complex/<op>.do" paths and
// the phone binding's "Tavlo/wxgzh/getVC.do", "Tavlo/wxgzh/confirmVC.do" and "Tavlo/account/bind.do",
// school logos as PNG files, every request recorded byte for byte. Replies are scripted per
// operation: a status, a "data" text, an "etag", an "info", or a raw body. Built on
// vt::test::HttpServer; its handlers run on the server's threads, every method may be called from
// any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace vt::test {

class HttpServer;

class TavloService {
public:
    struct Request {
        std::string method;
        std::string op;      // "isOpenTavlo", ..., "getValidCode", "getVC", "confirmVC", "bind", or the
                             // path of anything else
        std::string target;  // the path with its raw query, as sent
        std::string body;    // as sent
        std::map<std::string, std::string> query;  // decoded query values
    };
    struct Reply {
        std::optional<long long> statusCode = 10000200;  // none: no "statusCode" member
        std::optional<std::string> data;                 // JSON text of "data"
        std::optional<std::string> etag;
        std::optional<std::string> info;
        std::optional<std::string> raw;  // the whole body instead of the members above
        int httpStatus = 200;
    };

    // validToken: what the gateway hands out ("" answers without a token). Listens on port of
    // 127.0.0.1 when it is given and free, else on a free one; throws when it cannot listen.
    explicit TavloService(std::string validToken = "VT-4711", int port = 0);
    ~TavloService();
    TavloService(const TavloService&) = delete;
    TavloService& operator=(const TavloService&) = delete;

    // "http://127.0.0.1:<port>/", the service address of the client.
    std::string base() const;
    int port() const;
    std::string validToken();
    void SetValidToken(const std::string& token);

    // The reply of op from now on (default: status 10000200 without data).
    void SetReply(const std::string& op, const Reply& reply);
    // One-shot replies of op, used in order before its standing reply.
    void QueueReply(const std::string& op, const Reply& reply);
    // Replies of op made from each request (e.g. by its body), before queued and standing ones.
    // Runs on a server thread.
    using Responder = std::function<Reply(const Request& request)>;
    void SetResponder(const std::string& op, Responder responder);
    // Serves bytes at path (GET), e.g. a logo (a path ending in ".html" as a page); LogoPng() is a
    // valid 2x2 picture.
    void AddFile(const std::string& path, const std::string& bytes);
    static std::string LogoPng();
    static std::string Md5Hex(const std::string& bytes);
    static std::string JsonText(const std::string& text);  // a quoted JSON string

    std::vector<Request> Requests();
    std::vector<Request> RequestsTo(const std::string& op);
    // Waits (at most timeout) until op has had count requests.
    bool WaitForRequests(const std::string& op, size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void Handle(const httplib::Request& q, httplib::Response& r);

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_validToken;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, std::deque<Reply>> m_queued;
    std::map<std::string, Responder> m_responders;
    std::map<std::string, std::string> m_files;
    std::vector<Request> m_requests;
    std::unique_ptr<HttpServer> m_http;  // stopped first in the destructor
};

}  // namespace vt::test
