// A top-level (or child) window: one Qt widget with an HWND from platform/win. Its messages (Qt
// input turned into Windows messages, and everything posted or sent to the handle) reach
// HandleMessage on the UI thread. UI thread only.
//
// Life: Create makes the widget and the handle; closing (WM_CLOSE, default handling) or
// DestroyWindow ends both, and OnFinalMessage runs last, once the outermost message of the window
// has returned, so an object created with new may delete itself there.
#pragma once

#include <string>

#include "dui/UIDefine.h"

class QWidget;

namespace DuiLib {

class VTDUI_API CWindowWnd {
public:
    CWindowWnd();
    virtual ~CWindowWnd();
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    QWidget* GetWidget() const;

    bool RegisterWindowClass() { return true; }
    // x, y, cx, cy of CW_USEDEFAULT (0x80000000): centred on the screen, sized by the skin.
    HWND Create(HWND hwndParent, const std::string& pstrName, DWORD dwStyle, DWORD dwExStyle,
                int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
                HMENU hMenu = nullptr);
    HWND Create(HWND hwndParent, const std::string& pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc,
                HMENU hMenu = nullptr);
    HWND CreateDuiWindow(HWND hwndParent, const std::string& pstrWindowName, DWORD dwStyle = 0,
                         DWORD dwExStyle = 0);
    // Creates the window unless one of the same class and caption exists; returns the existing
    // one's handle (and creates nothing) when it does.
    HWND CreateSingle(HWND hwndParent, const std::string& pstrName, DWORD dwStyle, DWORD dwExStyle,
                      int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT,
                      int cy = CW_USEDEFAULT);

    void ShowWindow(bool bShow = true, bool bTakeFocus = true);
    // Shows the window over its disabled owner and runs a nested loop until the window is gone;
    // returns the wParam of the close request that ended it (UINT(-1) without a window).
    UINT ShowModal();
    // Posts the close request (WM_CLOSE with nRet).
    void Close(UINT nRet = IDOK);
    // Over the owner when it is visible, else over the screen's work area.
    void CenterWindow();
    // The icon "<program folder>Res/<nRes>.png" (a numbered resource of the original).
    void SetIcon(UINT nRes);
    void SetIcon(const std::string& file);
    void ResizeClient(int cx = -1, int cy = -1);

    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

    DWORD GetStyle() const { return m_dwStyle; }
    DWORD GetExStyle() const { return m_dwExStyle; }
    std::string GetCaption() const;
    HWND GetOwner() const;

    // Ends the window now (DestroyWindow).
    void DestroyWindow();

    // Keys and input-method text reaching this window go to target instead (nullptr: kept): Qt key
    // and input-method events go to the target's focused widget (a hosted edit there types them),
    // keyboard messages sent to this handle are sent to the target's handle.
    void SetKeyTarget(HWND target);
    HWND GetKeyTarget() const;

    // Window class name; windows are found by it (FindWindow).
    virtual const char* GetWindowClassName() const = 0;
    virtual UINT GetClassStyle() const { return 0; }
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    virtual void OnFinalMessage(HWND hWnd);

    // Runs one message through HandleMessage (what the handle's procedure and the widget do).
    LRESULT Dispatch(UINT uMsg, WPARAM wParam, LPARAM lParam);

    struct Impl;

protected:
    HWND m_hWnd = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;

private:
    Impl* d;
    friend struct WindowAccess;
};

}  // namespace DuiLib
