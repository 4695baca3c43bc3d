// A skinned popup: a frameless tool window owned by another window, placed at a screen point and
// kept inside the work area. It closes (or hides) when it loses activation, may never take
// activation at all, and can hand the keys and characters it gets to another window.
#pragma once

#include "dui/WindowImplBase.h"

namespace DuiLib {

class VTDUI_API CPopupWnd : public WindowImplBase {
public:
    CPopupWnd(const std::string& className, const std::string& skin);

    const char* GetWindowClassName() const override { return m_sClassName.c_str(); }
    // noActivate: a tool popup that never takes activation or focus.
    HWND CreatePopup(HWND owner, bool noActivate = false);
    // Top-left corner at pt (screen), moved inside the work area of the screen; shown.
    void ShowAt(POINT pt);
    // What losing activation does: close (the default), hide, or nothing.
    enum class OnDeactivate { Close, Hide, Stay };
    void SetDeactivateAction(OnDeactivate action) { m_eDeactivate = action; }
    // Keys and characters reaching the popup go to target instead (nullptr: kept).
    void SetKeyTarget(HWND target) { m_hKeyTarget = target; }

    // rc moved (not resized unless larger) so it lies inside work.
    static RECT FitInto(RECT rc, const RECT& work);

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

private:
    std::string m_sClassName;
    OnDeactivate m_eDeactivate = OnDeactivate::Close;
    HWND m_hKeyTarget = nullptr;
};

}  // namespace DuiLib
