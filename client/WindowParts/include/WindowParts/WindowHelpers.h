// Window helpers the client's windows share. UI thread only.
#pragma once

#include <string>

#include "dui/UIlib.h"

// Posts WM_CLOSE to every window of this process of the auxiliary window classes (in their order),
// except keep.
void BroadcastToOwnWindows(HWND keep);
// The auxiliary window classes BroadcastToOwnWindows closes.
const std::vector<std::string>& AuxiliaryWindowClasses();
// The list sort's compare function: tags first (unsigned), then the user data without case.
int CompareListItems(UINT_PTR a, UINT_PTR b, UINT_PTR unused);
// A new list item from an organisation-entry template in the skin folder (0 company member, 1 teacher, 2
// parent, 3 department, 4 class, 5 family member, others the company member), or null when the template
// builds no list-container element.
DuiLib::CListContainerElementUI* LoadOrgMemberItem(int templateNumber, DuiLib::CPaintManagerUI* manager);
// Shows a hidden window, restores a minimised one and makes it the foreground window.
void BringWindowToFront(HWND hwnd);
// Letting a message through the elevation filter has no counterpart here: always 0.
BOOL AllowWindowMessage(UINT msg, bool allow);
// "file='<path>' source='l,t,r,b'" cropping the image to the box's shape, centred; the bare
// "file='<path>' " when the image cannot be loaded.
std::string BuildImageAttrWithSource(int boxWidth, int boxHeight, const std::string& imagePath);
