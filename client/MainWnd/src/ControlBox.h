// The container interface of a skinned element, or null.
#pragma once

#include "dui/UIlib.h"

inline DuiLib::CContainerUI* Box(DuiLib::CControlUI* c) {
    return c ? static_cast<DuiLib::CContainerUI*>(c->GetInterface("Container")) : nullptr;
}
