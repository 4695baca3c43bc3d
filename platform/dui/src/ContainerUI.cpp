/*
 * Keeps an ordered list of child controls and finds, places, scrolls, paints and by default
 * destroys them. SetPos lays children out, while Move and SetScrollPos shift them without a
 * layout. To keep long scrolls cheap, moves out of view are put off in two ways: m_childrenBehind
 * is a move the container has made but its children have not, and a child's lag is m_shift less
 * the shift that child has seen. Painting, hit tests and CatchUpAbove settle these before a child
 * is used. The counters and g_scrolledView are plain globals, so all of this belongs on one
 * thread.
 */
#include "dui/ContainerUI.h"

#include <string_view>

#include <algorithm>

#include <QPainter>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"
#include "dui/ScrollBarUI.h"

namespace DuiLib {

using namespace detail;

namespace {
// Containers whose children have a move to catch up with.
int g_childrenBehind = 0;
// The view a scroll moves the children through: those outside it before and after the move may
// catch up later (null: every move is made at once).
const RECT* g_scrolledView = nullptr;
// Stacks whose children may lag.
int g_lagging = 0;

RECT Shifted(RECT rc, SIZE offset) {
    rc.left += offset.cx;
    rc.right += offset.cx;
    rc.top += offset.cy;
    rc.bottom += offset.cy;
    return rc;
}

// Whether rc, before and after a move by d, lies outside the view.
bool OutsideBeforeAndAfter(const RECT& rc, SIZE d, const RECT& view) {
    // Touching edges and empty rectangles count as outside. With a view from 0 to 100, a row at
    // 100 to 120 is outside; moved by -30 it stands at 70 to 90, so its move cannot be put off. A
    // row jumping from 120 to -40 is outside both times, although it crosses the view.
    auto outside = [&view](LONG left, LONG top, LONG right, LONG bottom) {
        return right <= view.left || left >= view.right || bottom <= view.top || top >= view.bottom ||
               right <= left || bottom <= top;
    };
    return outside(rc.left, rc.top, rc.right, rc.bottom) &&
           outside(rc.left + d.cx, rc.top + d.cy, rc.right + d.cx, rc.bottom + d.cy);
}

// Every move is made at once while one lives (a child caught up, with all below it).
class AllAtOnce {
public:
    // Saves the current view and puts it back at the end of the scope, so guards may nest inside a
    // scroll. A copy would restore it at the wrong moment, hence the deleted copy operations.
    AllAtOnce() : m_view(g_scrolledView) { g_scrolledView = nullptr; }
    ~AllAtOnce() { g_scrolledView = m_view; }
    AllAtOnce(const AllAtOnce&) = delete;
    AllAtOnce& operator=(const AllAtOnce&) = delete;

private:
    const RECT* m_view;
};
}  // namespace

CContainerUI::CContainerUI() { m_bContainer = true; }

// The pending moves are dropped first to give back this container's share of the global counters,
// which would otherwise never fall to zero. Children are then deleted at once instead of through
// the manager's delayed cleanup, and m_bDestroying keeps RemoveAll from walking up to parents. The
// scroll bars are not among m_items and are deleted separately.
CContainerUI::~CContainerUI() {
    TakeChildrenBehind();
    NoLag();
    m_bDelayedDestroy = false;
    m_bDestroying = true;
    RemoveAll();
    delete m_pVerticalScrollBar;
    delete m_pHorizontalScrollBar;
}

const char* CContainerUI::GetClass() const { return "ContainerUI"; }

void* CContainerUI::GetInterface(const std::string& name) {
    if (name == "IContainer")
        return static_cast<IContainerUI*>(this);
    if (name == "Container")
        return static_cast<CContainerUI*>(this);
    return CControlUI::GetInterface(name);
}

// An index out of range gives null, which RemoveAt and SetFloatPos use as their range check.
CControlUI* CContainerUI::GetItemAt(int index) const {
    if (index < 0 || index >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(index)];
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
    auto it = std::find(m_items.begin(), m_items.end(), control);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

// The new index counts positions after the control has been taken out: in A B C D, moving A to 2
// gives B C A D.
bool CContainerUI::SetItemIndex(CControlUI* control, int newIndex) {
    int old = GetItemIndex(control);
    if (old < 0 || newIndex < 0 || newIndex >= int(m_items.size()))
        return false;
    m_items.erase(m_items.begin() + old);
    m_items.insert(m_items.begin() + newIndex, control);
    ForgetStacked();
    NoteTreeChange();
    NeedUpdate();
    return true;
}

// Raises the revision of this container and of the containers above it, so a value remembered at
// any of those levels tells whether something below has changed. Parents that are not containers
// are passed over, but the walk goes on.
void CContainerUI::NoteTreeChange() {
    for (CControlUI* c = this; c; c = c->GetParent())
        if (IsContainer(c))
            ++static_cast<CContainerUI*>(c)->m_treeRevision;
}

int CContainerUI::GetCount() const { return int(m_items.size()); }

bool CContainerUI::Add(CControlUI* control) { return AddAt(control, int(m_items.size())); }

// An index equal to the count appends. When false is returned the control was not taken over and
// still belongs to the caller.
bool CContainerUI::AddAt(CControlUI* control, int index) {
    // Only a control whose parent is this container can be among its items already.
    if (!control || index < 0 || index > int(m_items.size()) ||
        (control->GetParent() == this && GetItemIndex(control) >= 0))
        return false;
    // Without a manager only the parent link is set; SetManager hands the manager down when this
    // container gets one.
    if (m_pManager)
        m_pManager->InitControls(control, this);
    else
        control->SetManager(nullptr, this, false);
    m_items.insert(m_items.begin() + index, control);
    ShiftSeenOf(control) = m_shift;  // placed by the next layout, it lags nothing
    ForgetStacked();
    NoteTreeChange();
    // A hidden container asks for no layout, but the child must learn that it is not shown.
    if (IsVisible())
        NeedUpdate();
    else
        control->SetInternVisible(false);
    return true;
}

bool CContainerUI::Remove(CControlUI* control, bool doNotDestroy) {
    int index = GetItemIndex(control);
    if (index < 0)
        return false;
    return RemoveAt(index, doNotDestroy);
}

// With doNotDestroy, or with automatic destruction off, the control is left alive for its owner.
// The list and the manager let go of it before it can be deleted.
bool CContainerUI::RemoveAt(int index, bool doNotDestroy) {
    CControlUI* control = GetItemAt(index);
    if (!control)
        return false;
    m_items.erase(m_items.begin() + index);
    ForgetStacked();
    NoteTreeChange();
    if (m_pManager)
        m_pManager->ReapObjects(control);
    // Delayed cleanup keeps the control alive beyond this call, which matters when it is removed
    // from within one of its own handlers.
    if (!doNotDestroy && m_bAutoDestroy) {
        if (m_bDelayedDestroy && m_pManager)
            m_pManager->AddDelayedCleanup(control);
        else
            delete control;
    }
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll() {
    std::vector<CControlUI*> items;
    // The list is emptied before any child is destroyed, so code run by a child's destructor finds
    // an empty container rather than pointers to deleted controls.
    items.swap(m_items);
    ForgetStacked();
    if (!items.empty() && !m_bDestroying)  // the containers above may be gone already
        NoteTreeChange();
    for (CControlUI* control : items) {
        // A control deleted with this container forgets itself (and what is below it forgets
        // itself first): walked here, each level below would be walked once more for every level
        // above it.
        if (m_pManager && !(m_bDestroying && m_bAutoDestroy))
            m_pManager->ReapObjects(control);
        if (!m_bAutoDestroy)
            continue;
        if (m_bDelayedDestroy && m_pManager)
            m_pManager->AddDelayedCleanup(control);
        else
            delete control;
    }
    NeedUpdate();
}

RECT CContainerUI::GetInset() const { return m_rcInset; }

void CContainerUI::SetInset(RECT inset) {
    m_rcInset = inset;
    NeedUpdate();
}

int CContainerUI::GetChildPadding() const { return m_iChildPadding; }

void CContainerUI::SetChildPadding(int padding) {
    m_iChildPadding = padding;
    NeedUpdate();
}

bool CContainerUI::IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
void CContainerUI::SetMouseChildEnabled(bool enable) { m_bMouseChildEnabled = enable; }

namespace {
// Searches depth first: a child's own name is tested before what lies below it, and with duplicate
// names the first in this order wins.
CControlUI* FindByName(const std::vector<CControlUI*>& items, const std::string& name) {
    for (CControlUI* c : items) {
        if (c->GetName() == name)
            return c;
        if (auto* sub = static_cast<CContainerUI*>(c->GetInterface("Container")))
            if (CControlUI* found = sub->FindSubControl(name))
                return found;
    }
    return nullptr;
}
}  // namespace

// An empty name is refused because it would match the first child that has no name.
CControlUI* CContainerUI::FindSubControl(const std::string& name) {
    if (name.empty())
        return nullptr;
    return FindByName(m_items, name);
}

// IsVisible() is read before and after the change, and the parent is laid out again only if the
// result differs. Focus is given up on hiding, so keys do not go on to a hidden control.
void CContainerUI::SetVisible(bool visible) {
    if (m_bVisible == visible)
        return;
    bool was = IsVisible();
    m_bVisible = visible;
    if (m_bFocused)
        m_bFocused = false;
    if (!visible && m_pManager && m_pManager->GetFocus() == this)
        m_pManager->SetFocus(nullptr);
    for (CControlUI* c : m_items)
        c->SetInternVisible(IsVisible());
    if (IsVisible() != was)
        NeedParentUpdate();
}

// The base call comes first because the loop hands down the IsVisible() that results from it.
void CContainerUI::SetInternVisible(bool visible) {
    CControlUI::SetInternVisible(visible);
    for (CControlUI* c : m_items)
        c->SetInternVisible(IsVisible());
}

void CContainerUI::SetEnabled(bool enable) { CControlUI::SetEnabled(enable); }

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    for (CControlUI* c : m_items)
        c->SetManager(manager, this, init);
    // The bars are not in m_items, so the loop above does not reach them.
    if (m_pVerticalScrollBar)
        m_pVerticalScrollBar->SetManager(manager, this, init);
    if (m_pHorizontalScrollBar)
        m_pHorizontalScrollBar->SetManager(manager, this, init);
    CControlUI::SetManager(manager, parent, init);
}

// The area left for children after the inset and the visible bars. A control of 200 by 100 at the
// origin with an inset of 5 on each side and a bar 16 wide gives 5, 5, 179, 95. A hidden bar takes
// no room.
RECT CContainerUI::GetInnerRect() const {
    RECT rc = m_rcItem;
    rc.left += m_rcInset.left;
    rc.top += m_rcInset.top;
    rc.right -= m_rcInset.right;
    rc.bottom -= m_rcInset.bottom;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        rc.right -= m_pVerticalScrollBar->GetFixedWidth();
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
    return rc;
}

// Searches bars, then children, then the container itself, unless UIFIND_ME_FIRST puts the
// container in front. For a hit test, data must point to a POINT, which is read here as well as by
// the callback.
CControlUI* CContainerUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
    if ((flags & UIFIND_VISIBLE) && !IsVisible())
        return nullptr;
    if ((flags & UIFIND_ENABLED) && !IsEnabled())
        return nullptr;
    const bool hit = (flags & UIFIND_HITTEST) != 0;
    POINT pt = hit ? *static_cast<POINT*>(data) : POINT{};
    if (hit) {
        if (!PtInRect(m_rcItem, pt))
            return nullptr;
        // With mouse children off the container answers for its children, yet its scroll bars stay
        // usable.
        if (!m_bMouseChildEnabled) {
            CControlUI* r = nullptr;
            if (m_pVerticalScrollBar)
                r = m_pVerticalScrollBar->FindControl(proc, data, flags);
            if (!r && m_pHorizontalScrollBar)
                r = m_pHorizontalScrollBar->FindControl(proc, data, flags);
            return r ? r : CControlUI::FindControl(proc, data, flags);
        }
    }
    if (flags & UIFIND_ME_FIRST)
        if (CControlUI* r = CControlUI::FindControl(proc, data, flags))
            return r;
    if (m_pVerticalScrollBar)
        if (CControlUI* r = m_pVerticalScrollBar->FindControl(proc, data, flags))
            return r;
    if (m_pHorizontalScrollBar)
        if (CControlUI* r = m_pHorizontalScrollBar->FindControl(proc, data, flags))
            return r;
    RECT inner = GetInnerRect();
    auto visit = [&](CControlUI* c) -> CControlUI* {
        if (hit && m_bLagging) {
            // a child lagging is hit where it stands, and then takes its place
            const SIZE lag = LagOf(c);
            if (lag.cx != 0 || lag.cy != 0) {
                if (!PtInRect(Shifted(PosOf(c), lag), pt))
                    return nullptr;
                CatchUpChild(c);
            }
        }
        CControlUI* r = c->FindControl(proc, data, flags);
        // A child scrolled partly out of the inner rectangle is not drawn there and so must not be
        // hit there. Floating children are exempt, as they may stand on the inset.
        if (r && hit && !c->IsFloat() && !PtInRect(inner, pt))
            return nullptr;
        return r;
    };
    // Children are painted in list order, so the last lies on top and is asked first.
    if (flags & UIFIND_TOP_FIRST) {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if (CControlUI* r = visit(*it))
                return r;
    } else {
        for (CControlUI* c : m_items)
            if (CControlUI* r = visit(c))
                return r;
    }
    if (!(flags & UIFIND_ME_FIRST))
        return CControlUI::FindControl(proc, data, flags);
    return nullptr;
}

// Gives each visible child that does not float the whole inner rectangle, so here they lie on top
// of each other. Floating children are placed by SetFloatPos.
void CContainerUI::SetPos(RECT rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    if (m_items.empty())
        return;
    RECT inner = GetInnerRect();
    for (int i = 0; i < int(m_items.size()); ++i) {
        CControlUI* c = m_items[size_t(i)];
        if (!c->IsVisible())
            continue;
        if (c->IsFloat())
            SetFloatPos(i);
        else
            c->SetPos(inner, false);
    }
    // The rectangles are fresh now, so the remembered stack and any lag measured against the old
    // places no longer apply.
    ForgetStacked();
    NoLag();
}

// A count over all containers: zero tells at once, without a walk through the tree, that no move
// is pending.
bool CContainerUI::AnyChildrenBehind() { return g_childrenBehind > 0; }

// Hands the pending move to the caller and forgets it, so the caller has to apply it to the
// children. The counter drops only if the flag was set, which keeps the two in step when nothing
// was pending.
SIZE CContainerUI::TakeChildrenBehind() {
    const SIZE behind = m_childrenBehind;
    if (m_bChildrenBehind) {
        m_bChildrenBehind = false;
        --g_childrenBehind;
    }
    m_childrenBehind = SIZE{};
    return behind;
}

void CContainerUI::Move(SIZE offset, bool needInvalidate) {
    // Only the rectangle: a layout at the new place would put the children there already, and the
    // moves below would take them that far again.
    const SIZE behind = TakeChildrenBehind();
    // Children owe the earlier moves as well. If this container was moved by -40 with its children
    // left behind and now moves by -10, its own rectangle goes by -10 and the children go by -50.
    const SIZE d{behind.cx + offset.cx, behind.cy + offset.cy};
    CControlUI::SetPos(Shifted(m_rcItem, offset), needInvalidate);
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        m_pVerticalScrollBar->Move(d, false);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        m_pHorizontalScrollBar->Move(d, false);
    // Set only while a scroll is under way. A long stack then moves just the rows that meet the
    // view and returns before NoLag, because the other rows now do lag.
    if (g_scrolledView && MoveStackedThrough(d, *g_scrolledView, nullptr))
        return;
    for (CControlUI* c : m_items)
        if (c->IsVisible())
            MoveChild(c, d, g_scrolledView);
    NoLag();
}

// How far a child's stored rectangle is from where it really stands. With m_shift at -300 and a
// child that has seen -100, the lag is -200 and has to be added to its rectangle.
SIZE CContainerUI::LagOf(const CControlUI* child) const {
    const SIZE& seen = ShiftSeenOf(child);
    return SIZE{m_shift.cx - seen.cx, m_shift.cy - seen.cy};
}

// Only takes this container out of the global count; it moves no child.
void CContainerUI::NoLag() {
    if (m_bLagging) {
        m_bLagging = false;
        --g_lagging;
    }
}

bool CContainerUI::AnyChildrenLagging() { return g_lagging > 0; }

// Moves a child by the offset plus whatever it lagged: a lag of -200 and an offset of -10 make one
// move of -210. The seen shift is set to m_shift first, so the lag is not applied again. A null
// view rules out putting the move off.
void CContainerUI::MoveChild(CControlUI* child, SIZE offset, const RECT* view) {
    const SIZE lag = LagOf(child);
    const SIZE by{offset.cx + lag.cx, offset.cy + lag.cy};
    ShiftSeenOf(child) = m_shift;
    // a child outside the scrolled view before and after the move follows later
    if (view && IsContainer(child) && OutsideBeforeAndAfter(Shifted(PosOf(child), lag), offset, *view) &&
        child->MoveChildrenLater(by))
        return;
    if (by.cx != 0 || by.cy != 0)
        child->Move(by, false);
}

// Finds the rows that meet rc as a half-open index range by binary search, which works only while
// m_stacked runs from top to bottom. The argument back is taken off each position, so passing the
// negated offset asks about the places after a move. Rows 20 high from 0 with a view of 0 to 100
// give 0 to 5; after a move by -40 they give 2 to 7.
std::pair<size_t, size_t> CContainerUI::StackedMeeting(const RECT& rc, LONG back) const {
    // The stacked rectangles, with their lags, run down without overlapping.
    auto top = [&](const CControlUI* c) { return PosOf(c).top + LagOf(c).cy - back; };
    auto bottom = [&](const CControlUI* c) { return PosOf(c).bottom + LagOf(c).cy - back; };
    const auto first = std::partition_point(m_stacked.begin(), m_stacked.end(),
                                            [&](const CControlUI* c) { return bottom(c) <= rc.top; });
    const auto last =
        std::partition_point(first, m_stacked.end(), [&](const CControlUI* c) { return top(c) < rc.bottom; });
    return {size_t(first - m_stacked.begin()), size_t(last - m_stacked.begin())};
}

// Scrolls a long stack at a cost that depends on the rows in view, not on the length of the list.
// Returns false for a short stack, having moved nothing, and the caller then moves each child
// itself.
bool CContainerUI::MoveStackedThrough(SIZE offset, const RECT& view, bool* unsettledInView) {
    if (m_stacked.size() < kLongStack)
        return false;
    // The new shift is kept aside until the rows have moved, because MoveChild works out lags from
    // the old m_shift.
    const SIZE shift{m_shift.cx + offset.cx, m_shift.cy + offset.cy};
    // (the rows before the move, then after it)
    const auto before = StackedMeeting(view, 0);
    const auto after = StackedMeeting(view, -offset.cy);
    auto move = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            CControlUI* c = m_stacked[i];
            if (!c->IsVisible())
                continue;
            MoveChild(c, offset, &view);
            // Replaces the value MoveChild stored, so that the lag of a moved row is zero once
            // m_shift takes the new value.
            ShiftSeenOf(c) = shift;
            if (unsettledInView && c->IsHeightUnsettled() && !OutsideBeforeAndAfter(PosOf(c), SIZE{}, view))
                *unsettledInView = true;
        }
    };
    // When the two ranges do not meet, the rows between them are left alone: a jump from rows 0 to
    // 5 to rows 5000 to 5005 touches ten rows. Overlapping ranges are joined into one run.
    if (before.second < after.first || after.second < before.first) {
        move(before.first, before.second);
        move(after.first, after.second);
    } else {
        move(std::min(before.first, after.first), std::max(before.second, after.second));
    }
    // From here on each row that was not moved lags by this offset more, without having been
    // touched.
    m_shift = shift;
    if (!m_bLagging) {
        m_bLagging = true;
        ++g_lagging;
    }
    return true;
}

