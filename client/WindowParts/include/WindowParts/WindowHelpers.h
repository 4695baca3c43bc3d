// Window helpers the client's windows share. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "dui/UIlib.h"

// Posts WM_CLOSE to every window of this process of the auxiliary window classes (in their order),
// except keep.
void BroadcastToOwnWindows(HWND keep);
// The auxiliary window classes BroadcastToOwnWindows closes.
const std::vector<std::string>& AuxiliaryWindowClasses();
// Shows a hidden window, restores a minimised one and makes it the foreground window.
void BringWindowToFront(HWND hwnd);
// Letting a message through the elevation filter has no counterpart here: always 0.
BOOL AllowWindowMessage(UINT msg, bool allow);
// The part of an iw x ih image that fills a box of the given shape, centred.
RECT CropSourceRect(int boxWidth, int boxHeight, int imageWidth, int imageHeight);
// "file='<path>' source='l,t,r,b'" cropping the image to the box's shape, centred; the bare
// "file='<path>' " when the image cannot be loaded.
std::string BuildImageAttrWithSource(int boxWidth, int boxHeight, const std::string& imagePath);
// The nearest ancestor of control named name; null when there is none (or no control).
DuiLib::CControlUI* FindParentByName(DuiLib::CControlUI* control, const std::string& name);
// Moves the window into this instance's column of the work area (Common/WindowColumn.h); nothing
// when no column is set.
void PlaceWindowInColumn(HWND hwnd);
// Sizes the window to the whole of this instance's column of the work area; false (nothing done)
// when no column is set.
bool FillWindowColumn(HWND hwnd);
