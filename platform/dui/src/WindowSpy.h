// Observers of every message a window dispatches (for the test driver).
#pragma once

#include <functional>

#include "dui/WindowWnd.h"

namespace DuiLib {

using MessageSpy = std::function<void(UINT, WPARAM, LPARAM)>;
// Returns an id for RemoveMessageSpy.
int AddMessageSpy(CWindowWnd* wnd, MessageSpy spy);
void RemoveMessageSpy(CWindowWnd* wnd, int id);

}  // namespace DuiLib
