#include "Meeting/DocDemoPanel.h"

#include <QWidget>

#include <algorithm>

void DuiLib::CDocDemoDisplay::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (GetParent())
            GetParent()->DoEvent(event);
        else
            CControlUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_SETFOCUS: m_focused = true; break;
    case UIEVENT_KILLFOCUS: m_focused = false; break;
    case UIEVENT_BUTTONDOWN: m_press = event.ptMouse; break;
    case UIEVENT_BUTTONUP: {
        const SIZE at = GetScrollPos();
        const int y = std::max<int>(0, at.cy + (event.ptMouse.y - m_press.y));
        if (y <= GetScrollRange().cy)
            SetScrollPos(SIZE{at.cx, y});
        break;
    }
    case UIEVENT_SETCURSOR:
        if (m_pManager && m_pManager->GetPaintWidget())
            m_pManager->GetPaintWidget()->setCursor(Qt::OpenHandCursor);
        return;
    default: break;
    }
    CVerticalLayoutUI::DoEvent(event);
}
