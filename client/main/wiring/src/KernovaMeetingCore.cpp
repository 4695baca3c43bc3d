#include "Wiring/KernovaMeetingCore.h"

#include <cstdlib>

#include "kernova/IUniversalPlatform.h"
#include "Logic/KernovaManagers.h"

// The loaded library's platform and managers.
class CKernovaMeetingCore::CLoaded : public IMeetingCore {
public:
    explicit CLoaded(const stKernovaModule& module) : m_module(module), m_managers(module) {}

    IUniversalPlatform& Platform() { return m_module.platform(); }
    void HandleXml(const std::string& xml) override { Platform().handleXml(xml); }
    void Logout() override { Platform().logout(); }
    void Login(const std::string& account, const std::string& name, const std::string& token) override {
        Platform().login(account, name, token);
    }
    IMeetingCoreManagers* Managers() override { return &m_managers; }

private:
    const stKernovaModule& m_module;
    CKernovaManagers m_managers;
};

CKernovaMeetingCore::CKernovaMeetingCore() : m_module(kKernovaModule, kKernovaModuleEntry) {}

CKernovaMeetingCore::~CKernovaMeetingCore() = default;

void CKernovaMeetingCore::Initialize(IClient* connection, const stMeetingSettings& settings) {
    if (m_started.exchange(true))
        return;
    m_connection = connection;
    m_setting.terminalType = settings.terminalKind;
    m_setting.language = settings.language;
    m_setting.dataDir = settings.configFolder;
    m_setting.perProcessSdkDir = settings.perProcessData;
    // the demo's stand-in of the meeting SDK's web server (scripts/run.sh); unset in real use
    if (const char* sdkWeb = std::getenv("VT_MEETING_SDK_WEB"); sdkWeb && *sdkWeb)
        m_setting.sdkWebHost = sdkWeb;
    OpenLoading();
}

IMeetingCore* CKernovaMeetingCore::LoadCore() {
    const stKernovaModule* module = m_module.Get();
    if (!module)
        return nullptr;
    m_loaded = std::make_unique<CLoaded>(*module);
    // its result is not checked: a core that did not start answers nothing
    m_loaded->Platform().initialize(m_connection, m_setting);
    return m_loaded.get();
}

void CKernovaMeetingCore::Uninitialize() {
    if (!m_started.exchange(false))
        return;
    if (CloseLoading())
        m_loaded->Platform().uninitialize();
}
