/*
 * Holds the process-wide extension list and the browser whose page call is running. Registration
 * appends to the list, lookup by name finds the handler, and a scope object sets the current
 * browser around a call.
 */
#include "browser/V8BaseHandler.h"

#include "BrowserEngine.h"

namespace {
CCEFWebBrowserUI* g_currentBrowser = nullptr;
}  // namespace

CCEFWebBrowserUI* CV8BaseHandler::GetCurrentBrowser() { return g_currentBrowser; }

bool CefRegisterExtension(const std::string& extensionName, const std::string& javascriptCode,
                          CV8BaseHandler* handler) {
    if (extensionName.empty() || javascriptCode.empty() || !handler)
        return false;
    auto& list = browser::detail::Extensions();
    // Names stay unique, so FindExtensionHandler has one possible match.
    for (const auto& e : list)
        if (e.name == extensionName)
            return false;
    list.push_back({extensionName, javascriptCode, handler});
    return true;
}

namespace browser::detail {

std::vector<Extension>& Extensions() {
    static std::vector<Extension> list;
    return list;
}

CV8BaseHandler* FindExtensionHandler(const std::string& name) {
    for (const auto& e : Extensions())
        if (e.name == name)
            return e.handler;
    return nullptr;
}

// Remembers the previous browser so scopes can nest: with B opened inside A, the end of B makes A
// current again.
CurrentBrowserScope::CurrentBrowserScope(CCEFWebBrowserUI* browser) : previous_(g_currentBrowser) {
    g_currentBrowser = browser;
}

CurrentBrowserScope::~CurrentBrowserScope() { g_currentBrowser = previous_; }

}  // namespace browser::detail
