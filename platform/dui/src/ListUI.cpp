/*
 * Implements a list control as a vertical layout with two children, a header row and a scrolling
 * body that holds the rows. The list's item operations address rows in the body, while the header
 * supplies the column rectangles that text rows paint into. Rows send clicks and keys to their
 * owner list, which changes the selection and calls back into the rows with notification turned
 * off. Row numbers are kept lazily: changes to the order record the first stale index, and the
 * rows are renumbered when one of them is asked for its index.
 */
#include "dui/ListUI.h"

#include <string_view>

#include <algorithm>

#include <QPainter>

#include "UIUtil.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"
#include "dui/ScrollBarUI.h"

namespace DuiLib {

using namespace detail;

namespace {

// The void pointer must come from a cast to exactly IListItemUI*, as the row classes do in
// GetInterface. With several bases, a pointer to another base could have a different address, and
// this cast back would be wrong. Gives null for a null control and for one that is not a row.
IListItemUI* AsItem(CControlUI* c) {
    return c ? static_cast<IListItemUI*>(c->GetInterface("ListItem")) : nullptr;
}

// Row input shared by the text rows and the container rows.
template <class Row>
bool RowEvent(Row* row, IListOwnerUI* owner, UINT& state, TEventUI& event) {
    CPaintManagerUI* pm = row->GetManager();
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
        if (row->IsEnabled()) {
            // Both buttons select the row, but only the left one sends the click notification, and
            // it does so before the selection changes.
            if (pm && event.Type == UIEVENT_BUTTONDOWN)
                pm->SendNotify(row, DUI_MSGTYPE_ITEMCLICK);
            if (owner)
                owner->SelectItem(row->GetIndex(), true);
            else
                row->Select(true);
            row->Invalidate();
        }
        return true;
    case UIEVENT_DBLCLICK:
        if (row->IsEnabled()) {
            if (pm)
                pm->SendNotify(row, DUI_MSGTYPE_ITEMDBCLICK);
            row->Activate();
        }
        return true;
    case UIEVENT_KEYDOWN:
        if (event.chKey == VK_RETURN && row->IsEnabled()) {
            row->Activate();
            return true;
        }
        // Keys other than Return go to the list, which moves the selection for the arrow, Home and
        // End keys. A row without an owner leaves them to its base class.
        if (owner) {
            owner->DoEvent(event);
            return true;
        }
        return false;
    case UIEVENT_MOUSEENTER:
        if (row->IsEnabled()) {
            state |= UISTATE_HOT;
            row->Invalidate();
        }
        return true;
    case UIEVENT_MOUSELEAVE:
        // Tests the state and not IsEnabled, so a row disabled while hot still loses its
        // highlight.
        if (state & UISTATE_HOT) {
            state &= ~UISTATE_HOT;
            row->Invalidate();
        }
        return true;
    default: return false;
    }
}

// Selecting with notify set goes through the owner, so that the list can deselect the old row and
// send its notification. The list then calls Select again with notify false, which reaches the
// flag change below; without that distinction the two would call each other endlessly. A disabled
// row refuses selection but can still be deselected.
template <class Row>
bool RowSelect(Row* row, IListOwnerUI* owner, bool& selected, bool select, bool notify) {
    if (!row->IsEnabled() && select)
        return false;
    if (select && notify && owner)
        return owner->SelectItem(row->GetIndex());
    if (selected != select) {
        selected = select;
        row->Invalidate();
    }
    return true;
}

// A colour of 0 means "not set". The order is selected, hot, the row's own colour, then the list's
// default. A selected row in a list without a selected colour therefore falls through to the hot
// colour or its own.
template <class Row>
void RowBkColor(Row* row, QPainter* painter, IListOwnerUI* owner, bool selected, UINT state) {
    TListInfoUI* info = owner ? owner->GetListInfo() : nullptr;
    DWORD color = row->GetBkColor();
    if (info) {
        if (selected && info->dwSelectedBkColor)
            color = info->dwSelectedBkColor;
        else if ((state & UISTATE_HOT) && info->dwHotBkColor)
            color = info->dwHotBkColor;
        else if (!color)
            color = info->dwBkColor;
    }
    if (color)
        CRenderEngine::DrawColor(painter, row->GetPos(), color);
    if (info && info->dwLineColor) {
        RECT rc = row->GetPos();
        // The line takes the last pixel row inside the item: for a row from 0 to 20 it is drawn at
        // y = 19, so the next row does not paint over it.
        RECT line{rc.left, rc.bottom - 1, rc.right, rc.bottom - 1};
        CRenderEngine::DrawLine(painter, line, 1, info->dwLineColor);
    }
}

// The value itself is not used; its initializer registers the class names with the dialog builder
// during static initialization.
[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("List", []() -> CControlUI* { return new CListUI; });
    CDialogBuilder::RegisterControl("ListHeader", []() -> CControlUI* { return new CListHeaderUI; });
    CDialogBuilder::RegisterControl("ListHeaderItem", []() -> CControlUI* { return new CListHeaderItemUI; });
    CDialogBuilder::RegisterControl("ListLabelElement",
                                    []() -> CControlUI* { return new CListLabelElementUI; });
    CDialogBuilder::RegisterControl("ListTextElement",
                                    []() -> CControlUI* { return new CListTextElementUI; });
    CDialogBuilder::RegisterControl("ListContainerElement",
                                    []() -> CControlUI* { return new CListContainerElementUI; });
    return true;
}();

}  // namespace

