/*
 * Lets the user choose microphone and speaker, set their volumes and test both. Any new selection
 * is turned into an audio configuration and handed to the engine, while one timer re-reads the
 * volumes and another looks for plugged or unplugged devices. The tests are chains of single-shot
 * timers: a microphone test records, plays back if something was heard and then finishes, while a
 * speaker test plays a tone and finishes. Both end in endTest, which restores the controls. Code
 * that fills a list or moves a slider itself blocks its signals, so that only user input is
 * written back.
 */
#include "confera_windows/tabMic.h"

#include <QStyleFactory>
#include <QVBoxLayout>

#include "confera_audio/AudioEndpoint.h"
#include "confera_logic/DevicePageRules.h"
#include "confera_windows/systemSettingDlg.h"
#include "plenova/Plenova.h"
#include "qtutil/AppFolder.h"
#include "ui_tabMicForm.h"

// The test buttons' pictures, compiled into this static library.
static void initDevicePicturesResource() { Q_INIT_RESOURCE(device_pictures); }

namespace {

AudioMgr* micPageAudio() { return getAudioMgrInstance(); }

// The speaker test's tone, beside the program.
QByteArray micPageRingFile() {
    return (qtutil::appDirPath() + QStringLiteral("/Res/ring.wav")).toLocal8Bit();
}

// Names of dynamic properties that keep test state on the timers: which level to read on
// m_levelTimer, the text and remaining count on m_countTimer.
const char kMicPageLevelType[] = "TYPE";
const char kMicPageDesc[] = "DESC";
const char kMicPageCount[] = "COUNT";

}  // namespace

tabMic::tabMic(systemSettingDlg* dialog) : tabBase(dialog) {
    // Resources in a static library must be registered explicitly or they may not be linked in.
    // The static local does it once per process, ahead of setupUi, which may need the pictures.
    static const bool picturesLoaded = (initDevicePicturesResource(), true);
    Q_UNUSED(picturesLoaded);
    m_form = new Ui_tabMicForm;
    QWidget* page = dialog->pageWidget(systemSettingDlg::AudioPage);
    auto* host = new QWidget(page);
    m_form->setupUi(host);
    if (!page->layout())
        new QVBoxLayout(page);
    page->layout()->addWidget(host);
    for (QTimer* shot : {&m_recordEnd, &m_playEnd, &m_ringEnd})
        shot->setSingleShot(true);
    tabMic::initUI();
    tabMic::initConnect();
    // getAudioCfg takes hifi from this box, so configurations sent from the page start with it
    // ticked.
    m_form->cbHighF->setChecked(true);
    m_form->groupBox_3->hide();
}

tabMic::~tabMic() {
    // Playback and the microphone test run in the engine and would otherwise outlive the page.
    stopDevTest();
    delete m_form;
}

// The order matters: selectSavedDevs needs the names from loadAudioCfg and the device lists from
// fillDevLists. updateDevVol runs before the saved speaker is selected, so it is the timer that
// brings the slider to that speaker once the dialog shows.
void tabMic::initUI() {
    m_soundHeard = false;
    loadAudioCfg();
    fillDevLists();
    updateDevVol();
    selectSavedDevs();
    m_form->micAgc->setChecked(m_savedCfg.flag2);
    m_form->micSlider->setVisible(!m_savedCfg.flag2);
    m_volumeTimer.start(100);
}

