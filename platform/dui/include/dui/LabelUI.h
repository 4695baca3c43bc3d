// A text in one of the window's fonts, with colour, alignment, padding, end ellipsis and optional
// markup ("showhtml"); links in markup send "link" with their index when clicked.
#pragma once

#include <vector>

#include "dui/ControlUI.h"

namespace DuiLib {

class VTDUI_API CLabelUI : public CControlUI {
public:
    CLabelUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    void SetTextStyle(UINT style);
    UINT GetTextStyle() const { return m_uTextStyle; }
    bool IsMultiLine() const { return (m_uTextStyle & DT_SINGLELINE) == 0; }
    void SetMultiLine(bool multiLine = true);
    void SetTextColor(DWORD color);
    DWORD GetTextColor() const { return m_dwTextColor; }
    void SetDisabledTextColor(DWORD color);
    DWORD GetDisabledTextColor() const { return m_dwDisabledTextColor; }
    void SetFont(int index);
    int GetFont() const { return m_iFont; }
    RECT GetTextPadding() const { return m_rcTextPadding; }
    void SetTextPadding(RECT padding);
    bool IsShowHtml() const { return m_bShowHtml; }
    void SetShowHtml(bool showHtml = true);
    bool GetAutoCalcWidth() const { return m_bAutoCalcWidth; }
    void SetAutoCalcWidth(bool autoCalc);
    // The target of link index (the {a} argument, or its text), empty when out of range.
    std::string GetLinkContent(int index) const;
    int GetLinkCount() const { return int(m_sLinks.size()); }
    const RECT* GetLinkRect(int index) const;

    SIZE EstimateSize(SIZE available) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintText(QPainter* painter) override;

protected:
    // Colour for the current state; 0 falls back to the manager's defaults.
    virtual DWORD CurrentTextColor() const;
    void PaintTextWith(QPainter* painter, DWORD color);
    int LinkAt(POINT pt) const;

    DWORD m_dwTextColor = 0;
    DWORD m_dwDisabledTextColor = 0;
    int m_iFont = -1;
    UINT m_uTextStyle = DT_VCENTER | DT_SINGLELINE;
    RECT m_rcTextPadding;
    bool m_bShowHtml = false;
    bool m_bAutoCalcWidth = false;
    std::vector<RECT> m_rcLinks;
    std::vector<std::string> m_sLinks;
    int m_nHoverLink = -1;
};

// A multi-line label that wraps its text.
class VTDUI_API CTextUI : public CLabelUI {
public:
    CTextUI();
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    SIZE EstimateSize(SIZE available) override;
};

}  // namespace DuiLib