// ---- CListUI ----

CListUI::CListUI() {
    m_pHeader = new CListHeaderUI;
    m_pList = new CListBodyUI(this);
    // The qualified call is needed. CListUI::AddAt would treat the header as a replacement for one
    // not yet in m_items, and would send the body to the rows.
    CVerticalLayoutUI::AddAt(m_pHeader, 0);
    CVerticalLayoutUI::AddAt(m_pList, 1);
    m_pList->EnableScrollBar(true, false);
}

const char* CListUI::GetClass() const { return "ListUI"; }

// Each name must return a pointer cast to the type its callers cast back to. The rows' SetOwner
// asks for "IList" and reads the result as IListOwnerUI*.
void* CListUI::GetInterface(const std::string& name) {
    if (name == "List")
        return static_cast<CListUI*>(this);
    if (name == "IList" || name == "ListOwner")
        return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(name);
}

UINT CListUI::GetControlFlags() const { return UIFLAG_TABSTOP; }

CControlUI* CListUI::GetItemAt(int index) const { return m_pList->GetItemAt(index); }
int CListUI::GetItemIndex(CControlUI* control) const {
    // A row of this list knows its index; other controls are looked for.
    if (IListItemUI* li = AsItem(control); li && li->GetOwner() == static_cast<const IListOwnerUI*>(this)) {
        const int index = li->GetIndex();
        // The index counts only if the control really sits there; otherwise the body is searched.
        if (GetItemAt(index) == control)
            return index;
    }
    return m_pList->GetItemIndex(control);
}
int CListUI::GetCount() const { return m_pList->GetCount(); }

