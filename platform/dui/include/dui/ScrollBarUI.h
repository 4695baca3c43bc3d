// A scroll bar owned by a container. Drawn flat with colours unless images are given.
#pragma once

#include "dui/ControlUI.h"

namespace DuiLib {

class CContainerUI;

class VTDUI_API CScrollBarUI : public CControlUI {
public:
    CScrollBarUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetEnabled(bool enable = true) override;
    void SetFocus() override;

    CContainerUI* GetOwner() const { return m_pOwner; }
    // The bar stores a plain pointer it does not own. It starts null, so code reaching the
    // container through it must allow for a bar without one.
    void SetOwner(CContainerUI* owner) { m_pOwner = owner; }
    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool horizontal = true);
    int GetScrollRange() const { return m_nRange; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return m_nScrollPos; }
    // Sends "scroll" when the position changes and notify is set.
    void SetScrollPos(int pos, bool notify = true);
    int GetLineSize() const { return m_nLineSize; }
    void SetLineSize(int size) { m_nLineSize = size; }
    DWORD GetThumbColor() const { return m_dwThumbColor; }
    // Only stores the colour and requests no repaint, so a visible bar shows it when next painted.
    void SetThumbColor(DWORD c) { m_dwThumbColor = c; }

    void SetPos(RECT rc, bool needInvalidate = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;
    // Refers to the live member: copy the rectangle to compare it before and after a change.
    const RECT& GetThumbRect() const { return m_rcThumb; }

private:
    // Gives the container access to the private SetValue.
    friend class CContainerUI;
    void SetValue(int pos);  // the owner moves its children itself
    void ScrollOwnerTo(int pos);
    CContainerUI* m_pOwner = nullptr;
    bool m_bHorizontal = false;
    int m_nRange = 100;
    int m_nScrollPos = 0;
    int m_nLineSize = 8;
    RECT m_rcThumb;
    POINT m_ptLastMouse;
    int m_nLastScrollPos = 0;
    UINT m_uThumbState = 0;
    bool m_bDragging = false;
    // These three defaults are black with the alpha in the top byte: 0x18 is 24 of 255, about 9%
    // opaque; 0x66 is 102, or 40%; 0x99 is 153, or 60%.
    DWORD m_dwRailColor = 0x18000000;
    DWORD m_dwThumbColor = 0x66000000;
    DWORD m_dwThumbHotColor = 0x99000000;
    std::string m_sBkImage2;
    std::string m_sThumbNormalImage;
    std::string m_sThumbHotImage;
    std::string m_sThumbPushedImage;
};

}  // namespace DuiLib
