/*
 * Orders organisation list items by tag and then by user data, and builds a member's list item
 * from a numbered skin template.
 */
#include "Trees/OrgListItems.h"

#include "TreesLogic/OrgListOrder.h"

using namespace DuiLib;

// A lower tag comes first whatever the user data; equal tags fall back to a comparison that
// ignores case. A null item compares equal to everything.
int CompareListItems(UINT_PTR a, UINT_PTR b, UINT_PTR) {
    auto* ca = reinterpret_cast<CControlUI*>(a);
    auto* cb = reinterpret_cast<CControlUI*>(b);
    if (!ca || !cb)
        return 0;
    if (ca->GetTag() != cb->GetTag())
        return ca->GetTag() < cb->GetTag() ? -1 : 1;
    return CompareNoCase(ca->GetUserData(), cb->GetUserData());
}

CListContainerElementUI* LoadOrgMemberItem(int templateNumber, CPaintManagerUI* manager) {
    static CDialogBuilder builder;  // one builder for the process, as the item lists build many
    // the templates lie beside the other skins
    CControlUI* c = builder.Create(std::string("skin\\") + OrgMemberItemTemplate(templateNumber), nullptr,
                                   nullptr, manager, nullptr);
    if (!c)
        return nullptr;
    auto* item = static_cast<CListContainerElementUI*>(c->GetInterface("ListContainerElement"));
    // A template with another kind of root control is no use to the list, and nothing else holds
    // the control yet, so it is deleted here.
    if (!item)
        delete c;
    return item;
}
