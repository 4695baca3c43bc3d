/*
 * Shows the selected one of its items as a closed field and opens a popup list to change it. The
 * items stay in CComboUI, while CComboDropWnd copies their text and visibility into rows of its
 * own when it opens. A click on a row calls SelectItem on the combo and closes the popup, which on
 * its final message reports back through DropClosed and deletes itself. Combo and popup point at
 * each other, so whichever goes first must cut the link.
 */
#include "dui/ComboUI.h"

#include <string_view>

#include <QPainter>

#include "UIUtil.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"
#include "dui/PopupWnd.h"
#include "dui/Render.h"
#include "dui/WindowApi.h"

namespace DuiLib {

using namespace detail;

namespace {
// Runs during static initialisation, so that markup can name "Combo". The variable exists only to
// trigger the call.
[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("Combo", []() -> CControlUI* { return new CComboUI; });
    return true;
}();
}  // namespace

// The drop list: a popup with a list of the combo's item texts.
class CComboDropWnd : public CPopupWnd {
public:
    // The popup is described in markup built here: a size of 120 by 150 becomes size="120,150".
    CComboDropWnd(CComboUI* owner, SIZE size)
        : CPopupWnd("DuiComboDrop",
                    "<Window size=\"" + std::to_string(size.cx) + "," + std::to_string(size.cy) +
                        "\"><List name=\"droplist\" bkcolor=\"#FFFFFFFF\" "
                        "bordersize=\"1\" bordercolor=\"#FF808080\" vscrollbar=\"true\" "
                        "itemselectedbkcolor=\"#FFC8E0F8\" itemhotbkcolor=\"#FFE8F0F8\"/></Window>"),
          owner_(owner) {}

    // After this the popup outlives its combo without reaching it: each use of owner_ checks for
    // null.
    void Detach() { owner_ = nullptr; }

    // One row is made for each item, hidden ones included, so a row's index equals the item's
    // index. Notify depends on that when it passes the row index to SelectItem; leaving out hidden
    // items would select the wrong one.
    void InitWindow() override {
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("droplist"));
        if (!list || !owner_)
            return;
        for (int i = 0; i < owner_->GetCount(); ++i) {
            auto* row = new CListLabelElementUI;
            row->SetName("dropitem" + std::to_string(i));
            row->SetText(owner_->GetItemAt(i)->GetText());
            row->SetVisible(owner_->GetItemAt(i)->IsVisible());
            list->Add(row);
        }
        list->SelectItem(owner_->GetCurSel());
        list->resetList();  // shows the current row without a notification of its own
        if (owner_->GetCurSel() >= 0)
            if (auto* li =
                    static_cast<IListItemUI*>(list->GetItemAt(owner_->GetCurSel())->GetInterface("ListItem")))
                li->Select(true, false);
    }

    void Notify(TNotifyUI& msg) override {
        if (msg.sType == DUI_MSGTYPE_ITEMCLICK && owner_) {
            auto* li = static_cast<IListItemUI*>(msg.pSender->GetInterface("ListItem"));
            if (li) {
                CComboUI* owner = owner_;
                owner->SelectItem(li->GetIndex());
                Close(IDOK);
                return;
            }
        }
        CPopupWnd::Notify(msg);
    }

    void OnFinalMessage(HWND h) override {
        CPopupWnd::OnFinalMessage(h);
        if (owner_)
            owner_->DropClosed();
        // The popup is created with new in Activate and owns itself once its window exists. This
        // must stay last, as no member can be used afterwards.
        delete this;
    }

private:
    CComboUI* owner_;
};

CComboUI::CComboUI() { m_ListInfo.uTextStyle = DT_VCENTER | DT_SINGLELINE; }

// Detaching comes before closing, because the final message would otherwise call into a combo that
// is being destroyed. The popup is not deleted here since it deletes itself.
CComboUI::~CComboUI() {
    if (m_pDrop) {
        m_pDrop->Detach();
        m_pDrop->Close(IDCANCEL);
    }
}

const char* CComboUI::GetClass() const { return "ComboUI"; }

CPopupWnd* CComboUI::GetDropWindow() const { return m_pDrop; }

// IListOwnerUI is a base of the combo, so its pointer may differ from the CComboUI one; the
// receiver must cast to the type tied to the name.
void* CComboUI::GetInterface(const std::string& name) {
    if (name == "Combo")
        return static_cast<CComboUI*>(this);
    if (name == "IList" || name == "ListOwner")
        return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(name);
}

UINT CComboUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP : 0; }

std::string CComboUI::GetText() const {
    if (m_iCurSel >= 0 && m_iCurSel < GetCount())
        return GetItemAt(m_iCurSel)->GetText();
    return m_sText;
}

// Passing -1 clears the selection. Selecting the current index again sends nothing and returns
// true for a real item, false for none. Going from item 2 to item 5 notifies with 5 as the first
// parameter and 2 as the second.
bool CComboUI::SelectItem(int index, bool) {
    if (index == m_iCurSel)
        return index >= 0;
    if (index >= GetCount())
        return false;
    int old = m_iCurSel;
    if (old >= 0)
        if (auto* li = static_cast<IListItemUI*>(GetItemAt(old)->GetInterface("ListItem")))
            li->Select(false, false);
    m_iCurSel = index;
    if (index >= 0)
        if (auto* li = static_cast<IListItemUI*>(GetItemAt(index)->GetInterface("ListItem")))
            li->Select(true, false);
    Invalidate();
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, WPARAM(index), LPARAM(old));
    return true;
}

