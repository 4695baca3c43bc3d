// A single-line edit over a hosted QLineEdit: prompt text, password mode, read-only, maximum
// length, digits only and colours. Sends "textchanged" whenever the text changes and "return"
// when Return is pressed in it ("setfocus"/"killfocus" come from the paint manager).
#pragma once

#include "dui/WidgetHostUI.h"

class QLineEdit;

namespace DuiLib {

class VTDUI_API CEditUI : public CWidgetHostUI {
public:
    CEditUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    QLineEdit* GetEdit() const;

    void SetMaxChar(int max);  // in characters; 0: no limit
    int GetMaxChar() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    void SetPasswordMode(bool password);
    bool IsPasswordMode() const;
    void SetNumberOnly(bool numberOnly);
    bool IsNumberOnly() const;
    void SetPromptText(const std::string& text);
    std::string GetPromptText() const;
    void SetTextColor(DWORD color);
    DWORD GetTextColor() const { return m_dwTextColor; }
    void SetNativeEditBkColor(DWORD color);
    DWORD GetNativeEditBkColor() const { return m_dwEditBkColor; }
    void SetFont(int index);

    void SetSel(long start, long end);  // end -1: to the end
    void SetSelAll();
    void SetReplaceSel(const std::string& text);

    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

private:
    void ApplyPalette();

    DWORD m_dwTextColor = 0;
    DWORD m_dwEditBkColor = 0;
    int m_iFont = -1;
};

}  // namespace DuiLib
