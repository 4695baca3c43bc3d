/*
 * Gives a container its horizontal form: SetPos hands the rectangle to SetStackPos with true, and
 * GetInterface answers "HorizontalLayout" before deferring to CContainerUI.
 */
#include "dui/HorizontalLayoutUI.h"

namespace DuiLib {

const char* CHorizontalLayoutUI::GetClass() const { return "HorizontalLayoutUI"; }

void* CHorizontalLayoutUI::GetInterface(const std::string& name) {
    if (name == "HorizontalLayout")
        return static_cast<CHorizontalLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool needInvalidate) { SetStackPos(rc, needInvalidate, true); }

}  // namespace DuiLib
