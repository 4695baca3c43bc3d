/*
 * Holds the state that controls share (place, size limits, colours, texts, visibility, focus) and
 * turns changes to it into repaint or layout requests. Setters that alter only looks end in
 * Invalidate, which clips the control's rectangle by its ancestors and hands the rest to the
 * manager; those that alter size or placement go through NeedParentUpdate. SetPos then stores the
 * new rectangle and clears the pending update. DoPaint draws back to front inside that rectangle,
 * and events that DoEvent does not handle climb to the parent. A control without a manager keeps
 * its state but requests nothing.
 */
#include "dui/ControlUI.h"

#include <string_view>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "UIUtil.h"
#include "dui/ContainerUI.h"
#include "dui/ControlHeap.h"
#include "dui/PaintManagerUI.h"
#include "dui/Render.h"

namespace DuiLib {

using namespace detail;

// Under the address sanitizer controls stay on the general heap, where it sees their use after free.
#if defined(__SANITIZE_ADDRESS__)
#define VT_CONTROLS_ON_GENERAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_CONTROLS_ON_GENERAL_HEAP 1
#endif
#endif

void* CControlUI::operator new(std::size_t size) {
#ifdef VT_CONTROLS_ON_GENERAL_HEAP
    return ::operator new(size);
#else
    return CControlHeap::Controls().Allocate(size);
#endif
}

// The size must equal the one given to operator new, because the heap picks the free list, or the
// general heap for large objects, from it. Deleting a derived control through a base pointer
// passes the right size only with a virtual destructor.
void CControlUI::operator delete(void* p, std::size_t size) noexcept {
#ifdef VT_CONTROLS_ON_GENERAL_HEAP
    (void)size;
    ::operator delete(p);  // the sized form needs -fsized-deallocation under clang
#else
    CControlHeap::Controls().Free(p, size);
#endif
}

namespace {
// The measures waiting to settle a height, of the few controls that have one (a slot in every
// control would make each larger). Never destroyed: a control may go after the statics.
std::unordered_map<const CControlUI*, std::function<void()>>& HeightsToSettle() {
    static auto* waiting = new std::unordered_map<const CControlUI*, std::function<void()>>;
    return *waiting;
}
}  // namespace

// A maximum of 9999 each way holds until SetMaxWidth or SetMaxHeight replaces it.
CControlUI::CControlUI() { m_cxyMax = SIZE{9999, 9999}; }

CControlUI::~CControlUI() {
    // The waiting measures are keyed by address, and the control heap hands freed cells out again,
    // so an entry left here could be taken for one of the next control at this address. The flag
    // spares other controls the lookup.
    if (m_bHeightUnsettled)
        HeightsToSettle().erase(this);
    // Runs while this class's members still exist; the derived parts are already destroyed, so
    // virtual calls made on the control from here reach this class's versions.
    if (m_pManager)
        m_pManager->ReapObjects(this);
}

std::string CControlUI::GetName() const { return m_sName; }

void CControlUI::SetName(const std::string& name) {
    if (name == m_sName)
        return;
    // The old name is copied before it is overwritten because the manager is given both: the old
    // one as an argument, the new one through the control.
    std::string old = m_sName;
    m_sName = name;
    if (m_pManager)
        m_pManager->RenameControl(this, old);
    if (m_pParent && IsContainer(m_pParent))
        static_cast<CContainerUI*>(m_pParent)->NoteTreeChange();
}

const char* CControlUI::GetClass() const { return "ControlUI"; }

// The void pointer is made from a CControlUI*, so it must be cast back to exactly that type. An
// unknown name yields null.
void* CControlUI::GetInterface(const std::string& name) {
    if (name == "Control")
        return this;
    return nullptr;
}

UINT CControlUI::GetControlFlags() const { return 0; }

bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

CPaintManagerUI* CControlUI::GetManager() const { return m_pManager; }

// Both pointers are stored before Init, so DoInit can already use the manager and the parent. With
// a null parent Init is not run, whatever the init argument says.
void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    m_pManager = manager;
    m_pParent = parent;
    if (init && m_pParent)
        Init();
}

CControlUI* CControlUI::GetParent() const { return m_pParent; }

std::string CControlUI::GetText() const { return m_sText; }

void CControlUI::SetText(const std::string& text) {
    // An unchanged text costs no repaint. A changed one asks for a repaint only, not for a new
    // layout.
    if (m_sText == text)
        return;
    m_sText = text;
    Invalidate();
}

