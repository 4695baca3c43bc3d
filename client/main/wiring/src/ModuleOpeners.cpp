#include "Wiring/ModuleOpeners.h"

#include <memory>

#include "AutoUpdate/UpgradeWnd.h"
#include "Services/ClientServices.h"
#include "LogFile/LogLine.h"
#include "WindowParts/WebAddress.h"
#include "Wiring/DocumentModule.h"
#include "tallyra/Tallyra.h"

CModuleOpeners::CModuleOpeners(const ClientServices* services, std::function<std::string()> liveClassHome)
    : m_services(services), m_liveClassHome(std::move(liveClassHome)) {
    SetPageOpener(nullptr);
}

void CModuleOpeners::SetPageOpener(PageOpener opener) {
    m_openPage = opener ? std::move(opener) : PageOpener([this](const std::string& url) {
        if (m_services)
            m_browser.Open(url, *m_services);
    });
}

void CModuleOpeners::OpenDocuments(HWND owner) {
    if (IDocumentModule* documents = m_documents ? m_documents->Get() : nullptr)
        documents->ShowWindow(owner, false);
}

void CModuleOpeners::OpenSchoolCreation(HWND) {
    // the service may set the page: only a web address is opened
    const std::string page = m_liveClassHome ? m_liveClassHome() : std::string();
    if (!IsOpenableWebAddress(page)) {
        VT_LOG_WARN("the live-class home page is no web address: " << page);
        return;
    }
    m_openPage(page);
}

void CModuleOpeners::OpenProjection(HWND owner) { m_projection.ShowSearchWindow(owner); }

void CModuleOpeners::OpenPage(const std::string& url) { m_openPage(url); }

void CModuleOpeners::ShowUpgrade(const stUpgradeInfo& offer, HWND parent) {
    stUpgradeWndHooks hooks;
    if (m_services)
        hooks.notify = m_services->notify;
    CUpgradeWnd::Show(std::make_shared<stUpgradeInfo>(offer), parent, std::move(hooks));
}

bool CModuleOpeners::DocumentTasksRunning() {
    IDocumentModule* documents = m_documents ? m_documents->Loaded() : nullptr;
    return documents && documents->IsRunning();
}

void CModuleOpeners::OpenAccount(HWND) {
    if (m_account)
        m_account->ShowAccountWnd(false);
}

void CModuleOpeners::CloseModuleWindows(HWND owner) {
    if (IDocumentModule* documents = m_documents ? m_documents->Loaded() : nullptr) {
        if (documents->IsRunning())
            documents->TerminateTask();
        documents->ShowWindow(owner, true);
    }
    if (m_account)
        m_account->ShowAccountWnd(true);
    m_projection.CloseWindow();
}
