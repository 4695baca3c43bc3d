// Pages of which one is shown; the others are hidden. Selecting sends "tabselect" (wParam the new
// index, lParam the old one) and never moves the focus.
#pragma once

#include "dui/ContainerUI.h"

namespace DuiLib {

class VTDUI_API CTabLayoutUI : public CContainerUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;

    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;
    int GetCurSel() const { return m_iCurSel; }
    bool SelectItem(int index, bool triggerEvent = true);
    bool SelectItem(CControlUI* control, bool triggerEvent = true);

    void SetPos(RECT rc, bool needInvalidate = true) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

private:
    int m_iCurSel = -1;
};

}  // namespace DuiLib
