// The settings dialog's audio and camera pages over the engine stand-in; the speaker's own mute
// and volume on a private sound server's null devices.
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_audio/AudioEndpoint.h"
#include "confera_windows/DevicePages.h"
#include "confera_windows/systemSettingDlg.h"
#include "confera_windows/tabCamera.h"
#include "confera_windows/tabMic.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/TempEnv.h"
#include "testing/EventLoop.h"
#include "testing/PulseDaemon.h"
#include "testing/WindowWaits.h"

namespace {

using vt::test::PulseDaemon;

// The lookup starts at systemSettingDlg::instance(), so a test must have opened the dialog before
// it asks for a widget. A missing name, or one of another widget type, is reported with that name
// and null is returned, so the test goes on past the failure.
template <class W>
W* devicePageChild(const char* name) {
    W* widget = systemSettingDlg::instance()->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// The audio page's widgets, by their names.
struct MicPageWidgets {
    // The member initializers do the lookups when the struct is built, so it has to be built after
    // open(). The pointers belong to that one dialog and dangle once it is deleted.
    QComboBox* audio_in_comboBox = devicePageChild<QComboBox>("audio_in_comboBox");
    QComboBox* audio_out_comboBox = devicePageChild<QComboBox>("audio_out_comboBox");
    QSlider* micSlider = devicePageChild<QSlider>("micSlider");
    QSlider* speakSlider = devicePageChild<QSlider>("speakSlider");
    QCheckBox* micAgc = devicePageChild<QCheckBox>("micAgc");
    QCheckBox* cbHighF = devicePageChild<QCheckBox>("cbHighF");
    QGroupBox* groupBox_2 = devicePageChild<QGroupBox>("groupBox_2");
    QGroupBox* groupBox_3 = devicePageChild<QGroupBox>("groupBox_3");
    QGroupBox* groupBox_4 = devicePageChild<QGroupBox>("groupBox_4");
    QToolButton* playMic = devicePageChild<QToolButton>("playMic");
    QToolButton* playTest = devicePageChild<QToolButton>("playTest");
    QProgressBar* levelBar = devicePageChild<QProgressBar>("levelBar");
    QLabel* l_voiceDes = devicePageChild<QLabel>("l_voiceDes");
};

// Holds for one dialog too: after the dialog is deleted and opened again a fresh struct is needed.
struct CameraPageWidgets {
    QComboBox* cb_devs = devicePageChild<QComboBox>("cb_devs");
    QLabel* label_errMsg = devicePageChild<QLabel>("label_errMsg");
};

// Each test scripts the engine's answers, opens the dialog on one page and reads the page's
// widgets. Pages that poll on timers are mostly driven by calling their slots directly, so the
// tests need not wait for real seconds.
class DevicePagesTest : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        registerDevicePages();
        // Member 7 is the local one. The camera test relies on this number when it announces
        // camera changes for members 7 and 8.
        makeLocalMember(7, 0);
        // The engine object is shared by the tests, so a default configuration is handed over
        // before the page can read what an earlier test left there.
        getAudioMgrInstance()->reCfgAudio(AudioMgr::AudioCfg());
        m_parent.resize(900, 700);
    }
    void TearDown() override {
        // The dialog goes before the base class takes its set-up down, and before m_parent, its
        // parent, is destroyed.
        delete systemSettingDlg::instance();
        MeetingWindowsTest::TearDown();
    }

