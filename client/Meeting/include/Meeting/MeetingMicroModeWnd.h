// The host's microphone-control mode ("控麦模式"), modal over the meeting window: whether the main
// video follows the member who speaks, and muting every member at once. UI thread.
#pragma once

#include "dui/UIlib.h"

class CMeetingWnd;

class CMeetingMicroModeWnd : public DuiLib::WindowImplBase {
public:
    static constexpr char kClassName[] = "VeltisMeetingMicroModeWnd";
    // Creates the dialog over the window and runs it modally.
    static void Show(CMeetingWnd& meeting);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    explicit CMeetingMicroModeWnd(CMeetingWnd& meeting);
    CMeetingWnd& m_meeting;
};
