// The result box with an icon: failure (kind 0), success that closes itself after 3 s and tells
// its owner (kind 1), failure with a back button (kind 2). Deletes itself when its window ends.
#pragma once

#include <cstdint>
#include <string>

#include "dui/UIlib.h"

// Posted (0, 0) to the owner when the success box closes itself.
constexpr UINT kMsgDialogBoxSelfClosed = 0xA086;

class CDialogBox : public DuiLib::WindowImplBase {
public:
    enum : uint32_t { kFailure = 0, kSuccess = 1, kFailureWithBack = 2 };

    CDialogBox(const std::string& text, const std::string& caption, uint32_t kind, HWND owner);

    void OnFinalMessage(HWND hWnd) override;
    ~CDialogBox() override;
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    std::string m_sText;
    std::string m_sCaption;
    uint32_t m_uKind;
    HWND m_hOwner;
};