// Moves a row and keeps its selection. Only the indexes between the two places are rewritten, and
// m_iCurSel is adjusted by arithmetic where possible, so that a move does not cost a pass over the
// whole list.
bool CListUI::SetItemIndex(CControlUI* control, int newIndex) {
    int old = m_pList->GetItemIndex(control);
    if (old < 0 || !m_pList->SetItemIndex(control, newIndex))
        return false;
    // Reads the place back from the body, so the steps below use where the row really is and not
    // the requested index.
    const int moved = m_pList->GetItemIndex(control);
    // only the rows between the old and the new place changed their index (those from the first
    // stale one on are numbered later anyway)
    for (int i = std::min(old, moved); i <= std::max(old, moved) && i < m_iStaleFrom; ++i)
        if (IListItemUI* li = AsItem(GetItemAt(i)))
            li->SetIndex(i);
    if (m_iCurSel < 0)
        return true;
    if (old == m_iCurSel) {
        m_iCurSel = moved;
        return true;
    }
    // the selected row shifted by one when the move passed over it
    int shifted = m_iCurSel;
    // With row 2 selected, moving row 0 to place 3 passes over it, so the selection becomes 1.
    // Moving row 4 to place 1 pushes it down to 3 instead.
    if (old < m_iCurSel && moved >= m_iCurSel)
        --shifted;
    else if (old > m_iCurSel && moved <= m_iCurSel)
        ++shifted;
    // The computed place is accepted only if the row there says it is selected. If not, the loop
    // below looks for the row that does.
    if (IListItemUI* li = AsItem(GetItemAt(shifted)); li && li->IsSelected()) {
        m_iCurSel = shifted;
        return true;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (IListItemUI* li = AsItem(GetItemAt(i)); li && li->IsSelected())
            m_iCurSel = i;
    return true;
}

bool CListUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

// Sorts controls by kind: a header replaces the present one, a header item becomes a column, and
// anything else becomes a row at the given index. A null control is refused.
bool CListUI::AddAt(CControlUI* control, int index) {
    if (!control)
        return false;
    if (control->GetInterface("ListHeader")) {
        // A header from the skin replaces the empty one.
        // (m_items directly: the item operations of this class address the rows.)
        auto it = std::find(m_items.begin(), m_items.end(), static_cast<CControlUI*>(m_pHeader));
        if (it == m_items.end())
            return false;
        // The manager is told about the old header while the pointer is still valid; the delete
        // must come after.
        if (m_pManager)
            m_pManager->ReapObjects(m_pHeader);
        delete m_pHeader;
        *it = control;
        m_pHeader = static_cast<CListHeaderUI*>(control);
        if (m_pManager)
            m_pManager->InitControls(control, this);
        else
            control->SetManager(nullptr, this, false);
        NeedUpdate();
        return true;
    }
    if (control->GetInterface("ListHeaderItem"))
        return m_pHeader->Add(control);
    // The list-wide height fills in only for rows without a height of their own, whereas
    // SetItemFixedHeight overwrites the height of every row present.
    if (m_nItemHeight > 0 && control->GetFixedHeight() == 0)
        control->SetFixedHeight(m_nItemHeight);
    if (!m_pList->AddAt(control, index))
        return false;
    if (IListItemUI* li = AsItem(control)) {
        li->SetOwner(this);
        li->SetIndex(index);
    }
    // The new row was numbered directly, so only those after it are stale. When appending, index +
    // 1 equals the count and Reindex does nothing, which keeps filling a list in order cheap.
    Reindex(index + 1);
    // A selected row at or after the insertion point moved down by one. With no selection (-1) the
    // test fails for valid indexes.
    if (m_iCurSel >= index)
        ++m_iCurSel;
    return true;
}

// A control that is not a row, such as a direct child of the list, is left to the base layout.
bool CListUI::Remove(CControlUI* control, bool doNotDestroy) {
    int index = GetItemIndex(control);
    if (index < 0)
        return CVerticalLayoutUI::Remove(control, doNotDestroy);
    return RemoveAt(index, doNotDestroy);
}

bool CListUI::RemoveAt(int index, bool doNotDestroy) {
    // A row that leaves knows no list: its index would be read from a list it is no longer in.
    if (IListItemUI* li = AsItem(GetItemAt(index)))
        li->SetOwner(nullptr);
    if (!m_pList->RemoveAt(index, doNotDestroy))
        return false;
    Reindex(index);
    // Removing the selected row clears the selection without a notification. Removing an earlier
    // row shifts it: with row 5 selected, removing row 2 makes it 4.
    if (index == m_iCurSel)
        m_iCurSel = -1;
    else if (index < m_iCurSel)
        --m_iCurSel;
    return true;
}

void CListUI::RemoveAll() {
    m_iCurSel = -1;
    m_iStaleFrom = INT_MAX;
    // The rows are detached first, while they can still be reached through GetItemAt; after the
    // body is emptied they no longer can.
    for (int i = 0; i < GetCount(); ++i)
        if (IListItemUI* li = AsItem(GetItemAt(i)))
            li->SetOwner(nullptr);
    m_pList->RemoveAll();
}

// Marks the rows from this index on as wrongly numbered, without touching them. The smallest mark
// wins: if 5 is already stale and a row goes in at 2, the mark becomes 3. INT_MAX means that all
// numbers are right.
void CListUI::Reindex(int from) {
    // Rows appended in order keep their numbers: nothing after them moved.
    if (from < GetCount())
        m_iStaleFrom = std::min(m_iStaleFrom, std::max(0, from));
}

// Called by the rows' GetIndex. The first call after a change renumbers everything from the mark
// on, and later calls return at once.
void CListUI::UpdateRowIndexes() {
    if (m_iStaleFrom == INT_MAX)
        return;
    const int from = m_iStaleFrom;
    // Cleared before the loop, so a GetIndex call made while the rows are being numbered does not
    // start the work again.
    m_iStaleFrom = INT_MAX;
    for (int i = from; i < GetCount(); ++i)
        if (IListItemUI* li = AsItem(GetItemAt(i)))
            li->SetIndex(i);
}

// Writes the given rows over the places starting at from. The selection follows its row by
// pointer, because the old index may now belong to another row.
void CListUI::PlaceRows(int from, const std::vector<CControlUI*>& rows) {
    CControlUI* selected = m_iCurSel >= 0 ? GetItemAt(m_iCurSel) : nullptr;
    m_pList->PlaceItems(from, rows);
    Reindex(from);
    if (selected)
        m_iCurSel = m_pList->GetItemIndex(selected);
}

// Selects one row and deselects the previous one. A negative index clears the selection without a
// notification. A row that is hidden, disabled, absent or not a list item gives false and leaves
// the selection as it was, which the key handling relies on to skip rows.
bool CListUI::SelectItem(int index, bool takeFocus) {
    // Selecting the current row again may take the focus but sends no second notification.
    if (index == m_iCurSel && index >= 0) {
        if (takeFocus)
            if (CControlUI* c = GetItemAt(index))
                c->SetFocus();
        return true;
    }
    int old = m_iCurSel;
    if (index < 0) {
        resetList();
        return true;
    }
    CControlUI* c = GetItemAt(index);
    IListItemUI* li = AsItem(c);
    if (!li || !c->IsVisible() || !c->IsEnabled())
        return false;
    if (old >= 0)
        if (IListItemUI* prev = AsItem(GetItemAt(old)))
            prev->Select(false, false);
    // The new index is stored before the row is painted, scrolled to or reported, so a handler of
    // the notification already sees the new selection. The old index goes along as the second
    // value, -1 if there was none.
    m_iCurSel = index;
    li->Select(true, false);
    EnsureVisible(index);
    if (takeFocus)
        c->SetFocus();
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, WPARAM(index), LPARAM(old));
    return true;
}

