#include "dui/VerticalLayoutUI.h"

namespace DuiLib {

const char* CVerticalLayoutUI::GetClass() const { return "VerticalLayoutUI"; }

void* CVerticalLayoutUI::GetInterface(const std::string& name) {
    if (name == "VerticalLayout")
        return static_cast<CVerticalLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool needInvalidate) { SetStackPos(rc, needInvalidate, false); }

}  // namespace DuiLib
