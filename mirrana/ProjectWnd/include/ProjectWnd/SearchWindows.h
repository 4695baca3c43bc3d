// The box search window and the connection window, kept by their CProjectWindows (one of each),
// which they are handed when they are made; they reach the projection manager only through its
// service. UI thread.
#pragma once

#include <string>

#include "ProjectWndLogic/SearchPages.h"
#include "dui/UIlib.h"
#include "mirrana/ProjectionService.h"

class CProjectWindows;

class CSearchBoxWnd final : public DuiLib::WindowImplBase {
public:
    explicit CSearchBoxWnd(CProjectWindows& windows);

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

    CProjectWindows& m_windows;
    IProjectionService* m_service;
    FoundBoxList m_boxes;
    DuiLib::CListUI* m_list = nullptr;
    DuiLib::CControlUI* m_address = nullptr;
    DuiLib::CTabLayoutUI* m_pages = nullptr;
};

class CConnectingBoxWnd final : public DuiLib::WindowImplBase {
public:
    CConnectingBoxWnd(CProjectWindows& windows, HWND parent);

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

    CProjectWindows& m_windows;
    IProjectionService* m_service;
    HWND m_parent;
    DuiLib::CTabLayoutUI* m_pages = nullptr;
    DuiLib::CControlUI* m_code = nullptr;
};
