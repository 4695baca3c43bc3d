// The trees tell their kinds of rows apart by the control's class, and size a tree to its shown rows.
#pragma once

#include <cstring>

#include "dui/ControlUI.h"
#include "dui/TreeViewUI.h"

inline bool IsClass(const DuiLib::CControlUI* control, const char* cls) {
    return control && std::strcmp(control->GetClass(), cls) == 0;
}

// The height of a tree view's rows that are shown in it (every ancestor expanded), whether or not
// the page that holds the tree is shown.
inline int ShownRowsHeight(DuiLib::CTreeViewUI* tree) {
    int height = 0;
    for (int i = 0; i < tree->GetCount(); ++i) {
        DuiLib::CControlUI* row = tree->GetItemAt(i);
        auto* node = row ? static_cast<DuiLib::CTreeNodeUI*>(row->GetInterface("TreeNode")) : nullptr;
        if (node ? node->IsBranchShown() : row && row->IsVisible())
            height += row->GetFixedHeight();
    }
    return height;
}
