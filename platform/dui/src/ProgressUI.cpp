#include "dui/ProgressUI.h"

#include <string_view>

#include <algorithm>

#include <QPainter>
#include <QWidget>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

CProgressUI::CProgressUI() {
    m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    m_cxyFixed.cy = 12;
}

const char* CProgressUI::GetClass() const { return "ProgressUI"; }

void* CProgressUI::GetInterface(const std::string& name) {
    if (name == "Progress")
        return static_cast<CProgressUI*>(this);
    return CLabelUI::GetInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal) {
    m_bHorizontal = horizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int min) {
    m_nMin = min;
    m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
    Invalidate();
}

void CProgressUI::SetMaxValue(int max) {
    m_nMax = max;
    m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
    Invalidate();
}

void CProgressUI::SetValue(int value) {
    value = std::clamp(value, m_nMin, std::max(m_nMin, m_nMax));
    if (value == m_nValue)
        return;
    m_nValue = value;
    Invalidate();
}

void CProgressUI::SetForeColor(DWORD color) {
    m_dwForeColor = color;
    Invalidate();
}

void CProgressUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "hor")
        SetHorizontal(ParseBool(value));
    else if (n == "min")
        SetMinValue(ParseInt(value));
    else if (n == "max")
        SetMaxValue(ParseInt(value));
    else if (n == "value")
        SetValue(ParseInt(value));
    else if (n == "forecolor")
        SetForeColor(ParseColor(value));
    else
        CLabelUI::SetAttribute(name, value);
}

RECT CProgressUI::FilledRect() const {
    RECT rc = m_rcItem;
    int span = std::max(1, m_nMax - m_nMin);
    if (m_bHorizontal)
        rc.right = rc.left + LONG(int64_t(m_rcItem.right - m_rcItem.left) * (m_nValue - m_nMin) / span);
    else
        rc.top = rc.bottom - LONG(int64_t(m_rcItem.bottom - m_rcItem.top) * (m_nValue - m_nMin) / span);
    return rc;
}

void CProgressUI::PaintStatusImage(QPainter* painter) {
    RECT filled = FilledRect();
    if (m_texts.Has(CControlTexts::kForeImage)) {
        RECT rel{filled.left - m_rcItem.left, filled.top - m_rcItem.top, filled.right - m_rcItem.left,
                 filled.bottom - m_rcItem.top};
        char modify[128];
        std::snprintf(modify, sizeof modify, "dest='%d,%d,%d,%d'", int(rel.left), int(rel.top),
                      int(rel.right), int(rel.bottom));
        DrawImage(painter, m_texts.Get(CControlTexts::kForeImage), modify);
        return;
    }
    CRenderEngine::DrawColor(painter, filled, m_dwForeColor ? m_dwForeColor : 0xFF3EADF5);
}

CSliderUI::CSliderUI() {
    m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    m_szThumb = SIZE{12, 12};
    m_cxyFixed.cy = 16;
}

const char* CSliderUI::GetClass() const { return "SliderUI"; }

void* CSliderUI::GetInterface(const std::string& name) {
    if (name == "Slider")
        return static_cast<CSliderUI*>(this);
    return CProgressUI::GetInterface(name);
}

UINT CSliderUI::GetControlFlags() const { return IsEnabled() ? UINT(UIFLAG_SETCURSOR) : 0u; }

void CSliderUI::SetEnabled(bool enable) {
    CControlUI::SetEnabled(enable);
    if (!enable)
        m_uButtonState = 0;
}

void CSliderUI::SetThumbSize(SIZE size) {
    m_szThumb = size;
    Invalidate();
}

RECT CSliderUI::GetThumbRect() const {
    int span = std::max(1, m_nMax - m_nMin);
    if (m_bHorizontal) {
        int track = GetWidth() - m_szThumb.cx;
        int left = m_rcItem.left + int(int64_t(track) * (m_nValue - m_nMin) / span);
        int top = (m_rcItem.top + m_rcItem.bottom - m_szThumb.cy) / 2;
        return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
    }
    int track = GetHeight() - m_szThumb.cy;
    int top = m_rcItem.bottom - m_szThumb.cy - int(int64_t(track) * (m_nValue - m_nMin) / span);
    int left = (m_rcItem.left + m_rcItem.right - m_szThumb.cx) / 2;
    return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
}

