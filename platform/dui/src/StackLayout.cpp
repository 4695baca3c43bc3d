#include <algorithm>
#include <vector>

#include "dui/ContainerUI.h"
#include "dui/ScrollBarUI.h"

namespace DuiLib {

namespace {

// One axis of a stack: the size, padding and limits of a child along it.
struct Axis {
    bool horizontal;

    LONG& Of(SIZE& s) const { return horizontal ? s.cx : s.cy; }
    LONG Pad(const RECT& pad) const { return horizontal ? pad.left + pad.right : pad.top + pad.bottom; }
    LONG Fixed(CControlUI* c) const { return horizontal ? c->GetFixedWidth() : c->GetFixedHeight(); }
    LONG Clamp(CControlUI* c, LONG size) const {
        LONG lo = horizontal ? c->GetMinWidth() : c->GetMinHeight();
        LONG hi = horizontal ? c->GetMaxWidth() : c->GetMaxHeight();
        return std::clamp<LONG>(size, lo, std::max(lo, hi));
    }
};

}  // namespace

void CContainerUI::SetStackPos(RECT rc, bool needInvalidate, bool horizontal) {
    const Axis along{horizontal};
    const Axis across{!horizontal};
    CControlUI::SetPos(rc, needInvalidate);
    rc = GetInnerRect();
    ForgetStacked();
    if (m_items.empty()) {
        ProcessScrollBar(rc, 0, 0);
        return;
    }
    SIZE available{rc.right - rc.left, rc.bottom - rc.top};
    CScrollBarUI* acrossBar = horizontal ? m_pVerticalScrollBar : m_pHorizontalScrollBar;
    if (acrossBar && acrossBar->IsVisible())
        across.Of(available) += acrossBar->GetScrollRange();

    // First pass: what the fixed children need and how many stretch.
    int adjustables = 0, fixed = 0, counted = 0;
    for (CControlUI* c : m_items) {
        if (!c->IsVisible() || c->IsFloat())
            continue;
        SIZE sz = c->EstimateSize(available);
        RECT pad = c->GetPadding();
        if (along.Of(sz) == 0) {
            ++adjustables;
            fixed += along.Pad(pad);
        } else {
            along.Of(sz) = along.Clamp(c, along.Of(sz));
            fixed += along.Of(sz) + along.Pad(pad);
        }
        ++counted;
    }
    if (counted > 1)
        fixed += (counted - 1) * m_iChildPadding;
    int expand = adjustables > 0 ? std::max(0, int(along.Of(available) - fixed) / adjustables) : 0;

    // Second pass: place them.
    SIZE at{rc.left, rc.top};
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        at.cx -= m_pHorizontalScrollBar->GetScrollPos();
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        at.cy -= m_pVerticalScrollBar->GetScrollPos();
    int remaining = along.Of(available) - fixed;  // space the stretch children share
    int adjusted = 0, needed = 0, thickest = 0;
    // What children settled across the view's top grew by (all of those in view when a scroll up
    // brought them): the view moves by as much, so that what was seen stays where it was.
    bool settled = false;
    int grownAbove = 0;
    // a vertical stack without float children keeps its order, by which a scroll finds the rows
    // in view
    const bool keep = !horizontal && m_items.size() >= kLongStack;
    std::vector<CControlUI*> stacked;
    bool floats = false;
    for (int i = 0; i < int(m_items.size()); ++i) {
        CControlUI* c = m_items[size_t(i)];
        if (!c->IsVisible())
            continue;
        if (c->IsFloat()) {
            SetFloatPos(i);
            floats = true;
            continue;
        }
        if (keep)
            stacked.push_back(c);
        RECT pad = c->GetPadding();
        SIZE sz = c->EstimateSize(available);
        if (!horizontal && c->IsHeightUnsettled()) {
            // a child coming into the view takes its real height
            const LONG top = at.cy + pad.top;
            const LONG estimate = sz.cy > 0 ? along.Clamp(c, sz.cy) : 0;
            if (top < rc.bottom && top + std::max<LONG>(estimate, 1) > rc.top) {
                c->SettleHeight();
                sz = c->EstimateSize(available);
                if (top < rc.top || m_bSettlingFromAbove)
                    grownAbove += int((sz.cy > 0 ? along.Clamp(c, sz.cy) : 0) - estimate);
                settled = true;
            }
        }
        if (along.Of(sz) == 0) {
            ++adjusted;
            along.Of(sz) = along.Clamp(c, adjusted == adjustables ? std::max(0, remaining) : expand);
            remaining -= along.Of(sz);
        } else {
            along.Of(sz) = along.Clamp(c, along.Of(sz));
        }
        // Across the stack only the fixed size counts.
        across.Of(sz) = across.Fixed(c);
        if (across.Of(sz) == 0)
            across.Of(sz) = std::max<LONG>(0, across.Of(available) - across.Pad(pad));
        across.Of(sz) = across.Clamp(c, across.Of(sz));
        RECT item{at.cx + pad.left, at.cy + pad.top, at.cx + pad.left + sz.cx, at.cy + pad.top + sz.cy};
        c->SetPos(item, false);
        along.Of(at) += along.Of(sz) + along.Pad(pad) + m_iChildPadding;
        needed += along.Of(sz) + along.Pad(pad) + m_iChildPadding;
        thickest = std::max<int>(thickest, across.Of(sz) + across.Pad(pad));
    }
    if (needed > 0)
        needed -= m_iChildPadding;
    NoLag();
    if (!floats && stacked.size() >= kLongStack)
        m_stacked = std::move(stacked);
    if (settled)
        m_bUpdateNeeded = false;  // the settled children asked for the layout just made
    if (horizontal)
        ProcessScrollBar(rc, needed, thickest);
    else
        ProcessScrollBar(rc, thickest, needed);
    if (!settled)
        return;
    // What was seen below a child settled across the top stays where it was; the stretch children
    // share what the settled ones left.
    if (grownAbove != 0 && m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        m_pVerticalScrollBar->SetValue(m_pVerticalScrollBar->GetScrollPos() + grownAbove);
    else if (adjustables == 0)
        return;
    SetStackPos(m_rcItem, false, horizontal);
}

}  // namespace DuiLib
