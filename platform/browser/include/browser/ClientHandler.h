// The page-query router. A page calls
//     window.cefQuery({request: "...", persistent: false,
//                      onSuccess: function(text) {}, onFailure: function(code, text) {}})
// (the call returns the query's id; window.cefQueryCancel(id) withdraws it). Each browser control
// has one CClientHandler; a query goes to the control's own handlers, then to the global ones,
// until one returns true from OnQuery. Only pages of authorised hosts reach the handlers; other
// pages, and queries nobody takes, get a failure.
// Everything here runs on the UI thread, except that callbacks may be answered from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vtbrowser_export.h"

class CCEFWebBrowserUI;

class VTBROWSER_API CClientHandler {
public:
    // Failure code of a query that was refused or that nobody handled.
    static constexpr int kQueryRefused = -1;

    // Answers one query. A query that is not persistent takes one answer; later calls do nothing.
    // An answer for a page that has gone (or navigated elsewhere) is dropped.
    class VTBROWSER_API Callback {
    public:
        virtual ~Callback() = default;
        virtual void Success(const std::string& response) = 0;
        virtual void Failure(int errorCode, const std::string& errorMessage) = 0;
    };

    // A router handler. The handler stays its owner's; remove it before deleting it.
    class VTBROWSER_API Handler {
    public:
        virtual ~Handler() = default;
        // True when the handler takes the query (and then answers through the callback).
        virtual bool OnQuery(CCEFWebBrowserUI* browser, int64_t frameId, int64_t queryId,
                             const std::string& request, bool persistent,
                             std::shared_ptr<Callback> callback) = 0;
        // The page withdrew a query this handler took, or the page went away.
        virtual void OnQueryCanceled(CCEFWebBrowserUI* browser, int64_t frameId, int64_t queryId) {
            (void)browser;
            (void)frameId;
            (void)queryId;
        }
    };

    explicit CClientHandler(CCEFWebBrowserUI* browser);
    ~CClientHandler();
    CClientHandler(const CClientHandler&) = delete;
    CClientHandler& operator=(const CClientHandler&) = delete;

    // Handlers of this browser only, asked before the global ones.
    bool AddMessageHandler(Handler* handler, bool first = false);
    bool RemoveMessageHandler(Handler* handler);

    // Handlers for every browser of the process.
    static bool AddGlobalMessageHandler(Handler* handler, bool first = false);
    static bool RemoveGlobalMessageHandler(Handler* handler);

    // The hosts whose pages are answered (see browser::IsHostAuthorized). Empty at start: the
    // owner fills it from its configuration.
    static void SetAuthorizedHosts(const std::vector<std::string>& hosts);
    static std::vector<std::string> GetAuthorizedHosts();
    static bool IsUrlAuthorized(const std::string& url);

    CCEFWebBrowserUI* GetBrowser() const;

    // Called by the browser control: a query from its page (jsId is the page's own number), a
    // withdrawal, and the end of the page (every open query is cancelled).
    void OnPageQuery(int jsId, const std::string& pageUrl, const std::string& request, bool persistent);
    void OnPageCancel(int jsId);
    void CancelAll();
    // How answers reach the page (set by the browser control). refusal: the router's own answer to
    // a page it does not serve, which may go to any page.
    using AnswerSender =
        std::function<void(int jsId, bool ok, int code, const std::string& text, bool done, bool refusal)>;
    void SetAnswerSender(AnswerSender send);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
