// The share-option window (what to share, with which priority, start and stop) and the
// confirmation dialog. The share options and the region frame are kept by their CProjectWindows
// (one of each), which they are handed when they are made; the end of the share options stops the
// sharing and the connection. UI thread.
#pragma once

#include <functional>
#include <string>

#include "ProjectWndLogic/ShareOptions.h"
#include "dui/UIlib.h"
#include "mirrana/ProjectionService.h"

class CProjectWindows;

// The movable frame that marks the shared screen region; each move or resize sends the region.
class CSharedRegionWnd final : public DuiLib::WindowImplBase {
public:
    explicit CSharedRegionWnd(CProjectWindows& windows);

    void InitWindow() override;
    void OnFinalMessage(HWND hWnd) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void SendRegion();

    IProjectionService* m_service;
    DuiLib::CControlUI* m_toolbar = nullptr;
    DuiLib::CControlUI* m_region = nullptr;
    bool m_ready = false;
};

// A modal dialog of a skin whose clicks a handler turns into close codes (-1: not handled); run by
// CProjectWindows::RunMessageDialog.
class CMessageDialog final : public DuiLib::WindowImplBase {
public:
    CMessageDialog(const std::string& skinFile, std::function<int(const std::string&)> onClick);

    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    std::function<int(const std::string&)> m_onClick;
};

class CShareOptionWnd final : public DuiLib::WindowImplBase {
public:
    explicit CShareOptionWnd(CProjectWindows& windows);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    bool IsOptionSelected(const char* name) const;
    void SetButtons(bool idle);
    void React(ShareEvent event, int code);
    void StartSharing();
    void ConfirmStop();
    void ProgramShareTick();

    CProjectWindows& m_windows;
    IProjectionService* m_service;
};
