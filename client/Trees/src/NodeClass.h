// The trees tell their kinds of rows apart by the control's class.
#pragma once

#include <cstring>

#include "dui/ControlUI.h"

inline bool IsClass(const DuiLib::CControlUI* control, const char* cls) {
    return control && std::strcmp(control->GetClass(), cls) == 0;
}