// Brings a control to its true place by settling the containers above it, the topmost first. It
// stops at the first level that had something to settle. A true result means that rectangles read
// earlier are out of date.
bool CContainerUI::CatchUpAbove(const CControlUI* control) {
    CControlUI* parent = control->GetParent();
    if (!parent)
        return false;
    // from the top: what is below a container caught up has caught up with it
    if (CatchUpAbove(parent))
        return true;
    if (!IsContainer(parent))
        return false;
    auto* box = static_cast<CContainerUI*>(parent);
    // Here all children of the box are behind by one common move; the lag tested below belongs to
    // this one child alone.
    if (box->m_bChildrenBehind) {
        box->CatchUpChildren();
        return true;
    }
    // (its scroll bars stay where they are)
    if (!box->m_bLagging || control == box->m_pVerticalScrollBar || control == box->m_pHorizontalScrollBar)
        return false;
    return box->CatchUpChild(const_cast<CControlUI*>(control));
}

// A zero offset makes MoveChild apply the lag alone. The guard clears the scrolled view, so what
// lies below the child moves with it and is not put off again.
bool CContainerUI::CatchUpChild(CControlUI* child) {
    const SIZE lag = LagOf(child);
    if (lag.cx == 0 && lag.cy == 0)
        return false;
    AllAtOnce all;
    MoveChild(child, SIZE{}, nullptr);
    return true;
}

