// The program's window factory: the common windows, the browser window (one at most, kept here), the
// upgrade window, and the windows of the modules that the main window's menus open. The documents row opens
// the document module's manager, the projection row the box search, the school row the live-class home page
// (the settings' address, http or https only) in the browser window; the moments and meeting rows have no
// window in the program yet: they log and do nothing. The account button opens the account module's
// window while an account is signed in. At exit the document module's work stops and its windows,
// the account window and the projection windows close. UI thread.
#pragma once

#include <functional>
#include <string>

#include "AuxWindows/CommonWindows.h"
#include "Profile/ProfileWindows.h"
#include "MainWnd/BrowserWnd.h"

class CTallyra;

class CProgramWindows : public CCommonWindows {
public:
    // parts: the common windows'; liveClassHome: the live-class home page as the settings hold it
    // now; profiles: what the profile windows ask of the client (none: they do not open).
    CProgramWindows(stCommonWindowsParts parts, std::function<std::string()> liveClassHome,
                    IPersonalInfoServices* profiles = nullptr);

    void OpenDocuments(HWND owner) override;
    void OpenMoments(HWND owner) override;
    void StartMeeting(HWND owner) override;
    void OpenSchoolCreation(HWND owner) override;
    void OpenProjection(HWND owner) override;
    void OpenAccount(HWND owner) override;
    // The account module of the signed-in account (not owned), or null.
    void SetAccountModule(CTallyra* module) { m_account = module; }
    bool DocumentTasksRunning() override;
    void CloseModuleWindows(HWND owner) override;
    void OpenPage(const std::string& url) override;
    void ShowRegister(HWND parent) override;
    void ShowPasswordReset(HWND parent) override;
    UINT ShowBindPhoneNumberWnd(HWND parent) override;
    void ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) override;
    void ShowMemberCard(const std::string& id, bool byProfileId) override;
    void ShowCompleteProfileWnd(HWND parent) override;
    void ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) override;
    CProfileWindows& Profiles() { return m_profiles; }
    void ShowUpgrade(const stUpgradeInfo& offer, HWND parent) override;

    // Where a web page opens; the browser window by default, an empty one puts it back.
    using PageOpener = std::function<void(const std::string& url)>;
    void SetPageOpener(PageOpener opener);
    // The open browser window (tests), or null.
    CBrowserWnd* BrowserWindow() const { return m_browser.Window(); }

private:
    std::function<std::string()> m_liveClassHome;
    PageOpener m_openPage;
    CProfileWindows m_profiles;
    CBrowserWndKeeper m_browser;
    CTallyra* m_account = nullptr;
};
