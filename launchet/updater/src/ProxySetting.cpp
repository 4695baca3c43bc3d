#include "updater/ProxySetting.h"

#include <cstdlib>
#include <vector>

#include "base/Files.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "core/Base64.h"
#include "core/CmdParamDeal.h"
#include "updater/NBUpdateIni.h"

namespace launchet {

bool GetSystemProxy(bool& isProxy, std::string& host, std::string& port) {
    const char* env = getenv("http_proxy");
    if (env == nullptr || *env == '\0')
        env = getenv("HTTP_PROXY");
    isProxy = false;
    host.clear();
    port.clear();
    if (env == nullptr || *env == '\0')
        return true;  // the system connects directly
    isProxy = true;
    std::string text = env;
    size_t scheme = text.find("://");
    if (scheme != std::string::npos)
        text = text.substr(scheme + 3);
    size_t at = text.rfind('@');
    if (at != std::string::npos)
        text = text.substr(at + 1);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    return true;
}

int GetProxyCfg(ProxySetting& proxy) {
    std::string text = GetIniString(UpdaterEnv().appDir + "UserCfg.ini", "CFG", "cfgProxy", "", 256);
    if (text.empty()) {
        proxy.kind = 0;
        return 0;
    }
    std::vector<std::string> f;
    SplitToList(text, ';', true, f);
    if (f.empty())
        return -1;
    proxy.kind = ParseDecimalInt(f[0]);
    if (proxy.kind == 0)
        return 0;
    if (proxy.kind == 1) {
        bool isProxy = false;
        if (!GetSystemProxy(isProxy, proxy.host, proxy.port))
            return -2;
        proxy.user.clear();
        proxy.password.clear();
        return 0;
    }
    if (f.size() < 2)
        return -3;
    proxy.host = f[1];
    if (f.size() < 3)
        return -4;
    proxy.port = f[2];
    if (f.size() < 4)
        return -5;
    if (!Base64DecodeString(f[3], proxy.user))
        proxy.user.clear();
    if (f.size() < 5)
        return -6;
    if (!Base64DecodeString(f[4], proxy.password))
        proxy.password.clear();
    return 0;
}

}  // namespace launchet