bool CContainerUI::MoveChildrenLater(SIZE offset) {
    // as Move sets the rectangle (no invalidation), the children's share kept
    m_rcItem = Shifted(m_rcItem, offset);
    m_bUpdateNeeded = false;
    // Moves put off add up: -30, -30 and 20 end in a single move of -40. The container enters the
    // global count only with the first of them.
    m_childrenBehind.cx += offset.cx;
    m_childrenBehind.cy += offset.cy;
    if (!m_bChildrenBehind) {
        m_bChildrenBehind = true;
        ++g_childrenBehind;
    }
    return true;
}

void CContainerUI::CatchUpChildren() {
    if (!m_bChildrenBehind)
        return;
    // Taken before anything moves, so the pending state is already clear while the children are
    // moving. The bars were left behind like the children and get the same offset.
    const SIZE behind = TakeChildrenBehind();
    AllAtOnce all;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        m_pVerticalScrollBar->Move(behind, false);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        m_pHorizontalScrollBar->Move(behind, false);
    for (CControlUI* c : m_items)
        if (c->IsVisible())
            MoveChild(c, behind, nullptr);
    NoLag();
}

// Places a floating child by a share of the parent's size plus a fixed offset and size. In a
// parent from 100 to 500, with left and right both at 0.5, an offset of -40 and a width of 80, it
// spans 260 to 340. The full rectangle is used, so inset and scroll bars have no effect.
void CContainerUI::SetFloatPos(int index) {
    CControlUI* c = GetItemAt(index);
    if (!c || !c->IsVisible() || !c->IsFloat())
        return;
    const RECT& parent = m_rcItem;
    double w = parent.right - parent.left;
    double h = parent.bottom - parent.top;
    SIZE xy = c->GetFixedXY();
    TPercentInfo p = c->GetFloatPercent();
    RECT rc;
    rc.left = LONG(w * p.left) + xy.cx + parent.left;
    rc.top = LONG(h * p.top) + xy.cy + parent.top;
    rc.right = LONG(w * p.right) + xy.cx + c->GetFixedWidth() + parent.left;
    rc.bottom = LONG(h * p.bottom) + xy.cy + c->GetFixedHeight() + parent.top;
    c->SetPos(rc, false);
}

void CContainerUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent)
            m_pParent->DoEvent(event);
        else
            CControlUI::DoEvent(event);
        return;
    }
    if (event.Type == UIEVENT_SETFOCUS) {
        m_bFocused = true;
        return;
    }
    if (event.Type == UIEVENT_KILLFOCUS) {
        m_bFocused = false;
        return;
    }
    if (event.Type == UIEVENT_SCROLLWHEEL) {
        // Any other value counts as up. The vertical bar takes the wheel first, the horizontal one
        // only if no vertical bar is visible and enabled; with neither, the event goes to the base
        // class.
        bool down = event.wParam == SB_LINEDOWN;
        if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible() && m_pVerticalScrollBar->IsEnabled()) {
            down ? LineDown() : LineUp();
            return;
        }
        if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible() &&
            m_pHorizontalScrollBar->IsEnabled()) {
            down ? LineRight() : LineLeft();
            return;
        }
    }
    CControlUI::DoEvent(event);
}

// EnableScrollBar sets both bars at once, so each attribute passes on whether the other bar
// exists. The style attributes create their bar first, as there must be one to apply the list to.
void CContainerUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "inset")
        SetInset(ParseRect(value));
    else if (n == "childpadding")
        SetChildPadding(ParseInt(value));
    else if (n == "mousechild")
        SetMouseChildEnabled(ParseBool(value));
    else if (n == "vscrollbar")
        EnableScrollBar(ParseBool(value), m_pHorizontalScrollBar != nullptr);
    else if (n == "hscrollbar")
        EnableScrollBar(m_pVerticalScrollBar != nullptr, ParseBool(value));
    else if (n == "vscrollbarstyle") {
        EnableScrollBar(true, m_pHorizontalScrollBar != nullptr);
        m_pVerticalScrollBar->ApplyAttributeList(value);
    } else if (n == "hscrollbarstyle") {
        EnableScrollBar(m_pVerticalScrollBar != nullptr, true);
        m_pHorizontalScrollBar->ApplyAttributeList(value);
    } else if (n == "scrollstepsize")
        SetScrollStepSize(ParseInt(value));
    else if (n == "autodestroy")
        SetAutoDestroy(ParseBool(value));
    else if (n == "delayeddestroy")
        SetDelayedDestroy(ParseBool(value));
    else
        CControlUI::SetAttribute(name, value);
}

