// The fixed warning box: its texts come from its skin; confirm tells the owner, both buttons
// close it with 0. Deletes itself when its window ends.
#pragma once

#include "dui/UIlib.h"

// Posted (0, 0) to the owner when the user confirms.
constexpr UINT kMsgCallWarnConfirmed = 0xA120;

class CCallWarnBox : public DuiLib::WindowImplBase {
public:
    explicit CCallWarnBox(HWND owner);

    void OnFinalMessage(HWND hWnd) override;
    ~CCallWarnBox() override;
    void InitWindow() override {}
    void OnClick(DuiLib::TNotifyUI& msg) override;

private:
    HWND m_hOwner;
};
