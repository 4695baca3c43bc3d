#include "dui/TabLayoutUI.h"

#include <string_view>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

using namespace detail;

const char* CTabLayoutUI::GetClass() const { return "TabLayoutUI"; }

void* CTabLayoutUI::GetInterface(const std::string& name) {
    if (name == "TabLayout")
        return static_cast<CTabLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index))
        return false;
    if (m_iCurSel < 0 && control->IsVisible()) {
        m_iCurSel = GetItemIndex(control);
    } else {
        if (m_iCurSel >= index && m_iCurSel >= 0 && GetCount() > 1)
            ++m_iCurSel;
        control->SetVisible(false);
    }
    return true;
}

bool CTabLayoutUI::Remove(CControlUI* control, bool doNotDestroy) {
    int index = GetItemIndex(control);
    return index >= 0 && RemoveAt(index, doNotDestroy);
}

bool CTabLayoutUI::RemoveAt(int index, bool doNotDestroy) {
    if (!CContainerUI::RemoveAt(index, doNotDestroy))
        return false;
    if (index == m_iCurSel) {
        m_iCurSel = -1;
        if (GetCount() > 0)
            SelectItem(std::min(index, GetCount() - 1), false);
    } else if (index < m_iCurSel) {
        --m_iCurSel;
    }
    return true;
}

void CTabLayoutUI::RemoveAll() {
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

bool CTabLayoutUI::SelectItem(int index, bool triggerEvent) {
    if (index < 0 || index >= GetCount())
        return false;
    if (index == m_iCurSel) {
        // Keep the page shown even when it was hidden by hand.
        GetItemAt(index)->SetVisible(true);
        return true;
    }
    int old = m_iCurSel;
    m_iCurSel = index;
    for (int i = 0; i < GetCount(); ++i)
        GetItemAt(i)->SetVisible(i == index);
    NeedParentUpdate();
    if (triggerEvent && m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_TABSELECT, WPARAM(index), LPARAM(old));
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control, bool triggerEvent) {
    int index = GetItemIndex(control);
    return index >= 0 && SelectItem(index, triggerEvent);
}

void CTabLayoutUI::SetPos(RECT rc, bool needInvalidate) { CContainerUI::SetPos(rc, needInvalidate); }

void CTabLayoutUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "selectedid")
        SelectItem(ParseInt(value), false);
    else
        CContainerUI::SetAttribute(name, value);
}

}  // namespace DuiLib
