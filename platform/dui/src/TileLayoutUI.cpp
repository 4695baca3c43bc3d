#include "dui/TileLayoutUI.h"

#include <string_view>

#include <algorithm>

#include "UIUtil.h"
#include "dui/ScrollBarUI.h"

namespace DuiLib {

using namespace detail;

const char* CTileLayoutUI::GetClass() const { return "TileLayoutUI"; }

void* CTileLayoutUI::GetInterface(const std::string& name) {
    if (name == "TileLayout")
        return static_cast<CTileLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CTileLayoutUI::SetColumns(int columns) {
    if (columns <= 0)
        return;
    m_nColumns = columns;
    NeedUpdate();
}

void CTileLayoutUI::SetItemSize(SIZE size) {
    m_szItem = size;
    NeedUpdate();
}

void CTileLayoutUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "columns")
        SetColumns(ParseInt(value));
    else if (n == "itemsize")
        SetItemSize(ParseSize(value));
    else
        CContainerUI::SetAttribute(name, value);
}

void CTileLayoutUI::SetPos(RECT rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    rc = GetInnerRect();
    int width = rc.right - rc.left;
    int columns = m_nColumns;
    if (m_szItem.cx > 0)
        columns = std::max(1, int((width + m_iChildPadding) / (m_szItem.cx + m_iChildPadding)));
    int cellWidth = std::max(0, (width - (columns - 1) * m_iChildPadding) / columns);

    int top = rc.top;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        top -= m_pVerticalScrollBar->GetScrollPos();
    std::vector<int> row;  // indexes of the current row
    int needed = 0;
    auto placeRow = [&] {
        if (row.empty())
            return;
        // Row height: the item size, else the tallest fixed child.
        int h = m_szItem.cy;
        if (h <= 0)
            for (int i : row) {
                CControlUI* c = m_items[size_t(i)];
                RECT pad = c->GetPadding();
                SIZE sz = c->EstimateSize(SIZE{cellWidth, rc.bottom - rc.top});
                h = std::max<int>(h, sz.cy + pad.top + pad.bottom);
            }
        for (size_t k = 0; k < row.size(); ++k) {
            CControlUI* c = m_items[size_t(row[k])];
            RECT pad = c->GetPadding();
            int left = rc.left + int(k) * (cellWidth + m_iChildPadding);
            SIZE sz = c->EstimateSize(SIZE{cellWidth, h});
            if (sz.cx == 0)
                sz.cx = cellWidth - pad.left - pad.right;
            if (sz.cy == 0)
                sz.cy = h - pad.top - pad.bottom;
            sz.cx = std::clamp<LONG>(sz.cx, c->GetMinWidth(), std::max(c->GetMinWidth(), c->GetMaxWidth()));
            sz.cy =
                std::clamp<LONG>(sz.cy, c->GetMinHeight(), std::max(c->GetMinHeight(), c->GetMaxHeight()));
            // A child narrower than its cell sits in the middle of it.
            int x = left + pad.left + std::max(0, int(cellWidth - pad.left - pad.right - sz.cx) / 2);
            c->SetPos(RECT{x, top + pad.top, x + sz.cx, top + pad.top + sz.cy}, false);
        }
        top += h + m_iChildPadding;
        needed += h + m_iChildPadding;
        row.clear();
    };
    for (int i = 0; i < int(m_items.size()); ++i) {
        CControlUI* c = m_items[size_t(i)];
        if (!c->IsVisible())
            continue;
        if (c->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        row.push_back(i);
        if (int(row.size()) == columns)
            placeRow();
    }
    placeRow();
    if (needed > 0)
        needed -= m_iChildPadding;
    ProcessScrollBar(rc, 0, needed);
}

}  // namespace DuiLib
