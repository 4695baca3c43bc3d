/*
 * Turns mouse and keyboard events into pushed, captured and hot bits, and chooses background,
 * image and text colour from those bits. DoEvent sets and clears them in m_uButtonState,
 * SetEnabled wipes them on disabling, and the paint methods and CurrentTextColor only read them. A
 * press captures the button, moves while captured switch the pushed look on and off, and a release
 * inside the rectangle runs Activate, which sends the click. The setters store a value and
 * invalidate, so a change shows at the next paint.
 */
#include "dui/ButtonUI.h"

#include <string_view>

#include <QWidget>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

CButtonUI::CButtonUI() { m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

const char* CButtonUI::GetClass() const { return "ButtonUI"; }

// The result is a bare void pointer, so a caller must cast it back to exactly the type that
// belongs to the name it asked for.
void* CButtonUI::GetInterface(const std::string& name) {
    if (name == "Button")
        return static_cast<CButtonUI*>(this);
    return CLabelUI::GetInterface(name);
}

UINT CButtonUI::GetControlFlags() const {
    return (IsKeyboardEnabled() ? UINT(UIFLAG_TABSTOP) : 0u) | (IsEnabled() ? UINT(UIFLAG_SETCURSOR) : 0u);
}

// Shared by the mouse release and the space and return keys. If the base class refuses, no click
// is sent; without a manager the call still succeeds, only silently.
bool CButtonUI::Activate() {
    if (!CControlUI::Activate())
        return false;
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
    return true;
}

void CButtonUI::SetEnabled(bool enable) {
    CControlUI::SetEnabled(enable);
    // Clearing the whole state also drops the capture, so a button disabled between press and
    // release does not activate when the release arrives.
    if (!IsEnabled())
        m_uButtonState = 0;
}

void CButtonUI::DoEvent(TEventUI& event) {
    // Both bounds are exclusive markers around the mouse events. With the mouse switched off the
    // parent handles the event as if the button were not there.
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent)
            m_pParent->DoEvent(event);
        else
            CLabelUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        m_bFocused = event.Type == UIEVENT_SETFOCUS;
        Invalidate();
        return;
    case UIEVENT_KEYDOWN:
        // Other keys, and these two while the keyboard is disabled, leave the switch and reach the
        // label's handler at the end.
        if (IsKeyboardEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) {
            Activate();
            return;
        }
        break;
    case UIEVENT_BUTTONDOWN:
    // A double click counts as a press too, so the release after it activates the button once
    // more.
    case UIEVENT_DBLCLICK:
        if (PtInRect(m_rcItem, event.ptMouse) && IsEnabled()) {
            m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
            if (m_pManager)
                m_pManager->SendNotify(this, DUI_MSGTYPE_BUTTONDOWN);
        }
        return;
    case UIEVENT_MOUSEMOVE:
        // Capture outlasts the pushed look: dragging out clears only UISTATE_PUSHED, and dragging
        // back in sets it again.
        if (m_uButtonState & UISTATE_CAPTURED) {
            if (PtInRect(m_rcItem, event.ptMouse))
                m_uButtonState |= UISTATE_PUSHED;
            else
                m_uButtonState &= ~UISTATE_PUSHED;
            Invalidate();
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            // The bits are reset before Activate, so a click handler sees a released button.
            // Activate comes last and nothing here reads the button after the handler has run.
            bool inside = PtInRect(m_rcItem, event.ptMouse);
            m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            if (inside)
                Activate();
        }
        return;
    case UIEVENT_CONTEXTMENU:
        if (IsContextMenuUsed() && m_pManager)
            m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSELEAVE:
        // The bit is tested first so that a button which never became hot, for instance a disabled
        // one, is not repainted on leaving.
        if (m_uButtonState & UISTATE_HOT) {
            m_uButtonState &= ~UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_SETCURSOR:
        if (m_pManager && m_pManager->GetPaintWidget())
            m_pManager->GetPaintWidget()->setCursor(Qt::PointingHandCursor);
        return;
    default: break;
    }
    CLabelUI::DoEvent(event);
}

