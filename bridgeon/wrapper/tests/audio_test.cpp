// Microphones with their energies, the audio configuration, music and remote members' audio.
#include "Harness.h"

using namespace bridgeon_test;

namespace {

class AudioJournal : public IAudioCallback {
public:
    void onOpenMicFailure(short id, int error) override {
        m_journal.Add("mic failed " + std::to_string(id) + " " + std::to_string(error));
    }
    void onSpeakerChange(short id) override { m_journal.Add("speaker " + std::to_string(id)); }
    void onUpdateInputEnergy(short id, int energy, int) override {
        m_journal.Add("energy " + std::to_string(id) + " " + std::to_string(energy));
    }
    void onRecordStateChange(bool) override { m_journal.Add("record"); }
    void onNotifyVoiceHowling(short, bool) override { m_journal.Add("howling"); }
    void onNotifyVoiceNoise(short, bool) override { m_journal.Add("noise"); }
    void onNotifyLanLessMicOpen() override { m_journal.Add("lone mic"); }
    void onPlayMusicFinish(const ZString& name) override { m_journal.Add("finished " + Std(name)); }
    void onGetPlayMusicVolumn(int volume) override { m_journal.Add("volume " + std::to_string(volume)); }
    void onStartPlayMusic() override { m_journal.Add("music on"); }
    void onStopPlayMusic() override { m_journal.Add("music off"); }
    void onGetRAudioInfFinished(short id, const Bridgeon::RemoteAudioInf& info) override {
        m_journal.Add("inf " + std::to_string(id) + " " + std::to_string(info.inputs.size()) + "/" +
                      std::to_string(info.outputs.size()) + " " + Std(info.outputs[1]) + " " +
                      Std(info.text));
    }
    void onGetRAudioInfExcep(short id) override { m_journal.Add("inf failed " + std::to_string(id)); }
    void onSetAudioNotify(short id) override { m_journal.Add("set " + std::to_string(id)); }

    Journal m_journal;
};

class AudioTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getAudioInterface().setCallback(&m_callback);
        Engine([] {
            getMemberInstance()->setMyself(Plenova::Contact(), 3);
            MemberLocalData five;
            five.member.termID = 5;
            getMemberInstance()->addMember(five, 0);
        });
    }
    void TearDown() override {
        getAudioInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }

    AudioJournal m_callback;
};

}  // namespace

TEST_F(AudioTest, MicrophonesOpenAndCloseWithTheirEnergies) {
    IAudio& audio = getAudioInterface();
    audio.openMic(3);
    audio.openMic(5);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("energy 5 40"));
    EXPECT_TRUE(audio.isOpenedMic());
    EXPECT_EQ(audio.getMeetingMicEnergy(), 40);
    EXPECT_EQ(audio.getMeetingMicEnergy(5), 40);
    EXPECT_EQ(audio.getSpeaker(), 5);

    audio.closeMic(5);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("energy 5 0"));
    EXPECT_EQ(audio.getMeetingMicEnergy(5), 0);
    audio.closeAllMic();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("energy 3 0"));
    EXPECT_FALSE(audio.isOpenedMic());

    PlenovaControl::instance().setAnswer("AudioMgr::openMic", PLENOVA_ERR_REFUSED);
    audio.openMic(7);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mic failed 7 5"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"speaker 3", "energy 3 40", "speaker 5", "energy 5 40", "energy 5 0",
                                        "energy 3 0", "mic failed 7 5"}));
    for (QThread* thread : m_callback.m_journal.Threads())
        EXPECT_EQ(thread, m_sdk);
}