// Draws from back to front: the container, its ordinary children clipped to the inner rectangle,
// floating children clipped only to the whole control, and the scroll bars on top.
void CContainerUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    RECT rcTemp;
    if (!IntersectRect(rcTemp, rcPaint, m_rcItem))
        return;
    CControlUI::DoPaint(painter, rcPaint);
    if (!m_items.empty()) {
        RECT inner = GetInnerRect();
        RECT clip;
        bool hasFloat = false;
        if (IntersectRect(clip, rcTemp, inner)) {
            painter->save();
            painter->setClipRect(ToQRect(clip), Qt::IntersectClip);
            // a long stack has no float children and draws the rows the clip meets
            const bool stacked = m_stacked.size() >= kLongStack;
            const auto rows =
                stacked ? StackedMeeting(clip, 0) : std::pair<size_t, size_t>{0, m_items.size()};
            for (size_t i = rows.first; i < rows.second; ++i) {
                CControlUI* c = stacked ? m_stacked[i] : m_items[i];
                if (!c->IsVisible())
                    continue;
                if (c->IsFloat()) {
                    hasFloat = true;
                    continue;
                }
                // The test uses the place where the child really stands, and only a child about to
                // be drawn catches up, so painting does not undo the saving made while scrolling.
                const SIZE lag = LagOf(c);
                RECT r;
                if (!IntersectRect(r, clip, Shifted(PosOf(c), lag)))
                    continue;
                CatchUpChild(c);
                c->DoPaint(painter, clip);  // a container drawn is in view, its children too
            }
            painter->restore();
        } else {
            // No child was looked at on this path, so there may be floating ones and the second
            // pass has to check.
            hasFloat = true;
        }
        if (hasFloat) {
            painter->save();
            painter->setClipRect(ToQRect(rcTemp), Qt::IntersectClip);
            for (CControlUI* c : m_items) {
                RECT r;
                if (c->IsVisible() && c->IsFloat() && IntersectRect(r, rcTemp, PosOf(c)))
                    c->DoPaint(painter, rcTemp);
            }
            painter->restore();
        }
    }
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        m_pVerticalScrollBar->DoPaint(painter, rcPaint);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        m_pHorizontalScrollBar->DoPaint(painter, rcPaint);
}

