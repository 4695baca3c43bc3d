/*
 * Turns mouse events into a new frame. A press records the frame, the point and the zone, each
 * move derives the next frame from these three, and the release ends the drag and repaints without
 * the tracking rectangle.
 */
#include "DragControlUI.h"

#include <QPainter>

using namespace DuiLib;

CDragControlUI::CDragControlUI() {
    SetFloat(true);
    SetMouseEnabled(true);
    SetMouseChildEnabled(false);
}

void CDragControlUI::SetDragRange(int left, int top, int right, int bottom) {
    m_range = {left, top, right, bottom};
}

void CDragControlUI::Place(int x, int y, int side) {
    SetFixedXY({x, y});
    SetFixedWidth(side);
    SetFixedHeight(side);
    NeedParentUpdate();
}

RECT CDragControlUI::Frame() const {
    const SIZE xy = GetFixedXY();
    return {xy.cx, xy.cy, xy.cx + GetFixedWidth(), xy.cy + GetFixedHeight()};
}

void CDragControlUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
        m_dragging = true;
        m_start = Frame();
        m_from = event.ptMouse;
        // The zone is fixed by the press, so crossing into another zone during the drag does not
        // turn a resize into a move.
        m_zone = DragZoneAt(GetPos(), event.ptMouse);
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_dragging) {
            // The offset counts from the press, not from the last move, so limiting to m_range
            // leaves no error to add up. Pressed at 50, 50 and now at 60, 45 gives 10, -5.
            const RECT next =
                DragFrame(m_start, m_zone, event.ptMouse.x - m_from.x, event.ptMouse.y - m_from.y, m_range);
            Place(next.left, next.top, next.right - next.left);
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            NeedParentUpdate();
        }
        return;
    default: CHorizontalLayoutUI::DoEvent(event);
    }
}

void CDragControlUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    CHorizontalLayoutUI::DoPaint(painter, rcPaint);
    if (!m_dragging)
        return;
    const RECT& pos = GetPos();
    painter->save();
    painter->setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
    // A one-pixel pen covers one pixel more than the width and height given, so a control 100 wide
    // passes 99 to stay inside itself.
    painter->drawRect(pos.left, pos.top, pos.right - pos.left - 1, pos.bottom - pos.top - 1);
    painter->restore();
}
