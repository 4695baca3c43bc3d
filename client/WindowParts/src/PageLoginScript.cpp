#include "WindowParts/LoginScript.h"

#include <mutex>

#include <QJsonArray>
#include <QJsonDocument>

#include "Common/MsgPayloads.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/ClientHandler.h"
#include "win/Thread.h"

namespace {

std::mutex g_sourceMutex;
std::shared_ptr<ILoginInfoSource> g_source;

std::string JsonString(const std::string& s) {
    QJsonArray a{QString::fromStdString(s)};
    std::string doc = QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString();
    std::string out = doc.substr(1, doc.size() - 2);  // the one element of the array
    // also safe inside an HTML script element
    std::string safe;
    for (char c : out) {
        if (c == '<')
            safe += "\\u003c";
        else
            safe += c;
    }
    return safe;
}

}  // namespace

void SetLoginInfoSource(std::shared_ptr<ILoginInfoSource> source) {
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}

std::shared_ptr<ILoginInfoSource> GetLoginInfoSource() {
    std::lock_guard lock(g_sourceMutex);
    return g_source;
}

std::string BuildLoginScript(const std::string& jid, const std::string& token, const std::string& userName) {
    return "veltis.initLoginInfo(" + JsonString(jid) + "," + JsonString(token) + "," + JsonString(userName) +
           ");";
}

std::string DeferUntilLoaded(const std::string& call) {
    return "(function(){var run=function(){try{" + call +
           "}catch(e){}};if(document.readyState==='loading')"
           "document.addEventListener('DOMContentLoaded',run);else run();})();";
}

void RunLoginScriptWhenReady(HWND window, std::shared_ptr<ILoginInfoSource> source,
                             std::function<void(const std::string& script)> run) {
    if (!source || !run)
        return;
    // who is signed in is read here, on the window's thread; only the token is fetched on the worker
    StartWorkerThread("LoginInfoThread", [source, window, jid = source->Jid(), user = source->UserName(),
                                          run = std::move(run)] {
        std::string script = BuildLoginScript(jid, source->FetchToken(), user);
        auto task = std::make_unique<INotify::Task>([run, script] { run(script); });
        PostPayloadMessage<MSG_TASK>(window, std::move(task));  // a refused post frees it
    }).detach();
}

void CPageLoginScript::OnLoadStart(HWND window, CCEFWebBrowserUI* web, const std::string& url,
                                   std::shared_ptr<ILoginInfoSource> source) {
    m_loadUrl.clear();
    if (!CClientHandler::IsUrlAuthorized(url))
        return;
    m_loadUrl = url;
    RunLoginScriptWhenReady(window, std::move(source), [this, web, url](const std::string& script) {
        if (web && m_loadUrl == url)
            web->ExecuteJsCode(DeferUntilLoaded(script));
    });
}
