// What the browser-window tests tell a page and read back from it: a login-info source that counts
// the tokens fetched (the first step of a login script, on a worker thread) and a recorder of the
// scripts run in a browser control's page. Header only, for programs that link the browser library.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <QVariant>

#include "WindowParts/LoginScript.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/JavascriptReturn.h"
#include "testing/EventLoop.h"

namespace vt::test {

class CountingLoginInfo : public ILoginInfoSource {
public:
    CountingLoginInfo(std::string jid, std::string user, std::string token)
        : m_jid(std::move(jid)), m_user(std::move(user)), m_token(std::move(token)) {}
    std::string Jid() override { return m_jid; }
    std::string UserName() override { return m_user; }
    std::string FetchToken() override {
        ++fetches;
        return m_token;
    }
    std::atomic<int> fetches{0};

private:
    std::string m_jid, m_user, m_token;
};

// Runs scripts in a browser control's page and keeps their results.
class ScriptRecorder : public IJavascriptReturn {
public:
    std::map<std::string, QVariant> results;
    void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) override {
        results[code] = result;
    }
    void OpenUrl(const std::string&, const std::vector<std::string>&) override {}
    // The page's window.results once every named one is in (or the time is up).
    QVariantMap PageResults(CCEFWebBrowserUI* web, const std::vector<QString>& keys) {
        QVariantMap r;
        PumpUntil(
            [&] {
                results.erase("window.results");
                web->ExecuteJsCodeAsync("window.results");
                PumpUntil([&] { return results.count("window.results") > 0; }, std::chrono::seconds(2));
                r = results["window.results"].toMap();
                for (const auto& k : keys)
                    if (!r.contains(k))
                        return false;
                return true;
            },
            std::chrono::seconds(20));
        return r;
    }
};

}  // namespace vt::test
