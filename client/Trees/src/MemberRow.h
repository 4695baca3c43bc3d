// The row of a member node, named "MemberNode" as the windows that host the trees know it: it holds
// the node's parts (indent, avatar, box, name), shows the node's tooltip, and tells the node when
// the pointer comes over it and when it leaves.
#pragma once

#include <functional>
#include <string>

#include "dui/HorizontalLayoutUI.h"
#include "dui/TreeViewUI.h"

class CMemberRow : public DuiLib::CHorizontalLayoutUI {
public:
    static constexpr char kName[] = "MemberNode";

    // Takes the node's parts into the row and the row into the node; over(true) when the pointer
    // comes over the row, over(false) when it leaves it (may be empty).
    CMemberRow(DuiLib::CTreeNodeUI* node, std::function<void(bool over)> over = {});

    std::string GetToolTip() const override;
    void DoEvent(DuiLib::TEventUI& event) override;

private:
    DuiLib::CTreeNodeUI* m_node;
    std::function<void(bool)> m_over;
};
