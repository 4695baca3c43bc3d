/*
 * Runs the public calls against a private PulseAudio daemon and cross-checks them with pactl, so
 * that reads are tested against levels set from outside and writes against what the server
 * reports. One daemon serves the whole fixture, and SetUp restores its volumes and playback mutes
 * before each case. The last test stands outside the fixture because it needs no daemon, only a
 * server address that leads nowhere.
 */
#include "confera_audio/AudioEndpoint.h"

#include <memory>

#include <gtest/gtest.h>

#include "testing/PulseDaemon.h"

namespace {

using vt::test::PulseDaemon;

// Two speakers (the first is the server's default) and two microphones.
class AudioEndpointTest : public ::testing::Test {
protected:
    // Leaves s_daemon null when the program is missing; SetUp then skips each case before anything
    // dereferences it.
    static void SetUpTestSuite() {
        if (!PulseDaemon::Available())
            return;
        s_daemon = std::make_unique<PulseDaemon>(std::vector<std::string>{"Speakers", "Head phones"},
                                                 std::vector<std::string>{"USB mic", "Line in"});
    }
    static void TearDownTestSuite() { s_daemon.reset(); }

    void SetUp() override {
        if (!PulseDaemon::Available())
            GTEST_SKIP() << "the pulseaudio program is not installed (Debian package pulseaudio)";
        ASSERT_TRUE(s_daemon->Running()) << s_daemon->Error();
        // Every case starts from full, unmuted devices.
        for (int i = 0; i < 2; ++i) {
            // 65536 is PulseAudio's normal volume, 100 %, and reads back as 255. The reset matters
            // because the daemon keeps what an earlier case changed.
            s_daemon->Pactl("set-sink-volume " + PulseDaemon::SinkName(i) + " 65536");
            s_daemon->Pactl("set-sink-mute " + PulseDaemon::SinkName(i) + " 0");
            s_daemon->Pactl("set-source-volume " + PulseDaemon::SourceName(i) + " 65536");
        }
    }

    static std::string Pactl(const std::string& args) { return s_daemon->Pactl(args); }

