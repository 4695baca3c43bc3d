/*
 * Shows text, plain or as markup, and turns clicks on markup links into notifications. Painting
 * feeds the link handling: PaintTextWith has DrawHtmlText fill m_rcLinks and m_sLinks, and the
 * event code works from those two vectors, so links react only after the label has been painted.
 * CTextUI builds on this with wrapped text whose height is measured from its width.
 */
#include "dui/LabelUI.h"

#include <string_view>

#include <QPainter>
#include <QWidget>

#include "TextStyle.h"
#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

CLabelUI::CLabelUI() = default;

const char* CLabelUI::GetClass() const { return "LabelUI"; }

void* CLabelUI::GetInterface(const std::string& name) {
    if (name == "Label")
        return static_cast<CLabelUI*>(this);
    return CControlUI::GetInterface(name);
}

// Links are known only after painting, so the answer can change over the control's life.
UINT CLabelUI::GetControlFlags() const { return m_sLinks.empty() ? 0u : UINT(UIFLAG_SETCURSOR); }

void CLabelUI::SetTextStyle(UINT style) {
    m_uTextStyle = style;
    Invalidate();
}

void CLabelUI::SetMultiLine(bool multiLine) {
    // The two flags are switched as a pair, because DT_SINGLELINE left set would suppress wrapping
    // of markup.
    if (multiLine) {
        m_uTextStyle &= ~DT_SINGLELINE;
        m_uTextStyle |= DT_WORDBREAK;
    } else {
        m_uTextStyle |= DT_SINGLELINE;
        m_uTextStyle &= ~DT_WORDBREAK;
    }
    Invalidate();
}

void CLabelUI::SetTextColor(DWORD color) {
    m_dwTextColor = color;
    Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD color) {
    m_dwDisabledTextColor = color;
    Invalidate();
}

void CLabelUI::SetFont(int index) {
    m_iFont = index;
    // The font changes the measured width only in automatic mode; otherwise a repaint is enough.
    if (m_bAutoCalcWidth)
        NeedParentUpdate();
    Invalidate();
}

void CLabelUI::SetTextPadding(RECT padding) {
    m_rcTextPadding = padding;
    Invalidate();
}

void CLabelUI::SetShowHtml(bool showHtml) {
    if (m_bShowHtml == showHtml)
        return;
    m_bShowHtml = showHtml;
    Invalidate();
}

void CLabelUI::SetAutoCalcWidth(bool autoCalc) {
    m_bAutoCalcWidth = autoCalc;
    NeedParentUpdate();
}

std::string CLabelUI::GetLinkContent(int index) const {
    if (index < 0 || index >= int(m_sLinks.size()))
        return {};
    return m_sLinks[size_t(index)];
}

const RECT* CLabelUI::GetLinkRect(int index) const {
    if (index < 0 || index >= int(m_rcLinks.size()))
        return nullptr;
    // Points into m_rcLinks, which painting refills, so the pointer should be used at once and not
    // kept.
    return &m_rcLinks[size_t(index)];
}

SIZE CLabelUI::EstimateSize(SIZE available) {
    SIZE sz = m_cxyFixed;
    if (m_bAutoCalcWidth && m_pManager) {
        // Markup is stripped first so that tags do not add to the measured width.
        std::string text = m_bShowHtml ? CRenderEngine::StripHtml(m_sText) : m_sText;
        SIZE t = m_pManager->GetTextSize(text, m_iFont);
        // Automatic width replaces a fixed one: text of 80 with paddings of 4 and 4 gives 88.
        sz.cx = t.cx + m_rcTextPadding.left + m_rcTextPadding.right;
    }
    // A height of 0 means none was set, so one text line plus 4 is used: a font height of 16 gives
    // 20.
    if (sz.cy == 0 && m_pManager)
        sz.cy = m_pManager->GetFontInfo(m_iFont)->tmHeight + 4;
    (void)available;
    return sz;
}

