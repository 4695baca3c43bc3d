// What the account windows share: their edits' placeholders and, for the windows before the
// sign-in, their life (registered with the notifier, run modally, deleted with their window).
#pragma once

#include <string>

#include "dui/UIlib.h"

// Placeholders are drawn in this colour, typed text in kTypedTextColor.
inline constexpr unsigned long kPlaceholderTextColor = 0xFFD5C8C4;
inline constexpr unsigned long kTypedTextColor = 0xFF000000;

// On "setfocus": an edit that shows a placeholder is emptied (and drawn in the typed colour; a
// password edit then hides what is typed); while it stays empty it shows the placeholder as its
// hint. edit may be null.
void ClearPlaceholder(DuiLib::CControlUI* edit, const std::string& placeholder, bool password = false);
// On "killfocus": an empty edit shows placeholder again (a password edit in the clear).
void RestorePlaceholder(DuiLib::CControlUI* edit, const std::string& placeholder, bool password = false);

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
