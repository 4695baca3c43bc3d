// Looking up the controls the pages fill: a named control under a root, and the pages of tab
// layouts.
#pragma once

#include "dui/UIlib.h"

namespace contacts {

template <class T = DuiLib::CControlUI>
T* FindIn(DuiLib::CControlUI* root, const char* name) {
    return root && root->GetManager() ? static_cast<T*>(root->GetManager()->FindSubControlByName(root, name))
                                      : nullptr;
}

inline DuiLib::CTabLayoutUI* AsTab(DuiLib::CControlUI* control) {
    return control ? static_cast<DuiLib::CTabLayoutUI*>(control->GetInterface("TabLayout")) : nullptr;
}

inline void SelectPage(DuiLib::CControlUI* tab, int page) {
    if (DuiLib::CTabLayoutUI* t = AsTab(tab))
        t->SelectItem(page);
}

inline int PageOf(DuiLib::CControlUI* tab) {
    DuiLib::CTabLayoutUI* t = AsTab(tab);
    return t ? t->GetCurSel() : -1;
}

}  // namespace contacts
