// Audio against the SDK stand-in: microphones reach the SDK with terminal ids, and the SDK's audio
// events reach the listener on the platform thread with the member's record; an event for a
// member nobody knows is dropped.
#include "MediaHarness.h"
#include "kernova/MediaGetters.h"
#include "plenova/AudioMgr.h"

using namespace kernova_test;

namespace {

class AudioJournal : public IAudioListener {
public:
    void onAudioDeviceChange() override { m_journal.add("devices"); }
    void onOpenMicFailure(const CVT::MeetingMember& m, int error) override {
        m_journal.add("mic failed " + m.jid + " " + std::to_string(error));
    }
    void onCloseMicFailure(const CVT::MeetingMember&, int) override {}
    void onUpdateInputEnergy(const CVT::MeetingMember& m, int, int level) override {
        m_journal.add("input " + m.jid + " " + std::to_string(level));
    }
    void onUpdateOutputEnergy(int level) override { m_journal.add("output " + std::to_string(level)); }
    void onAllAudioClose(const std::string&) override {}
    void onAudioStatusChange(const CVT::MeetingMember&, int, int, const std::string&) override {}
    EventJournal m_journal;
};

class AudioTest : public MediaTest {
protected:
    AudioJournal listener;
};

}  // namespace

TEST_F(AudioTest, MicrophonesGoToTheSdkByTerminalAndEventsComeBackWithMembers) {
    getAudioManager().setAudioListener(&listener);
    getAudioManager().openMic("b@z");
    getAudioManager().closeMic("nobody@z");
    EXPECT_EQ(call("AudioMgr::openMic"), "AudioMgr::openMic(6)");
    EXPECT_EQ(call("AudioMgr::closeMic"), "AudioMgr::closeMic(0)");

    settle();  // the stand-in's own level reports of the opened microphone come first
    const size_t before = listener.m_journal.events().size();
    AudioMgr* sdk = getAudioMgrInstance();
    engine([sdk] {
        emit sdk->s_openMicErr(7, PLENOVA_ERR_DEF(3));
        emit sdk->s_inputEnergyUpdate(99, 10, 20);  // nobody: dropped
        emit sdk->s_inputEnergyUpdate(6, 10, 40);
        emit sdk->s_outputEnergyUpdate(12);
    });
    ASSERT_TRUE(listener.m_journal.waitFor("output 12"));
    const std::vector<std::string> events = listener.m_journal.events();
    EXPECT_EQ(std::vector<std::string>(events.begin() + before, events.end()),
              (std::vector<std::string>{"mic failed c@z 3", "input b@z 40", "output 12"}));
    EXPECT_FALSE(listener.m_journal.offPlatformSeen());
    EXPECT_EQ(host.count("ConvertAudioCallback::onOpenMicFailure]:idTerminal = (7),errCode = 3", 2), 1);

    // Without a listener nothing is reported.
    getAudioManager().setAudioListener(nullptr);
    engine([sdk] { emit sdk->s_outputEnergyUpdate(13); });
    settle();
    EXPECT_FALSE(listener.m_journal.has("output 13"));
}
