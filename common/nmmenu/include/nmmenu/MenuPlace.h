// Where a menu opened at a point lies: below and right of the point, opened upward or leftward
// where it would cross the work area's bottom or right edge, and kept inside the work area.
#pragma once

#include "win/WinDef.h"

RECT PlaceMenu(POINT at, SIZE size, const RECT& work);