// A missing or hidden bar counts as position 0, and GetScrollRange does the same for the range.
SIZE CContainerUI::GetScrollPos() const {
    SIZE sz;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        sz.cy = m_pVerticalScrollBar->GetScrollPos();
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        sz.cx = m_pHorizontalScrollBar->GetScrollPos();
    return sz;
}

SIZE CContainerUI::GetScrollRange() const {
    SIZE sz;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        sz.cy = m_pVerticalScrollBar->GetScrollRange();
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        sz.cx = m_pHorizontalScrollBar->GetScrollRange();
    return sz;
}

// Clamps the position, moves the bars and shifts the children the opposite way. Without a visible
// bar the range is 0, so that direction stays put. If nothing changes there is no repaint and no
// notification.
void CContainerUI::SetScrollPos(SIZE pos, bool notify) {
    SIZE old = GetScrollPos();
    SIZE range = GetScrollRange();
    pos.cx = std::clamp<LONG>(pos.cx, 0, range.cx);
    pos.cy = std::clamp<LONG>(pos.cy, 0, range.cy);
    int dx = 0, dy = 0;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
        dy = pos.cy - old.cy;
        m_pVerticalScrollBar->SetValue(pos.cy);
    }
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) {
        dx = pos.cx - old.cx;
        m_pHorizontalScrollBar->SetValue(pos.cx);
    }
    if (dx == 0 && dy == 0)
        return;
    // Earlier moves are settled before this one starts, while the children's rectangles are still
    // needed to decide which of them meet the view.
    CatchUpChildren();
    // The children seen before or after the scroll move now, the others when they are next needed.
    const RECT view = GetInnerRect();
    // A scroll may run inside another, so the outer view is put back afterwards.
    const RECT* outer = g_scrolledView;
    g_scrolledView = &view;
    // Scrolling forward moves content back: from position 100 to 130 the children go by -30.
    const SIZE d{-dx, -dy};
    bool unsettledInView = false;
    // For shorter lists each child is offered the move, and a container out of view may still put
    // off its own children. Floating children do not scroll.
    if (!MoveStackedThrough(d, view, &unsettledInView)) {
        for (CControlUI* c : m_items) {
            if (!c->IsVisible() || c->IsFloat())
                continue;
            MoveChild(c, d, &view);
            if (c->IsHeightUnsettled() && !OutsideBeforeAndAfter(PosOf(c), SIZE{}, view))
                unsettledInView = true;
        }
        NoLag();
    }
    g_scrolledView = outer;
    // Skipped while ProcessScrollBar is already laying out. The flag is set around SetPos for the
    // layout to read: scrolling up by 30 in a view 200 high sets it, a jump up by 250 does not.
    if (unsettledInView && !m_bSetPos) {
        // The children come into view take their heights; come from above by a scroll shorter
        // than the view, they move the view by what they grew (what stays in view stays put).
        m_bSettlingFromAbove = dy < 0 && -dy < view.bottom - view.top;
        SetPos(m_rcItem, false);
        m_bSettlingFromAbove = false;
    }
    Invalidate();
    if (notify && m_pManager) {
        // One notification is sent even if both directions moved, and the vertical one takes
        // precedence.
        CScrollBarUI* sender = dy != 0 ? m_pVerticalScrollBar : m_pHorizontalScrollBar;
        const SIZE now = GetScrollPos();  // (settled children may have moved it)
        m_pManager->SendNotify(sender, DUI_MSGTYPE_SCROLL, WPARAM(dy != 0 ? now.cy : now.cx));
    }
}

