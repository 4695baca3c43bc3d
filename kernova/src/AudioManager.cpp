#include "AudioManager.h"

#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Plenova/ConvertAudioCallback.h"
#include "Plenova/IMeetingSide.h"
#include "Plenova/MediaValues.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IAudio.h"
#include "bridgeon/IMember.h"

using namespace kernova::media;

namespace {
IAudio& sdk() { return getAudioInterface(); }
}  // namespace

AudioManager& AudioManager::instance() {
    static AudioManager manager;
    return manager;
}

void AudioManager::getDeviceName(std::vector<std::string>& mics, std::vector<std::string>& speakers) {
    ZArray<ZString> sdkMics, sdkSpeakers;
    sdk().getDeviceName(sdkMics, sdkSpeakers);
    mics = fromSdkTexts(sdkMics);
    speakers = fromSdkTexts(sdkSpeakers);
}

void AudioManager::reCfgAudio(const AudioCfg& cfg) {
    Bridgeon::AudioCfg record;
    record.mic = toZString(cfg.mic);
    record.speaker = toZString(cfg.speaker);
    record.flag1 = cfg.flag1;
    record.flag2 = cfg.flag2;
    record.hifi = cfg.hifi;
    sdk().reCfgAudio(record);
}

void AudioManager::getAudioCfg(AudioCfg& cfg) {
    Bridgeon::AudioCfg record;
    sdk().getAudioCfg(record);
    cfg = {fromZString(record.mic), fromZString(record.speaker), record.flag1, record.flag2, record.hifi};
}

bool AudioManager::setMicVolume(int volume) { return sdk().setMicVolume(volume); }
int AudioManager::getMicVolume() { return sdk().getMicVolume(); }
bool AudioManager::setSpeakerVolume(int volume) { return sdk().setSpeakerVolume(volume); }
int AudioManager::getSpeakerVolume() { return sdk().getSpeakerVolume(); }
int AudioManager::getDevMicEnergy() { return sdk().getDevMicEnergy(); }
int AudioManager::getDevSpkEnergy() { return sdk().getDevSpkEnergy(); }
void AudioManager::openMic(const std::string& idMember) { sdk().openMic(meetingSide().terminalOf(idMember)); }
void AudioManager::closeMic(const std::string& idMember) {
    sdk().closeMic(meetingSide().terminalOf(idMember));
}
void AudioManager::closeAllMic() { sdk().closeAllMic(); }

void AudioManager::setAudioListener(IAudioListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    kernova::runOnPlatformThread([listener] { ConvertAudioCallback::instance().setListener(listener); },
                                 false);
}

int AudioManager::getAudioStatus(const std::string& idMember) {
    return getMemberInterface().getAudioStatus(meetingSide().terminalOf(idMember));
}

void AudioManager::setMicTestState(MIC_TEST_STATE state) { sdk().setMicTestState(state); }
IAudioManager::MIC_TEST_STATE AudioManager::getMicTestState() { return sdk().getMicTestState(); }
bool AudioManager::isOpenedMic() { return sdk().isOpenedMic(); }
void AudioManager::setAecDelayAutoDetect(bool on) { sdk().setAecDelayAutoDetect(on); }
bool AudioManager::isAecDelayAutoDetect() { return sdk().isAecDelayAutoDetect(); }
void AudioManager::setDelayOffset(int offset) { sdk().setDelayOffset(offset); }
int AudioManager::getDelayOffset() { return sdk().getDelayOffset(); }
