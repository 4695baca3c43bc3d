/*
 * Stands in for the audio engine without touching a device: operations journal their call, then
 * read or change members kept in memory. Microphones are tracked as a set of terminal ids plus the
 * last one opened, and the energy getters derive their level from that set, the microphone test
 * state and the music file. What a listener must hear about is emitted from lambdas handed to
 * PlenovaPost. Members are changed before the lambda is handed over, so a getter called straight
 * after an operation already sees the new state.
 */
#include "plenova/AudioMgr.h"

#include <QFileInfo>

#include "Answering.h"
#include "plenova/Plenova.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("AudioMgr", op, args); }

QString Num(int value) { return QString::number(value); }

// Asked afresh at each use, so inside a posted lambda it is the own id at the time the lambda
// runs.
short Me() { return getMemberInstance()->myTermId(); }

QString CfgText(const AudioMgr::AudioCfg& cfg) {
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(cfg.mic, cfg.speaker)
        .arg(cfg.flag1)
        .arg(cfg.flag2)
        .arg(cfg.hifi);
}

}  // namespace

// The one level behind every energy reading, 40 unless scripted. The callers decide whether their
// source is active and give 0 otherwise.
int AudioMgr::Energy() const { return PlenovaAnswer("AudioMgr::energy", 40); }

void AudioMgr::getDeviceName(QStringList& mics, QStringList& speakers) {
    Record("getDeviceName");
    mics = PlenovaAnswer("AudioMgr::mics",
                         QStringList{QStringLiteral("Microphone (USB)"), QStringLiteral("Line in")});
    speakers = PlenovaAnswer("AudioMgr::speakers",
                             QStringList{QStringLiteral("Speakers"), QStringLiteral("Headphones")});
}

void AudioMgr::reCfgAudio(const AudioCfg& cfg) {
    Record("reCfgAudio", CfgText(cfg));
    m_cfg = cfg;
}

void AudioMgr::getAudioCfg(AudioCfg& cfg) {
    Record("getAudioCfg");
    cfg = m_cfg;
}

// The file is only checked for existence, and a null pointer counts as missing. A failed call also
// clears the flag of an earlier wave; after a successful one isPlayWave stays true until
// stopPlayWave or a failed playWave.
bool AudioMgr::playWave(char* file, bool flag) {
    Record("playWave", QString::fromUtf8(file ? file : "<null>") + "," + Num(flag));
    m_wave = file && QFileInfo::exists(QString::fromUtf8(file));
    return m_wave;
}

bool AudioMgr::isPlayWave() {
    Record("isPlayWave");
    return m_wave;
}

// Tells whether a wave was on, so a second call in a row gives false.
bool AudioMgr::stopPlayWave() {
    Record("stopPlayWave");
    const bool was = m_wave;
    m_wave = false;
    return was;
}

// 0 and 100 are both accepted. A value such as 101 is journalled but refused, and the previous
// volume stays.
bool AudioMgr::setMicVolume(int volume) {
    Record("setMicVolume", Num(volume));
    if (volume < 0 || volume > 100)
        return false;
    m_micVolume = volume;
    return true;
}

int AudioMgr::getMicVolume() {
    Record("getMicVolume");
    return m_micVolume;
}

bool AudioMgr::setSpeakerVolume(int volume) {
    Record("setSpeakerVolume", Num(volume));
    if (volume < 0 || volume > 100)
        return false;
    m_speakerVolume = volume;
    return true;
}

int AudioMgr::getSpeakerVolume() {
    Record("getSpeakerVolume");
    return m_speakerVolume;
}

// A scripted code other than PLENOVA_OK leaves the open set and the speaker as they were and leads
// to s_openMicErr alone. On success the member's audio status is set before the two signals, so
// their receivers find it already opened.
void AudioMgr::openMic(short termId) {
    Record("openMic", Num(termId));
    const auto code = PlenovaAnswer("AudioMgr::openMic", PLENOVA_OK);
    if (code == PLENOVA_OK) {
        m_openMics.insert(termId);
        m_speaker = termId;
    }
    const int energy = Energy();
    PlenovaPost([this, termId, code, energy] {
        if (code != PLENOVA_OK) {
            emit s_openMicErr(termId, code);
            return;
        }
        getMemberInstance()->setAudioStatus(Me(), termId, Plenova::A_OPENED);
        emit s_speakerChanged(termId);
        emit s_inputEnergyUpdate(termId, energy, 0);
    });
}

// The status is set to closed even for a microphone that was not open, but the drop to energy 0 is
// announced only if erase really removed the id.
void AudioMgr::closeMic(short termId) {
    Record("closeMic", Num(termId));
    const bool wasOpen = m_openMics.erase(termId) > 0;
    PlenovaPost([this, termId, wasOpen] {
        getMemberInstance()->setAudioStatus(Me(), termId, Plenova::A_CLOSED);
        if (wasOpen)
            emit s_inputEnergyUpdate(termId, 0, 0);
    });
}

bool AudioMgr::isOpenedMic() {
    Record("isOpenedMic");
    return m_openMics.count(Me()) > 0;
}

void AudioMgr::setMicTestState(MIC_TEST_STATE state) {
    Record("setMicTestState", Num(state));
    m_micTest = state;
}

AudioMgr::MIC_TEST_STATE AudioMgr::getMicTestState() {
    Record("getMicTestState");
    return m_micTest;
}