TEST_F(AudioTest, ConfigurationCrossesBothWaysAndIsLoggedOnEitherThread) {
    Bridgeon::AudioCfg cfg;
    cfg.mic = ZString("USB 麦克风");
    cfg.speaker = ZString("Speakers");
    cfg.flag1 = true;
    cfg.hifi = true;
    getAudioInterface().reCfgAudio(cfg);
    EXPECT_TRUE(m_logger.Mentions("slot_reCfgAudio]:{USB 麦克风,Speakers,1,0,1}"));
    EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::reCfgAudio"),
              QString::fromUtf8("AudioMgr::reCfgAudio(USB 麦克风,Speakers,1,0,1)"));

    Bridgeon::AudioCfg read;
    Engine([&] { getAudioInterface().getAudioCfg(read); });
    EXPECT_EQ(Std(read.mic), "USB 麦克风");
    EXPECT_TRUE(read.hifi);
    EXPECT_FALSE(read.flag2);
    EXPECT_TRUE(m_logger.Mentions("slot_getAudioCfg]:{USB 麦克风,Speakers,1,0,1}"));

    ZArray<ZString> mics, speakers;
    mics.push_back(ZString("old"));
    getAudioInterface().getDeviceName(mics, speakers);
    ASSERT_EQ(mics.size(), 2);
    EXPECT_EQ(Std(mics[0]), "Microphone (USB)");
    EXPECT_EQ(speakers.size(), 2);

    getAudioInterface().setAecDelayAutoDetect(false);
    EXPECT_FALSE(getAudioInterface().isAecDelayAutoDetect());
    EXPECT_TRUE(m_logger.Mentions("slot_setAecDelayAutoDetect]:enable = 0"));
    EXPECT_TRUE(m_logger.Mentions("slot_isAecDelayAutoDetect]:ret = 0"));
    EXPECT_TRUE(getAudioInterface().setMicVolume(30));
    EXPECT_FALSE(getAudioInterface().setMicVolume(130));
    EXPECT_EQ(getAudioInterface().getMicVolume(), 30);
}

TEST_F(AudioTest, MusicPlaysAndRemoteMembersAnswerOrFail) {
    getAudioInterface().startPlayMusic("/music/课间.mp3", 2);
    EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::startPlayMusic"),
              QString::fromUtf8("AudioMgr::startPlayMusic(/music/课间.mp3,2)"));
    getAudioInterface().setPlayMusicVolumn(65);
    getAudioInterface().getPlayMusicVolumn();
    getAudioInterface().stopPlayMusic();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("music off"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"music on", "volume 65", "finished 课间.mp3", "music off"}));

    ZArray<ZString> list = getAudioInterface().getMusicLstFLocal();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(Std(list[1]), "classroom.mp3");

    getAudioInterface().getRAudioInf(5);
    getAudioInterface().getRAudioInf(9);
    Bridgeon::RemoteAudio setting;
    setting.s1 = ZString("Line in");
    setting.values[5] = 6;
    getAudioInterface().rAudioInfSetting(5, setting);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("set 5"));
    EXPECT_TRUE(m_callback.m_journal.WaitFor("inf 5 1/2 Headphones Microphone (USB)"));
    EXPECT_TRUE(m_callback.m_journal.WaitFor("inf failed 9"));
    EXPECT_EQ(PlenovaControl::instance().findCall("AudioMgr::rAudioInfSetting"),
              "AudioMgr::rAudioInfSetting(5,Line in,,0,0,0,0,0,6)");
}

TEST_F(AudioTest, ReservedOperationsAndUnpassedEventsReachNothing) {
    PlenovaControl::instance().reset();
    IAudio& audio = getAudioInterface();
    audio.reserved11(1);
    EXPECT_EQ(audio.reserved12(), 0);
    EXPECT_FALSE(audio.reserved13(1));
    EXPECT_FALSE(audio.reserved14() || audio.reserved15() || audio.reserved16() || audio.reserved17());
    audio.reserved18(1);
    audio.reserved19(1);
    audio.reserved23(1);
    EXPECT_FALSE(audio.reserved24());
    audio.reserved25(1);
    EXPECT_FALSE(audio.reserved26());
    EXPECT_FALSE(audio.reserved35());
    audio.reserved36();
    audio.reserved37();
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());

    AudioMgr* mgr = getAudioMgrInstance();
    Engine([mgr] {
        emit mgr->s_recordStateChange(true);
        emit mgr->s_notifyVoiceHowling(3, true);
        emit mgr->s_notifyVoiceNoise(3, true);
        emit mgr->s_notifyLanLessMicOpen();
        emit mgr->s_speakerChanged(8);
    });
    ASSERT_TRUE(m_callback.m_journal.WaitFor("speaker 8"));
    EXPECT_EQ(m_callback.m_journal.Events(), std::vector<std::string>{"speaker 8"});
}
