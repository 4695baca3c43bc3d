// IAudio over the engine's AudioMgr; the manager's events reach the registered IAudioCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IAudio.h"

class AudioManagerImpl : public bridgeon::InterfaceObject<IAudioCallback>, public IAudio {
public:
    AudioManagerImpl();

    void setCallback(IAudioCallback* callback) override;
    void getDeviceName(ZArray<ZString>& mics, ZArray<ZString>& speakers) override;
    void reCfgAudio(const Bridgeon::AudioCfg& cfg) override;
    void getAudioCfg(Bridgeon::AudioCfg& cfg) override;
    bool playWave(char* file, bool flag) override;
    bool isPlayWave() override;
    bool stopPlayWave() override;
    bool setMicVolume(int volume) override;
    int getMicVolume() override;
    bool setSpeakerVolume(int volume) override;
    int getSpeakerVolume() override;
    void openMic(short termId) override;
    void closeMic(short termId) override;
    bool isOpenedMic() override;
    void setMicTestState(Bridgeon::MIC_TEST_STATE state) override;
    Bridgeon::MIC_TEST_STATE getMicTestState() override;
    int getDevMicEnergy() override;
    int getDevSpkEnergy() override;
    int getMeetingMicEnergy(short termId) override;
    int getMeetingMicEnergy() override;
    short getSpeaker() override;
    void closeAllMic() override;
    void playApplause() override;
    void startPlayMusic(const char* file, int value) override;
    void stopPlayMusic() override;
    void getMusicLst() override;
    void getPlayMusic() override;
    void getPlayMusicVolumn() override;
    void setPlayMusicVolumn(int volume) override;
    ZArray<ZString> getMusicLstFLocal() override;
    void getRAudioInf(short termId) override;
    void rAudioInfSetting(short termId, const Bridgeon::RemoteAudio& setting) override;
    void setAecDelayAutoDetect(bool on) override;
    bool isAecDelayAutoDetect() override;
    void setDelayOffset(int offset) override;
    int getDelayOffset() override;
};
