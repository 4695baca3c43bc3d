#include "MainWnd/LoginInfo.h"

#include <mutex>
#include <thread>

#include "Common/AuthToken.h"
#include "Common/MsgPayloads.h"
#include "MainWndLogic/JsBridge.h"
#include "Services/AccountService.h"

namespace {

std::mutex g_mutex;
std::shared_ptr<ILoginInfoSource> g_source;

class CCoreLoginInfo : public ILoginInfoSource {
public:
    CCoreLoginInfo(IAccountService* account, std::string webBase)
        : m_account(account), m_webBase(std::move(webBase)) {}
    std::string Jid() override { return m_account ? m_account->OwnJid() : std::string(); }
    std::string UserName() override { return m_account ? m_account->LoginUserName() : std::string(); }
    std::string FetchToken() override { return GetAuthToken(m_webBase); }

private:
    IAccountService* m_account;
    std::string m_webBase;
};

}  // namespace

std::shared_ptr<ILoginInfoSource> MakeCoreLoginInfo(IAccountService* account, const std::string& webBase) {
    return std::make_shared<CCoreLoginInfo>(account, webBase);
}

void SetLoginInfoSource(std::shared_ptr<ILoginInfoSource> source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

std::shared_ptr<ILoginInfoSource> GetLoginInfoSource() {
    std::lock_guard lock(g_mutex);
    return g_source;
}

void RunLoginScriptWhenReady(HWND window, std::function<void(const std::string& script)> run) {
    std::shared_ptr<ILoginInfoSource> source = GetLoginInfoSource();
    if (!source || !run)
        return;
    // who is signed in is read here, on the window's thread; only the token is fetched on the worker
    std::thread([source, window, jid = source->Jid(), user = source->UserName(), run = std::move(run)] {
        std::string script = BuildLoginScript(jid, source->FetchToken(), user);
        auto task = std::make_unique<INotify::Task>([run, script] { run(script); });
        PostPayloadMessage<MSG_TASK>(window, std::move(task));  // a refused post frees it
    }).detach();
}
