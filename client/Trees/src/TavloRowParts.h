// The parts the rows of the live-class trees share. UI thread.
#pragma once

#include "dui/ButtonUI.h"
#include "dui/TreeViewUI.h"

namespace tavlo_rows {

inline constexpr char kItemAttr[] = R"(padding="10,9,0,0" endellipsis="true")";

// Rows read from the left, like the organisation tree's.
inline void AlignLeft(DuiLib::CTreeNodeUI* node) { node->GetItemButton()->SetAttribute("align", "left"); }

// The hidden "管理" button at the end of a school's or class's row.
inline DuiLib::CButtonUI* AddManageButton(DuiLib::CTreeNodeUI* node) {
    AlignLeft(node);
    auto* button = new DuiLib::CButtonUI;
    button->SetFixedWidth(30);
    button->SetText("管理");
    button->SetTextColor(0xFF007FDC);
    button->SetVisible(false);
    node->Add(button);
    return button;
}

}  // namespace tavlo_rows
