// The window that stands open while the meeting core moves the own audio to the telephone
// ("电话参会"): it starts the switch when shown and closes with the result; on success the meeting
// window closes too (leaving the meeting), on failure it shows why. UI thread.
#pragma once

#include "WindowParts/VTGuiFrame.h"

class CMeetingWnd;

class CMeetingSwitchToTelephoneWnd : public CVTGuiFrame {
public:
    static constexpr char kClassName[] = "VeltisMeetingSwitchTelWnd";
    // Asks, then opens the window for the meeting window; a second request while one is open
    // (*open, the meeting window's) only brings it to the front.
    static void Show(CMeetingWnd& meeting, HWND* open);

    // Landings of the core's answer (UI thread).
    void OnSwitched();
    void OnSwitchFailed(int code);

    void OnFinalMessage(HWND hWnd) override;

protected:
    void InitControls() override;

private:
    explicit CMeetingSwitchToTelephoneWnd(CMeetingWnd& meeting);
    ~CMeetingSwitchToTelephoneWnd() override = default;
    const char* GetWindowClassName() const override { return kClassName; }

    CMeetingWnd& m_meeting;
    HWND m_meetingWnd;
};