void CListUI::resetList() {
    if (m_iCurSel >= 0)
        if (IListItemUI* prev = AsItem(GetItemAt(m_iCurSel)))
            prev->Select(false, false);
    m_iCurSel = -1;
}

bool CListUI::SortItems(PULVCompareFunc compare, UINT_PTR context) {
    if (!compare)
        return false;
    CControlUI* selected = m_iCurSel >= 0 ? GetItemAt(m_iCurSel) : nullptr;
    m_pList->SortItems(compare, context);
    // Must come before GetItemIndex, which asks the row for its number and so triggers the
    // renumbering in the new order.
    Reindex(0);
    if (selected)
        m_iCurSel = GetItemIndex(selected);
    return true;
}

// Lays out again in the present rectangle if the list or only its body is marked. A list that has
// no rectangle yet is skipped, since it has no place to lay out in.
void CListUI::LayoutIfNeeded() {
    if (!IsRectEmpty(m_rcItem) && (IsUpdateNeeded() || m_pList->IsUpdateNeeded()))
        SetPos(m_rcItem, false);
}

void CListUI::EnsureVisible(int index) {
    CControlUI* c = GetItemAt(index);
    if (!c)
        return;
    // Row positions are read below and would be out of date after rows were added or resized.
    LayoutIfNeeded();
    if (IsRectEmpty(m_pList->GetPos()))
        return;
    RECT item = c->GetPos();
    RECT view = m_pList->GetViewRect();
    int dy = 0;
    // Scrolls by the least amount needed. With a view of 0 to 100, a row at 90 to 130 gives
    // min(30, 90) = 30. A row taller than the view, at 20 to 220, gives min(120, 20) = 20, so its
    // top is shown and not its end.
    if (item.top < view.top)
        dy = item.top - view.top;
    else if (item.bottom > view.bottom)
        dy = std::min(item.bottom - view.bottom, item.top - view.top);
    if (dy != 0) {
        SIZE pos = m_pList->GetScrollPos();
        pos.cy += dy;
        m_pList->SetScrollPos(pos);
    }
}

// A negative height counts as 0. With 0, rows already in the list keep the height they have, and
// new rows are no longer given one.
void CListUI::SetItemFixedHeight(int height) {
    m_nItemHeight = std::max(0, height);
    if (m_nItemHeight > 0)
        for (int i = 0; i < GetCount(); ++i)
            GetItemAt(i)->SetFixedHeight(m_nItemHeight);
    NeedUpdate();
}

SIZE CListUI::GetScrollPos() const { return m_pList->GetScrollPos(); }
SIZE CListUI::GetScrollRange() const { return m_pList->GetScrollRange(); }
void CListUI::SetScrollPos(SIZE pos, bool notify) {
    LayoutIfNeeded();
    m_pList->SetScrollPos(pos, notify);
}
void CListUI::LineUp() { m_pList->LineUp(); }
void CListUI::LineDown() { m_pList->LineDown(); }
void CListUI::PageUp() { m_pList->PageUp(); }
void CListUI::PageDown() { m_pList->PageDown(); }
void CListUI::HomeUp() { m_pList->HomeUp(); }
void CListUI::EndDown() { m_pList->EndDown(); }
void CListUI::EnableScrollBar(bool vertical, bool horizontal) {
    m_pList->EnableScrollBar(vertical, horizontal);
}
CScrollBarUI* CListUI::GetVerticalScrollBar() const { return m_pList->GetVerticalScrollBar(); }
CScrollBarUI* CListUI::GetHorizontalScrollBar() const { return m_pList->GetHorizontalScrollBar(); }

void CListUI::SetPos(RECT rc, bool needInvalidate) {
    // A header without items takes no room (a height of 0 would make it stretch).
    bool showHeader = !m_bHeaderHidden && m_pHeader->GetCount() > 0;
    // Must be settled before the base class lays out the children, and PlaceColumns must follow,
    // because it reads the positions that the layout produces.
    if (m_pHeader->IsVisible() != showHeader)
        m_pHeader->SetVisible(showHeader);
    CVerticalLayoutUI::SetPos(rc, needInvalidate);
    PlaceColumns();
}

