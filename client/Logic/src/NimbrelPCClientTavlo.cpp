// The client core's live-class client.
#include "Common/NotifyUI.h"
#include "Logic/GroupMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/TavloMgr.h"

void CNimbrelPCClient::CreateTavloMgr() {
    CTavloMgr::stDeps deps;
    deps.serviceAddress = m_deps.tavloService;
    deps.homepage = m_deps.tavloHomepage;
    deps.store = m_deps.store;
    deps.notify = m_deps.notify;
    deps.account = this;
    deps.pictures = this;
    deps.values = &m_accountValues;
    deps.recordLogo = [this](const std::string& url, const std::string& path) {
        SetAvatarPath(url, path, true);
    };
    auto tavlo = std::make_shared<CTavloMgr>(std::move(deps));
    tavlo->LoadHomepage();
    if (m_managers.m_messageMgr)
        m_managers.m_messageMgr->AddMessageHandler(tavlo.get());
    if (m_managers.m_groupMgr)
        m_managers.m_groupMgr->SetSchoolSync([this] {
            if (auto mgr = m_managers.GetTavloMgr())
                mgr->SyncHasCreatedSchool();
        });
    CAutoLock lock(m_managers.m_tavloLock);
    m_managers.m_tavloMgr = std::move(tavlo);
}