// Each look has its own slot in m_texts. PaintStatusImage asks which slots are filled and falls
// back to another when one is not.
void CButtonUI::SetNormalImage(const std::string& image) {
    m_texts.Set(CControlTexts::kNormal, image);
    Invalidate();
}
void CButtonUI::SetHotImage(const std::string& image) {
    m_texts.Set(CControlTexts::kHot, image);
    Invalidate();
}
void CButtonUI::SetPushedImage(const std::string& image) {
    m_texts.Set(CControlTexts::kPushed, image);
    Invalidate();
}
void CButtonUI::SetFocusedImage(const std::string& image) {
    m_texts.Set(CControlTexts::kFocused, image);
    Invalidate();
}
void CButtonUI::SetDisabledImage(const std::string& image) {
    m_texts.Set(CControlTexts::kDisabled, image);
    Invalidate();
}
void CButtonUI::SetHotForeImage(const std::string& image) {
    m_texts.Set(CControlTexts::kHotFore, image);
    Invalidate();
}
// Zero stands for "not set" in all these colours: the code that picks a colour skips it and tries
// the next candidate.
void CButtonUI::SetHotTextColor(DWORD color) {
    m_dwHotTextColor = color;
    Invalidate();
}
void CButtonUI::SetPushedTextColor(DWORD color) {
    m_dwPushedTextColor = color;
    Invalidate();
}
void CButtonUI::SetFocusedTextColor(DWORD color) {
    m_dwFocusedTextColor = color;
    Invalidate();
}
void CButtonUI::SetHotBkColor(DWORD color) {
    m_dwHotBkColor = color;
    Invalidate();
}
void CButtonUI::SetPushedBkColor(DWORD color) {
    m_dwPushedBkColor = color;
    Invalidate();
}

// Names must match exactly, in lower case. Whatever is not known here goes on to CLabelUI, so a
// new button attribute has to be tested before that last branch.
void CButtonUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "normalimage")
        SetNormalImage(value);
    else if (n == "hotimage")
        SetHotImage(value);
    else if (n == "pushedimage")
        SetPushedImage(value);
    else if (n == "focusedimage")
        SetFocusedImage(value);
    else if (n == "disabledimage")
        SetDisabledImage(value);
    else if (n == "hotforeimage")
        SetHotForeImage(value);
    else if (n == "hottextcolor")
        SetHotTextColor(ParseColor(value));
    else if (n == "pushedtextcolor")
        SetPushedTextColor(ParseColor(value));
    else if (n == "focusedtextcolor")
        SetFocusedTextColor(ParseColor(value));
    else if (n == "hotbkcolor")
        SetHotBkColor(ParseColor(value));
    else if (n == "pushedbkcolor")
        SetPushedBkColor(ParseColor(value));
    else
        CLabelUI::SetAttribute(name, value);
}

// Tries pushed, hot, then focused, and a state without a colour gives way to the next. A button
// both pushed and hot, with pushed colour 0 and hot colour 0xFF0000FF, gets 0xFF0000FF.
DWORD CButtonUI::CurrentTextColor() const {
    if (!IsEnabled())
        return CLabelUI::CurrentTextColor();
    if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedTextColor)
        return m_dwPushedTextColor;
    if ((m_uButtonState & UISTATE_HOT) && m_dwHotTextColor)
        return m_dwHotTextColor;
    if (m_bFocused && m_dwFocusedTextColor)
        return m_dwFocusedTextColor;
    return CLabelUI::CurrentTextColor();
}

// The same fallback as for text: a pressed button under the cursor carries both bits, so without a
// pushed colour the hot one is painted.
void CButtonUI::PaintBkColor(QPainter* painter) {
    if (IsEnabled() && (m_uButtonState & UISTATE_PUSHED) && m_dwPushedBkColor)
        CRenderEngine::DrawColor(painter, m_rcItem, m_dwPushedBkColor);
    else if (IsEnabled() && (m_uButtonState & UISTATE_HOT) && m_dwHotBkColor)
        CRenderEngine::DrawColor(painter, m_rcItem, m_dwHotBkColor);
    else
        CLabelUI::PaintBkColor(painter);
}

// Picks one status image and then draws a foreground image over it. The pushed state falls back to
// the hot image and then the normal one, but not to the focused one: pushed with only normal and
// focused images set draws the normal one.
void CButtonUI::PaintStatusImage(QPainter* painter) {
    using S = CControlTexts;
    S::Slot slot = S::kNormal;
    if (!IsEnabled()) {
        if (m_texts.Has(S::kDisabled))
            slot = S::kDisabled;
    } else if (m_uButtonState & UISTATE_PUSHED) {
        if (m_texts.Has(S::kPushed))
            slot = S::kPushed;
        else if (m_texts.Has(S::kHot))
            slot = S::kHot;
    } else if (m_uButtonState & UISTATE_HOT) {
        if (m_texts.Has(S::kHot))
            slot = S::kHot;
    } else if (m_bFocused && m_texts.Has(S::kFocused)) {
        slot = S::kFocused;
    }
    if (const std::string& image = m_texts.Get(slot); !image.empty())
        DrawImage(painter, image);
    // The hot foreground replaces the ordinary foreground image; the two are not drawn together.
    if ((m_uButtonState & UISTATE_HOT) && m_texts.Has(S::kHotFore))
        DrawImage(painter, m_texts.Get(S::kHotFore));
    else if (m_texts.Has(S::kForeImage))
        DrawImage(painter, m_texts.Get(S::kForeImage));
}

}  // namespace DuiLib
