// A bar filled from min to value; "foreimage" (or "forecolor") draws the filled part.
#pragma once

#include "dui/LabelUI.h"

namespace DuiLib {

class VTDUI_API CProgressUI : public CLabelUI {
public:
    CProgressUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;

    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool horizontal = true);
    int GetMinValue() const { return m_nMin; }
    void SetMinValue(int min);
    int GetMaxValue() const { return m_nMax; }
    void SetMaxValue(int max);
    int GetValue() const { return m_nValue; }
    virtual void SetValue(int value);
    DWORD GetForeColor() const { return m_dwForeColor; }
    void SetForeColor(DWORD color);

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintStatusImage(QPainter* painter) override;

protected:
    // The filled part of the control for the current value.
    RECT FilledRect() const;

    bool m_bHorizontal = true;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    DWORD m_dwForeColor = 0;
};

// A progress bar the user drags: a thumb ("thumbimage", "thumbsize") moves in steps and sends
// "movevaluechanged" while dragged and "valuechanged" when released, clicked or wheeled.
class VTDUI_API CSliderUI : public CProgressUI {
public:
    CSliderUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;
    void SetEnabled(bool enable = true) override;

    int GetChangeStep() const { return m_nStep; }
    void SetChangeStep(int step) { m_nStep = step > 0 ? step : 1; }
    SIZE GetThumbSize() const { return m_szThumb; }
    void SetThumbSize(SIZE size);
    RECT GetThumbRect() const;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintStatusImage(QPainter* painter) override;

private:
    int ValueAt(POINT pt) const;
    int m_nStep = 1;
    SIZE m_szThumb;
    UINT m_uButtonState = 0;
    std::string m_sThumbImage;
    std::string m_sThumbHotImage;
    std::string m_sThumbPushedImage;
};

}  // namespace DuiLib