void CListUI::Move(SIZE offset, bool needInvalidate) {
    CVerticalLayoutUI::Move(offset, needInvalidate);
    // The column rectangles are absolute, so they have to be taken again when the list moves
    // without a new layout.
    PlaceColumns();
}

// Each column takes its left and right from the header item and its top and bottom from the body.
// An item from 100 to 180 over a body from 24 to 300 gives {100, 24, 180, 300}. Header items past
// UILIST_MAX_COLUMNS get no column.
void CListUI::PlaceColumns() {
    m_ListInfo.nColumns = std::min(m_pHeader->GetCount(), UILIST_MAX_COLUMNS);
    RECT body = m_pList->GetPos();
    for (int i = 0; i < m_ListInfo.nColumns; ++i) {
        RECT h = m_pHeader->GetItemAt(i)->GetPos();
        m_ListInfo.rcColumn[i] = RECT{h.left, body.top, h.right, body.bottom};
    }
}

void CListUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    // Rows that changed below the body (visibility, height) are laid out before they are drawn.
    LayoutIfNeeded();
    CVerticalLayoutUI::DoPaint(painter, rcPaint);
}

void CListUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_KEYDOWN && GetCount() > 0) {
        // -2 stands for a key that does not move the selection. With nothing selected (-1), both
        // Up and Down start at row 0.
        int target = -2;
        switch (event.chKey) {
        case VK_UP: target = std::max(0, m_iCurSel - 1); break;
        case VK_DOWN: target = std::min(GetCount() - 1, m_iCurSel + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = GetCount() - 1; break;
        default: break;
        }
        if (target >= 0) {
            // Skips rows that cannot be selected in the direction of travel.
            int step = (event.chKey == VK_UP || event.chKey == VK_END) ? -1 : 1;
            // If row 3 is selected and row 4 is disabled, Down tries 4, fails and takes 5. When no
            // row in that direction can be selected the selection stays, and the key still counts
            // as used.
            for (int i = target; i >= 0 && i < GetCount(); i += step)
                if (SelectItem(i, true))
                    break;
            return;
        }
    }
    if (event.Type == UIEVENT_SCROLLWHEEL) {
        m_pList->DoEvent(event);
        return;
    }
    CVerticalLayoutUI::DoEvent(event);
}

void CListUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "header") {
        m_bHeaderHidden = value == "hidden";
        NeedUpdate();
    } else if (n == "itemfont")
        m_ListInfo.nFont = ParseInt(value, -1);
    else if (n == "itemalign") {
        // The horizontal bits are cleared first, so that a new value replaces the old one and does
        // not add to it. A value with neither "center" nor "right" means left.
        m_ListInfo.uTextStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        if (value.find("center") != std::string::npos)
            m_ListInfo.uTextStyle |= DT_CENTER;
        else if (value.find("right") != std::string::npos)
            m_ListInfo.uTextStyle |= DT_RIGHT;
    } else if (n == "itemtextpadding")
        m_ListInfo.rcTextPadding = ParseRect(value);
    else if (n == "itemtextcolor")
        m_ListInfo.dwTextColor = ParseColor(value);
    else if (n == "itembkcolor")
        m_ListInfo.dwBkColor = ParseColor(value);
    else if (n == "itemselectedtextcolor")
        m_ListInfo.dwSelectedTextColor = ParseColor(value);
    else if (n == "itemselectedbkcolor")
        m_ListInfo.dwSelectedBkColor = ParseColor(value);
    else if (n == "itemhottextcolor")
        m_ListInfo.dwHotTextColor = ParseColor(value);
    else if (n == "itemhotbkcolor")
        m_ListInfo.dwHotBkColor = ParseColor(value);
    else if (n == "itemlinecolor")
        m_ListInfo.dwLineColor = ParseColor(value);
    else if (n == "itemshowhtml")
        m_ListInfo.bShowHtml = ParseBool(value);
    else if (n == "itemheight" || n == "itemfixedheight")
        SetItemFixedHeight(ParseInt(value));
    else if (n == "vscrollbar")
        m_pList->EnableScrollBar(ParseBool(value), m_pList->GetHorizontalScrollBar() != nullptr);
    else if (n == "hscrollbar")
        m_pList->EnableScrollBar(m_pList->GetVerticalScrollBar() != nullptr, ParseBool(value));
    else if (n == "childpadding")
        m_pList->SetChildPadding(ParseInt(value));
    else if (n == "vscrollbarstyle" || n == "hscrollbarstyle" || n == "scrollstepsize")
        m_pList->SetAttribute(name, value);  // the bars belong to the body
    else
        CVerticalLayoutUI::SetAttribute(name, value);
}

// ---- CListBodyUI ----

