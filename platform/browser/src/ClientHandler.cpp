/*
 * Routes page queries to handlers and carries their answers back. OnPageQuery checks the page's
 * host, records the query in the open table and asks the handlers in turn; the taker answers
 * through a QueryCallback, which moves to the UI thread and sends through the browser's
 * AnswerSink. The sink's generation number separates pages: CancelAll raises it, and callbacks
 * from before that fall silent.
 */
#include "browser/ClientHandler.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <QCoreApplication>
#include <QThread>

#include "browser/HostRules.h"

namespace {

// Guards g_hosts only; the handler and instance lists have no lock and belong to the UI thread.
std::mutex g_hostsMutex;
std::vector<std::string> g_hosts;

std::vector<CClientHandler::Handler*>& GlobalHandlers() {
    static std::vector<CClientHandler::Handler*> list;
    return list;
}

std::vector<CClientHandler*>& Instances() {
    static std::vector<CClientHandler*> list;
    return list;
}

// Refuses null and repeats, so a handler is in a list at most once and removal needs to erase just
// one entry.
bool AddTo(std::vector<CClientHandler::Handler*>& list, CClientHandler::Handler* h, bool first) {
    if (!h || std::find(list.begin(), list.end(), h) != list.end())
        return false;
    list.insert(first ? list.begin() : list.end(), h);
    return true;
}

// Ids start at 1 and are unique across all browsers, unlike the page's own jsId.
int64_t NextQueryId() {
    static int64_t next = 0;
    return ++next;
}

// What the callbacks of one browser answer through. It dies with the client handler, after which
// late answers find nothing and are dropped.
struct AnswerSink {
    // Sends one answer to the page; the browser control fills it in.
    CClientHandler::AnswerSender send;
    // Takes the query out of the browser's open table after its last answer.
    std::function<void(int jsId)> finished;
    uint64_t generation = 0;
};

class QueryCallback : public CClientHandler::Callback, public std::enable_shared_from_this<QueryCallback> {
public:
    QueryCallback(std::weak_ptr<AnswerSink> sink, uint64_t generation, int jsId, bool persistent)
        : sink_(std::move(sink)), generation_(generation), jsId_(jsId), persistent_(persistent) {}

    void Success(const std::string& response) override { Answer(true, 0, response); }
    void Failure(int errorCode, const std::string& errorMessage) override {
        Answer(false, errorCode, errorMessage);
    }

private:
    // On another thread it only queues itself, so answered_ and the sink are used on the UI thread
    // alone; the shared pointer keeps the callback alive until then.
    void Answer(bool ok, int code, const std::string& text) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        if (QThread::currentThread() != app->thread()) {
            auto self = shared_from_this();
            QMetaObject::invokeMethod(
                app, [self, ok, code, text] { self->Answer(ok, code, text); }, Qt::QueuedConnection);
            return;
        }
        if (answered_)
            return;
        // A failure ends even a persistent query.
        const bool done = !persistent_ || !ok;
        // Set before sending, so a second answer made from within send is ignored. A persistent
        // query leaves it false on each success.
        answered_ = done;
        auto sink = sink_.lock();
        // Example: a callback made at generation 3 finds 4 after CancelAll and sends nothing.
        if (!sink || sink->generation != generation_)
            return;
        sink->send(jsId_, ok, code, text, done, false);
        if (done)
            sink->finished(jsId_);
    }

    std::weak_ptr<AnswerSink> sink_;
    uint64_t generation_;
    int jsId_;
    bool persistent_;
    bool answered_ = false;  // UI thread only
};

}  // namespace

struct CClientHandler::Impl {
    struct Open {
        int64_t queryId;
        Handler* handler;
    };
    CCEFWebBrowserUI* browser = nullptr;
    std::vector<Handler*> handlers;
    std::map<int, Open> open;
    std::shared_ptr<AnswerSink> sink = std::make_shared<AnswerSink>();

    // Cancels the queries this handler holds in this browser; each entry leaves the table before
    // the handler is told.
    void DropHandler(CClientHandler::Handler* h) {
        for (auto it = open.begin(); it != open.end();) {
            if (it->second.handler == h) {
                const int64_t id = it->second.queryId;
                it = open.erase(it);
                h->OnQueryCanceled(browser, 1, id);
            } else {
                ++it;
            }
        }
    }
};

