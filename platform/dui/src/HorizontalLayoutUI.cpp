#include "dui/HorizontalLayoutUI.h"

#include <algorithm>

#include "dui/ScrollBarUI.h"

namespace DuiLib {

const char* CHorizontalLayoutUI::GetClass() const { return "HorizontalLayoutUI"; }

void* CHorizontalLayoutUI::GetInterface(const std::string& name) {
    if (name == "HorizontalLayout")
        return static_cast<CHorizontalLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    rc = GetInnerRect();
    if (m_items.empty()) {
        ProcessScrollBar(rc, 0, 0);
        return;
    }
    SIZE available{rc.right - rc.left, rc.bottom - rc.top};
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        available.cy += m_pVerticalScrollBar->GetScrollRange();

    int adjustables = 0, fixed = 0, counted = 0;
    for (CControlUI* c : m_items) {
        if (!c->IsVisible() || c->IsFloat())
            continue;
        SIZE sz = c->EstimateSize(available);
        RECT pad = c->GetPadding();
        if (sz.cx == 0) {
            ++adjustables;
            fixed += pad.left + pad.right;
        } else {
            sz.cx = std::clamp<LONG>(sz.cx, c->GetMinWidth(), std::max(c->GetMinWidth(), c->GetMaxWidth()));
            fixed += sz.cx + pad.left + pad.right;
        }
        ++counted;
    }
    if (counted > 1)
        fixed += (counted - 1) * m_iChildPadding;
    int expand = adjustables > 0 ? std::max(0, int(available.cx - fixed) / adjustables) : 0;

    int x = rc.left;
    int y = rc.top;
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        x -= m_pHorizontalScrollBar->GetScrollPos();
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        y -= m_pVerticalScrollBar->GetScrollPos();
    int remaining = available.cx - fixed;
    int adjusted = 0, needed = 0, tallest = 0;
    for (int i = 0; i < int(m_items.size()); ++i) {
        CControlUI* c = m_items[size_t(i)];
        if (!c->IsVisible())
            continue;
        if (c->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        RECT pad = c->GetPadding();
        SIZE sz = c->EstimateSize(available);
        if (sz.cx == 0) {
            ++adjusted;
            sz.cx = adjusted == adjustables ? std::max(0, remaining) : expand;
            sz.cx = std::clamp<LONG>(sz.cx, c->GetMinWidth(), std::max(c->GetMinWidth(), c->GetMaxWidth()));
            remaining -= sz.cx;
        } else {
            sz.cx = std::clamp<LONG>(sz.cx, c->GetMinWidth(), std::max(c->GetMinWidth(), c->GetMaxWidth()));
        }
        sz.cy = c->GetFixedHeight();
        if (sz.cy == 0)
            sz.cy = std::max<LONG>(0, available.cy - pad.top - pad.bottom);
        sz.cy = std::clamp<LONG>(sz.cy, c->GetMinHeight(), std::max(c->GetMinHeight(), c->GetMaxHeight()));
        RECT item{x + pad.left, y + pad.top, x + pad.left + sz.cx, y + pad.top + sz.cy};
        c->SetPos(item, false);
        x += sz.cx + pad.left + pad.right + m_iChildPadding;
        needed += sz.cx + pad.left + pad.right + m_iChildPadding;
        tallest = std::max<int>(tallest, sz.cy + pad.top + pad.bottom);
    }
    if (needed > 0)
        needed -= m_iChildPadding;
    ProcessScrollBar(rc, needed, tallest);
}

}  // namespace DuiLib