int CLabelUI::LinkAt(POINT pt) const {
    // Where link rectangles overlap, the lowest index wins. It is the same index that
    // GetLinkContent takes.
    for (size_t i = 0; i < m_rcLinks.size(); ++i)
        if (PtInRect(m_rcLinks[i], pt))
            return int(i);
    return -1;
}

// Link handling comes first and returns when it has dealt with the event; everything else reaches
// CControlUI. A label without links skips the switch entirely.
void CLabelUI::DoEvent(TEventUI& event) {
    if (!m_sLinks.empty()) {
        switch (event.Type) {
        case UIEVENT_SETCURSOR:
            if (m_pManager && m_pManager->GetPaintWidget()) {
                bool over = LinkAt(event.ptMouse) >= 0;
                m_pManager->GetPaintWidget()->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
            }
            return;
        case UIEVENT_MOUSEMOVE: {
            int hover = LinkAt(event.ptMouse);
            // Repaints only when the pointer enters, leaves or changes links, not on every move.
            if (hover != m_nHoverLink) {
                m_nHoverLink = hover;
                Invalidate();
            }
            if (hover >= 0)
                return;
            break;
        }
        case UIEVENT_MOUSELEAVE:
            if (m_nHoverLink >= 0) {
                m_nHoverLink = -1;
                Invalidate();
            }
            break;
        case UIEVENT_BUTTONDOWN:
        case UIEVENT_DBLCLICK:
            // Presses on a link are kept from the base class, which sees them only elsewhere on
            // the label.
            if (LinkAt(event.ptMouse) >= 0)
                return;
            break;
        case UIEVENT_BUTTONUP: {
            int link = LinkAt(event.ptMouse);
            // The notification carries the link's index, which the receiver can pass to
            // GetLinkContent. On a disabled label the release goes on to the base class.
            if (link >= 0 && IsEnabled()) {
                if (m_pManager)
                    m_pManager->SendNotify(this, DUI_MSGTYPE_LINK, WPARAM(link));
                return;
            }
            break;
        }
        default: break;
        }
    }
    CControlUI::DoEvent(event);
}

void CLabelUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    // The value may combine words, and each match changes only its own axis: "right bottom" clears
    // left and center, sets DT_RIGHT, then swaps DT_VCENTER for DT_BOTTOM.
    if (n == "align") {
        if (value.find("left") != std::string::npos) {
            m_uTextStyle &= ~(DT_CENTER | DT_RIGHT);
            m_uTextStyle |= DT_LEFT;
        }
        if (value.find("center") != std::string::npos) {
            m_uTextStyle &= ~(DT_LEFT | DT_RIGHT);
            m_uTextStyle |= DT_CENTER;
        }
        if (value.find("right") != std::string::npos) {
            m_uTextStyle &= ~(DT_LEFT | DT_CENTER);
            m_uTextStyle |= DT_RIGHT;
        }
        if (value.find("top") != std::string::npos)
            m_uTextStyle &= ~(DT_BOTTOM | DT_VCENTER);
        if (value.find("vcenter") != std::string::npos) {
            m_uTextStyle &= ~DT_BOTTOM;
            m_uTextStyle |= DT_VCENTER;
        }
        if (value.find("bottom") != std::string::npos) {
            m_uTextStyle &= ~DT_VCENTER;
            m_uTextStyle |= DT_BOTTOM;
        }
        Invalidate();
    } else if (n == "valign") {
        // Clearing both flags first makes top the result for a value that names neither center nor
        // bottom.
        m_uTextStyle &= ~(DT_BOTTOM | DT_VCENTER);
        if (value.find("center") != std::string::npos)
            m_uTextStyle |= DT_VCENTER;
        else if (value.find("bottom") != std::string::npos)
            m_uTextStyle |= DT_BOTTOM;
        Invalidate();
    } else if (n == "endellipsis") {
        if (ParseBool(value))
            m_uTextStyle |= DT_END_ELLIPSIS;
        else
            m_uTextStyle &= ~DT_END_ELLIPSIS;
        Invalidate();
    } else if (n == "pathellipsis") {
        if (ParseBool(value))
            m_uTextStyle |= kPathEllipsis;
        else
            m_uTextStyle &= ~kPathEllipsis;
        Invalidate();
    } else if (n == "multiline" || n == "wordbreak") {
        SetMultiLine(ParseBool(value));
    } else if (n == "font") {
        SetFont(ParseInt(value, -1));
    } else if (n == "textcolor") {
        SetTextColor(ParseColor(value));
    } else if (n == "disabledtextcolor") {
        SetDisabledTextColor(ParseColor(value));
    } else if (n == "textpadding") {
        SetTextPadding(ParseRect(value));
    } else if (n == "showhtml") {
        SetShowHtml(ParseBool(value));
    } else if (n == "autocalcwidth") {
        SetAutoCalcWidth(ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

// Zero means no colour was set. The order is the label's own colour, the manager's default, then a
// fixed constant when no manager is attached.
DWORD CLabelUI::CurrentTextColor() const {
    if (!IsEnabled())
        return m_dwDisabledTextColor ? m_dwDisabledTextColor
                                     : (m_pManager ? m_pManager->GetDefaultDisabledColor() : 0xFFA7A6AA);
    return m_dwTextColor ? m_dwTextColor : (m_pManager ? m_pManager->GetDefaultFontColor() : 0xFF000000);
}

void CLabelUI::PaintText(QPainter* painter) { PaintTextWith(painter, CurrentTextColor()); }

void CLabelUI::PaintTextWith(QPainter* painter, DWORD color) {
    if (m_sText.empty()) {
        // Empty text draws nothing, so old links are dropped here; otherwise they would still
        // react to the mouse.
        m_rcLinks.clear();
        m_sLinks.clear();
        return;
    }
    // Works on a copy, since the padding must not shrink m_rcItem itself.
    RECT rc = m_rcItem;
    rc.left += m_rcTextPadding.left;
    rc.right -= m_rcTextPadding.right;
    rc.top += m_rcTextPadding.top;
    rc.bottom -= m_rcTextPadding.bottom;
    if (m_bShowHtml)
        CRenderEngine::DrawHtmlText(painter, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle,
                                    &m_rcLinks, &m_sLinks, m_nHoverLink);
    else
        CRenderEngine::DrawText(painter, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle);
}

// Replaces the inherited style outright instead of adding to it, so no other flag from CLabelUI
// remains.
CTextUI::CTextUI() { m_uTextStyle = DT_WORDBREAK; }

const char* CTextUI::GetClass() const { return "TextUI"; }

void* CTextUI::GetInterface(const std::string& name) {
    if (name == "Text")
        return static_cast<CTextUI*>(this);
    return CLabelUI::GetInterface(name);
}

SIZE CTextUI::EstimateSize(SIZE available) {
    SIZE sz = m_cxyFixed;
    // A fixed height needs no measuring, and without a manager there are no fonts to measure with.
    if (sz.cy != 0 || !m_pManager)
        return sz;
    // A fixed width takes priority over the available one. With 200 and paddings of 5 and 5 the
    // text wraps at 190; the lower limit of 1 covers padding wider than the control.
    int width = (sz.cx > 0 ? sz.cx : available.cx) - m_rcTextPadding.left - m_rcTextPadding.right;
    RECT rc{0, 0, std::max<LONG>(1, width), 0};
    if (m_bShowHtml)
        CRenderEngine::DrawHtmlText(nullptr, m_pManager, rc, m_sText, 0, m_iFont, m_uTextStyle | DT_CALCRECT);
    else
        CRenderEngine::DrawText(nullptr, m_pManager, rc, m_sText, 0, m_iFont, m_uTextStyle | DT_CALCRECT);
    // The measured height excludes the vertical padding, so it is added back. The width stays as
    // fixed, even when that is 0.
    sz.cy = rc.bottom - rc.top + m_rcTextPadding.top + m_rcTextPadding.bottom;
    return sz;
}

}  // namespace DuiLib