void CControlUI::SetBkColor(DWORD color) {
    if (m_dwBackColor == color)
        return;
    m_dwBackColor = color;
    Invalidate();
}

void CControlUI::SetBkColor2(DWORD color) {
    m_dwBackColor2 = color;
    Invalidate();
}

void CControlUI::SetBkImage(const std::string& image) {
    // An unset slot reads as empty, so clearing an image that was never set returns here without a
    // repaint.
    if (m_texts.Get(CControlTexts::kBkImage) == image)
        return;
    m_texts.Set(CControlTexts::kBkImage, image);
    Invalidate();
}

void CControlUI::SetForeImage(const std::string& image) {
    if (m_texts.Get(CControlTexts::kForeImage) == image)
        return;
    m_texts.Set(CControlTexts::kForeImage, image);
    Invalidate();
}

void CControlUI::SetBorderColor(DWORD color) {
    if (m_dwBorderColor == color)
        return;
    m_dwBorderColor = color;
    Invalidate();
}

void CControlUI::SetFocusBorderColor(DWORD color) {
    m_dwFocusBorderColor = color;
    Invalidate();
}

// One width for the whole frame. This and the RECT overload each switch m_bSideBorders, so
// whichever was called last decides how PaintBorder draws.
void CControlUI::SetBorderSize(int size) {
    m_nBorderSize = size;
    m_bSideBorders = false;
    Invalidate();
}

void CControlUI::SetBorderSize(RECT sizes) {
    m_rcBorderSize = sizes;
    m_bSideBorders = true;
    Invalidate();
}

void CControlUI::SetBorderRound(SIZE round) {
    m_cxyBorderRound = round;
    Invalidate();
}

// Uses m_rcPaint, which DoPaint sets, so it is meant to be called during painting, after that
// intersection has been stored.
bool CControlUI::DrawImage(QPainter* painter, const std::string& image, const std::string& modify) {
    return CRenderEngine::DrawImageString(painter, m_pManager, m_rcItem, m_rcPaint, image, modify);
}

// The catch-up can move this control, so m_rcItem may change during the call although the method
// is const. The result refers to the live member: copy it to keep the old place across a SetPos or
// Move.
const RECT& CControlUI::GetPos() const {
    // A container above may have left its children behind, or a stack above let them lag.
    if (CContainerUI::AnyChildrenBehind() || CContainerUI::AnyChildrenLagging())
        CContainerUI::CatchUpAbove(this);
    return m_rcItem;
}

bool CControlUI::MoveChildrenLater(SIZE) { return false; }

void CControlUI::SetPos(RECT rc, bool needInvalidate) {
    // The flag is set only on containers, which is what makes the downcast valid.
    if (m_bChildrenBehind)  // a container laid out: its children are placed anew
        static_cast<CContainerUI*>(this)->TakeChildrenBehind();
    // An inverted rectangle collapses onto its left or top edge, so width and height are never
    // negative: left 10 and right 4 become left 10 and right 10, width 0.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    // The area being left must be invalidated while m_rcItem still holds it; the call at the end
    // covers the new area. When the rectangle is unchanged that last call is enough.
    if (needInvalidate && !RectEquals(rc, m_rcItem))
        Invalidate();
    m_rcItem = rc;
    if (m_pParent && IsContainer(m_pParent))  // placed where it stands: it lags nothing
        m_shiftSeen = static_cast<CContainerUI*>(m_pParent)->m_shift;
    m_bUpdateNeeded = false;
    if (needInvalidate)
        Invalidate();
}

// Shifts a copy and stores it through SetPos, so a move gets the same repaint and bookkeeping as a
// placement. An offset of (5, -3) takes {10, 10, 60, 30} to {15, 7, 65, 27}.
void CControlUI::Move(SIZE offset, bool needInvalidate) {
    RECT rc = m_rcItem;
    rc.left += offset.cx;
    rc.right += offset.cx;
    rc.top += offset.cy;
    rc.bottom += offset.cy;
    SetPos(rc, needInvalidate);
}

int CControlUI::GetWidth() const { return m_rcItem.right - m_rcItem.left; }
int CControlUI::GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
int CControlUI::GetX() const { return m_rcItem.left; }
int CControlUI::GetY() const { return m_rcItem.top; }
RECT CControlUI::GetPadding() const { return m_rcPadding; }