    static void answer(const char* operation, const QVariant& value) {
        PlenovaControl::instance().setAnswer(QLatin1String(operation), value);
    }
    systemSettingDlg* open(int page) { return systemSettingDlg::showDlg(&m_parent, page, 0); }
    // The cast is unchecked: it relies on registerDevicePages() having put a tabMic at AudioPage,
    // and on the dialog existing.
    tabMic* micPage() {
        return static_cast<tabMic*>(systemSettingDlg::instance()->page(systemSettingDlg::AudioPage));
    }
    tabCamera* cameraPage() {
        return static_cast<tabCamera*>(systemSettingDlg::instance()->page(systemSettingDlg::CameraPage));
    }
    static QStringList entries(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // The last configuration handed to the engine: "mic,speaker,flag1,agc,hifi".
    static QString lastAudioCfg() {
        // The loop keeps overwriting the text, so the latest call wins; with no such call the
        // result is empty.
        QString last;
        for (const QString& call : PlenovaControl::instance().callTexts()) {
            // The prefix "AudioMgr::reCfgAudio(" has 21 characters, and the 22 also takes off the
            // closing bracket. From "AudioMgr::reCfgAudio(,Speakers,0,0,1)", 37 characters long,
            // the 15 characters ",Speakers,0,0,1" remain.
            if (call.startsWith("AudioMgr::reCfgAudio("))
                last = call.mid(21, call.size() - 22);
        }
        return last;
    }

    // The live page makes its default folder under the home folder: a temporary one.
    vt::test::TempEnv m_env;
    // Declared after m_env, so the temporary environment is in place before this widget is built
    // and outlasts it.
    QWidget m_parent;
};

TEST_F(DevicePagesTest, MicrophonesFollowPluggingAndUnplugging) {
    answer("AudioMgr::mics", QStringList{"USB mic", "Line in"});
    answer("AudioMgr::speakers", QStringList{"Speakers", "Head phones"});
    AudioMgr::AudioCfg saved;
    saved.mic = "Line in";
    // This name is not among the speakers answered above, so the page has to deal with a saved
    // device that is already gone when it opens.
    saved.speaker = "Gone speaker";
    getAudioMgrInstance()->reCfgAudio(saved);
    open(systemSettingDlg::AudioPage);
    MicPageWidgets widgets;
    MicPageWidgets* form = &widgets;
    EXPECT_EQ(entries(form->audio_in_comboBox), QStringList({"default device", "USB mic", "Line in"}));
    EXPECT_EQ(form->audio_in_comboBox->currentText(), "Line in");
    EXPECT_EQ(entries(form->audio_out_comboBox),
              QStringList({"Gone speaker(pulled out)", "default device", "Speakers", "Head phones"}));
    // Index 1 is "default device": the pulled-out speaker is listed at 0 but is not selected.
    EXPECT_EQ(form->audio_out_comboBox->currentIndex(), 1);
    // Filling the page hands nothing to the engine; Hi-Fi is on and not offered.
    EXPECT_EQ(lastAudioCfg(), "Line in,Gone speaker,0,0,0");
    // The box is checked while the last field of the text above is 0, so that text is still the
    // test's own reCfgAudio() call. What the page sends later in this test ends in 1.
    EXPECT_TRUE(form->cbHighF->isChecked());
    EXPECT_FALSE(form->groupBox_3->isVisibleTo(form->groupBox_2->parentWidget()));

    // The chosen microphone is pulled out: within the page's one-second poll it is kept listed
    // first, the default is chosen and sent (with Hi-Fi).
    answer("AudioMgr::mics", QStringList{"USB mic"});
    // PumpUntil runs the event loop so that the page's timer can fire. The checks below need the
    // refreshed list, so a timeout ends the test here.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return form->audio_in_comboBox->findText("Line in(pulled out)") >= 0; }));
    EXPECT_EQ(entries(form->audio_in_comboBox),
              QStringList({"Line in(pulled out)", "default device", "USB mic"}));
    EXPECT_EQ(form->audio_in_comboBox->currentText(), "default device");
    // The default device is sent as an empty name. Both devices stand at the default now, which
    // gives the two empty fields in front.
    EXPECT_EQ(lastAudioCfg(), ",,0,0,1");

    // A device plugged in while the default is chosen: the default stays.
    answer("AudioMgr::mics", QStringList{"USB mic", "Headset mic"});
    // Calling the slot refreshes the list at once instead of waiting for the poll. "Line in" drops
    // out here because it is no longer the chosen device.
    micPage()->slot_deviveLstReset();
    EXPECT_EQ(entries(form->audio_in_comboBox), QStringList({"default device", "USB mic", "Headset mic"}));
    EXPECT_EQ(form->audio_in_comboBox->currentIndex(), 0);

    // Choosing devices sends them at once.
    form->audio_in_comboBox->setCurrentIndex(2);
    form->audio_out_comboBox->setCurrentText("Head phones");
    // Each send carries the whole configuration, so the text after the second choice holds the
    // microphone from the first as well.
    EXPECT_EQ(lastAudioCfg(), "Headset mic,Head phones,0,0,1");
    micPage()->applyChange();
    // Nothing was left to apply, so applyChange() must not alter what the engine was last given.
    EXPECT_EQ(lastAudioCfg(), "Headset mic,Head phones,0,0,1");
    AudioMgr::AudioCfg collected;
    micPage()->getAudioCfg(collected);
    EXPECT_EQ(collected.mic, "Headset mic");
    EXPECT_TRUE(collected.hifi);
    // flag2 is the automatic gain, the "agc" field of the text.
    EXPECT_FALSE(collected.flag2);

    // Every microphone pulled out: the chosen one stays listed alone, no name is sent.
    answer("AudioMgr::mics", QStringList{});
    micPage()->slot_deviveLstReset();
    // With no microphone present even the "default device" entry goes, unlike the earlier
    // unplugging where another microphone remained.
    EXPECT_EQ(entries(form->audio_in_comboBox), QStringList{"Headset mic(pulled out)"});
    // The entry on show carries the "(pulled out)" mark, and its name must not reach the engine:
    // the first field is empty while the speaker is kept.
    EXPECT_EQ(lastAudioCfg(), ",Head phones,0,0,1");
}

// Here no microphone was chosen before, so there is no pulled-out entry to keep and the list has
// no entries at all. Choosing a speaker must still send a configuration, with an empty microphone
// name.
TEST_F(DevicePagesTest, NoMicrophoneGivesAnEmptyList) {
    answer("AudioMgr::mics", QStringList{});
    open(systemSettingDlg::AudioPage);
    MicPageWidgets widgets;
    MicPageWidgets* form = &widgets;
    EXPECT_EQ(form->audio_in_comboBox->count(), 0);
    form->audio_out_comboBox->setCurrentIndex(1);
    EXPECT_EQ(lastAudioCfg(), ",Speakers,0,0,1");
}

TEST_F(DevicePagesTest, MicrophoneVolumeAndAutomaticGain) {
    answer("AudioMgr::mics", QStringList{"USB mic"});
    AudioMgr::AudioCfg saved;
    saved.flag2 = true;  // automatic gain on
    getAudioMgrInstance()->reCfgAudio(saved);
    getAudioMgrInstance()->setMicVolume(60);
    open(systemSettingDlg::AudioPage);
    MicPageWidgets widgets;
    MicPageWidgets* form = &widgets;
    EXPECT_TRUE(form->micAgc->isChecked());
    // isVisibleTo() asks whether the slider would show if the group box did, so the check does not
    // depend on the window being on screen. Automatic gain hides the manual slider.
    EXPECT_FALSE(form->micSlider->isVisibleTo(form->groupBox_2));
    // The hidden slider is still filled from the engine's volume, so it is right as soon as
    // automatic gain is switched off.
    EXPECT_EQ(form->micSlider->value(), 60);
    form->micAgc->click();
    EXPECT_TRUE(form->micSlider->isVisibleTo(form->groupBox_2));

    // The lowest position is sent as 1, not 0; other positions go through unchanged, as 50 does.
    const struct {
        int slider;
        const char* sent;
    } moves[] = {{0, "AudioMgr::setMicVolume(1)"}, {50, "AudioMgr::setMicVolume(50)"}};
    for (const auto& m : moves) {
        // Clears the recorded calls, so the count of 1 below belongs to this move alone.
        PlenovaControl::instance().reset();
        // A slider signals only a real change of value. It stands at 60 first, so the moves to 0
        // and then to 50 both count.
        form->micSlider->setValue(m.slider);
        EXPECT_EQ(engineCalls("AudioMgr::setMicVolume("), 1) << m.slider;
        EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::setMicVolume("), m.sent);
    }
}

// The page sets loudness on the sound device itself and leaves the engine's own volume at full.
// The two sinks vt_sink0 and vt_sink1 are "Speakers" and "Head phones", in the order given to the
// daemon.
TEST_F(DevicePagesTest, SpeakerVolumeIsTheDevicesOwn) {
    if (!PulseDaemon::Available())
        GTEST_SKIP() << "the pulseaudio program is not installed (Debian package pulseaudio)";
    PulseDaemon daemon({"Speakers", "Head phones"}, {"USB mic"});
    ASSERT_TRUE(daemon.Running()) << daemon.Error();
    answer("AudioMgr::speakers", QStringList{"Speakers", "Head phones"});
    // 32768 is half of PulseAudio's full volume of 65536. On the slider's scale to 255 that is
    // 127.5, cut to 127. It is set before open() because the page reads the volume when it is
    // filled.
    daemon.Pactl("set-sink-volume vt_sink0 32768");
    open(systemSettingDlg::AudioPage);
    tabMic* page = micPage();
    MicPageWidgets widgets;
    MicPageWidgets* form = &widgets;
    EXPECT_EQ(form->speakSlider->value(), 127);

    // Muted: the slider shows 0; a move to 0 changes nothing, a move above unmutes and sets.
    daemon.Pactl("set-sink-mute vt_sink0 1");
    // The mute was made behind the page's back, so the page has to read the device again.
    page->updateDevVol();
    EXPECT_EQ(form->speakSlider->value(), 0);
    PlenovaControl::instance().reset();
    // The slot is called directly because the slider already stands at 0, and setValue(0) would
    // signal nothing.
    page->speakerValueSetSlot(0);
    // The empty name means the default speaker, here vt_sink0.
    EXPECT_TRUE(confera::getSpeakerMute(""));
    EXPECT_EQ(engineCalls("AudioMgr::setSpeakerVolume("), 0);
    // 204 of 255 is 0.8, hence the 80% looked for below. The engine is sent 255 and not 204, as
    // otherwise the sound would be lowered twice.
    form->speakSlider->setValue(204);
    EXPECT_FALSE(confera::getSpeakerMute(""));
    EXPECT_NE(daemon.Pactl("get-sink-volume vt_sink0").find("80%"), std::string::npos)
        << daemon.Pactl("get-sink-volume vt_sink0");
    EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::setSpeakerVolume("),
              "AudioMgr::setSpeakerVolume(255)");

    // The chosen speaker's own volume, by its name.
    form->audio_out_comboBox->setCurrentText("Head phones");
    // The second sink has not been touched and stands at full volume, so the slider must jump from
    // 204 to 255 when the device changes.
    EXPECT_EQ(form->speakSlider->value(), 255);
    // 51 of 255 is 20%. The first sink must keep its 80%, which shows that the page addresses the
    // chosen device and not the default one.
    form->speakSlider->setValue(51);
    EXPECT_NE(daemon.Pactl("get-sink-volume vt_sink1").find("20%"), std::string::npos);
    EXPECT_NE(daemon.Pactl("get-sink-volume vt_sink0").find("80%"), std::string::npos);
    // The daemon is local to this test and ends before TearDown(), so the dialog is deleted while
    // the sound server still runs.
    delete systemSettingDlg::instance();
}

// Walks the page through its three tests by calling the slots that its timers would call: a silent
// recording, a recording with speech and its playback, and the ring tone. What updateEngLevel()
// sees during the recording decides whether micRecordTimeout() goes on to playback.
TEST_F(DevicePagesTest, DeviceTestsReportSilenceSpeechAndTheRingTone) {
    open(systemSettingDlg::AudioPage);
    tabMic* page = micPage();
    MicPageWidgets widgets;
    MicPageWidgets* form = &widgets;
    EXPECT_FALSE(form->levelBar->isVisibleTo(form->groupBox_4));
    // A pixmap from the resource system is null when the resource is missing, so this checks that
    // the page's pictures are built into the program.
    EXPECT_FALSE(QPixmap(":/Res/mic.png").isNull());
    EXPECT_FALSE(QPixmap(":/Res/laba.png").isNull());

    // Silence: five seconds of recording end with the no-sound text.
    answer("AudioMgr::energy", 0);
    form->playMic->click();
    // Both test buttons are locked while a test runs, so two tests cannot overlap.
    EXPECT_FALSE(form->playMic->isEnabled());
    EXPECT_FALSE(form->playTest->isEnabled());
    EXPECT_TRUE(form->levelBar->isVisibleTo(form->groupBox_4));
    EXPECT_EQ(form->l_voiceDes->text(),
              "Recording...(5)\nTip: Please close to the microphone and speak loudly!");
    EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::setMicTestState("),
              "AudioMgr::setMicTestState(1)");
    page->counterDescUpdate();
    EXPECT_TRUE(form->l_voiceDes->text().startsWith("Recording...(4)"));
    page->updateEngLevel();
    EXPECT_EQ(form->levelBar->value(), 0);
    // The level stayed at 0 throughout, so the end of the recording skips the playback and goes
    // straight to the advice.
    page->micRecordTimeout();
    EXPECT_EQ(form->l_voiceDes->text(),
              "There is no sound, possible problems:\n1.Wrong microphone 2. No microphone");
    EXPECT_TRUE(form->playMic->isEnabled());
    EXPECT_TRUE(form->playTest->isEnabled());
    EXPECT_FALSE(form->levelBar->isVisibleTo(form->groupBox_4));
    EXPECT_EQ(getAudioMgrInstance()->getMicTestState(), AudioMgr::MIC_TEST_OFF);

    // Speech: the recording is played back for five seconds, then the microphone is normal.
    answer("AudioMgr::energy", 5);
    form->playMic->click();
    page->updateEngLevel();
    EXPECT_EQ(form->levelBar->value(), 5);
    // One level above 0 is enough to count as sound.
    EXPECT_TRUE(page->soundHeard());
    page->micRecordTimeout();
    EXPECT_EQ(form->l_voiceDes->text(), "Playing...(5)");
    EXPECT_EQ(getAudioMgrInstance()->getMicTestState(), AudioMgr::MIC_TEST_PLAYING);
    EXPECT_FALSE(form->playMic->isEnabled());
    page->micPlayTimeout();
    EXPECT_EQ(form->l_voiceDes->text(), "Microphone is normal!");
    // The mark is cleared when the test ends, so an earlier test's sound cannot pass for sound in
    // the next recording.
    EXPECT_FALSE(page->soundHeard());
    EXPECT_EQ(getAudioMgrInstance()->getMicTestState(), AudioMgr::MIC_TEST_OFF);
    EXPECT_TRUE(form->playMic->isEnabled());

    // The ring tone: the program folder's Res/ring.wav for three seconds.
    PlenovaControl::instance().reset();
    form->playTest->click();
    // The program folder in front of the path differs between machines, so only the end is
    // compared.
    EXPECT_TRUE(PlenovaControl::instance().findCall("AudioMgr::playWave(").endsWith("/Res/ring.wav,1)"));
    EXPECT_EQ(form->l_voiceDes->text(), "Playing test tones...");
    EXPECT_FALSE(form->playMic->isEnabled());
    page->playVoiceFinished();
    EXPECT_TRUE(form->l_voiceDes->text().startsWith("If no sound, possible problems:\n1. The speaker"));
    EXPECT_TRUE(form->playTest->isEnabled());
    EXPECT_EQ(engineCalls("AudioMgr::stopPlayWave("), 1);

    // Closing the dialog for good ends the tests.
    PlenovaControl::instance().reset();
    // No test is running at this point, yet deleting the dialog must still stop the wave and set
    // the microphone test state to 0.
    delete systemSettingDlg::instance();
    EXPECT_EQ(engineCalls("AudioMgr::stopPlayWave("), 1);
    EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::setMicTestState("),
              "AudioMgr::setMicTestState(0)");
}

// The current list entry decides which camera is previewed, and the state text follows results for
// that camera alone. Entries show the camera's name and carry its id as item data.
TEST_F(DevicePagesTest, CameraPageListsPreviewsAndTellsTheState) {
    answer("VideoMgr::cameras", QStringList{"Front", "Back"});
    open(systemSettingDlg::CameraPage);
    tabCamera* page = cameraPage();
    CameraPageWidgets widgets;
    CameraPageWidgets* form = &widgets;
    ASSERT_EQ(form->cb_devs->count(), 2);
    EXPECT_EQ(form->cb_devs->itemText(1), "Back");
    EXPECT_EQ(form->cb_devs->itemData(1).toString(), "cam-1");
    EXPECT_EQ(form->cb_devs->currentIndex(), 0);
    EXPECT_EQ(tabCamera::currentPreviewCamera(), "cam-0");
    EXPECT_EQ(form->label_errMsg->text(), "Opening the camera...");
    // selectCamera() looks up by id, not by shown name, and returns the entry's index or -1. It
    // does not move the selection, as the index checked below is still 0.
    EXPECT_EQ(page->selectCamera("cam-1"), 1);
    EXPECT_EQ(page->selectCamera("Back"), -1);
    EXPECT_EQ(form->cb_devs->currentIndex(), 0);

    VideoMgr* video = getVideoMgrInstance();
    emit video->s_openDevRslt("cam-1", false);  // another camera
    EXPECT_EQ(form->label_errMsg->text(), "Opening the camera...");
    emit video->s_openDevRslt("cam-0", true);
    EXPECT_EQ(form->label_errMsg->text(), "Open the camera successfully!");
    emit video->s_openDevRslt("cam-0", false);
    EXPECT_EQ(form->label_errMsg->text(), "Open the camera fails!");

    form->cb_devs->setCurrentIndex(1);
    EXPECT_EQ(tabCamera::currentPreviewCamera(), "cam-1");
    EXPECT_EQ(form->label_errMsg->text(), "Opening the camera...");

    // A change of another member's cameras changes nothing; of the local member's, the list is
    // made again with the current camera kept, or the first when it went.
    answer("VideoMgr::cameras", QStringList{"Front", "Back", "Side"});
    emit video->s_cammeraDevChanged(8);
    EXPECT_EQ(form->cb_devs->count(), 2);
    emit video->s_cammeraDevChanged(7);
    EXPECT_EQ(form->cb_devs->count(), 3);
    // The kept camera is "Back", found again at index 1 in the longer list.
    EXPECT_EQ(form->cb_devs->currentIndex(), 1);
    answer("VideoMgr::cameras", QStringList{"Front"});
    emit video->s_cammeraDevChanged(7);
    EXPECT_EQ(form->cb_devs->count(), 1);
    // "Back" has gone from the list, so the preview moves from cam-1 to the first camera.
    EXPECT_EQ(tabCamera::currentPreviewCamera(), "cam-0");

    // Without cameras: an empty list and no state text.
    delete systemSettingDlg::instance();
    answer("VideoMgr::cameras", QStringList{});
    open(systemSettingDlg::CameraPage);
    // Each struct is built afresh here because the pointers in form belong to the deleted dialog.
    EXPECT_EQ(CameraPageWidgets().cb_devs->count(), 0);
    EXPECT_EQ(CameraPageWidgets().label_errMsg->text(), "");
}

// The two pages as they show, saved as pictures when VT_SCREENSHOT_DIR is set.
TEST_F(DevicePagesTest, Pictures) {
    // The style sheet applies to the whole application, so it is emptied again at the end for the
    // tests that follow.
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    answer("AudioMgr::mics", QStringList{"Desk microphone", "Headset microphone"});
    answer("AudioMgr::speakers", QStringList{"Speakers", "Headset earphones"});
    answer("VideoMgr::cameras", QStringList{"Integrated camera", "Document camera"});
    AudioMgr::AudioCfg saved;
    saved.mic = "Desk microphone";
    getAudioMgrInstance()->reCfgAudio(saved);
    systemSettingDlg* dialog = open(systemSettingDlg::AudioPage);
    ASSERT_TRUE(vt::test::WaitShown(dialog));
    // Gives the level bar something to show in the picture.
    answer("AudioMgr::energy", 6);
    micPage()->clickedMicPlay();
    micPage()->updateEngLevel();
    vt::test::SaveGrab(dialog, "settings-audio-page");
    // Runs the recording and its playback to their end, so no microphone test is left going when
    // the page changes.
    micPage()->micRecordTimeout();
    micPage()->micPlayTimeout();

    dialog->setCurPage(systemSettingDlg::CameraPage, 0);
    EXPECT_EQ(CameraPageWidgets().label_errMsg->text(), "Opening the camera...");
    vt::test::SaveGrab(dialog, "settings-camera-page");
    qApp->setStyleSheet(QString());
}

}  // namespace
