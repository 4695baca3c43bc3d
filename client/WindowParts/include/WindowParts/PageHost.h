// The main window's pages and their host. A page (organisation, contacts, live classes, ...) lives
// in its own window folder; the program hands the main window a maker of each, and the window makes
// them once it is built. The host gives a page the messages of the slots it fills (MainWndRoutes.h)
// and the messages it subscribed to: the subscribers read such a message first, with
// PeekMessagePayload, in the order they subscribed; then the slot's page gets it and may take its
// payload. A page reaches the pages that subscribe by posting to the host's window. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WindowParts/MainWndRoutes.h"
#include "dui/UIlib.h"

// A page of the main window.
class IWndEventMsgHandler {
public:
    virtual ~IWndEventMsgHandler() = default;
    // Sets *handled when it took the message.
    virtual LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) = 0;
    // True when it acted.
    virtual bool Notify(DuiLib::TNotifyUI& msg) = 0;
    // Called once when the main window has been built.
    virtual void InitPage() {}
    virtual bool OnClick(DuiLib::TNotifyUI&) { return false; }
};

struct stCallSettings;

// The page that fills the call part of the settings record before the settings window opens.
class ICallSettingsSource {
public:
    virtual ~ICallSettingsSource() = default;
    // What it cannot fill stays as it was.
    virtual void FillSelectedDeptInfo(stCallSettings& record) = 0;
};

class CPageHost;
// Makes a page on the host; null when it has nothing to show.
using MainWndPageMaker = std::function<std::unique_ptr<IWndEventMsgHandler>(CPageHost& host)>;

class CPageHost {
public:
    // window and manager: the hosting window's handle and controls; showTab shows the tab of an
    // option name ("message", "group", ...) and what it lists.
    CPageHost(HWND window, DuiLib::CPaintManagerUI* manager, std::function<void(const std::string&)> showTab);
    // The pages it made go first; they may still subscribe or leave their slots.
    ~CPageHost();
    CPageHost(const CPageHost&) = delete;
    CPageHost& operator=(const CPageHost&) = delete;

    HWND Window() const { return m_window; }
    DuiLib::CPaintManagerUI* Manager() const { return m_manager; }
    void ShowTab(const std::string& option);

    // The page of a slot; null empties it. The host does not own it.
    void SetSlot(MainWndSlot slot, IWndEventMsgHandler* page);
    IWndEventMsgHandler* Slot(MainWndSlot slot) const;
    // The page that fills the settings window's call part (null: none); the host does not own it.
    void SetCallSettingsSource(ICallSettingsSource* source) { m_callSettings = source; }
    // The call part as that page fills it; untouched without one.
    void FillCallSettings(stCallSettings& record) const;
    // The page reads msg from now on (once however often it subscribes).
    void Subscribe(UINT msg, IWndEventMsgHandler* page);
    // The page leaves every slot and subscription.
    void Remove(IWndEventMsgHandler* page);

    // Makes the pages, keeps them and starts each (InitPage) in their order.
    void MakePages(const std::vector<MainWndPageMaker>& makers);

    // Hands msg to its subscribers and then to its slot's page. False for the window's own
    // messages (read by the subscribers first) and for a message no page routes or reads.
    bool Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The pages made here get the notifications and clicks first, in their order; true when one
    // acted.
    bool Notify(DuiLib::TNotifyUI& msg);
    bool OnClick(DuiLib::TNotifyUI& msg);

private:
    HWND m_window;
    DuiLib::CPaintManagerUI* m_manager;
    std::function<void(const std::string&)> m_showTab;
    std::map<MainWndSlot, IWndEventMsgHandler*> m_slots;
    std::map<UINT, std::vector<IWndEventMsgHandler*>> m_readers;
    std::vector<std::unique_ptr<IWndEventMsgHandler>> m_pages;
    ICallSettingsSource* m_callSettings = nullptr;
};
