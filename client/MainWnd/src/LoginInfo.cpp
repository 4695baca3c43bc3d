#include "MainWnd/LoginInfo.h"

#include <mutex>
#include <thread>

#include "Common/AuthToken.h"
#include "Common/IClientCore.h"
#include "Common/MsgPayloads.h"
#include "MainWndLogic/JsBridge.h"

namespace {

std::mutex g_mutex;
std::shared_ptr<ILoginInfoSource> g_source;

class CCoreLoginInfo : public ILoginInfoSource {
public:
    explicit CCoreLoginInfo(std::string webBase) : m_webBase(std::move(webBase)) {}
    std::string Jid() override {
        IClientCore* core = GetClientCore();
        return core ? core->GetClientJid() : std::string();
    }
    std::string UserName() override {
        IClientCore* core = GetClientCore();
        return core ? core->GetLoginUserName() : std::string();
    }
    std::string FetchToken() override { return GetAuthToken(m_webBase); }

private:
    std::string m_webBase;
};

}  // namespace

std::shared_ptr<ILoginInfoSource> MakeCoreLoginInfo(const std::string& webBase) {
    return std::make_shared<CCoreLoginInfo>(webBase);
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
    std::thread([source, window, run = std::move(run)] {
        std::string script = BuildLoginScript(source->Jid(), source->FetchToken(), source->UserName());
        auto task = std::make_unique<INotify::Task>([run, script] { run(script); });
        PostPayloadMessage<MSG_TASK>(window, std::move(task));  // a refused post frees it
    }).detach();
}
