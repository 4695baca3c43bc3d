// List items of organisation entries and their order. UI thread only.
#pragma once

#include "dui/UIlib.h"

// The list sort's compare function: tags first (unsigned), then the user data without case.
int CompareListItems(UINT_PTR a, UINT_PTR b, UINT_PTR unused);
// A new list item from an organisation-entry template in the skin folder (0 company member, 1 teacher, 2
// parent, 3 department, 4 class, 5 family member, others the company member), or null when the template
// builds no list-container element.
DuiLib::CListContainerElementUI* LoadOrgMemberItem(int templateNumber, DuiLib::CPaintManagerUI* manager);
