// Microphones and speakers of a meeting, forwarded to the SDK on the caller's thread with member
// ids turned into terminal ids; audio events reach one listener on the platform thread.
#pragma once

#include <string>
#include <vector>

#include "kernova/IAudioListener.h"

class IAudioManager {
public:
    struct AudioCfg {
        std::string mic;
        std::string speaker;
        bool flag1 = false;
        bool flag2 = false;
        bool hifi = false;
    };
    typedef int MIC_TEST_STATE;

    virtual void getDeviceName(std::vector<std::string>& mics, std::vector<std::string>& speakers) = 0;
    virtual void reCfgAudio(const AudioCfg& cfg) = 0;
    virtual void getAudioCfg(AudioCfg& cfg) = 0;
    virtual bool setMicVolume(int volume) = 0;
    virtual int getMicVolume() = 0;
    virtual bool setSpeakerVolume(int volume) = 0;
    virtual int getSpeakerVolume() = 0;
    virtual int getDevMicEnergy() = 0;
    virtual int getDevSpkEnergy() = 0;
    virtual void openMic(const std::string& idMember) = 0;
    virtual void closeMic(const std::string& idMember) = 0;
    virtual void closeAllMic() = 0;
    // Not owned; null stops the events. Installed on the platform thread (the call does not wait).
    virtual void setAudioListener(IAudioListener* listener) = 0;
    virtual int getAudioStatus(const std::string& idMember) = 0;
    virtual void setMicTestState(MIC_TEST_STATE state) = 0;
    virtual MIC_TEST_STATE getMicTestState() = 0;
    virtual bool isOpenedMic() = 0;
    virtual void setAecDelayAutoDetect(bool on) = 0;
    virtual bool isAecDelayAutoDetect() = 0;
    virtual void setDelayOffset(int offset) = 0;
    virtual int getDelayOffset() = 0;

protected:
    ~IAudioManager() = default;
};
