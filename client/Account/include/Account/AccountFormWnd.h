// The base of the account windows before the sign-in: their life (registered with the notifier, run
// modally, deleted with their window).
#pragma once

#include <string>

#include "dui/UIlib.h"

class CNotifyUI;

// The base of the registration and password-reset windows.
class CAccountFormWnd : public DuiLib::WindowImplBase {
public:
    // notify: the notifier the window registers with (null: none).
    CAccountFormWnd(const std::string& className, const std::string& skinFile, CNotifyUI* notify)
        : WindowImplBase(className, skinFile), m_notify(notify) {}

    void InitWindow() override;  // registers the window with the notifier
    void OnFinalMessage(HWND hWnd) override;

protected:
    // Makes wnd (made with new) over parent with the account windows' style, centred; the object
    // then deletes itself with its window. False when it could not be made (wnd is gone then).
    static bool CreateOver(CAccountFormWnd* wnd, HWND parent, const std::string& caption);
    void SetWindowTimer(UINT_PTR id, UINT ms, bool on);
    void ShowDialogBox(const std::string& text, const std::string& caption, int kind);

private:
    CNotifyUI* m_notify;
};