namespace {
// An explicit step size wins. Otherwise the step is the default font height plus 8, so a height of
// 16 scrolls by 24; without a manager it is 8.
int LineStep(const CContainerUI* c, CPaintManagerUI* m) {
    if (c->GetScrollStepSize() > 0)
        return c->GetScrollStepSize();
    return m ? m->GetDefaultFontInfo()->tmHeight + 8 : 8;
}
}  // namespace

// This and the line and page methods below may compute a position below zero or past the end;
// SetScrollPos clamps it.
void CContainerUI::LineUp() {
    SIZE sz = GetScrollPos();
    sz.cy -= LineStep(this, m_pManager);
    SetScrollPos(sz);
}

void CContainerUI::LineDown() {
    SIZE sz = GetScrollPos();
    sz.cy += LineStep(this, m_pManager);
    SetScrollPos(sz);
}

// A page is the full inner height, so no line of the old page stays in view.
void CContainerUI::PageUp() {
    SIZE sz = GetScrollPos();
    RECT inner = GetInnerRect();
    sz.cy -= inner.bottom - inner.top;
    SetScrollPos(sz);
}

void CContainerUI::PageDown() {
    SIZE sz = GetScrollPos();
    RECT inner = GetInnerRect();
    sz.cy += inner.bottom - inner.top;
    SetScrollPos(sz);
}

void CContainerUI::HomeUp() {
    SIZE sz = GetScrollPos();
    sz.cy = 0;
    SetScrollPos(sz);
}

void CContainerUI::EndDown() {
    if (IsUpdateNeeded()) {
        // With a layout pending the range is still the old one. The flag lets ProcessScrollBar
        // finish the scroll once the new range is known, and the loop below goes to the end known
        // so far.
        m_bScrollToEnd = true;
        NeedUpdate();
    }
    // (children settling at the end may lengthen it: each further round settles one at least)
    size_t round = 0;
    // Runs at least once and at most one time more than there are children: four rounds for three
    // children, even if the end keeps moving away.
    do {
        SIZE sz = GetScrollPos();
        sz.cy = GetScrollRange().cy;
        SetScrollPos(sz);
    } while (GetScrollPos().cy != GetScrollRange().cy && ++round <= m_items.size());
}

void CContainerUI::LineLeft() {
    SIZE sz = GetScrollPos();
    sz.cx -= LineStep(this, m_pManager);
    SetScrollPos(sz);
}

void CContainerUI::LineRight() {
    SIZE sz = GetScrollPos();
    sz.cx += LineStep(this, m_pManager);
    SetScrollPos(sz);
}

void CContainerUI::PageLeft() {
    SIZE sz = GetScrollPos();
    RECT inner = GetInnerRect();
    sz.cx -= inner.right - inner.left;
    SetScrollPos(sz);
}

void CContainerUI::PageRight() {
    SIZE sz = GetScrollPos();
    RECT inner = GetInnerRect();
    sz.cx += inner.right - inner.left;
    SetScrollPos(sz);
}

void CContainerUI::HomeLeft() {
    SIZE sz = GetScrollPos();
    sz.cx = 0;
    SetScrollPos(sz);
}

void CContainerUI::EndRight() {
    SIZE sz = GetScrollPos();
    sz.cx = GetScrollRange().cx;
    SetScrollPos(sz);
}

// Creates or deletes bars to match the two flags and leaves a bar that already fits alone. A new
// bar starts hidden and ProcessScrollBar shows it when the content overflows. The layout requested
// at the end is needed because the inner rectangle may change.
void CContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
    if (vertical && !m_pVerticalScrollBar) {
        m_pVerticalScrollBar = new CScrollBarUI;
        m_pVerticalScrollBar->SetOwner(this);
        m_pVerticalScrollBar->SetVisible(false);
        m_pVerticalScrollBar->SetManager(m_pManager, nullptr, false);
    } else if (!vertical && m_pVerticalScrollBar) {
        delete m_pVerticalScrollBar;
        m_pVerticalScrollBar = nullptr;
    }
    if (horizontal && !m_pHorizontalScrollBar) {
        m_pHorizontalScrollBar = new CScrollBarUI;
        m_pHorizontalScrollBar->SetHorizontal(true);
        m_pHorizontalScrollBar->SetOwner(this);
        m_pHorizontalScrollBar->SetVisible(false);
        m_pHorizontalScrollBar->SetManager(m_pManager, nullptr, false);
    } else if (!horizontal && m_pHorizontalScrollBar) {
        delete m_pHorizontalScrollBar;
        m_pHorizontalScrollBar = nullptr;
    }
    NeedUpdate();
}

