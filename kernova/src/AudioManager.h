// The audio manager behind getAudioManager: microphones, speakers and levels forwarded to the SDK
// with member ids turned into terminal ids. The listener is kept by the audio converter.
#pragma once

#include "kernova/IAudioManager.h"

class AudioManager : public IAudioManager {
public:
    static AudioManager& instance();

    void getDeviceName(std::vector<std::string>& mics, std::vector<std::string>& speakers) override;
    void reCfgAudio(const AudioCfg& cfg) override;
    void getAudioCfg(AudioCfg& cfg) override;
    bool setMicVolume(int volume) override;
    int getMicVolume() override;
    bool setSpeakerVolume(int volume) override;
    int getSpeakerVolume() override;
    int getDevMicEnergy() override;
    int getDevSpkEnergy() override;
    void openMic(const std::string& idMember) override;
    void closeMic(const std::string& idMember) override;
    void closeAllMic() override;
    void setAudioListener(IAudioListener* listener) override;
    int getAudioStatus(const std::string& idMember) override;
    void setMicTestState(MIC_TEST_STATE state) override;
    MIC_TEST_STATE getMicTestState() override;
    bool isOpenedMic() override;
    void setAecDelayAutoDetect(bool on) override;
    bool isAecDelayAutoDetect() override;
    void setDelayOffset(int offset) override;
    int getDelayOffset() override;

private:
    AudioManager() = default;
};
