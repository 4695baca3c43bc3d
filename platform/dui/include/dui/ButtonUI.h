// A label that is clicked: state images and colours for normal, hot, pushed, focused and disabled;
// sends "buttondown" when pressed and "click" when released over it (or on Return/Space).
#pragma once

#include "dui/LabelUI.h"

namespace DuiLib {

class VTDUI_API CButtonUI : public CLabelUI {
public:
    CButtonUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void SetEnabled(bool enable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter* painter) override;
    void PaintStatusImage(QPainter* painter) override;

    std::string GetNormalImage() const { return m_texts.Get(CControlTexts::kNormal); }
    void SetNormalImage(const std::string& image);
    std::string GetHotImage() const { return m_texts.Get(CControlTexts::kHot); }
    void SetHotImage(const std::string& image);
    std::string GetPushedImage() const { return m_texts.Get(CControlTexts::kPushed); }
    void SetPushedImage(const std::string& image);
    std::string GetFocusedImage() const { return m_texts.Get(CControlTexts::kFocused); }
    void SetFocusedImage(const std::string& image);
    std::string GetDisabledImage() const { return m_texts.Get(CControlTexts::kDisabled); }
    void SetDisabledImage(const std::string& image);
    void SetHotForeImage(const std::string& image);
    void SetHotTextColor(DWORD color);
    DWORD GetHotTextColor() const { return m_dwHotTextColor; }
    void SetPushedTextColor(DWORD color);
    void SetFocusedTextColor(DWORD color);
    void SetHotBkColor(DWORD color);
    void SetPushedBkColor(DWORD color);
    // UISTATE_* flags of the moment.
    UINT GetButtonState() const { return m_uButtonState; }

protected:
    DWORD CurrentTextColor() const override;

    UINT m_uButtonState = 0;
    DWORD m_dwHotTextColor = 0;
    DWORD m_dwPushedTextColor = 0;
    DWORD m_dwFocusedTextColor = 0;
    DWORD m_dwHotBkColor = 0;
    DWORD m_dwPushedBkColor = 0;
};

}  // namespace DuiLib