CListBodyUI::CListBodyUI(CListUI* owner) : m_pOwner(owner) {}

const char* CListBodyUI::GetClass() const { return "ListBodyUI"; }

// Rows that compare equal keep their order because the sort is stable. The callback gets the two
// controls as integers, and a negative result puts the first one ahead.
void CListBodyUI::SortItems(PULVCompareFunc compare, UINT_PTR context) {
    std::stable_sort(m_items.begin(), m_items.end(), [&](CControlUI* a, CControlUI* b) {
        return compare(UINT_PTR(a), UINT_PTR(b), context) < 0;
    });
    ForgetStacked();
    NeedUpdate();
    if (m_pOwner)
        m_pOwner->NeedUpdate();
}

bool CListBodyUI::SetItemIndex(CControlUI* control, int newIndex) {
    bool ok = CVerticalLayoutUI::SetItemIndex(control, newIndex);
    // The list is marked as well as the body, here and in the other changes to the rows, so that
    // its next LayoutIfNeeded places them again.
    if (ok && m_pOwner)
        m_pOwner->NeedUpdate();
    return ok;
}

// Only pointers are overwritten: nothing is deleted, and no parent or owner is set. The rows must
// therefore be the ones already in that range, in a new order. A range that does not fit is
// ignored.
void CListBodyUI::PlaceItems(int from, const std::vector<CControlUI*>& rows) {
    if (from < 0 || from + rows.size() > m_items.size())
        return;
    std::copy(rows.begin(), rows.end(), m_items.begin() + from);
    ForgetStacked();
    NoteTreeChange();
    NeedUpdate();
    if (m_pOwner)
        m_pOwner->NeedUpdate();
}

bool CListBodyUI::AddAt(CControlUI* control, int index) {
    bool ok = CVerticalLayoutUI::AddAt(control, index);
    if (ok && m_pOwner)
        m_pOwner->NeedUpdate();
    return ok;
}

bool CListBodyUI::RemoveAt(int index, bool doNotDestroy) {
    bool ok = CVerticalLayoutUI::RemoveAt(index, doNotDestroy);
    if (ok && m_pOwner)
        m_pOwner->NeedUpdate();
    return ok;
}

void CListBodyUI::RemoveAll() {
    CVerticalLayoutUI::RemoveAll();
    if (m_pOwner)
        m_pOwner->NeedUpdate();
}

void CListBodyUI::DoEvent(TEventUI& event) {
    // Keys reach the list; the wheel scrolls here.
    if (event.Type == UIEVENT_KEYDOWN && m_pOwner) {
        m_pOwner->DoEvent(event);
        return;
    }
    // A body that cannot scroll hands the wheel to what holds the list (the list would hand it
    // back here).
    CScrollBarUI* bar = GetVerticalScrollBar();
    if (event.Type == UIEVENT_SCROLLWHEEL && m_pOwner && !(bar && bar->IsVisible() && bar->IsEnabled())) {
        // If the list has no parent, the wheel event ends here.
        if (CControlUI* holder = m_pOwner->GetParent())
            holder->DoEvent(event);
        return;
    }
    CVerticalLayoutUI::DoEvent(event);
}

// ---- header ----

const char* CListHeaderUI::GetClass() const { return "ListHeaderUI"; }

void* CListHeaderUI::GetInterface(const std::string& name) {
    if (name == "ListHeader")
        return static_cast<CListHeaderUI*>(this);
    return CHorizontalLayoutUI::GetInterface(name);
}

// Without items the height is 0. Otherwise a fixed height wins, then the tallest item: items of 18
// and 30 give 30. If no item is higher than 1, the height is 24.
SIZE CListHeaderUI::EstimateSize(SIZE available) {
    SIZE sz = m_cxyFixed;
    if (GetCount() == 0)
        return SIZE{sz.cx, 0};
    if (sz.cy == 0) {
        sz.cy = 1;  // a header without a height takes that of its tallest item
        for (int i = 0; i < GetCount(); ++i)
            sz.cy = std::max<LONG>(sz.cy, GetItemAt(i)->EstimateSize(available).cy);
        if (sz.cy <= 1)
            sz.cy = 24;
    }
    return sz;
}

CListHeaderItemUI::CListHeaderItemUI() { m_uTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE; }

const char* CListHeaderItemUI::GetClass() const { return "ListHeaderItemUI"; }

void* CListHeaderItemUI::GetInterface(const std::string& name) {
    if (name == "ListHeaderItem")
        return static_cast<CListHeaderItemUI*>(this);
    return CButtonUI::GetInterface(name);
}

// Calls the CControlUI version directly, so the button's own Activate does not run and a click on
// a header item is reported as a header click.
bool CListHeaderItemUI::Activate() {
    if (!CControlUI::Activate())
        return false;
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_HEADERCLICK);
    return true;
}