int CSliderUI::ValueAt(POINT pt) const {
    int span = m_nMax - m_nMin;
    int v;
    if (m_bHorizontal) {
        int track = std::max<int>(1, GetWidth() - m_szThumb.cx);
        v = m_nMin + int(int64_t(pt.x - m_rcItem.left - m_szThumb.cx / 2) * span / track);
    } else {
        int track = std::max<int>(1, GetHeight() - m_szThumb.cy);
        v = m_nMin + int(int64_t(m_rcItem.bottom - pt.y - m_szThumb.cy / 2) * span / track);
    }
    v = m_nMin + (v - m_nMin + m_nStep / 2) / m_nStep * m_nStep;
    return std::clamp(v, m_nMin, std::max(m_nMin, m_nMax));
}

void CSliderUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent)
            m_pParent->DoEvent(event);
        else
            CProgressUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_CAPTURED | UISTATE_PUSHED;
            SetValue(ValueAt(event.ptMouse));
            if (m_pManager)
                m_pManager->SendNotify(this, DUI_MSGTYPE_MOVEVALUECHANGED);
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) {
            int v = ValueAt(event.ptMouse);
            if (v != m_nValue) {
                SetValue(v);
                if (m_pManager)
                    m_pManager->SendNotify(this, DUI_MSGTYPE_MOVEVALUECHANGED);
            }
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            m_uButtonState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
            SetValue(ValueAt(event.ptMouse));
            if (m_pManager)
                m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
        }
        return;
    case UIEVENT_SCROLLWHEEL:
        if (IsEnabled()) {
            SetValue(m_nValue + (event.wParam == SB_LINEUP ? m_nStep : -m_nStep));
            if (m_pManager)
                m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
        }
        return;
    case UIEVENT_MOUSEENTER:
        m_uButtonState |= UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_SETCURSOR:
        if (m_pManager && m_pManager->GetPaintWidget())
            m_pManager->GetPaintWidget()->setCursor(Qt::PointingHandCursor);
        return;
    default: break;
    }
    CProgressUI::DoEvent(event);
}

void CSliderUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "step")
        SetChangeStep(ParseInt(value, 1));
    else if (n == "thumbsize")
        SetThumbSize(ParseSize(value));
    else if (n == "thumbimage")
        m_sThumbImage = value;
    else if (n == "thumbhotimage")
        m_sThumbHotImage = value;
    else if (n == "thumbpushedimage")
        m_sThumbPushedImage = value;
    else
        CProgressUI::SetAttribute(name, value);
}

void CSliderUI::PaintStatusImage(QPainter* painter) {
    // The filled track: a thin bar through the middle unless the skin draws its own.
    if (!m_texts.Has(CControlTexts::kForeImage) && !m_texts.Has(CControlTexts::kBkImage)) {
        RECT track = m_rcItem;
        if (m_bHorizontal) {
            int mid = (m_rcItem.top + m_rcItem.bottom) / 2;
            track.top = mid - 2;
            track.bottom = mid + 2;
        } else {
            int mid = (m_rcItem.left + m_rcItem.right) / 2;
            track.left = mid - 2;
            track.right = mid + 2;
        }
        CRenderEngine::DrawColor(painter, track, 0xFFD8D8D8);
        RECT filled = FilledRect();
        RECT part;
        if (IntersectRect(part, filled, track))
            CRenderEngine::DrawColor(painter, part, m_dwForeColor ? m_dwForeColor : 0xFF3EADF5);
    } else {
        CProgressUI::PaintStatusImage(painter);
    }
    RECT thumb = GetThumbRect();
    const std::string* image = &m_sThumbImage;
    if ((m_uButtonState & UISTATE_PUSHED) && !m_sThumbPushedImage.empty())
        image = &m_sThumbPushedImage;
    else if ((m_uButtonState & UISTATE_HOT) && !m_sThumbHotImage.empty())
        image = &m_sThumbHotImage;
    if (!image->empty()) {
        char modify[128];
        std::snprintf(modify, sizeof modify, "dest='%d,%d,%d,%d'", int(thumb.left - m_rcItem.left),
                      int(thumb.top - m_rcItem.top), int(thumb.right - m_rcItem.left),
                      int(thumb.bottom - m_rcItem.top));
        DrawImage(painter, *image, modify);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(0x3E, 0xAD, 0xF5), 1.5));
    painter->setBrush(IsEnabled()
                          ? ((m_uButtonState & UISTATE_HOT) ? QColor(0xE6, 0xF4, 0xFE) : QColor(Qt::white))
                          : QColor(0xEE, 0xEE, 0xEE));
    painter->drawEllipse(QRectF(ToQRect(thumb)).adjusted(1, 1, -1, -1));
    painter->restore();
}

}  // namespace DuiLib
