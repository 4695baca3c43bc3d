// The meeting's device settings ("设置"): the camera, microphone and speaker, each choice applied
// through the meeting core at once. Not modal; it lives until the user closes it. UI thread.
#pragma once

#include "Services/ClientServices.h"
#include "dui/UIlib.h"
#include "kernova/IAudioManager.h"

class CMeetingSetWnd : public DuiLib::WindowImplBase {
public:
    static constexpr char kClassName[] = "VeltisMeetingSetWnd";
    // Creates the dialog owned by owner, centred and shown; null when the core does not run.
    static HWND Show(HWND owner, const ClientServices& services);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    explicit CMeetingSetWnd(const ClientServices& services);
    ~CMeetingSetWnd() override = default;

    ClientServices m_services;
    IAudioManager::AudioCfg m_audio;
};