// Padding, like the fixed sizes and limits below, is only stored here; the request goes to the
// parent, whose layout is to take it into account.
void CControlUI::SetPadding(RECT padding) {
    m_rcPadding = padding;
    NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY() const { return m_cXY; }

void CControlUI::SetFixedXY(SIZE xy) {
    m_cXY = xy;
    NeedParentUpdate();
}

TPercentInfo CControlUI::GetFloatPercent() const { return m_piFloatPercent; }

void CControlUI::SetFloatPercent(TPercentInfo percent) {
    m_piFloatPercent = percent;
    NeedParentUpdate();
}

int CControlUI::GetFixedWidth() const { return m_cxyFixed.cx; }

// A negative width is ignored rather than clamped, so the former value stays; an equal one starts
// no layout.
void CControlUI::SetFixedWidth(int cx) {
    if (cx < 0 || m_cxyFixed.cx == cx)
        return;
    m_cxyFixed.cx = cx;
    NeedParentUpdate();
}

int CControlUI::GetFixedHeight() const { return m_cxyFixed.cy; }

void CControlUI::SetFixedHeight(int cy) {
    if (cy < 0 || m_cxyFixed.cy == cy)
        return;
    m_cxyFixed.cy = cy;
    NeedParentUpdate();
}

// A non-empty function replaces any that is waiting, so at most one is kept for each control; an
// empty function cancels it. The map is looked at again to set the flag, which therefore mirrors
// whether an entry exists.
void CControlUI::SetHeightToSettle(std::function<void()> settle) {
    if (settle)
        HeightsToSettle()[this] = std::move(settle);
    else if (m_bHeightUnsettled)
        HeightsToSettle().erase(this);
    m_bHeightUnsettled = HeightsToSettle().count(this) > 0;
}

void CControlUI::SettleHeight() {
    if (!m_bHeightUnsettled)
        return;
    // The flag, the entry and the function are all detached before the call. The function may
    // therefore register a new measure for this control, or change the map for others, without
    // disturbing the one running, and a nested SettleHeight returns at once instead of recursing.
    m_bHeightUnsettled = false;
    auto at = HeightsToSettle().find(this);
    const std::function<void()> settle = std::move(at->second);
    HeightsToSettle().erase(at);
    settle();
}

int CControlUI::GetMinWidth() const { return m_cxyMin.cx; }
// The four limit setters ignore negative values and, unlike the fixed sizes, request a layout even
// when the value is unchanged.
void CControlUI::SetMinWidth(int cx) {
    if (cx < 0)
        return;
    m_cxyMin.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetMaxWidth() const { return m_cxyMax.cx; }
void CControlUI::SetMaxWidth(int cx) {
    if (cx < 0)
        return;
    m_cxyMax.cx = cx;
    NeedParentUpdate();
}
int CControlUI::GetMinHeight() const { return m_cxyMin.cy; }
void CControlUI::SetMinHeight(int cy) {
    if (cy < 0)
        return;
    m_cxyMin.cy = cy;
    NeedParentUpdate();
}
int CControlUI::GetMaxHeight() const { return m_cxyMax.cy; }
void CControlUI::SetMaxHeight(int cy) {
    if (cy < 0)
        return;
    m_cxyMax.cy = cy;
    NeedParentUpdate();
}

std::string CControlUI::GetToolTip() const { return m_texts.Get(CControlTexts::kToolTip); }
void CControlUI::SetToolTip(const std::string& text) { m_texts.Set(CControlTexts::kToolTip, text); }
bool CControlUI::IsContextMenuUsed() const { return m_bMenuUsed; }
void CControlUI::SetContextMenuUsed(bool used) { m_bMenuUsed = used; }
std::string CControlUI::GetUserData() const { return m_texts.Get(CControlTexts::kUserData); }
void CControlUI::SetUserData(const std::string& text) { m_texts.Set(CControlTexts::kUserData, text); }
UINT_PTR CControlUI::GetTag() const { return m_pTag; }
void CControlUI::SetTag(UINT_PTR tag) { m_pTag = tag; }

// Two independent switches must both be on: m_bVisible, set by SetVisible, and m_bInternVisible,
// set by SetInternVisible.
bool CControlUI::IsVisible() const { return m_bVisible && m_bInternVisible; }

void CControlUI::SetVisible(bool visible) {
    if (m_bVisible == visible)
        return;
    // Layout is requested only if the effective visibility changes. With m_bInternVisible off, for
    // example, IsVisible is false before and after, so turning m_bVisible on stores the flag and
    // stops there.
    bool was = IsVisible();
    m_bVisible = visible;
    if (m_bFocused)
        m_bFocused = false;
    if (!visible && m_pManager && m_pManager->GetFocus() == this)
        m_pManager->SetFocus(nullptr);
    // The request goes by way of the parent because a control that has just been hidden ignores
    // its own NeedUpdate and Invalidate.
    if (IsVisible() != was)
        NeedParentUpdate();
}

// Drops the focus when hiding, as SetVisible does, but requests neither a layout nor a repaint.
void CControlUI::SetInternVisible(bool visible) {
    m_bInternVisible = visible;
    if (!visible && m_pManager && m_pManager->GetFocus() == this)
        m_pManager->SetFocus(nullptr);
}

bool CControlUI::IsEnabled() const { return m_bEnabled; }

void CControlUI::SetEnabled(bool enable) {
    if (m_bEnabled == enable)
        return;
    m_bEnabled = enable;
    Invalidate();
}

bool CControlUI::IsMouseEnabled() const { return m_bMouseEnabled; }
void CControlUI::SetMouseEnabled(bool enable) { m_bMouseEnabled = enable; }
bool CControlUI::IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
void CControlUI::SetKeyboardEnabled(bool enable) { m_bKeyboardEnabled = enable; }
bool CControlUI::IsFocused() const { return m_bFocused; }

// Only asks the manager; m_bFocused is set later, when DoEvent receives UIEVENT_SETFOCUS. Without
// a manager nothing happens.
void CControlUI::SetFocus() {
    if (m_pManager)
        m_pManager->SetFocus(this);
}

bool CControlUI::IsFloat() const { return m_bFloat; }

void CControlUI::SetFloat(bool isFloat) {
    if (m_bFloat == isFloat)
        return;
    m_bFloat = isFloat;
    NeedParentUpdate();
}

// With UIFIND_HITTEST, data must point to a POINT, since it is read as one here before proc
// receives it. The flags only rule the control out; once it passes them, proc decides and its
// result is returned unchanged.
CControlUI* CControlUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
    if ((flags & UIFIND_VISIBLE) && !IsVisible())
        return nullptr;
    if ((flags & UIFIND_ENABLED) && !IsEnabled())
        return nullptr;
    if ((flags & UIFIND_HITTEST) && (!m_bMouseEnabled || !PtInRect(m_rcItem, *static_cast<POINT*>(data))))
        return nullptr;
    return proc(this, data);
}

void CControlUI::Invalidate() {
    if (!IsVisible() || !m_pManager)
        return;
    RECT rc = m_rcItem;
    // Narrows the rectangle by each ancestor in turn, so only the part that shows through all of
    // them is repainted. A control at {0, 0, 100, 50} in a parent at {20, 0, 80, 40} leaves {20,
    // 0, 80, 40}; if nothing is left, no request is made.
    for (CControlUI* p = m_pParent; p; p = p->GetParent()) {
        RECT clipped;
        if (!IntersectRect(clipped, rc, PosOf(p)))  // (a parent behind is out of view)
            return;
        rc = clipped;
    }
    m_pManager->Invalidate(rc);
}

bool CControlUI::IsUpdateNeeded() const { return m_bUpdateNeeded; }

// Marks this control for a new layout; the mark stays until SetPos clears it. A hidden control is
// not marked at all.
void CControlUI::NeedUpdate() {
    if (!IsVisible())
        return;
    m_bUpdateNeeded = true;
    Invalidate();
    if (m_pManager)
        m_pManager->NeedUpdate();
}

// Has the parent lay out again, since a control's size and place depend on it. A control without a
// parent marks itself instead.
void CControlUI::NeedParentUpdate() {
    if (m_pParent) {
        m_pParent->NeedUpdate();
        m_pParent->Invalidate();
    } else {
        NeedUpdate();
    }
    // Still needed after the calls above: NeedUpdate returns early on a hidden control, and the
    // manager would then not hear of the change.
    if (m_pManager)
        m_pManager->NeedUpdate();
}

void CControlUI::Init() { DoInit(); }

void CControlUI::DoInit() {}

void CControlUI::Event(TEventUI& event) { DoEvent(event); }

// A case that returns has consumed the event, while one that breaks lets it climb. A context menu
// request thus rises until it meets a control with m_bMenuUsed set, as long as the controls on the
// way use this handling.
void CControlUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        if (m_pManager && m_pManager->GetPaintWidget())
            m_pManager->GetPaintWidget()->setCursor(Qt::ArrowCursor);
        return;
    case UIEVENT_SETFOCUS:
        m_bFocused = true;
        Invalidate();
        return;
    case UIEVENT_KILLFOCUS:
        // Also requested without a focus border colour, as a derived control may paint its focus
        // in another way.
        m_bFocused = false;
        Invalidate();
        return;
    case UIEVENT_TIMER:
        if (m_pManager)
            m_pManager->SendNotify(this, DUI_MSGTYPE_TIMER, event.wParam, event.lParam);
        return;
    case UIEVENT_CONTEXTMENU:
        if (IsContextMenuUsed()) {
            if (m_pManager)
                m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
            return;
        }
        break;
    default: break;
    }
    // Passes the same event object on, and calls the parent's DoEvent directly, not its Event.
    if (m_pParent)
        m_pParent->DoEvent(event);
}

