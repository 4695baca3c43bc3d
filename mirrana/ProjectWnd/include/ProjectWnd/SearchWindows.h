// The box search window and the connection window. Each class has one instance in the process,
// made when it is first shown and emptied when its window ends. They reach the projection manager
// only through the service handed to ShowSearchBoxWindow. UI thread.
#pragma once

#include <functional>
#include <string>

#include "ProjectWndLogic/SearchPages.h"
#include "dui/UIlib.h"
#include "mirrana/ProjectionService.h"

// How the projection windows tell the user something (the common message box with the caption
// "提示" unless replaced, as tests do).
using ProjectWndTeller = std::function<void(const std::string& text, HWND parent)>;
void SetProjectWndTeller(ProjectWndTeller teller);
void TellProjectUser(const std::string& text, HWND parent);

// The search window's (or the share options') opener, set by the facade: after a lost connection
// the share options show the search window again.
void ShowSearchBoxWindow(IProjectionService* service);
// The search window's handle, null when it does not exist.
HWND SearchBoxWindow();
HWND ConnectingBoxWindow();
void CloseSearchBoxWindow();

class CSearchBoxWnd final : public DuiLib::WindowImplBase {
public:
    explicit CSearchBoxWnd(IProjectionService* service);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void OnBoxFound(WPARAM wParam);
    void ConnectTypedAddress();
    void ConnectTo(const ProjectionBox& box);

    IProjectionService* m_service;
    FoundBoxList m_boxes;
    DuiLib::CListUI* m_list = nullptr;
    DuiLib::CControlUI* m_address = nullptr;
    DuiLib::CTabLayoutUI* m_pages = nullptr;
};

class CConnectingBoxWnd final : public DuiLib::WindowImplBase {
public:
    CConnectingBoxWnd(IProjectionService* service, HWND parent);

    static void Show(IProjectionService* service, HWND parent);
    // An event code of the connection, handed on by the search window.
    void OnConnectEvent(int code);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    // True when a code was submitted.
    bool SubmitCode();
    void SetText(const char* control, const std::string& text);

    IProjectionService* m_service;
    HWND m_parent;
    DuiLib::CTabLayoutUI* m_pages = nullptr;
    DuiLib::CControlUI* m_code = nullptr;
};

// Replaces the share-option window the search window opens once connected (tests).
void SetShareOptionOpener(std::function<void(IProjectionService*)> opener);