    static std::unique_ptr<PulseDaemon> s_daemon;
};

std::unique_ptr<PulseDaemon> AudioEndpointTest::s_daemon;

TEST_F(AudioEndpointTest, VolumeReadsAndWritesByNameAndDirection) {
    // 32768 / 65536 * 255 is 127.5, cut to 127.
    Pactl("set-sink-volume vt_sink1 32768");      // scalar 0.5
    // 13108 gives 51.004 and reads as 51; one step lower, 13107, would give 50.999 and read as 50.
    Pactl("set-source-volume vt_source1 13108");  // just above 0.2
    const struct {
        const char* name;
        int direction;
        int expected;
    } reads[] = {
        {"", confera::kAudioRender, 255},  // the default playback device
        {"Speakers", confera::kAudioRender, 255}, {"Head phones", confera::kAudioRender, 127},
        {"Line in", confera::kAudioCapture, 51},  {"Line in", 7, 51},  // any direction but 0 is recording
        {"", confera::kAudioCapture, 255},
    };
    for (const auto& c : reads) {
        // A start value outside 0 to 255 shows up if the call fails to write.
        int volume = -1;
        confera::getDevVolume(volume, QString::fromUtf8(c.name), c.direction);
        EXPECT_EQ(volume, c.expected) << c.name << " " << c.direction;
    }

    confera::setDevVolume(255, "Head phones", confera::kAudioRender);
    EXPECT_NE(Pactl("get-sink-volume vt_sink1").find("65536 / 100%"), std::string::npos);
    // Leaves all channels of the default device at 0, so the first write of the loop below starts
    // from silence, where there is no balance to scale.
    confera::setDevVolume(0, "", confera::kAudioRender);
    EXPECT_NE(Pactl("get-sink-volume vt_sink0").find(" 0 /   0%"), std::string::npos)
        << Pactl("get-sink-volume vt_sink0");
    // Every value reads back as written, also after a mute to 0.
    for (int value : {1, 64, 127, 128, 200, 254}) {
        // The low end is the most sensitive to rounding: 1 needs a level of 257.004, stored as 258
        // and read as 1, while 257 would read as 0.
        confera::setDevVolume(value, "", confera::kAudioRender);
        confera::setDevVolume(value, "USB mic", confera::kAudioCapture);
        int speaker = -1;
        int mic = -1;
        confera::getDevVolume(speaker, "", confera::kAudioRender);
        confera::getDevVolume(mic, "USB mic", confera::kAudioCapture);
        EXPECT_EQ(speaker, value);
        EXPECT_EQ(mic, value);
    }
    // The other devices kept theirs.
    EXPECT_NE(Pactl("get-sink-volume vt_sink1").find("65536 / 100%"), std::string::npos);
    // Still the level set at the start, although the other microphone was written several times.
    EXPECT_NE(Pactl("get-source-volume vt_source1").find("13108"), std::string::npos);
}

TEST_F(AudioEndpointTest, MuteOfPlaybackDevices) {
    EXPECT_FALSE(confera::getSpeakerMute(""));
    // Muting by name must reach that device alone, so both sinks are checked with pactl before the
    // getter is trusted with the same question.
    confera::setSpeakerMute(true, "Head phones");
    EXPECT_NE(Pactl("get-sink-mute vt_sink1").find("yes"), std::string::npos);
    EXPECT_NE(Pactl("get-sink-mute vt_sink0").find("no"), std::string::npos);
    EXPECT_TRUE(confera::getSpeakerMute("Head phones"));
    EXPECT_FALSE(confera::getSpeakerMute("Speakers"));
    EXPECT_FALSE(confera::getSpeakerMute(""));

    // Changed behind the library's back: the next read must see it, as each call asks the server
    // afresh.
    Pactl("set-sink-mute vt_sink0 1");
    EXPECT_TRUE(confera::getSpeakerMute(""));
    confera::setSpeakerMute(false, "");
    EXPECT_NE(Pactl("get-sink-mute vt_sink0").find("no"), std::string::npos);
    // Names compare exactly.
    EXPECT_FALSE(confera::getSpeakerMute("head phones"));
}

TEST_F(AudioEndpointTest, UnknownDevicesChangeNothing) {
    // The default device is muted first, so that a wrongly directed unmute in the loop, such as a
    // fallback to the default, would be noticed at the end.
    Pactl("set-sink-mute vt_sink0 1");
    // A name no device carries, a recording name asked as playback, a monitor asked as recording.
    const struct {
        const char* name;
        int direction;
    } unknown[] = {
        {"Nothing here", confera::kAudioRender},
        {"USB mic", confera::kAudioRender},
        {"Monitor of Speakers", confera::kAudioCapture},
        {"Speakers ", confera::kAudioRender},
    };
    for (const auto& c : unknown) {
        // The marker must survive, since the volume is written only for a device that was found.
        int volume = -7;
        confera::getDevVolume(volume, QString::fromUtf8(c.name), c.direction);
        EXPECT_EQ(volume, -7) << c.name;
        // 3 lies far from the full volume set in SetUp, so a write that hit one of the devices
        // checked below would show.
        confera::setDevVolume(3, QString::fromUtf8(c.name), c.direction);
        EXPECT_FALSE(confera::getSpeakerMute(QString::fromUtf8(c.name))) << c.name;
        confera::setSpeakerMute(false, QString::fromUtf8(c.name));
    }
    EXPECT_NE(Pactl("get-sink-mute vt_sink0").find("yes"), std::string::npos);
    for (const char* device : {"sink-volume vt_sink0", "sink-volume vt_sink1", "source-volume vt_source0"})
        EXPECT_NE(Pactl(std::string("get-") + device).find("65536 / 100%"), std::string::npos) << device;
}

TEST(AudioEndpointWithoutServer, EverythingReadsAsNothing) {
    const char* old = std::getenv("PULSE_SERVER");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old ? old : "";
    // The client library takes its server from this variable when the connect call names none. It
    // works within a running process because every public call opens a new connection.
    setenv("PULSE_SERVER", "unix:/nonexistent/vt-no-sound-server", 1);
    int volume = 42;
    confera::getDevVolume(volume, "", confera::kAudioRender);
    EXPECT_EQ(volume, 42);
    EXPECT_FALSE(confera::getSpeakerMute(""));
    // The setters return nothing, so the test is that they come back without a server.
    confera::setSpeakerMute(true, "");
    confera::setDevVolume(10, "", confera::kAudioCapture);
    // A variable that was not set before is removed again rather than left empty, so later tests
    // in this process see the environment as it was.
    if (old)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

}  // namespace
