/*
 * Draws a scroll bar and turns mouse input on it into scroll positions. With an owner, requests
 * from dragging and paging go to the owner, and the bar's own value changes through SetValue;
 * without one, the bar keeps the position itself and reports changes by notification. SetPos
 * derives the thumb rectangle from the range, the value and the bar's rectangle, and both painting
 * and hit testing rely on that result. A change to range or value therefore has to run SetPos
 * again.
 */
#include "dui/ScrollBarUI.h"

#include <string_view>

#include <algorithm>

#include <QPainter>

#include "UIUtil.h"
#include "dui/ContainerUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

namespace {
// Keeps the thumb large enough to grab when the range is long.
constexpr int kMinThumb = 20;
}

CScrollBarUI::CScrollBarUI() { m_cxyFixed = SIZE{8, 8}; }

const char* CScrollBarUI::GetClass() const { return "ScrollBarUI"; }

void* CScrollBarUI::GetInterface(const std::string& name) {
    if (name == "ScrollBar")
        return this;
    return CControlUI::GetInterface(name);
}

void CScrollBarUI::SetEnabled(bool enable) {
    CControlUI::SetEnabled(enable);
    // Replaces the whole state, so hot and pushed marks are gone after enabling as well as after
    // disabling.
    m_uThumbState = enable ? 0u : UINT(UISTATE_DISABLED);
}

void CScrollBarUI::SetFocus() {
    if (m_pOwner)
        m_pOwner->SetFocus();
    else
        CControlUI::SetFocus();
}

void CScrollBarUI::SetHorizontal(bool horizontal) {
    m_bHorizontal = horizontal;
    NeedUpdate();
}

// The range is the highest position, not the length of the content: positions run from 0 to range
// inclusive. Shrinking it can pull the position down, and that sends no notification.
void CScrollBarUI::SetScrollRange(int range) {
    range = std::max(0, range);
    if (m_nRange == range)
        return;
    m_nRange = range;
    m_nScrollPos = std::clamp(m_nScrollPos, 0, m_nRange);
    // Same rectangle, called just to recompute the thumb.
    SetPos(m_rcItem, false);
    Invalidate();
}

// Changes the bar alone: neither the owner nor any listener is told. Code that acts for the user
// goes through SetScrollPos.
void CScrollBarUI::SetValue(int pos) {
    pos = std::clamp(pos, 0, m_nRange);
    if (pos == m_nScrollPos)
        return;
    m_nScrollPos = pos;
    SetPos(m_rcItem, false);
    Invalidate();
}

void CScrollBarUI::SetScrollPos(int pos, bool notify) {
    if (m_pOwner) {
        // Starts from the owner's current position so that the other axis stays as it is. The
        // value is passed on without clamping it to this bar's range.
        SIZE sz = m_pOwner->GetScrollPos();
        (m_bHorizontal ? sz.cx : sz.cy) = pos;
        m_pOwner->SetScrollPos(sz, notify);
        return;
    }
    // Compared after SetValue has clamped, so asking to go past the end when already there sends
    // nothing.
    int old = m_nScrollPos;
    SetValue(pos);
    if (notify && old != m_nScrollPos && m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_SCROLL, WPARAM(m_nScrollPos));
}

// Falls back to the bar's own position when there is no owner.
void CScrollBarUI::ScrollOwnerTo(int pos) { SetScrollPos(pos, true); }

void CScrollBarUI::SetPos(RECT rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    int length = m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
    int thumb = length;
    // The bar's length stands for the visible part and length + range for the whole content. With
    // length 200 and range 300 the thumb is 200 * 200 / 500 = 80. The 64-bit product avoids
    // overflow on long content.
    if (m_nRange > 0 && length > 0)
        thumb = std::max(kMinThumb, int(int64_t(length) * length / (length + m_nRange)));
    // A bar shorter than kMinThumb is filled by its thumb, which keeps the travel below from going
    // negative.
    thumb = std::min(thumb, length);
    // Maps the position onto the free travel: in the same example, position 150 gives (200 - 80) *
    // 150 / 300 = 60.
    int offset = m_nRange > 0 ? int(int64_t(length - thumb) * m_nScrollPos / m_nRange) : 0;
    if (m_bHorizontal)
        m_rcThumb = RECT{rc.left + offset, rc.top, rc.left + offset + thumb, rc.bottom};
    else
        m_rcThumb = RECT{rc.left, rc.top + offset, rc.right, rc.top + offset + thumb};
}

void CScrollBarUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pOwner)
            m_pOwner->DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS: return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (!IsEnabled())
            return;
        // The drag is measured from this starting point, not from the last move, so rounding does
        // not add up and moving the mouse back restores the old position.
        m_ptLastMouse = event.ptMouse;
        m_nLastScrollPos = m_nScrollPos;
        if (PtInRect(m_rcThumb, event.ptMouse)) {
            m_bDragging = true;
            m_uThumbState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        } else if (m_pOwner) {
            // A press beside the thumb pages towards the side that was pressed.
            bool before = m_bHorizontal ? event.ptMouse.x < m_rcThumb.left : event.ptMouse.y < m_rcThumb.top;
            if (m_bHorizontal)
                before ? m_pOwner->PageLeft() : m_pOwner->PageRight();
            else
                before ? m_pOwner->PageUp() : m_pOwner->PageDown();
        }
        Invalidate();
        return;
    case UIEVENT_BUTTONUP:
        m_bDragging = false;
        m_uThumbState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        Invalidate();
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_bDragging) {
            int length = m_bHorizontal ? GetWidth() : GetHeight();
            int thumb = m_bHorizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
            int moved = m_bHorizontal ? event.ptMouse.x - m_ptLastMouse.x : event.ptMouse.y - m_ptLastMouse.y;
            // Reverses the mapping in SetPos: with length 200, thumb 80 and range 300, a move of
            // 40 pixels scrolls by 40 * 300 / 120 = 100. A thumb that fills the bar has no travel,
            // and the test also prevents a division by zero.
            if (length > thumb)
                ScrollOwnerTo(m_nLastScrollPos + int(int64_t(moved) * m_nRange / (length - thumb)));
        }
        return;
    case UIEVENT_MOUSEENTER:
        m_uThumbState |= UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        m_uThumbState &= ~UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_SCROLLWHEEL:
        if (m_pOwner)
            m_pOwner->DoEvent(event);
        return;
    default: break;
    }
    if (m_pOwner)
        m_pOwner->DoEvent(event);
    else
        CControlUI::DoEvent(event);
}

void CScrollBarUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    // Attributes act in the order they arrive: a value is clamped to the range known at that
    // moment, so the range should be given first.
    if (n == "linesize")
        SetLineSize(ParseInt(value));
    else if (n == "range")
        SetScrollRange(ParseInt(value));
    else if (n == "value")
        SetValue(ParseInt(value));
    else if (n == "hor")
        SetHorizontal(ParseBool(value));
    else if (n == "railcolor")
        m_dwRailColor = ParseColor(value);
    else if (n == "thumbcolor")
        m_dwThumbColor = ParseColor(value);
    else if (n == "thumbhotcolor")
        m_dwThumbHotColor = ParseColor(value);
    else if (n == "bkimage" || n == "bknormalimage")
        m_sBkImage2 = value;
    else if (n == "thumbnormalimage")
        m_sThumbNormalImage = value;
    else if (n == "thumbhotimage")
        m_sThumbHotImage = value;
    else if (n == "thumbpushedimage")
        m_sThumbPushedImage = value;
    else
        CControlUI::SetAttribute(name, value);
}

void CScrollBarUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    if (!IntersectRect(m_rcPaint, rcPaint, m_rcItem))
        return;
    if (!m_sBkImage2.empty())
        DrawImage(painter, m_sBkImage2);
    else
        CRenderEngine::DrawColor(painter, m_rcItem, m_dwRailColor);
    // The state images are optional: a pushed thumb without its own image uses the hot one while
    // hovered, else the normal one.
    std::string image = m_sThumbNormalImage;
    if ((m_uThumbState & UISTATE_PUSHED) && !m_sThumbPushedImage.empty())
        image = m_sThumbPushedImage;
    else if ((m_uThumbState & UISTATE_HOT) && !m_sThumbHotImage.empty())
        image = m_sThumbHotImage;
    if (!image.empty()) {
        // The image's dest is relative to the bar: for a bar at top 100 with its thumb at 160, the
        // top written is 60.
        RECT rel{m_rcThumb.left - m_rcItem.left, m_rcThumb.top - m_rcItem.top,
                 m_rcThumb.right - m_rcItem.left, m_rcThumb.bottom - m_rcItem.top};
        char dest[96];
        std::snprintf(dest, sizeof dest, "dest='%d,%d,%d,%d'", int(rel.left), int(rel.top), int(rel.right),
                      int(rel.bottom));
        DrawImage(painter, image, dest);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(
        FillColor((m_uThumbState & (UISTATE_HOT | UISTATE_PUSHED)) ? m_dwThumbHotColor : m_dwThumbColor));
    // One pixel is left free on each side, and half the shorter side as radius rounds the ends
    // fully: a thumb 8 wide is drawn 6 wide with radius 3.
    QRectF r = QRectF(ToQRect(m_rcThumb)).adjusted(1, 1, -1, -1);
    double radius = std::min(r.width(), r.height()) / 2.0;
    painter->drawRoundedRect(r, radius, radius);
    painter->restore();
}

}  // namespace DuiLib