// ---- text rows ----

const char* CListElementUI::GetClass() const { return "ListElementUI"; }

void* CListElementUI::GetInterface(const std::string& name) {
    // AsItem casts this pointer back to IListItemUI*, so the cast to that base must stay.
    if (name == "ListItem")
        return static_cast<IListItemUI*>(this);
    if (name == "ListElement")
        return static_cast<CListElementUI*>(this);
    return CLabelUI::GetInterface(name);
}

UINT CListElementUI::GetControlFlags() const { return UIFLAG_WANTRETURN; }

// The owner may first renumber its rows, which changes m_iIndex of this one too; reading the
// member directly could give a stale number.
int CListElementUI::GetIndex() const {
    if (m_pOwner)
        m_pOwner->UpdateRowIndexes();
    return m_iIndex;
}

// Takes any control and keeps it only if it answers to "IList". Null detaches the row, after which
// it handles selection by itself.
void CListElementUI::SetOwner(CControlUI* owner) {
    m_pOwner = owner ? static_cast<IListOwnerUI*>(owner->GetInterface("IList")) : nullptr;
}

bool CListElementUI::Select(bool select, bool notify) {
    return RowSelect(this, m_pOwner, m_bSelected, select, notify);
}

bool CListElementUI::Activate() {
    if (!CControlUI::Activate())
        return false;
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
    return true;
}

void CListElementUI::SetVisible(bool visible) {
    CLabelUI::SetVisible(visible);
    // A hidden row cannot stay selected; the list clears its selection and, through it, this row's
    // flag.
    if (!visible && m_bSelected && m_pOwner)
        m_pOwner->SelectItem(-1);
}

void CListElementUI::DoEvent(TEventUI& event) {
    // A row with the mouse turned off lets the list handle mouse events, so the wheel, for
    // example, can still scroll over it if it falls in this range.
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pOwner)
            m_pOwner->DoEvent(event);
        else
            CLabelUI::DoEvent(event);
        return;
    }
    if (!RowEvent(this, m_pOwner, m_uButtonState, event))
        CLabelUI::DoEvent(event);
}

void CListElementUI::PaintBkColor(QPainter* painter) {
    RowBkColor(this, painter, m_pOwner, m_bSelected, m_uButtonState);
}

// The selected and hot colours override the row's own text colour, but the list's default applies
// only when the row has none. A disabled row skips all three and uses the label's colour.
DWORD CListElementUI::CurrentTextColor() const {
    TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
    if (info && IsEnabled()) {
        if (m_bSelected && info->dwSelectedTextColor)
            return info->dwSelectedTextColor;
        if ((m_uButtonState & UISTATE_HOT) && info->dwHotTextColor)
            return info->dwHotTextColor;
        if (!m_dwTextColor && info->dwTextColor)
            return info->dwTextColor;
    }
    return CLabelUI::CurrentTextColor();
}

const char* CListLabelElementUI::GetClass() const { return "ListLabelElementUI"; }

void* CListLabelElementUI::GetInterface(const std::string& name) {
    if (name == "ListLabelElement")
        return static_cast<CListLabelElementUI*>(this);
    return CListElementUI::GetInterface(name);
}

// A fixed height wins, and without a manager nothing can be measured. Otherwise the height is the
// text plus padding plus 6: a text height of 16 with padding of 2 above and below gives 26.
SIZE CListLabelElementUI::EstimateSize(SIZE available) {
    if (m_cxyFixed.cy > 0 || !m_pManager)
        return m_cxyFixed;
    TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
    int font = m_iFont >= 0 ? m_iFont : (info ? info->nFont : -1);
    RECT pad = info ? info->rcTextPadding : m_rcTextPadding;
    RECT rc{0, 0, std::max<LONG>(1, available.cx), 0};
    // Only measures, with no painter. An empty row is measured as "X", so it is as high as a row
    // with text and does not collapse.
    CRenderEngine::DrawText(nullptr, m_pManager, rc, m_sText.empty() ? "X" : m_sText, 0, font,
                            DT_SINGLELINE | DT_CALCRECT);
    return SIZE{m_cxyFixed.cx, rc.bottom - rc.top + pad.top + pad.bottom + 6};
}

void CListLabelElementUI::PaintText(QPainter* painter) {
    TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
    if (!info) {
        CListElementUI::PaintText(painter);
        return;
    }
    RECT rc = m_rcItem;
    rc.left += info->rcTextPadding.left;
    rc.right -= info->rcTextPadding.right;
    rc.top += info->rcTextPadding.top;
    rc.bottom -= info->rcTextPadding.bottom;
    // The row's own font comes first; a negative m_iFont means that the list's font is used.
    int font = m_iFont >= 0 ? m_iFont : info->nFont;
    if (info->bShowHtml)
        CRenderEngine::DrawHtmlText(painter, m_pManager, rc, m_sText, CurrentTextColor(), font,
                                    info->uTextStyle);
    else
        CRenderEngine::DrawText(painter, m_pManager, rc, m_sText, CurrentTextColor(), font, info->uTextStyle);
}