void tabMic::initConnect() {
    connect(m_form->micSlider, &QSlider::valueChanged, this, &tabMic::micValueSetSlot);
    connect(m_form->speakSlider, &QSlider::valueChanged, this, &tabMic::speakerValueSetSlot);
    connect(m_form->audio_in_comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &tabMic::updateInState);
    connect(m_form->audio_out_comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &tabMic::updateOutState);
    connect(m_form->playTest, &QToolButton::clicked, this, &tabMic::clickedPlaySlot);
    connect(m_form->playMic, &QToolButton::clicked, this, &tabMic::clickedMicPlay);
    connect(m_form->micAgc, &QCheckBox::clicked, this, &tabMic::slot_agcToggled);
    // Each read opens the sound server twice: only while the dialog shows (it is kept, hidden).
    connect(&m_volumeTimer, &QTimer::timeout, this, [this] {
        // The test is on the window, not the slider, because the slider itself is hidden while
        // micAgc is ticked.
        if (m_form->micSlider->window()->isVisible())
            updateDevVol();
    });
    connect(&m_levelTimer, &QTimer::timeout, this, &tabMic::updateEngLevel);
    connect(&m_countTimer, &QTimer::timeout, this, &tabMic::counterDescUpdate);
    connect(&m_recordEnd, &QTimer::timeout, this, &tabMic::micRecordTimeout);
    connect(&m_playEnd, &QTimer::timeout, this, &tabMic::micPlayTimeout);
    connect(&m_ringEnd, &QTimer::timeout, this, &tabMic::playVoiceFinished);
    m_devListTimer = new QTimer(this);
    connect(m_devListTimer, &QTimer::timeout, this, &tabMic::slot_deviveLstReset);
    m_devListTimer->start(1000);
}

void tabMic::loadAudioCfg() {
    micPageAudio()->getAudioCfg(m_savedCfg);
    // Names are normalised on the way in here and on the way out in applyAudioCfg, so the page and
    // the engine compare the same form.
    m_savedCfg.mic = confera::normaliseDevName(m_savedCfg.mic);
    m_savedCfg.speaker = confera::normaliseDevName(m_savedCfg.speaker);
}

void tabMic::fillDevLists() {
    for (QComboBox* box : {m_form->audio_in_comboBox, m_form->audio_out_comboBox}) {
        if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
            // setStyle does not take ownership, so the box is made parent of the style and frees
            // it.
            style->setParent(box);
            box->setStyle(style);
        }
    }
    m_form->levelBar->setRange(0, confera::kMaxLevel);
    m_form->levelBar->hide();
    // These raw lists are also the baseline that slot_deviveLstReset compares against.
    micPageAudio()->getDeviceName(m_micNames, m_speakerNames);
    showDevList(m_form->audio_in_comboBox, m_micNames, QString());
    showDevList(m_form->audio_out_comboBox, m_speakerNames, QString());
}

void tabMic::selectSavedDevs() {
    showDevList(m_form->audio_in_comboBox, m_micNames, m_savedCfg.mic);
    showDevList(m_form->audio_out_comboBox, m_speakerNames, m_savedCfg.speaker);
}

void tabMic::showDevList(QComboBox* box, const QStringList& devices, const QString& wanted) {
    const confera::DevListView view = confera::buildDevList(devices, wanted);
    // Rebuilding must not trigger updateInState or updateOutState at each step. A caller that
    // wants the engine configured afterwards calls them itself, as slot_deviveLstReset does.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(view.entries);
    box->setCurrentIndex(view.selected);
}

void tabMic::getAudioCfg(AudioMgr::AudioCfg& out) {
    out = AudioMgr::AudioCfg();
    const confera::AudioChoice choice = confera::audioChoiceFromPage(
        m_form->audio_in_comboBox->currentIndex(), m_form->audio_in_comboBox->currentText(),
        m_form->audio_out_comboBox->currentIndex(), m_form->audio_out_comboBox->currentText(),
        m_form->cbHighF->isChecked());
    out.mic = choice.mic;
    out.speaker = choice.speaker;
    out.hifi = choice.hifi;
}

void tabMic::applyAudioCfg(const AudioMgr::AudioCfg& cfg) {
    AudioMgr::AudioCfg copy = cfg;
    copy.mic = confera::normaliseDevName(copy.mic);
    copy.speaker = confera::normaliseDevName(copy.speaker);
    micPageAudio()->reCfgAudio(copy);
}

void tabMic::applyChange() { audioCfgByUI(); }

void tabMic::audioCfgByUI() {
    AudioMgr::AudioCfg cfg;
    getAudioCfg(cfg);
    applyAudioCfg(cfg);
}

