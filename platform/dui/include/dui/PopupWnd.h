// A skinned popup: a frameless tool window owned by another window, placed at a screen point and
// kept inside the work area of that point's screen. It stays over its owner, follows it when it
// moves, hides while the owner is hidden or minimised and ends with it. It closes (or hides) when
// it loses activation or when the user presses a mouse button in another window of the program,
// may never take activation at all, may carry a drop shadow, and can hand the keys and
// input-method text it gets to another window (SetKeyTarget). UI thread only.
#pragma once

#include <memory>

#include "dui/ShadowWnd.h"
#include "dui/WindowImplBase.h"

namespace DuiLib {

class VTDUI_API CPopupWnd : public WindowImplBase {
public:
    CPopupWnd(const std::string& className, const std::string& skin);
    ~CPopupWnd() override;

    const char* GetWindowClassName() const override { return m_sClassName.c_str(); }
    // noActivate: a tool popup that never takes activation or focus.
    HWND CreatePopup(HWND owner, bool noActivate = false);
    // Top-left corner at pt (screen), moved inside the work area of the screen; shown.
    void ShowAt(POINT pt);
    // What losing activation (or a press outside) does: close (the default), hide, or nothing.
    enum class OnDeactivate { Close, Hide, Stay };
    void SetDeactivateAction(OnDeactivate action) { m_eDeactivate = action; }
    OnDeactivate GetDeactivateAction() const { return m_eDeactivate; }
    // Moving with the owner (on by default).
    void SetFollowOwner(bool follow) { m_bFollowOwner = follow; }
    // A drop shadow of margin pixels around the popup (0: none); made with the window or at once.
    void SetShadow(int margin, DWORD color = 0x40000000);
    CShadowWnd* GetShadow() const { return m_pShadow.get(); }

    // rc moved (not resized unless larger) so it lies inside work.
    static RECT FitInto(RECT rc, const RECT& work);
    // The work area (QScreen::availableGeometry) of the screen holding pt, else of the primary one.
    static RECT WorkAreaAt(POINT pt);

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnFinalMessage(HWND hWnd) override;

private:
    class Watcher;
    void Deactivated();
    void MakeShadow();

    std::string m_sClassName;
    OnDeactivate m_eDeactivate = OnDeactivate::Close;
    bool m_bFollowOwner = true;
    bool m_bHiddenWithOwner = false;
    int m_nShadowMargin = 0;
    DWORD m_dwShadowColor = 0;
    std::unique_ptr<CShadowWnd> m_pShadow;
    Watcher* m_pWatcher = nullptr;
};

}  // namespace DuiLib