const char* CListTextElementUI::GetClass() const { return "ListTextElementUI"; }

void* CListTextElementUI::GetInterface(const std::string& name) {
    if (name == "ListTextElement")
        return static_cast<CListTextElementUI*>(this);
    return CListLabelElementUI::GetInterface(name);
}

std::string CListTextElementUI::GetText(int column) const {
    return column >= 0 && column < int(m_aTexts.size()) ? m_aTexts[size_t(column)] : std::string();
}

void CListTextElementUI::SetText(int column, const std::string& text) {
    if (column < 0 || column >= UILIST_MAX_COLUMNS)
        return;
    // Grows to reach the column, leaving the ones between empty: setting column 3 on a new row
    // makes four entries. Columns outside 0 to UILIST_MAX_COLUMNS - 1 are ignored.
    if (column >= int(m_aTexts.size()))
        m_aTexts.resize(size_t(column) + 1);
    m_aTexts[size_t(column)] = text;
    Invalidate();
}

void CListTextElementUI::PaintText(QPainter* painter) {
    TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
    // Without an owner or without header columns there is nowhere to place the column texts, so
    // the row shows its single label text.
    if (!info || info->nColumns == 0) {
        CListLabelElementUI::PaintText(painter);
        return;
    }
    int font = m_iFont >= 0 ? m_iFont : info->nFont;
    for (int i = 0; i < info->nColumns && i < int(m_aTexts.size()); ++i) {
        // Left and right come from the column, top and bottom from the row. A column from 100 to
        // 180 with padding of 4 on each side leaves 104 to 176. Texts beyond the last column are
        // not drawn.
        RECT rc{info->rcColumn[i].left + info->rcTextPadding.left, m_rcItem.top + info->rcTextPadding.top,
                info->rcColumn[i].right - info->rcTextPadding.right,
                m_rcItem.bottom - info->rcTextPadding.bottom};
        const std::string& text = m_aTexts[size_t(i)];
        if (info->bShowHtml)
            CRenderEngine::DrawHtmlText(painter, m_pManager, rc, text, CurrentTextColor(), font,
                                        info->uTextStyle);
        else
            CRenderEngine::DrawText(painter, m_pManager, rc, text, CurrentTextColor(), font,
                                    info->uTextStyle | DT_END_ELLIPSIS);
    }
}

// ---- container rows ----

const char* CListContainerElementUI::GetClass() const { return "ListContainerElementUI"; }

void* CListContainerElementUI::GetInterface(const std::string& name) {
    // Lets the list treat a container row like a text row; the shared templates above give both
    // the same input, selection and background.
    if (name == "ListItem")
        return static_cast<IListItemUI*>(this);
    if (name == "ListContainerElement")
        return static_cast<CListContainerElementUI*>(this);
    return CHorizontalLayoutUI::GetInterface(name);
}

UINT CListContainerElementUI::GetControlFlags() const { return UIFLAG_WANTRETURN; }

int CListContainerElementUI::GetIndex() const {
    if (m_pOwner)
        m_pOwner->UpdateRowIndexes();
    return m_iIndex;
}

void CListContainerElementUI::SetOwner(CControlUI* owner) {
    m_pOwner = owner ? static_cast<IListOwnerUI*>(owner->GetInterface("IList")) : nullptr;
}

bool CListContainerElementUI::Select(bool select, bool notify) {
    return RowSelect(this, m_pOwner, m_bSelected, select, notify);
}

bool CListContainerElementUI::Activate() {
    if (!CControlUI::Activate())
        return false;
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
    return true;
}

void CListContainerElementUI::SetVisible(bool visible) {
    CHorizontalLayoutUI::SetVisible(visible);
    // Goes through the list, so that its stored index is cleared together with this row's flag.
    if (!visible && m_bSelected && m_pOwner)
        m_pOwner->SelectItem(-1);
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pOwner)
            m_pOwner->DoEvent(event);
        else
            CHorizontalLayoutUI::DoEvent(event);
        return;
    }
    // Whatever the shared row handling does not use goes on to the layout.
    if (!RowEvent(this, m_pOwner, m_uButtonState, event))
        CHorizontalLayoutUI::DoEvent(event);
}

void CListContainerElementUI::PaintBkColor(QPainter* painter) {
    RowBkColor(this, painter, m_pOwner, m_bSelected, m_uButtonState);
}

}  // namespace DuiLib