// Maps a textual attribute to its setter, so the setter's own checks and repaint requests apply.
// An unknown name is ignored without notice.
void CControlUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "pos") {
        // The rectangle is stored as an offset and a size: left 10, top 20, right 110 and bottom
        // 50 give the offset (10, 20), width 100 and height 30. If right is less than left, the
        // negative width is refused by SetFixedWidth and the former one stays.
        RECT rc = ParseRect(value);
        SetFixedXY(SIZE{rc.left, rc.top});
        SetFixedWidth(rc.right - rc.left);
        SetFixedHeight(rc.bottom - rc.top);
    } else if (n == "float") {
        if (value.find(',') != std::string::npos) {
            // Edge percentages: "l,t,r,b" of the parent's size, each 0..1.
            TPercentInfo p;
            // Values that sscanf does not reach stay 0, so "0.5,0.5" gives 0.5, 0.5, 0, 0.
            double v[4] = {0, 0, 0, 0};
            std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]);
            p.left = v[0];
            p.top = v[1];
            p.right = v[2];
            p.bottom = v[3];
            SetFloatPercent(p);
            SetFloat(true);
        } else {
            // Without a comma the value only switches floating on or off; percentages set earlier
            // are kept.
            SetFloat(ParseBool(value));
        }
    } else if (n == "padding") {
        SetPadding(ParseRect(value));
    } else if (n == "bkcolor" || n == "bkcolor1") {
        SetBkColor(ParseColor(value));
    } else if (n == "bkcolor2") {
        SetBkColor2(ParseColor(value));
    } else if (n == "bordercolor") {
        SetBorderColor(ParseColor(value));
    } else if (n == "focusbordercolor") {
        SetFocusBorderColor(ParseColor(value));
    } else if (n == "bordersize") {
        // A comma selects separate widths for the four sides, a single number one width for the
        // frame.
        if (value.find(',') != std::string::npos)
            SetBorderSize(ParseRect(value));
        else
            SetBorderSize(ParseInt(value));
    } else if (n == "borderround") {
        SetBorderRound(ParseSize(value));
    } else if (n == "bkimage") {
        SetBkImage(value);
    } else if (n == "foreimage") {
        SetForeImage(value);
    } else if (n == "width") {
        SetFixedWidth(ParseInt(value));
    } else if (n == "height") {
        SetFixedHeight(ParseInt(value));
    } else if (n == "minwidth") {
        SetMinWidth(ParseInt(value));
    } else if (n == "minheight") {
        SetMinHeight(ParseInt(value));
    } else if (n == "maxwidth") {
        SetMaxWidth(ParseInt(value));
    } else if (n == "maxheight") {
        SetMaxHeight(ParseInt(value));
    } else if (n == "name") {
        SetName(value);
    } else if (n == "text") {
        SetText(value);
    } else if (n == "tooltip") {
        SetToolTip(value);
    } else if (n == "userdata") {
        SetUserData(value);
    } else if (n == "tag") {
        // Read as decimal; text that does not start with a number gives the tag 0.
        SetTag(static_cast<UINT_PTR>(std::strtoull(value.c_str(), nullptr, 10)));
    } else if (n == "enabled") {
        SetEnabled(ParseBool(value));
    } else if (n == "mouse") {
        SetMouseEnabled(ParseBool(value));
    } else if (n == "keyboard") {
        SetKeyboardEnabled(ParseBool(value));
    } else if (n == "visible") {
        SetVisible(ParseBool(value));
    } else if (n == "menu") {
        SetContextMenuUsed(ParseBool(value));
    }
}

