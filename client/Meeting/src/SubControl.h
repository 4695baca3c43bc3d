#pragma once

#include "dui/UIlib.h"

namespace meeting_ui {

// The named control inside a container, or null (also for a null or non-container parent).
inline DuiLib::CControlUI* Sub(DuiLib::CControlUI* parent, const char* name) {
    return DuiLib::SubControlOf(parent, name);
}

}  // namespace meeting_ui
