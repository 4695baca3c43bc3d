// The boxes the room windows ask and tell with (tests put their own in). UI thread.
#pragma once

#include <functional>
#include <string>

#include "win/WinDef.h"

// veltis: the product's own box, else the common one; flags 1 offers OK and Cancel. 1 when
// confirmed.
using RoomBox = std::function<int(HWND parent, const std::string& text, const std::string& caption,
                                  bool veltis, unsigned flags)>;
int ShowRoomBox(HWND parent, const std::string& text, const std::string& caption, bool veltis,
                unsigned flags);
