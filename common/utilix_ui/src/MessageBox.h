// The common reminder box: a caption, a text, a confirm button and, in its two-button form, a
// cancel button. Closes with 1 on confirm, 0 otherwise; deletes itself when its window ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dui/UIlib.h"

class CMessageBox : public DuiLib::WindowImplBase {
public:
    typedef void (*ClickHandler)(HWND hWnd, DuiLib::TNotifyUI& msg);

    // flags 0: one button; any other value: two buttons.
    CMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                const std::string& skinFile);

    void OnFinalMessage(HWND hWnd) override;
    ~CMessageBox() override;
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

private:
    static void OnOneButtonClick(HWND hWnd, DuiLib::TNotifyUI& msg);
    static void OnTwoButtonClick(HWND hWnd, DuiLib::TNotifyUI& msg);

    std::string m_sText;
    std::string m_sCaption;
    uint32_t m_uFlags;
    std::vector<ClickHandler> m_handlers;  // indexed by m_uFlags
};
