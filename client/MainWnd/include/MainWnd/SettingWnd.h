// The settings window: the signed-in account's tips, leave-state time, receive folder and auto
// login, read from and written to config.ini. One per process. UI thread only.
#pragma once

#include "dui/UIlib.h"

class CSettingWnd : public DuiLib::WindowImplBase {
public:
    CSettingWnd();
    ~CSettingWnd() override;

    // Opens the window over owner, or brings the open one to the front; its handle.
    static HWND ShowSettingWnd(HWND owner);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    void Save();
};