CControlUI* CControlUI::ApplyAttributeList(const std::string& list) {
    // Attributes are applied one after another, so where two touch the same field, such as "pos"
    // and "width", the later one wins.
    for (const auto& [name, value] : SplitAttributeList(list))
        SetAttribute(name, value);
    return this;
}

// The base answer ignores the space offered and returns the fixed size, where 0 can stand in
// either direction.
SIZE CControlUI::EstimateSize(SIZE) { return m_cxyFixed; }

void CControlUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    // The intersection is kept in m_rcPaint for DrawImage. When the control lies outside the area
    // to paint, nothing is drawn.
    if (!IntersectRect(m_rcPaint, rcPaint, m_rcItem))
        return;
    if (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0) {
        painter->save();
        QPainterPath path;
        // The round sizes are full corner diameters, while Qt takes radii: a cx of 16 gives a
        // radius of 8.
        path.addRoundedRect(ToQRect(m_rcItem), m_cxyBorderRound.cx / 2.0, m_cxyBorderRound.cy / 2.0);
        // IntersectClip narrows the clip already on the painter; replacing it would let the
        // control draw outside the area its caller allowed.
        painter->setClipPath(path, Qt::IntersectClip);
        PaintBkColor(painter);
        PaintBkImage(painter);
        PaintStatusImage(painter);
        PaintText(painter);
        // The clip is lifted before the border is drawn, so the frame is not cut along the rounded
        // path.
        painter->restore();
        PaintBorder(painter);
        return;
    }
    PaintBkColor(painter);
    PaintBkImage(painter);
    PaintStatusImage(painter);
    PaintText(painter);
    PaintBorder(painter);
}

