// The container interface of a skinned element, and a named element inside one; null when missing.
#pragma once

#include "dui/UIlib.h"

inline DuiLib::CContainerUI* Box(DuiLib::CControlUI* c) { return DuiLib::ContainerOf(c); }

inline DuiLib::CControlUI* SubOf(DuiLib::CControlUI* parent, const char* name) {
    return DuiLib::SubControlOf(parent, name);
}