void tabMic::updateInState(int) {
    // Sound heard from the previous microphone proves nothing about the new one, so a running test
    // has to hear it afresh.
    m_soundHeard = false;
    audioCfgByUI();
}

void tabMic::updateOutState(int) {
    audioCfgByUI();
    // The slider must follow the newly selected speaker, which has its own volume and mute state.
    updateDevVol();
}

// Runs each second, even while the dialog is hidden, so a device change is noticed with the page
// closed.
void tabMic::slot_deviveLstReset() {
    QStringList mics;
    QStringList speakers;
    micPageAudio()->getDeviceName(mics, speakers);
    // The selected names are taken before the lists are rebuilt, as clearing a box loses its text.
    const QString mic = confera::normaliseDevName(m_form->audio_in_comboBox->currentText());
    const QString speaker = confera::normaliseDevName(m_form->audio_out_comboBox->currentText());
    // A rebuilt list re-configures the engine once, with what ends up selected: a device that went
    // is replaced by the system default and stays listed with the unplugged suffix.
    if (mics != m_micNames) {
        showDevList(m_form->audio_in_comboBox, mics, mic);
        m_micNames = mics;
        updateInState(m_form->audio_in_comboBox->currentIndex());
    }
    if (speakers != m_speakerNames) {
        showDevList(m_form->audio_out_comboBox, speakers, speaker);
        m_speakerNames = speakers;
        updateOutState(m_form->audio_out_comboBox->currentIndex());
    }
}

void tabMic::updateDevVol() {
    {
        // Without the blocker, the value just read would go back to the engine through
        // micValueSetSlot ten times a second.
        const QSignalBlocker blocker(m_form->micSlider);
        m_form->micSlider->setValue(micPageAudio()->getMicVolume());
    }
    const QString speaker = confera::devNameForSys(m_form->audio_out_comboBox->currentText());
    const bool muted = confera::getSpeakerMute(speaker);
    // A muted speaker shows as volume 0 without its real volume being read. The value also stays 0
    // if getDevVolume leaves it unset.
    int volume = 0;
    if (!muted)
        confera::getDevVolume(volume, speaker, confera::kAudioRender);
    const QSignalBlocker blocker(m_form->speakSlider);
    m_form->speakSlider->setValue(confera::speakerSliderValue(muted, volume));
}

void tabMic::micValueSetSlot(int value) { micPageAudio()->setMicVolume(confera::micVolumeForSlider(value)); }

void tabMic::speakerValueSetSlot(int value) {
    const QString speaker = confera::devNameForSys(m_form->audio_out_comboBox->currentText());
    const confera::SpeakerVolumeSteps steps =
        confera::speakerVolumeSteps(confera::getSpeakerMute(speaker), value);
    if (steps.unmute)
        confera::setSpeakerMute(false, speaker);
    if (steps.setVolume) {
        // The device's own volume is the speaker volume; the engine plays at full scale.
        micPageAudio()->setSpeakerVolume(255);
        confera::setDevVolume(value, speaker, confera::kAudioRender);
    }
}

void tabMic::slot_agcToggled(bool on) { m_form->micSlider->setVisible(!on); }

// Used for recording and again for playback; restarting the timer also restarts its one-second
// interval. counterDescUpdate lowers the count before showing it, so the first number is one below
// kCountdownStart: a start of 6 would show 5 at once and 4 a second later.
void tabMic::startCountdown(const QString& desc) {
    m_countTimer.setProperty(kMicPageDesc, desc);
    m_countTimer.setProperty(kMicPageCount, confera::kCountdownStart);
    m_countTimer.start(1000);
    counterDescUpdate();
}

void tabMic::clickedMicPlay() {
    // Both buttons stay disabled until endTest, so the two tests cannot overlap on the shared
    // level timer and label.
    m_form->playTest->setEnabled(false);
    m_form->playMic->setEnabled(false);
    m_form->l_voiceDes->clear();
    m_recordEnd.start(confera::kMicRecordMs);
    // The type decides what updateEngLevel reads. Only "MIC" can set m_soundHeard, so the
    // speaker's own output is not mistaken for speech.
    m_levelTimer.setProperty(kMicPageLevelType, QStringLiteral("MIC"));
    m_levelTimer.start(100);
    startCountdown(confera::recordingText());
    m_form->levelBar->show();
    micPageAudio()->setMicTestState(AudioMgr::MIC_TEST_RECORDING);
}

