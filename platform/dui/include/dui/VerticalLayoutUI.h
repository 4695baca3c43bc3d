// Children stacked top to bottom: fixed sizes first, the rest shared by the children
// without a fixed height (the last one takes what rounding leaves).
#pragma once

#include "dui/ContainerUI.h"

namespace DuiLib {

class VTDUI_API CVerticalLayoutUI : public CContainerUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
};

}  // namespace DuiLib
