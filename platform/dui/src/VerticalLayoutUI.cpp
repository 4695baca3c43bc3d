#include "dui/VerticalLayoutUI.h"

#include <algorithm>

#include "dui/ScrollBarUI.h"

namespace DuiLib {

const char* CVerticalLayoutUI::GetClass() const { return "VerticalLayoutUI"; }

void* CVerticalLayoutUI::GetInterface(const std::string& name) {
    if (name == "VerticalLayout")
        return static_cast<CVerticalLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    rc = GetInnerRect();
    if (m_items.empty()) {
        ProcessScrollBar(rc, 0, 0);
        return;
    }
    SIZE available{rc.right - rc.left, rc.bottom - rc.top};
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        available.cx += m_pHorizontalScrollBar->GetScrollRange();

    // First pass: what the fixed children need and how many stretch.
    int adjustables = 0, fixed = 0, counted = 0;
    for (CControlUI* c : m_items) {
        if (!c->IsVisible() || c->IsFloat())
            continue;
        SIZE sz = c->EstimateSize(available);
        RECT pad = c->GetPadding();
        if (sz.cy == 0) {
            ++adjustables;
            fixed += pad.top + pad.bottom;
        } else {
            sz.cy = std::clamp<LONG>(sz.cy, c->GetMinHeight(), std::max(c->GetMinHeight(), c->GetMaxHeight()));
            fixed += sz.cy + pad.top + pad.bottom;
        }
        ++counted;
    }
    if (counted > 1)
        fixed += (counted - 1) * m_iChildPadding;
    int expand = adjustables > 0 ? std::max(0, int(available.cy - fixed) / adjustables) : 0;

    // Second pass: place them.
    int y = rc.top;
    int x = rc.left;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        y -= m_pVerticalScrollBar->GetScrollPos();
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        x -= m_pHorizontalScrollBar->GetScrollPos();
    int remaining = available.cy - fixed;   // space the stretch children share
    int adjusted = 0, needed = 0, widest = 0;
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
        if (sz.cy == 0) {
            ++adjusted;
            sz.cy = adjusted == adjustables ? std::max(0, remaining) : expand;
            sz.cy = std::clamp<LONG>(sz.cy, c->GetMinHeight(), std::max(c->GetMinHeight(), c->GetMaxHeight()));
            remaining -= sz.cy;
        } else {
            sz.cy = std::clamp<LONG>(sz.cy, c->GetMinHeight(), std::max(c->GetMinHeight(), c->GetMaxHeight()));
        }
        // Across the stack only the fixed width counts.
        sz.cx = c->GetFixedWidth();
        if (sz.cx == 0)
            sz.cx = std::max<LONG>(0, available.cx - pad.left - pad.right);
        sz.cx = std::clamp<LONG>(sz.cx, c->GetMinWidth(), std::max(c->GetMinWidth(), c->GetMaxWidth()));
        RECT item{x + pad.left, y + pad.top, x + pad.left + sz.cx, y + pad.top + sz.cy};
        c->SetPos(item, false);
        y += sz.cy + pad.top + pad.bottom + m_iChildPadding;
        needed += sz.cy + pad.top + pad.bottom + m_iChildPadding;
        widest = std::max<int>(widest, sz.cx + pad.left + pad.right);
    }
    if (needed > 0)
        needed -= m_iChildPadding;
    ProcessScrollBar(rc, widest, needed);
}

}  // namespace DuiLib
