#pragma once

#include "dui/UIlib.h"

namespace meeting_ui {

// The named control inside a container, or null (also for a null or non-container parent).
inline DuiLib::CControlUI* Sub(DuiLib::CControlUI* parent, const char* name) {
    auto* box = parent ? static_cast<DuiLib::CContainerUI*>(parent->GetInterface("Container")) : nullptr;
    return box ? box->FindSubControl(name) : nullptr;
}

}  // namespace meeting_ui
