// The main window: the frame the chat, organisation and moments pages plug into, with the tray
// icon, the popup menus, the heartbeat and the connection watch. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/IClientCore.h"
#include "MainWndLogic/ConnectionWatch.h"
#include "MainWndLogic/IdleAway.h"
#include "MainWndLogic/MainWndCommands.h"
#include "MainWnd/ChatSlot.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"
#include "Records/UserStatus.h"
#include "Services/ClientWindows.h"
#include "WindowParts/PageHost.h"
#include "dui/KeptWindow.h"
#include "dui/UIlib.h"

class CNotifyUI;
class CSettingWnd;

class CServiceUI;
class CTouristClickFilterUI;
class CTrayIcon;
class IOrgService;
struct stMemberSummary;
struct stOwnDevicePresence;
struct stSignInHandOver;

// Runs after a sign-out has closed the main window; handOver: the account and login code the login
// window signs in with at once, or null.
using SignedOutHandler = std::function<void(const stSignInHandOver* handOver)>;

class CMainWnd : public DuiLib::WindowImplBase, public IChatSlotHost {
public:
    // services: the client's services (they outlive the window); onSignedOut, pages: see
    // CMainWndKeeper::Open.
    CMainWnd(const ClientServices& services, SignedOutHandler onSignedOut,
             std::vector<MainWndPageMaker> pages = {});
    ~CMainWnd() override;

    // Where this window's idle switch reads the time since the last input (ms); null: the
    // display's.
    void SetInputIdleSource(std::function<int64_t()> source) { m_inputIdleSource = std::move(source); }
    // WM_CLOSE wParam of the upgrade window: the window hides and leaves the ending to it.
    static constexpr WPARAM kCloseForUpgrade = 3;

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

    // The page of a slot of the routing table; null (the default) while that page is not built.
    // The main window keeps it, not owns it. Nothing before the window is built.
    void SetSlotHandler(MainWndSlot slot, IWndEventMsgHandler* handler);
    // The host of the pages (null before the window is built).
    CPageHost* Pages() { return m_pages.get(); }
    // The settings window kept open (tests), or null.
    CSettingWnd* SettingsWindow() const { return m_settings.Get(); }

    // What the window shows (tests and the pages).
    bool ShowsOnline() const { return m_watch.ShowsOnline(); }
    int OwnStatus() const { return m_status; }
    CTrayIcon* GetTrayIcon() { return m_tray.get(); }

    // Enables or disables the controls that need the network.
    void SetOnlineState(bool online);
    // Adds a source to the tray's blinking and restarts the 500 ms blink timer.
    void StartTrayFlash(const std::string& source) override;
    void OnTrayFlashTimer();
    void OnIdleTimer();
    void OnHotKey(WPARAM id);
    // The screenshot hot key's screenshot, with the main window hidden meanwhile when the user
    // chose so ("hideMainWnd").
    void TakeScreenshot();

    // The chat slot: the chat pages, the session list and their decisions (made by InitWindow).
    CChatSlot* ChatPages() { return m_chatSlot.get(); }

    // IChatSlotHost
    QWidget* HostWidget() const override { return GetWidget(); }
    void StopTrayFlash(const std::string& source) override;
    void ShowSessionsTab() override;

protected:
    DuiLib::CControlUI* CreateControl(const std::string& pstrClass) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    LRESULT HandleOwnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    void Run(const stWatchAction& action);
    void DoLogin();
    void ShowConnectionState();
    void RunCommand(MainWndCommand command, LPARAM lParam);
    // The account's phone signed in or out: the phone-state popup tells the user.
    void HandleUserPresence(const stOwnDevicePresence& presence);
    void SetStatus(int status);
    void ShowInFront();
    void OpenTrayMenu();
    void ShowMenuBelow(ClientMenu menu, const std::string& control);
    void OpenSettings();
    // The main menu's and the "+" menu's windows of other folders, through the window factory.
    void Open(MainWndCommand command);
    // Sign-out (report: the 0x9001 values the login window gets after it, or none).
    // handOver: the account and login code the login window signs in with (null: none).
    void SignOut(bool handBackReport = false, WPARAM reportW = 0, LPARAM reportL = 0,
                 std::shared_ptr<const stSignInHandOver> handOver = nullptr);
    void RunSteps(const std::vector<MainWndStep>& steps);
    void ShowOwnInfo();
    void ShowOwnAvatarIfMine(const stAvatarRequest& stored);
    // The account's own summary (0x9028): cached, then the title and the own messages show it.
    void QueryOwnSummary();
    void ShowOwnSummary(const stMemberSummary& own);
    // Asks when file transfers run; true when the user chose to stay.
    bool TransfersHold(bool signOut);
    // At exit, when the document module has work running: true when the user chose to stay.
    bool DocumentTasksHold();
    void SwitchTab(const std::string& option);
    void ReselectSession();
    // The tab's option selected and its page shown.
    void ShowTab(const std::string& option);

    ClientServices m_services;
    DuiLib::CKeptWindow<CSettingWnd> m_settings;
    SignedOutHandler m_onSignedOut;
    std::function<int64_t()> m_inputIdleSource;
    CConnectionWatch m_watch;
    std::unique_ptr<CIdleAway> m_idle;
    std::unique_ptr<CTrayIcon> m_tray;
    std::unique_ptr<CTouristClickFilterUI> m_touristFilter;
    std::vector<MainWndPageMaker> m_pageMakers;
    std::unique_ptr<CChatSlot> m_chatSlot;
    std::unique_ptr<CServiceUI> m_serviceUI;
    // after the window's own pages: the pages it made go before them
    std::unique_ptr<CPageHost> m_pages;
    std::string m_loginName;
    int m_status = UserStatus::Online;
    bool m_leaving = false;
    bool m_inClose = false;
    bool m_showingSessions = false;  // ShowSessionsTab: the tab shows without reopening its selection

    // The steps after the window is gone, with what they need (the object is deleted by then).
    struct AfterClose {
        std::vector<MainWndStep> steps;
        SignedOutHandler onSignedOut;
        std::shared_ptr<const stSignInHandOver> handOver;
        IOrgService* org = nullptr;   // its cache is emptied
        CNotifyUI* notify = nullptr;  // where the connection report goes
        bool report = false;          // hand the connection report to the login window
        WPARAM reportW = 0;
        LPARAM reportL = 0;
    };
    static void RunAfterClose(const AfterClose& after);
    AfterClose m_after;
};

// The program's main window, one at most: made after a login, brought forward when it is opened
// again while open. The window deletes itself when it ends; the keeper only knows it.
class CMainWndKeeper {
public:
    // Creates and shows the main window, or brings the open one forward; false when it cannot.
    // onSignedOut runs on the UI thread after a sign-out has closed the window (the program opens
    // the login window again, with the hand-over when there is one); closing the window to exit
    // posts the quit message instead. The window is handed the services; without an account
    // service there is nobody signed in and no window opens. The windows it opens of other folders
    // come from the services' window factory. pages: the makers of the pages of other folders, made
    // in their order once the window is built.
    bool Open(const ClientServices& services, SignedOutHandler onSignedOut,
              std::vector<MainWndPageMaker> pages = {});
    // The same for a caller that takes no hand-over.
    bool Open(const ClientServices& services, std::function<void()> onSignedOut,
              std::vector<MainWndPageMaker> pages = {});
    // The open main window, or null.
    CMainWnd* Window() const { return m_wnd.Get(); }

private:
    DuiLib::CKeptWindow<CMainWnd> m_wnd;
};
