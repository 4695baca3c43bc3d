// Parsing of attribute values and conversions between the toolkit's and Qt's types.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QRect>
#include <QString>

#include "dui/UIDefine.h"

namespace DuiLib::detail {

inline QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

inline QRect ToQRect(const RECT& rc) {
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}
inline RECT ToRECT(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
inline RECT MakeRect(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }
inline bool IsRectEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
inline bool PtInRect(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}
// Intersection; false (and an empty result) when they do not meet.
bool IntersectRect(RECT& out, const RECT& a, const RECT& b);
inline bool RectEquals(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// MK_ bits of the buttons and modifiers, as wParam of mouse messages carries them.
inline WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        k |= MK_CONTROL;
    return k;
}

// The Qt action of DROPEFFECT_ bits (they have Qt's values): preferred when it is among them,
// otherwise copy, move, link in that order; IgnoreAction for none.
inline Qt::DropAction DropActionOf(DWORD effect, Qt::DropAction preferred) {
    if (effect & DWORD(preferred))
        return preferred;
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        if (effect & DWORD(a))
            return a;
    return Qt::IgnoreAction;
}

// "#AARRGGBB", "#RRGGBB" (opaque), "0xAARRGGBB" or decimal.
DWORD ParseColor(const std::string& value);
// "l,t,r,b"; missing numbers are 0.
RECT ParseRect(const std::string& value);
// "cx,cy".
SIZE ParseSize(const std::string& value);
bool ParseBool(const std::string& value);
int ParseInt(const std::string& value, int fallback = 0);

// A colour for text and lines: an alpha of 0 draws opaque, as the original drawing did.
QColor PenColor(DWORD argb);
// A colour for fills: the alpha counts.
QColor FillColor(DWORD argb);

// Splits an attribute list (name="value" name2='value2' ...) into pairs; quotes may be " or '.
// Inside a value the other quote character and &quot; / &apos; escapes are allowed.
std::vector<std::pair<std::string, std::string>> SplitAttributeList(const std::string& list);

// Paths from skins may use "\" as the separator.
std::string NormalizePath(const std::string& path);

}  // namespace DuiLib::detail
