#include "MainWnd/LoginInfo.h"

#include <mutex>
#include <thread>

#include "Common/MsgPayloads.h"
#include "MainWndLogic/JsBridge.h"
#include "Services/AccountService.h"
#include "win/Thread.h"

namespace {

std::mutex g_mutex;
std::shared_ptr<ILoginInfoSource> g_source;

class CCoreLoginInfo : public ILoginInfoSource {
public:
    CCoreLoginInfo(IAccountService* account, std::function<std::string()> fetchToken)
        : m_account(account), m_fetchToken(std::move(fetchToken)) {}
    std::string Jid() override { return m_account ? m_account->OwnJid() : std::string(); }
    std::string UserName() override { return m_account ? m_account->LoginUserName() : std::string(); }
    std::string FetchToken() override { return m_fetchToken ? m_fetchToken() : std::string(); }

private:
    IAccountService* m_account;
    std::function<std::string()> m_fetchToken;
};

}  // namespace

std::shared_ptr<ILoginInfoSource> MakeCoreLoginInfo(IAccountService* account,
                                                    std::function<std::string()> fetchToken) {
    return std::make_shared<CCoreLoginInfo>(account, std::move(fetchToken));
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
    StartWorkerThread("LoginInfoThread", [source, window, jid = source->Jid(), user = source->UserName(),
                                          run = std::move(run)] {
        std::string script = BuildLoginScript(jid, source->FetchToken(), user);
        auto task = std::make_unique<INotify::Task>([run, script] { run(script); });
        PostPayloadMessage<MSG_TASK>(window, std::move(task));  // a refused post frees it
    }).detach();
}
