/*
 * Moves a tree node's existing parts into one horizontal row placed inside the node, and passes
 * the pointer's coming and going to an optional callback.
 */
#include "MemberRow.h"

using namespace DuiLib;

CMemberRow::CMemberRow(CTreeNodeUI* node, std::function<void(bool over)> over)
    : m_node(node), m_over(std::move(over)) {
    SetName(kName);
    // Each removal shifts the rest, so index 0 is taken until none is left; the row joins the node
    // only afterwards, or it would be moved into itself.
    while (node->GetCount() > 0) {
        CControlUI* part = node->GetItemAt(0);
        node->Remove(part, true);
        Add(part);
    }
    node->Add(this);
}

std::string CMemberRow::GetToolTip() const { return m_node->GetToolTip(); }

void CMemberRow::DoEvent(TEventUI& event) {
    if (m_over && (event.Type == UIEVENT_MOUSEENTER || event.Type == UIEVENT_MOUSELEAVE))
        m_over(event.Type == UIEVENT_MOUSEENTER);
    CHorizontalLayoutUI::DoEvent(event);
}
