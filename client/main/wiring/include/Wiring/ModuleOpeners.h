// The module windows of the program's window factory: the documents row opens the document module's
// manager, the projection row the box search, the school row the live-class home page (the settings'
// address, http or https only) in the browser window (one at most, kept here); the account button opens
// the account module's window while an account is signed in; an upgrade offer opens the upgrade
// window (client/AutoUpdate). At exit the document module's work stops and its windows, the account
// window and the projection windows close. UI thread.
#pragma once

#include <functional>
#include <string>

#include "MainWnd/BrowserWnd.h"
#include "Services/ModuleWindows.h"
#include "Wiring/ProjectionModule.h"

class CDocumentModule;
class CTallyra;
struct ClientServices;

class CModuleOpeners : public virtual IModuleOpeners {
public:
    // services: what the browser window is made with; liveClassHome: the live-class home page as the
    // settings hold it now.
    CModuleOpeners(const ClientServices* services, std::function<std::string()> liveClassHome);

    void OpenDocuments(HWND owner) override;
    void OpenSchoolCreation(HWND owner) override;
    void OpenProjection(HWND owner) override;
    void OpenAccount(HWND owner) override;
    bool DocumentTasksRunning() override;
    void CloseModuleWindows(HWND owner) override;
    void OpenPage(const std::string& url) override;
    void ShowUpgrade(const stUpgradeInfo& offer, HWND parent) override;

    // The account module of the signed-in account (not owned), or null.
    void SetAccountModule(CTallyra* module) { m_account = module; }
    // The document module (not owned), loaded by the documents row; null: the row does nothing.
    void SetDocumentModule(CDocumentModule* module) { m_documents = module; }
    // The projection module, loaded by the projection row.
    CProjectionModule& Projection() { return m_projection; }
    // Where a web page opens; the browser window by default, an empty one puts it back.
    using PageOpener = std::function<void(const std::string& url)>;
    void SetPageOpener(PageOpener opener);
    // The open browser window (tests), or null.
    CBrowserWnd* BrowserWindow() const { return m_browser.Window(); }

private:
    const ClientServices* m_services;
    std::function<std::string()> m_liveClassHome;
    PageOpener m_openPage;
    CBrowserWndKeeper m_browser;
    CTallyra* m_account = nullptr;
    CProjectionModule m_projection;
    CDocumentModule* m_documents = nullptr;
};
