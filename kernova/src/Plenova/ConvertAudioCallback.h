// Receives the SDK's audio events on the SDK thread and reports four of them on the platform
// thread to the audio listener: a microphone that did not open and a member's input level (with
// the member cache's record of the member), the output level and a change of the devices.
#pragma once

#include "bridgeon/IAudioCallback.h"
#include "kernova/IAudioListener.h"

class ConvertAudioCallback : public IAudioCallback {
public:
    static ConvertAudioCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IAudioListener* listener) { m_listener = listener; }
    IAudioListener* listener() const { return m_listener; }

    void onOpenMicFailure(short idTerminal, int error) override;
    void onUpdateInputEnergy(short idTerminal, int oldLevel, int newLevel) override;
    void onUpdateOutputEnergy(int level) override;
    void onAudioDeviceChange() override;

private:
    ConvertAudioCallback() = default;

    IAudioListener* m_listener = nullptr;
};
