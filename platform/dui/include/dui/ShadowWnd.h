// A drop shadow for another window: a translucent window that lets clicks through and never takes
// activation, kept just under its target and grown by a margin on every side. It is shown,
// hidden, moved, sized, enabled and destroyed with its target. UI thread only.
//
// The object belongs to whoever made it (a popup keeps its own); its window ends with the target's.
#pragma once

#include "dui/WindowImplBase.h"

namespace DuiLib {

class VTDUI_API CShadowWnd : public WindowImplBase {
public:
    // color: the shadow next to the target, fading out over the margin. skin: a skin of its own
    // instead (for example a nine-part image), stretched over the whole shadow rectangle.
    explicit CShadowWnd(int margin = 3, DWORD color = 0x40000000, const std::string& skin = {});
    ~CShadowWnd() override;

    // Makes the shadow window for target; shown at once when the target is visible.
    bool Attach(HWND target);
    HWND GetTarget() const { return m_hTarget; }
    int GetMargin() const { return m_nMargin; }
    DWORD GetColor() const { return m_dwColor; }
    // Places and shows or hides the shadow by the target now.
    void Update();

protected:
    CControlUI* CreateControl(const std::string& pstrClass) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    class Tracker;
    int m_nMargin;
    DWORD m_dwColor;
    HWND m_hTarget = nullptr;
    Tracker* m_pTracker = nullptr;
};

}  // namespace DuiLib