CScrollBarUI* CContainerUI::GetVerticalScrollBar() const { return m_pVerticalScrollBar; }
CScrollBarUI* CContainerUI::GetHorizontalScrollBar() const { return m_pHorizontalScrollBar; }

// Fits the bars to the content after a layout. Each bar is placed just outside rc, so rc must
// already leave room for a visible one. With a view 100 high and 250 required the range is 150; a
// position of 180 is then cut to 150 and the children are laid out again.
void CContainerUI::ProcessScrollBar(RECT rc, int cxRequired, int cyRequired) {
    bool relayout = false;
    if (m_pVerticalScrollBar) {
        int view = rc.bottom - rc.top;
        if (cyRequired > view) {
            RECT bar{rc.right, rc.top, rc.right + m_pVerticalScrollBar->GetFixedWidth(), rc.bottom};
            m_pVerticalScrollBar->SetPos(bar, false);
            int range = cyRequired - view;
            // the children stand at the position they were laid out at; a shorter range cuts it
            const int laidOutAt = m_pVerticalScrollBar->GetScrollPos();
            m_pVerticalScrollBar->SetScrollRange(range);
            if (!m_pVerticalScrollBar->IsVisible()) {
                m_pVerticalScrollBar->SetVisible(true);
                m_pVerticalScrollBar->SetValue(0);
                // The inner rectangle has just lost the width of the bar, so the children were
                // laid out too wide.
                relayout = true;
            } else if (laidOutAt > range) {
                m_pVerticalScrollBar->SetValue(range);
                relayout = true;
            }
        } else if (m_pVerticalScrollBar->IsVisible()) {
            m_pVerticalScrollBar->SetVisible(false);
            m_pVerticalScrollBar->SetScrollRange(0);
            m_pVerticalScrollBar->SetValue(0);
            relayout = true;
        }
    }
    if (m_pHorizontalScrollBar) {
        int view = rc.right - rc.left;
        if (cxRequired > view) {
            RECT bar{rc.left, rc.bottom, rc.right, rc.bottom + m_pHorizontalScrollBar->GetFixedHeight()};
            m_pHorizontalScrollBar->SetPos(bar, false);
            int range = cxRequired - view;
            const int laidOutAt = m_pHorizontalScrollBar->GetScrollPos();
            m_pHorizontalScrollBar->SetScrollRange(range);
            if (!m_pHorizontalScrollBar->IsVisible()) {
                m_pHorizontalScrollBar->SetVisible(true);
                m_pHorizontalScrollBar->SetValue(0);
                relayout = true;
            } else if (laidOutAt > range) {
                m_pHorizontalScrollBar->SetValue(range);
                relayout = true;
            }
        } else if (m_pHorizontalScrollBar->IsVisible()) {
            m_pHorizontalScrollBar->SetVisible(false);
            m_pHorizontalScrollBar->SetScrollRange(0);
            m_pHorizontalScrollBar->SetValue(0);
            relayout = true;
        }
    }
    // m_bSetPos marks the nested layout. If that layout calls back into this method, the bars are
    // still adjusted but no further layout starts, which prevents endless recursion.
    if (relayout && !m_bSetPos) {
        m_bSetPos = true;
        SetPos(m_rcItem, false);
        m_bSetPos = false;
    }
    // Left for the outer call, so a nested layout does not use up the request. The flag is cleared
    // before the loop, since the layouts inside it may come back here.
    if (m_bScrollToEnd && !m_bSetPos) {
        m_bScrollToEnd = false;
        // (as EndDown: children settling at the end may lengthen it)
        for (size_t round = 0;
             round <= m_items.size() && m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible() &&
             m_pVerticalScrollBar->GetScrollPos() != m_pVerticalScrollBar->GetScrollRange();
             ++round) {
            m_pVerticalScrollBar->SetValue(m_pVerticalScrollBar->GetScrollRange());
            m_bSetPos = true;
            SetPos(m_rcItem, false);
            m_bSetPos = false;
        }
    }
}

// Asks by interface name instead of casting directly, so a null or a control that is not a
// container gives null. The name must be "Container": "IContainer" returns a pointer of another
// type, which this cast would misread.
CContainerUI* ContainerOf(CControlUI* control) {
    return control ? static_cast<CContainerUI*>(control->GetInterface("Container")) : nullptr;
}

CControlUI* SubControlOf(CControlUI* parent, const std::string& name) {
    CContainerUI* box = ContainerOf(parent);
    return box ? box->FindSubControl(name) : nullptr;
}

}  // namespace DuiLib
