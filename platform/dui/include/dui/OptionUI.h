// A button that stays selected. Options of one group (per window) select one at a time; every
// change sends "selectchanged" from the option whose state changed.
#pragma once

#include "dui/ButtonUI.h"

namespace DuiLib {

class VTDUI_API COptionUI : public CButtonUI {
public:
    ~COptionUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    bool Activate() override;
    void SetEnabled(bool enable = true) override;

    std::string GetGroup() const { return m_sGroupName; }
    void SetGroup(const std::string& group);
    bool IsSelected() const { return m_bSelected; }
    virtual void Selected(bool selected, bool triggerEvent = true);

    void SetSelectedImage(const std::string& image);
    void SetSelectedHotImage(const std::string& image);
    void SetSelectedTextColor(DWORD color);
    void SetSelectedBkColor(DWORD color);

    SIZE EstimateSize(SIZE available) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter* painter) override;
    void PaintStatusImage(QPainter* painter) override;

protected:
    DWORD CurrentTextColor() const override;

    bool m_bSelected = false;
    std::string m_sGroupName;
    DWORD m_dwSelectedTextColor = 0;
    DWORD m_dwSelectedBkColor = 0;
};

// An option without a group that toggles; drawn as a box with a tick when the skin gives no images.
class VTDUI_API CCheckBoxUI : public COptionUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetCheck(bool check, bool triggerEvent = true) { Selected(check, triggerEvent); }
    bool GetCheck() const { return IsSelected(); }
    void PaintStatusImage(QPainter* painter) override;
};

}  // namespace DuiLib