void tabMic::counterDescUpdate() {
    const int count = m_countTimer.property(kMicPageCount).toInt() - 1;
    m_countTimer.setProperty(kMicPageCount, count);
    m_form->l_voiceDes->setText(
        confera::countdownText(m_countTimer.property(kMicPageDesc).toString(), count));
}

void tabMic::updateEngLevel() {
    int level;
    if (m_levelTimer.property(kMicPageLevelType).toString() == QLatin1String("MIC")) {
        level = micPageAudio()->getDevMicEnergy();
        // One reading above the threshold is enough for the whole recording; later silence does
        // not clear the flag.
        if (level > confera::kHeardLevel)
            m_soundHeard = true;
    } else {
        level = micPageAudio()->getDevSpkEnergy();
    }
    // Readings outside the bar's range are limited, as QProgressBar and similar widgets ignore or
    // clip them: with a maximum of 100, a level of 130 shows as 100.
    m_form->levelBar->setValue(qBound(0, level, confera::kMaxLevel));
}

void tabMic::endTest(const QString& text) {
    m_levelTimer.stop();
    m_countTimer.stop();
    m_form->levelBar->hide();
    m_form->playTest->setEnabled(true);
    m_form->playMic->setEnabled(true);
    m_form->l_voiceDes->setText(text);
}

void tabMic::micRecordTimeout() {
    m_recordEnd.stop();
    // Playback makes sense only if something was recorded. The level timer keeps running across
    // the switch, so changing its type to "SPK" is enough to make the bar follow the speaker.
    if (m_soundHeard) {
        m_playEnd.start(confera::kMicPlayMs);
        startCountdown(confera::playingBackText());
        micPageAudio()->setMicTestState(AudioMgr::MIC_TEST_PLAYING);
        m_form->levelBar->setValue(0);
        m_levelTimer.setProperty(kMicPageLevelType, QStringLiteral("SPK"));
        return;
    }
    // Here m_soundHeard is already false, so the next test starts clean without a reset.
    endTest(confera::noSoundText());
    micPageAudio()->setMicTestState(AudioMgr::MIC_TEST_OFF);
}

void tabMic::micPlayTimeout() {
    m_playEnd.stop();
    // Cleared for the next test, since clickedMicPlay does not reset it.
    m_soundHeard = false;
    micPageAudio()->setMicTestState(AudioMgr::MIC_TEST_OFF);
    endTest(confera::micNormalText());
}

void tabMic::clickedPlaySlot() {
    // Kept in a local variable because playWave takes a plain pointer, which must stay valid
    // during the call.
    QByteArray file = micPageRingFile();
    micPageAudio()->playWave(file.data(), true);
    m_ringEnd.start(confera::kRingMs);
    m_levelTimer.setProperty(kMicPageLevelType, QStringLiteral("SPK"));
    m_levelTimer.start(100);
    m_form->levelBar->show();
    m_form->playTest->setEnabled(false);
    m_form->playMic->setEnabled(false);
    m_form->l_voiceDes->setText(confera::ringPlayingText());
}

// Triggered by the kRingMs timer and not by the end of playback, so stopPlayWave cuts off a tone
// that is still sounding.
void tabMic::playVoiceFinished() {
    m_ringEnd.stop();
    endTest(confera::ringDoneText());
    micPageAudio()->stopPlayWave();
}

// Ends engine work without touching the buttons or the label, which suits its use in the
// destructor.
void tabMic::stopDevTest() {
    m_volumeTimer.stop();
    micPageAudio()->stopPlayWave();
    micPageAudio()->setMicTestState(AudioMgr::MIC_TEST_OFF);
}
