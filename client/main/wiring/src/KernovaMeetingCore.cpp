#include "Wiring/KernovaMeetingCore.h"

#include <cstdlib>

#include "kernova/Kernova.h"

void CKernovaMeetingCore::Initialize(IClient* connection, const stMeetingSettings& settings) {
    if (m_started.exchange(true))
        return;
    CVTSetting setting;
    setting.terminalType = settings.terminalKind;
    setting.language = settings.language;
    setting.dataDir = settings.configFolder;
    setting.perProcessSdkDir = settings.perProcessData;
    // the demo's stand-in of the meeting SDK's web server (scripts/run.sh); unset in real use
    if (const char* sdkWeb = std::getenv("VT_MEETING_SDK_WEB"); sdkWeb && *sdkWeb)
        setting.sdkWebHost = sdkWeb;
    // its result is not checked: a core that did not start answers nothing
    getUniversalPlatform().initialize(connection, setting);
}

void CKernovaMeetingCore::Uninitialize() {
    if (m_started.exchange(false))
        getUniversalPlatform().uninitialize();
}

void CKernovaMeetingCore::HandleXml(const std::string& xml) {
    if (m_started.load())
        getUniversalPlatform().handleXml(xml);
}

void CKernovaMeetingCore::Logout() {
    if (m_started.load())
        getUniversalPlatform().logout();
}

void CKernovaMeetingCore::Login(const std::string& account, const std::string& name,
                                const std::string& token) {
    if (m_started.load())
        getUniversalPlatform().login(account, name, token);
}