int AudioMgr::getDevMicEnergy() {
    Record("getDevMicEnergy");
    // The conditional binds more loosely than ||, so either a recording test or the own open
    // microphone gives the level.
    return m_micTest == MIC_TEST_RECORDING || m_openMics.count(Me()) ? Energy() : 0;
}

int AudioMgr::getDevSpkEnergy() {
    Record("getDevSpkEnergy");
    // Music counts as playing while m_music holds a file name; a wave started by playWave does not
    // raise this level.
    return m_micTest == MIC_TEST_PLAYING || !m_music.isEmpty() ? Energy() : 0;
}

int AudioMgr::getMeetingMicEnergy(short termId) {
    Record("getMeetingMicEnergy", Num(termId));
    return m_openMics.count(termId) ? Energy() : 0;
}

int AudioMgr::getMeetingMicEnergy() {
    Record("getMeetingMicEnergy");
    return m_openMics.count(Me()) ? Energy() : 0;
}

// The terminal whose microphone was last opened successfully; closing it does not reset the value.
short AudioMgr::getSpeaker() {
    Record("getSpeaker");
    return m_speaker;
}

void AudioMgr::closeAllMic() {
    Record("closeAllMic");
    // Empties the set at once and keeps the old ids for the lambda, so a microphone opened after
    // this call is not closed by it.
    const std::set<short> open = std::exchange(m_openMics, {});
    PlenovaPost([this, open] {
        for (short termId : open) {
            getMemberInstance()->setAudioStatus(Me(), termId, Plenova::A_CLOSED);
            emit s_inputEnergyUpdate(termId, 0, 0);
        }
    });
}

PLENOVA_JOURNALLED(AudioMgr, playApplause)

void AudioMgr::startPlayMusic(const QString& file, int value) {
    Record("startPlayMusic", file + "," + Num(value));
    // The stored name doubles as the playing flag for stopPlayMusic and getDevSpkEnergy; the value
    // argument is only journalled.
    m_music = file;
    PlenovaPost([this] {
        emit s_startPlayMusic();
        emit s_playBackgroundMusic(Me(), true);
    });
}

void AudioMgr::stopPlayMusic() {
    Record("stopPlayMusic");
    if (m_music.isEmpty())
        return;
    // Taken before the clear below, which would lose it. Only the last path part is reported:
    // "music/a.mp3" gives "a.mp3".
    const std::string name = QFileInfo(m_music).fileName().toStdString();
    m_music.clear();
    PlenovaPost([this, name] {
        emit s_getPlayMusicFinish(name);
        emit s_stopPlayMusic();
        emit s_playBackgroundMusic(Me(), false);
    });
}

PLENOVA_JOURNALLED(AudioMgr, getMusicLst)
PLENOVA_JOURNALLED(AudioMgr, getPlayMusic)

void AudioMgr::getPlayMusicVolumn() {
    Record("getPlayMusicVolumn");
    // The volume is copied at the call, so a later setPlayMusicVolumn does not alter this answer.
    PlenovaPost([this, volume = m_musicVolume] { emit s_getPlayMusicVolumn(volume); });
}

void AudioMgr::setPlayMusicVolumn(int volume) {
    Record("setPlayMusicVolumn", Num(volume));
    m_musicVolume = volume;
}

Plenova::MusicList AudioMgr::getMusicLstFLocal() {
    Record("getMusicLstFLocal");
    return {"applause.wav", "classroom.mp3"};
}

void AudioMgr::getRAudioInf(short termId) {
    Record("getRAudioInf", Num(termId));
    // Membership is settled at the call, not when the lambda runs; it picks which of the two
    // signals answers.
    const bool known = getMemberInstance()->hasMemberQuietly(termId);
    PlenovaPost([this, termId, known] {
        if (!known) {
            emit s_getRAudioInfExcep(termId);
            return;
        }
        Plenova::remoteAudioInf info;
        info.inputs = {"Microphone (USB)"};
        info.outputs = {"Speakers", "Headphones"};
        info.text = "Microphone (USB)";
        emit s_getRAudioInfFinished(termId, info);
    });
}

// The settings are journalled as id, both strings and the numbers, but not stored. The lambda
// captures the id alone, so it never relies on the caller's setting still existing.
void AudioMgr::rAudioInfSetting(short termId, const Plenova::remoteAudio& setting) {
    QStringList values;
    for (int v : setting.values)
        values << Num(v);
    Record("rAudioInfSetting", Num(termId) + "," + QString::fromStdString(setting.s1) + "," +
                                   QString::fromStdString(setting.s2) + "," + values.join(','));
    PlenovaPost([this, termId] { emit s_setAudioNotify(termId); });
}

void AudioMgr::setAecDelayAutoDetect(bool on) {
    Record("setAecDelayAutoDetect", Num(on));
    m_aecAuto = on;
}

bool AudioMgr::isAecDelayAutoDetect() {
    Record("isAecDelayAutoDetect");
    return m_aecAuto;
}

void AudioMgr::setDelayOffset(int offset) {
    Record("setDelayOffset", Num(offset));
    m_delayOffset = offset;
}

int AudioMgr::getDelayOffset() {
    Record("getDelayOffset");
    return m_delayOffset;
}

bool AudioMgr::setMediaVolume(int volume) {
    Record("setMediaVolume", Num(volume));
    // This volume runs from 0 to 255, unlike the 0 to 100 of the microphone and speaker.
    if (volume < 0 || volume > 255)
        return false;
    m_mediaVolume = volume;
    return true;
}

int AudioMgr::getMediaVolume() {
    Record("getMediaVolume");
    return m_mediaVolume;
}
