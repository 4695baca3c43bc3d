// The avatar chooser's cut frame: a floating horizontal layout the user moves and resizes as a
// square inside its drag range (relative to its parent), drawing its tracking rectangle while a
// drag runs. UI thread.
#pragma once

#include "ProfileLogic/AvatarChooser.h"
#include "dui/UIlib.h"

class CDragControlUI : public DuiLib::CHorizontalLayoutUI {
public:
    CDragControlUI();
    void SetDragRange(int left, int top, int right, int bottom);
    // Places the frame at x, y of its parent with the side given.
    void Place(int x, int y, int side);
    // The frame relative to its parent.
    RECT Frame() const;

    void DoEvent(DuiLib::TEventUI& event) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;

private:
    RECT m_range{};
    bool m_dragging = false;
    DragZone m_zone = DragZone::Middle;
    POINT m_from{};
    RECT m_start{};
};