void CControlUI::PaintBkColor(QPainter* painter) {
    // Colour 0 means no background, and it is tested first, so a second colour alone paints
    // nothing. With both set the fill is a gradient.
    if (m_dwBackColor == 0)
        return;
    if (m_dwBackColor2 != 0)
        CRenderEngine::DrawGradient(painter, m_rcItem, m_dwBackColor, m_dwBackColor2, true);
    else
        CRenderEngine::DrawColor(painter, m_rcItem, m_dwBackColor);
}

void CControlUI::PaintBkImage(QPainter* painter) {
    if (m_texts.Has(CControlTexts::kBkImage))
        DrawImage(painter, m_texts.Get(CControlTexts::kBkImage));
}

// Draws the foreground image, above the background and below the text.
void CControlUI::PaintStatusImage(QPainter* painter) {
    if (m_texts.Has(CControlTexts::kForeImage))
        DrawImage(painter, m_texts.Get(CControlTexts::kForeImage));
}

// Empty here: the base class stores a text but does not draw it, and DoPaint calls this at the
// point where a derived class can.
void CControlUI::PaintText(QPainter*) {}

void CControlUI::PaintBorder(QPainter* painter) {
    // The focus colour counts only while focused and when it is not 0; otherwise the ordinary
    // border colour is used.
    DWORD color = (m_bFocused && m_dwFocusBorderColor != 0) ? m_dwFocusBorderColor : m_dwBorderColor;
    // Treats a colour without alpha as solid: 0x00FF0000 becomes 0xFFFF0000, while 0x80FF0000
    // stays translucent. The test for 0 below looks at the raw colour, so 0 still means no border
    // and not solid black.
    auto Opaque = [](DWORD c) { return (c >> 24) == 0 ? (c | 0xFF000000u) : c; };
    if (color == 0)
        return;
    // Each side is a filled strip lying inside the control's rectangle; sides of width 0 or less
    // are skipped. This mode takes no account of m_nBorderSize or the corner rounding.
    if (m_bSideBorders) {
        const RECT& r = m_rcItem;
        const RECT& b = m_rcBorderSize;
        if (b.left > 0)
            CRenderEngine::DrawColor(painter, RECT{r.left, r.top, r.left + b.left, r.bottom}, Opaque(color));
        if (b.top > 0)
            CRenderEngine::DrawColor(painter, RECT{r.left, r.top, r.right, r.top + b.top}, Opaque(color));
        if (b.right > 0)
            CRenderEngine::DrawColor(painter, RECT{r.right - b.right, r.top, r.right, r.bottom},
                                     Opaque(color));
        if (b.bottom > 0)
            CRenderEngine::DrawColor(painter, RECT{r.left, r.bottom - b.bottom, r.right, r.bottom},
                                     Opaque(color));
        return;
    }
    if (m_nBorderSize <= 0)
        return;
    if (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0)
        CRenderEngine::DrawRoundRect(painter, m_rcItem, m_nBorderSize, m_cxyBorderRound.cx,
                                     m_cxyBorderRound.cy, color);
    else
        CRenderEngine::DrawRect(painter, m_rcItem, m_nBorderSize, color);
}

}  // namespace DuiLib
