// The engine's audio manager: devices and configuration, members' microphones with their energies,
// volumes, the microphone test, wave files, applause and background music, and remote members'
// audio settings. Called on the engine's thread; its events are emitted there. An open microphone
// reports the energy "AudioMgr::energy" (40 unless scripted), a closed one 0.
#pragma once

#include <set>

#include <QObject>
#include <QStringList>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

typedef std::vector<std::string> MusicList;

struct remoteAudio {
    std::string s1, s2;
    int values[6] = {0, 0, 0, 0, 0, 0};
};

struct remoteAudioInf {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::string text;
};

enum AUDIO_SIDE_TYPE { AUDIO_SIDE_INPUT = 0, AUDIO_SIDE_OUTPUT = 1 };

}  // namespace Plenova

class PLENOVA_API AudioMgr : public QObject {
    Q_OBJECT
public:
    struct AudioCfg {
        QString mic;
        QString speaker;
        bool flag1 = false;
        bool flag2 = false;
        bool hifi = false;  // high-fidelity sound, echo cancellation off
    };
    enum MIC_TEST_STATE { MIC_TEST_OFF = 0, MIC_TEST_RECORDING = 1, MIC_TEST_PLAYING = 2 };

    virtual void getDeviceName(QStringList& mics, QStringList& speakers);
    virtual void reCfgAudio(const AudioCfg& cfg);
    virtual void getAudioCfg(AudioCfg& cfg);
    virtual bool playWave(char* file, bool flag);
    virtual bool isPlayWave();
    virtual bool stopPlayWave();
    virtual bool setMicVolume(int volume);
    virtual int getMicVolume();
    virtual bool setSpeakerVolume(int volume);
    virtual int getSpeakerVolume();
    // Fails with s_openMicErr when "AudioMgr::openMic" is scripted with an error code.
    virtual void openMic(short termId);
    virtual void closeMic(short termId);
    virtual bool isOpenedMic();
    virtual void setMicTestState(MIC_TEST_STATE state);
    virtual MIC_TEST_STATE getMicTestState();
    virtual int getDevMicEnergy();
    virtual int getDevSpkEnergy();
    virtual int getMeetingMicEnergy(short termId);
    virtual int getMeetingMicEnergy();
    virtual short getSpeaker();
    virtual void closeAllMic();
    virtual void playApplause();
    virtual void startPlayMusic(const QString& file, int value);
    virtual void stopPlayMusic();
    virtual void getMusicLst();
    virtual void getPlayMusic();
    virtual void getPlayMusicVolumn();
    virtual void setPlayMusicVolumn(int volume);
    virtual Plenova::MusicList getMusicLstFLocal();
    // Answers s_getRAudioInfFinished for a member of the meeting, else s_getRAudioInfExcep.
    virtual void getRAudioInf(short termId);
    virtual void rAudioInfSetting(short termId, const Plenova::remoteAudio& setting);
    virtual void setAecDelayAutoDetect(bool on);
    virtual bool isAecDelayAutoDetect();
    virtual void setDelayOffset(int offset);
    virtual int getDelayOffset();
    // The volume of the shared media file's sound, 0 (silent) to 255.
    virtual bool setMediaVolume(int volume);
    virtual int getMediaVolume();

signals:
    void s_openMicErr(short termId, PLENOVA_ERR_DEF error);
    void s_speakerChanged(short termId);
    void s_inputEnergyUpdate(short termId, int energy, int value);
    void s_outputEnergyUpdate(int energy);
    void s_recordStateChange(bool on);
    void s_getRecordSuccess(bool ok);
    void s_startRecordFailed(PLENOVA_ERR_DEF error);
    void s_stopRecordFailed(PLENOVA_ERR_DEF error);
    void s_getPlayMusicFinish(std::string name);
    void s_getPlayMusicVolumn(int volume);
    void s_stopPlayMusic();
    void s_startPlayMusic();
    void s_playBackgroundMusic(short termId, bool on);
    void s_audioDevChanged();
    void s_notifyVoiceHowling(short termId, bool on);
    void s_notifyVoiceNoise(short termId, bool on);
    void s_getRAudioInfFinished(short termId, Plenova::remoteAudioInf info);
    void s_getRAudioInfExcep(short termId);
    void s_setAudioNotify(short termId);
    void s_notifyLanLessMicOpen();
    void s_transAudioData(const char* data, int size);
    void s_audioPCMData(Plenova::AUDIO_SIDE_TYPE side, QByteArray data);

private:
    int Energy() const;

    AudioCfg m_cfg;
    std::set<short> m_openMics;
    short m_speaker = 0;
    int m_micVolume = 80;
    int m_speakerVolume = 80;
    int m_musicVolume = 50;
    int m_mediaVolume = 255;
    bool m_wave = false;
    bool m_aecAuto = true;
    int m_delayOffset = 0;
    MIC_TEST_STATE m_micTest = MIC_TEST_OFF;
    QString m_music;
};

Q_DECLARE_METATYPE(AudioMgr::AudioCfg)
Q_DECLARE_METATYPE(AudioMgr::MIC_TEST_STATE)
Q_DECLARE_METATYPE(Plenova::MusicList)
Q_DECLARE_METATYPE(Plenova::remoteAudio)
Q_DECLARE_METATYPE(Plenova::remoteAudioInf)