bool CComboUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CComboUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index))
        return false;
    if (auto* li = static_cast<IListItemUI*>(control->GetInterface("ListItem")))
        li->SetOwner(this);
    // Items from the insertion point on have moved by one, so their stored indices are renewed.
    for (int i = index; i < GetCount(); ++i)
        if (auto* li = static_cast<IListItemUI*>(GetItemAt(i)->GetInterface("ListItem")))
            li->SetIndex(i);
    // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it item 3.
    if (m_iCurSel >= index)
        ++m_iCurSel;
    return true;
}

bool CComboUI::RemoveAt(int index, bool doNotDestroy) {
    if (!CContainerUI::RemoveAt(index, doNotDestroy))
        return false;
    for (int i = index; i < GetCount(); ++i)
        if (auto* li = static_cast<IListItemUI*>(GetItemAt(i)->GetInterface("ListItem")))
            li->SetIndex(i);
    // Removing the selected item leaves no selection and sends no notification. With item 3
    // selected, removing item 1 makes it 2.
    if (index == m_iCurSel)
        m_iCurSel = -1;
    else if (index < m_iCurSel)
        --m_iCurSel;
    return true;
}

void CComboUI::RemoveAll() {
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

// Works as a toggle: when the list is open, a second activation closes it.
bool CComboUI::Activate() {
    if (!CControlUI::Activate() || !m_pManager)
        return false;
    if (m_pDrop) {
        CloseDropList();
        return true;
    }
    // Without a drop box width the list takes the combo's own width; the height is used as given.
    SIZE size{m_szDropBox.cx > 0 ? m_szDropBox.cx : GetWidth(), m_szDropBox.cy};
    m_pDrop = new CComboDropWnd(this, size);
    // If creation fails the popup is deleted here rather than left to its final message, and
    // m_pDrop is reset so that the next activation tries again.
    if (!m_pDrop->CreatePopup(m_pManager->GetPaintWindow(), true)) {
        delete m_pDrop;
        m_pDrop = nullptr;
        return false;
    }
    // The list hangs from the lower left corner, which has to be turned from client into screen
    // coordinates.
    POINT pt{m_rcItem.left, m_rcItem.bottom};
    ::ClientToScreen(m_pManager->GetPaintWindow(), &pt);
    m_pDrop->ShowAt(pt);
    m_pManager->SendNotify(this, DUI_MSGTYPE_DROPDOWN);
    return true;
}

void CComboUI::CloseDropList() {
    if (m_pDrop)
        m_pDrop->Close(IDCANCEL);
}

// The items are not laid out or hit here: they are shown in the drop list.
void CComboUI::SetPos(RECT rc, bool needInvalidate) { CControlUI::SetPos(rc, needInvalidate); }
void CComboUI::Move(SIZE offset, bool needInvalidate) { CControlUI::Move(offset, needInvalidate); }

// A hit test ends at the combo itself, as its items have no place on the window. Other searches,
// such as those by name, still reach the items.
CControlUI* CComboUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
    if (flags & UIFIND_HITTEST)
        return CControlUI::FindControl(proc, data, flags);
    return CContainerUI::FindControl(proc, data, flags);
}

void CComboUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_BUTTONDOWN && IsEnabled()) {
        Activate();
        return;
    }
    if (event.Type == UIEVENT_KEYDOWN && IsEnabled()) {
        // At either end the key is not used up and goes on to the container. With nothing selected
        // (-1), the down key selects item 0.
        if (event.chKey == VK_UP && m_iCurSel > 0) {
            SelectItem(m_iCurSel - 1);
            return;
        }
        if (event.chKey == VK_DOWN && m_iCurSel + 1 < GetCount()) {
            SelectItem(m_iCurSel + 1);
            return;
        }
    }
    if (event.Type == UIEVENT_SETFOCUS || event.Type == UIEVENT_KILLFOCUS) {
        Invalidate();
        return;
    }
    CContainerUI::DoEvent(event);
}

void CComboUI::DoPaint(QPainter* painter, const RECT& rcPaint) {
    // Itself only (the items belong to the drop list), with the selected text and an arrow.
    CControlUI::DoPaint(painter, rcPaint);
    RECT rc = m_rcItem;
    // The right margin leaves room for the arrow: with a right edge at 200 the text ends at 182
    // and the arrow spans 186 to 194.
    rc.left += 4;
    rc.right -= 18;
    DWORD color =
        m_dwTextColor ? m_dwTextColor : (m_pManager ? m_pManager->GetDefaultFontColor() : 0xFF000000);
    CRenderEngine::DrawText(painter, m_pManager, rc, GetText(), color, m_ListInfo.nFont,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    int cx = m_rcItem.right - 10, cy = (m_rcItem.top + m_rcItem.bottom) / 2;
    QPolygon arrow;
    arrow << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 2);
    // Pen and brush are restored so that controls painted later do not inherit them.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(PenColor(color));
    painter->drawPolygon(arrow);
    painter->restore();
}

// The item font also governs the field itself, since DoPaint draws the selected text with
// m_ListInfo.nFont.
void CComboUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "dropboxsize")
        SetDropBoxSize(ParseSize(value));
    else if (n == "textcolor")
        m_dwTextColor = ParseColor(value);
    else if (n == "itemfont")
        m_ListInfo.nFont = ParseInt(value, -1);
    else
        CContainerUI::SetAttribute(name, value);
}

}  // namespace DuiLib