CClientHandler::CClientHandler(CCEFWebBrowserUI* browser) : d(std::make_unique<Impl>()) {
    d->browser = browser;
    // A do-nothing sender until the control sets its own, since calling an empty std::function
    // throws.
    d->sink->send = [](int, bool, int, const std::string&, bool, bool) {};
    // The bare this is sound because the destructor's CancelAll raises the generation, after which
    // no callback gets as far as finished.
    d->sink->finished = [this](int jsId) { d->open.erase(jsId); };
    Instances().push_back(this);
}

CClientHandler::~CClientHandler() {
    CancelAll();
    auto& list = Instances();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool CClientHandler::AddMessageHandler(Handler* handler, bool first) {
    return AddTo(d->handlers, handler, first);
}

bool CClientHandler::RemoveMessageHandler(Handler* handler) {
    auto it = std::find(d->handlers.begin(), d->handlers.end(), handler);
    if (it == d->handlers.end())
        return false;
    d->handlers.erase(it);
    // The handler is already off the list here, so it gets no new queries while its old ones are
    // cancelled.
    d->DropHandler(handler);
    return true;
}

bool CClientHandler::AddGlobalMessageHandler(Handler* handler, bool first) {
    return AddTo(GlobalHandlers(), handler, first);
}

bool CClientHandler::RemoveGlobalMessageHandler(Handler* handler) {
    auto& list = GlobalHandlers();
    auto it = std::find(list.begin(), list.end(), handler);
    if (it == list.end())
        return false;
    list.erase(it);
    // A global handler may hold queries in several browsers, so each live one is searched.
    for (CClientHandler* c : Instances())
        c->d->DropHandler(handler);
    return true;
}

void CClientHandler::SetAuthorizedHosts(const std::vector<std::string>& hosts) {
    std::lock_guard<std::mutex> lock(g_hostsMutex);
    g_hosts = hosts;
}

std::vector<std::string> CClientHandler::GetAuthorizedHosts() {
    std::lock_guard<std::mutex> lock(g_hostsMutex);
    return g_hosts;
}

bool CClientHandler::IsUrlAuthorized(const std::string& url) {
    return browser::IsUrlAuthorized(url, GetAuthorizedHosts());
}

CCEFWebBrowserUI* CClientHandler::GetBrowser() const { return d->browser; }

void CClientHandler::SetAnswerSender(AnswerSender send) { d->sink->send = std::move(send); }

void CClientHandler::OnPageQuery(int jsId, const std::string& pageUrl, const std::string& request,
                                 bool persistent) {
    auto answerNow = [&](const std::string& text) {
        d->sink->send(jsId, false, kQueryRefused, text, true, true);
    };
    if (!IsUrlAuthorized(pageUrl)) {
        answerNow("unauthorized");
        return;
    }
    if (d->open.count(jsId)) {
        answerNow("duplicate");
        return;
    }
    const int64_t queryId = NextQueryId();
    // Handlers may be added or removed while one of them runs: walk a copy.
    std::vector<Handler*> all = d->handlers;
    all.insert(all.end(), GlobalHandlers().begin(), GlobalHandlers().end());
    for (Handler* h : all) {
        auto callback = std::make_shared<QueryCallback>(d->sink, d->sink->generation, jsId, persistent);
        // Recorded before the call because a handler may answer inside OnQuery: finished then
        // erases the entry, whereas one added afterwards would stay open.
        d->open[jsId] = {queryId, h};
        const uint64_t generation = d->sink->generation;
        if (h->OnQuery(d->browser, 1, queryId, request, persistent, callback))
            return;
        if (d->sink->generation != generation)
            return;  // the page went away meanwhile
        // This handler declined, so its claim is removed before the next one is asked.
        d->open.erase(jsId);
    }
    answerNow("unhandled");
}

void CClientHandler::OnPageCancel(int jsId) {
    auto it = d->open.find(jsId);
    if (it == d->open.end())
        return;
    // Copied because erasing invalidates the iterator, and erased first so the handler sees the
    // query as closed.
    const Impl::Open q = it->second;
    d->open.erase(it);
    q.handler->OnQueryCanceled(d->browser, 1, q.queryId);
}

void CClientHandler::CancelAll() {
    // Raised before the handlers are told, so an answer given from within OnQueryCanceled is
    // dropped too.
    ++d->sink->generation;
    // The loop walks a local table, so handlers that call back into this object cannot disturb it.
    // A moved-from map has unspecified content, hence the clear.
    auto open = std::move(d->open);
    d->open.clear();
    for (const auto& [jsId, q] : open)
        q.handler->OnQueryCanceled(d->browser, 1, q.queryId);
}
