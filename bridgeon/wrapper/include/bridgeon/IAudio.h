// Audio devices, microphones and speakers, energies, wave files and background music
// (getAudioInterface). Any thread; calls run on the SDK thread while the caller waits. Before
// initialize or after uninit a call returns its default. The reserved operations answer at once
// and never reach the engine.
#pragma once

#include "bridgeon/AudioRecords.h"
#include "bridgeon/IAudioCallback.h"

class IAudio {
public:
    virtual void setCallback(IAudioCallback* callback) = 0;
    // Replace what the arrays held.
    virtual void getDeviceName(ZArray<ZString>& mics, ZArray<ZString>& speakers) = 0;
    virtual void reCfgAudio(const Bridgeon::AudioCfg& cfg) = 0;
    virtual void getAudioCfg(Bridgeon::AudioCfg& cfg) = 0;
    // file must stay valid until the call returns.
    virtual bool playWave(char* file, bool flag) = 0;
    virtual bool isPlayWave() = 0;
    virtual bool stopPlayWave() = 0;
    virtual bool setMicVolume(int volume) = 0;
    virtual int getMicVolume() = 0;
    virtual bool setSpeakerVolume(int volume) = 0;
    virtual int getSpeakerVolume() = 0;
    virtual void reserved11(int) {}
    virtual int reserved12() { return 0; }
    virtual bool reserved13(int) { return false; }
    virtual bool reserved14() { return false; }
    virtual bool reserved15() { return false; }
    virtual bool reserved16() { return false; }
    virtual bool reserved17() { return false; }
    virtual void reserved18(int) {}
    virtual void reserved19(int) {}
    virtual void openMic(short termId) = 0;
    virtual void closeMic(short termId) = 0;
    virtual bool isOpenedMic() = 0;
    virtual void reserved23(int) {}
    virtual bool reserved24() { return false; }
    virtual void reserved25(int) {}
    virtual bool reserved26() { return false; }
    virtual void setMicTestState(Bridgeon::MIC_TEST_STATE state) = 0;
    virtual Bridgeon::MIC_TEST_STATE getMicTestState() = 0;
    virtual int getDevMicEnergy() = 0;
    virtual int getDevSpkEnergy() = 0;
    virtual int getMeetingMicEnergy(short termId) = 0;
    virtual int getMeetingMicEnergy() = 0;
    virtual short getSpeaker() = 0;
    virtual void closeAllMic() = 0;
    virtual bool reserved35() { return false; }
    virtual void reserved36() {}
    virtual void reserved37() {}
    virtual void playApplause() = 0;
    // file: UTF-8.
    virtual void startPlayMusic(const char* file, int value) = 0;
    virtual void stopPlayMusic() = 0;
    virtual void getMusicLst() = 0;
    virtual void getPlayMusic() = 0;
    // The answer comes as IAudioCallback::onGetPlayMusicVolumn.
    virtual void getPlayMusicVolumn() = 0;
    virtual void setPlayMusicVolumn(int volume) = 0;
    virtual ZArray<ZString> getMusicLstFLocal() = 0;
    // The answer comes as onGetRAudioInfFinished or onGetRAudioInfExcep.
    virtual void getRAudioInf(short termId) = 0;
    virtual void rAudioInfSetting(short termId, const Bridgeon::RemoteAudio& setting) = 0;
    virtual void setAecDelayAutoDetect(bool on) = 0;
    virtual bool isAecDelayAutoDetect() = 0;
    virtual void setDelayOffset(int offset) = 0;
    virtual int getDelayOffset() = 0;

protected:
    ~IAudio() = default;
};
