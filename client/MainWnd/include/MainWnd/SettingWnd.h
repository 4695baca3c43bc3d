// The settings window: the signed-in account's tips, leave-state time, receive folder and auto
// login, read from and written to config.ini, and the upgrade check the user asks for (a newer
// client opens the upgrade window over the main window). It keeps the call part of the settings
// record it was opened with. One per keeper. UI thread only.
#pragma once

#include "Records/CallRecords.h"
#include "Services/ClientServices.h"
#include "dui/KeptWindow.h"
#include "dui/UIlib.h"

class CSettingWnd : public DuiLib::WindowImplBase {
public:
    explicit CSettingWnd(const ClientServices& services);
    ~CSettingWnd() override;

    // Opens the window over owner, or brings the one kept open to the front; its handle. The
    // account service names the signed-in login (null: none); the upgrade check's answer comes
    // through the notifier. The window takes the call part of the record (the open one the newer).
    static HWND ShowSettingWnd(DuiLib::CKeptWindow<CSettingWnd>& kept, HWND owner,
                               const ClientServices& services, const stCallSettings& callSettings = {});

    const stCallSettings& CallSettings() const { return m_callSettings; }

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void Save();
    void ShowSaveDir(const std::string& folder);
    // The login name keys the auto-login setting (the login window reads it before any JID exists).
    std::string LoginKey() const;

    IAccountService* m_account;
    CNotifyUI* m_notify;
    stCallSettings m_callSettings;
    bool m_upgradeAsked = false;  // the user asked for an upgrade check; its answer is shown
};
