#include "AudioManagerImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToQ;
using bridgeon::ToZ;
using C = IAudioCallback;

namespace {

AudioMgr* Mgr() { return getAudioMgrInstance(); }

std::string CfgText(const AudioMgr::AudioCfg& cfg) {
    return "{" + cfg.mic.toStdString() + "," + cfg.speaker.toStdString() + "," + std::to_string(cfg.flag1) +
           "," + std::to_string(cfg.flag2) + "," + std::to_string(cfg.hifi) + "}";
}

}  // namespace

AudioManagerImpl::AudioManagerImpl() {
    AudioMgr* m = Mgr();
    OnEvent(
        m, &AudioMgr::s_openMicErr, "AudioManagerImpl::slot_openMicErr",
        [this](short id, PLENOVA_ERR_DEF error) { Notify([&](C* c) { c->onOpenMicFailure(id, error); }); });
    Forward(m, &AudioMgr::s_speakerChanged, "AudioManagerImpl::slot_speakerChanged", &C::onSpeakerChange);
    Forward(m, &AudioMgr::s_inputEnergyUpdate, "AudioManagerImpl::slot_inputEnergyUpdate",
            &C::onUpdateInputEnergy);
    Forward(m, &AudioMgr::s_outputEnergyUpdate, "AudioManagerImpl::slot_outputEnergyUpdate",
            &C::onUpdateOutputEnergy);
    OnEvent(m, &AudioMgr::s_getPlayMusicFinish, "AudioManagerImpl::slot_getPlayMusicFinish",
            [this](const std::string& name) { Notify([&](C* c) { c->onPlayMusicFinish(ToZ(name)); }); });
    Forward(m, &AudioMgr::s_getPlayMusicVolumn, "AudioManagerImpl::slot_getPlayMusicVolumnResponse",
            &C::onGetPlayMusicVolumn);
    Forward(m, &AudioMgr::s_stopPlayMusic, "AudioManagerImpl::slot_stopPlayMusicNotify", &C::onStopPlayMusic);
    Forward(m, &AudioMgr::s_startPlayMusic, "AudioManagerImpl::slot_startPlayMusicNotify",
            &C::onStartPlayMusic);
    Forward(m, &AudioMgr::s_playBackgroundMusic, "AudioManagerImpl::slot_playBackgroundMusicNotify",
            &C::onPlayBackgroundMusic);
    Forward(m, &AudioMgr::s_audioDevChanged, "AudioManagerImpl::slot_audioDevChanged",
            &C::onAudioDeviceChange);
    OnEvent(m, &AudioMgr::s_getRAudioInfFinished, "AudioManagerImpl::slot_getRAudioInfFinished",
            [this](short id, const Plenova::remoteAudioInf& info) {
                Notify([&](C* c) {
                    Bridgeon::RemoteAudioInf record;
                    ToZ(info.inputs, record.inputs);
                    ToZ(info.outputs, record.outputs);
                    record.text = ToZ(info.text);
                    c->onGetRAudioInfFinished(id, record);
                });
            });
    Forward(m, &AudioMgr::s_getRAudioInfExcep, "AudioManagerImpl::slot_getRAudioInfExcep",
            &C::onGetRAudioInfExcep);
    Forward(m, &AudioMgr::s_setAudioNotify, "AudioManagerImpl::slot_setAudioNotify", &C::onSetAudioNotify);
}

void AudioManagerImpl::setCallback(IAudioCallback* callback) { StoreCallback(callback); }

void AudioManagerImpl::getDeviceName(ZArray<ZString>& mics, ZArray<ZString>& speakers) {
    QStringList in, out;
    SdkCall(this, "AudioManagerImpl::getDeviceName", [&] { Mgr()->getDeviceName(in, out); });
    ToZ(in, mics);
    ToZ(out, speakers);
}

void AudioManagerImpl::reCfgAudio(const Bridgeon::AudioCfg& cfg) {
    AudioMgr::AudioCfg record;
    record.mic = ToQ(cfg.mic);
    record.speaker = ToQ(cfg.speaker);
    record.flag1 = cfg.flag1;
    record.flag2 = cfg.flag2;
    record.hifi = cfg.hifi;
    bridgeon::SdkCallLogged(this, "AudioManagerImpl::reCfgAudio", CfgText(record),
                            [&] { Mgr()->reCfgAudio(record); });
}

void AudioManagerImpl::getAudioCfg(Bridgeon::AudioCfg& cfg) {
    AudioMgr::AudioCfg record;
    if (!SdkCall(this, "AudioManagerImpl::getAudioCfg", [&] {
            Mgr()->getAudioCfg(record);
            BRIDGEON_LOG(0, "AudioManagerImpl::slot_getAudioCfg", CfgText(record));
        }))
        return;
    cfg.mic = ToZ(record.mic);
    cfg.speaker = ToZ(record.speaker);
    cfg.flag1 = record.flag1;
    cfg.flag2 = record.flag2;
    cfg.hifi = record.hifi;
}

bool AudioManagerImpl::playWave(char* file, bool flag) {
    return SdkAsk(this, "AudioManagerImpl::playWave", false, [&] { return Mgr()->playWave(file, flag); });
}

