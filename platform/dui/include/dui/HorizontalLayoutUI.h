// Children stacked left to right: fixed sizes first, the rest shared by the children
// without a fixed width (the last one takes what rounding leaves).
#pragma once

#include "dui/ContainerUI.h"

namespace DuiLib {

class VTDUI_API CHorizontalLayoutUI : public CContainerUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
};

}  // namespace DuiLib
