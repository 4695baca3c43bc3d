// The container interface of a skinned element, and a named element inside one; null when missing.
#pragma once

#include "dui/UIlib.h"

inline DuiLib::CContainerUI* Box(DuiLib::CControlUI* c) {
    return c ? static_cast<DuiLib::CContainerUI*>(c->GetInterface("Container")) : nullptr;
}

inline DuiLib::CControlUI* SubOf(DuiLib::CControlUI* parent, const char* name) {
    DuiLib::CContainerUI* box = Box(parent);
    return box ? box->FindSubControl(name) : nullptr;
}