BRIDGEON_ASK(AudioManagerImpl, bool, isPlayWave, Mgr)
BRIDGEON_ASK(AudioManagerImpl, bool, stopPlayWave, Mgr)
BRIDGEON_ASK(AudioManagerImpl, int, getMicVolume, Mgr)
BRIDGEON_ASK(AudioManagerImpl, int, getSpeakerVolume, Mgr)
BRIDGEON_ASK(AudioManagerImpl, bool, isOpenedMic, Mgr)
BRIDGEON_ASK(AudioManagerImpl, int, getDevMicEnergy, Mgr)
BRIDGEON_ASK(AudioManagerImpl, int, getDevSpkEnergy, Mgr)
BRIDGEON_ASK(AudioManagerImpl, short, getSpeaker, Mgr)
BRIDGEON_ASK(AudioManagerImpl, int, getDelayOffset, Mgr)
BRIDGEON_DO(AudioManagerImpl, closeAllMic, Mgr)
BRIDGEON_DO(AudioManagerImpl, playApplause, Mgr)
BRIDGEON_DO(AudioManagerImpl, stopPlayMusic, Mgr)
BRIDGEON_DO(AudioManagerImpl, getMusicLst, Mgr)
BRIDGEON_DO(AudioManagerImpl, getPlayMusic, Mgr)
BRIDGEON_DO(AudioManagerImpl, getPlayMusicVolumn, Mgr)
BRIDGEON_DO1(AudioManagerImpl, openMic, short, Mgr)
BRIDGEON_DO1(AudioManagerImpl, closeMic, short, Mgr)
BRIDGEON_DO1(AudioManagerImpl, setPlayMusicVolumn, int, Mgr)
BRIDGEON_DO1(AudioManagerImpl, getRAudioInf, short, Mgr)
BRIDGEON_DO1(AudioManagerImpl, setDelayOffset, int, Mgr)

bool AudioManagerImpl::setMicVolume(int volume) {
    return SdkAsk(this, "AudioManagerImpl::setMicVolume", false, [&] { return Mgr()->setMicVolume(volume); });
}

bool AudioManagerImpl::setSpeakerVolume(int volume) {
    return SdkAsk(this, "AudioManagerImpl::setSpeakerVolume", false,
                  [&] { return Mgr()->setSpeakerVolume(volume); });
}

void AudioManagerImpl::setMicTestState(Bridgeon::MIC_TEST_STATE state) {
    SdkCall(this, "AudioManagerImpl::setMicTestState",
            [&] { Mgr()->setMicTestState(AudioMgr::MIC_TEST_STATE(state)); });
}

Bridgeon::MIC_TEST_STATE AudioManagerImpl::getMicTestState() {
    return SdkAsk(this, "AudioManagerImpl::getMicTestState", 0, [] { return int(Mgr()->getMicTestState()); });
}

int AudioManagerImpl::getMeetingMicEnergy(short termId) {
    return SdkAsk(this, "AudioManagerImpl::getMeetingMicEnergy", 0,
                  [&] { return Mgr()->getMeetingMicEnergy(termId); });
}

int AudioManagerImpl::getMeetingMicEnergy() {
    return SdkAsk(this, "AudioManagerImpl::getMeetingMicEnergy", 0,
                  [] { return Mgr()->getMeetingMicEnergy(); });
}

void AudioManagerImpl::startPlayMusic(const char* file, int value) {
    const QString text = QString::fromUtf8(file ? file : "");
    SdkCall(this, "AudioManagerImpl::startPlayMusic", [&] { Mgr()->startPlayMusic(text, value); });
}

ZArray<ZString> AudioManagerImpl::getMusicLstFLocal() {
    ZArray<ZString> out;
    ToZ(SdkAsk(this, "AudioManagerImpl::getMusicLstFLocal", Plenova::MusicList(),
               [] { return Mgr()->getMusicLstFLocal(); }),
        out);
    return out;
}

void AudioManagerImpl::rAudioInfSetting(short termId, const Bridgeon::RemoteAudio& setting) {
    Plenova::remoteAudio record;
    record.s1 = bridgeon::ToStd(setting.s1);
    record.s2 = bridgeon::ToStd(setting.s2);
    std::copy(std::begin(setting.values), std::end(setting.values), std::begin(record.values));
    SdkCall(this, "AudioManagerImpl::rAudioInfSetting", [&] { Mgr()->rAudioInfSetting(termId, record); });
}

void AudioManagerImpl::setAecDelayAutoDetect(bool on) {
    bridgeon::SdkCallLogged(this, "AudioManagerImpl::setAecDelayAutoDetect", "enable = " + std::to_string(on),
                            [&] { Mgr()->setAecDelayAutoDetect(on); });
}

bool AudioManagerImpl::isAecDelayAutoDetect() {
    return bridgeon::SdkAskLogged(
        this, "AudioManagerImpl::isAecDelayAutoDetect", false, [] { return Mgr()->isAecDelayAutoDetect(); },
        [](bool on) { return "ret = " + std::to_string(on); });
}
