// Audio events, called on the SDK thread while registered (IAudio::setCallback). Records passed by
// reference live only during the call. An implementation may call the wrapper again but must not
// wait for another thread calling into the wrapper. Error codes are the engine's.
#pragma once

#include "bridgeon/AudioRecords.h"

class IAudioCallback {
public:
    virtual void onOpenMicFailure(short /*termId*/, int /*error*/) {}
    virtual void onSpeakerChange(short /*termId*/) {}
    // energy 0: the microphone is closed.
    virtual void onUpdateInputEnergy(short /*termId*/, int /*energy*/, int /*value*/) {}
    virtual void onUpdateOutputEnergy(int /*energy*/) {}
    // Never called: the engine's recording, howling, noise and lone-microphone events are not passed on.
    virtual void onRecordStateChange(bool /*on*/) {}
    virtual void onGetRecordSuccess(bool /*ok*/) {}
    virtual void onStartRecordFailure(int /*error*/) {}
    virtual void onStopRecordFailure(int /*error*/) {}
    virtual void onPlayMusicFinish(const ZString& /*name*/) {}
    virtual void onGetPlayMusicVolumn(int /*volume*/) {}
    virtual void onStopPlayMusic() {}
    virtual void onStartPlayMusic() {}
    virtual void onPlayBackgroundMusic(short /*termId*/, bool /*on*/) {}
    virtual void onAudioDeviceChange() {}
    virtual void onNotifyVoiceHowling(short /*termId*/, bool /*on*/) {}
    virtual void onNotifyVoiceNoise(short /*termId*/, bool /*on*/) {}
    virtual void onGetRAudioInfFinished(short /*termId*/, const Bridgeon::RemoteAudioInf& /*info*/) {}
    virtual void onGetRAudioInfExcep(short /*termId*/) {}
    virtual void onSetAudioNotify(short /*termId*/) {}
    virtual void onNotifyLanLessMicOpen() {}

protected:
    ~IAudioCallback() = default;
};
