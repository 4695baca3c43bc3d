// The device settings' lists and choices, and the telephone switch's texts.
#include <gtest/gtest.h>

#include "MeetingLogic/MeetingDialogs.h"

using namespace meeting_wnd;

TEST(DeviceSettingsTest, ListsSelectTheCurrentDeviceOrTheFirstMicrophoneAndSizeTheirSections) {
    // The names come through a callback, so a row can show "Cam v2" while its user data keeps the
    // id v2 that a later choice needs.
    const auto cameras =
        CameraRows({"v0", "v1", "v2", "v3"}, "v2", [](const std::string& id) { return "Cam " + id; });
    ASSERT_EQ(cameras.size(), 4u);
    EXPECT_EQ(cameras[2].userData, "v2");
    EXPECT_EQ(cameras[2].text, "Cam v2");
    for (size_t i = 0; i < cameras.size(); ++i)
        EXPECT_EQ(cameras[i].selected, i == 2) << i;
    const stDeviceSectionHeights four = DeviceSectionHeights(cameras.size());
    // Four rows of 32 make 128, and the section adds 30 for 158. With no device the 30 remain.
    EXPECT_EQ(four.list, 128);
    EXPECT_EQ(four.section, 158);
    EXPECT_EQ(DeviceSectionHeights(0).section, 30);

    const struct {
        std::vector<std::string> names;
        std::string chosen;
        // Only an empty choice falls back to the first row. A chosen name that is no longer listed
        // selects nothing, so the list does not pretend that another device is in use.
        std::vector<bool> selected;
    } audio[] = {
        {{"Mic A", "Mic B"}, "", {true, false}},
        {{"Mic A", "Mic B"}, "Mic B", {false, true}},
        {{"Mic A", "Mic B"}, "gone", {false, false}},
        {{}, "", {}},
    };
    for (const auto& c : audio) {
        const auto rows = AudioRows(c.names, c.chosen);
        ASSERT_EQ(rows.size(), c.selected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].selected, c.selected[i]) << c.chosen << " " << i;
            // Audio devices are known by their names alone, so the text doubles as the value that
            // is applied.
            EXPECT_EQ(rows[i].userData, rows[i].text);
        }
    }
}

TEST(DeviceSettingsTest, AChoiceAppliesTheCameraOrOneAudioNameAndAnEmptyOneNothing) {
    IAudioManager::AudioCfg current;
    current.mic = "Mic A";
    current.speaker = "Out A";
    current.flag1 = current.flag2 = true;

    const stDeviceChoice camera = DecideDeviceChoice(kCameraTag, "v1", current);
    EXPECT_EQ(camera.kind, stDeviceChoice::Camera);
    EXPECT_EQ(camera.cameraId, "v1");

    const stDeviceChoice mic = DecideDeviceChoice(kMicrophoneTag, "Mic B", current);
    // An audio choice carries the whole configuration: one name is replaced and the rest is copied
    // from the current one, so a new microphone does not reset the speaker or the flags.
    EXPECT_EQ(mic.kind, stDeviceChoice::Audio);
    EXPECT_EQ(mic.audio.mic, "Mic B");
    EXPECT_EQ(mic.audio.speaker, "Out A");
    EXPECT_TRUE(mic.audio.flag1 && mic.audio.flag2 && !mic.audio.hifi);

    // Tag 7 ends in the speaker's field and leaves the microphone as it was.
    const stDeviceChoice speaker = DecideDeviceChoice(7, "Out B", current);
    EXPECT_EQ(speaker.kind, stDeviceChoice::Audio);
    EXPECT_EQ(speaker.audio.mic, "Mic A");
    EXPECT_EQ(speaker.audio.speaker, "Out B");

    for (int tag : {kCameraTag, kMicrophoneTag, kSpeakerTag})
        EXPECT_EQ(DecideDeviceChoice(tag, "", current).kind, stDeviceChoice::None) << tag;
}

TEST(TelephoneSwitchTest, TheQuestionNamesTheNumberAndAHostOrCode33GetsTheHostText) {
    EXPECT_EQ(TelephoneSwitchQuestion("13800000002"), "确定转到电话“13800000002”参会吗？");
    // Either condition is enough for the host text: code 33 without being host, or being host with
    // code 0 or 5. Codes 5 and 22 for anyone else ask to try again.
    const struct {
        int code;
        bool host;
        const char* tip;
    } cases[] = {
        {33, false, "您当前已是主持人，不可切换电话参会！"},
        {5, true, "您当前已是主持人，不可切换电话参会！"},
        {0, true, "您当前已是主持人，不可切换电话参会！"},
        {5, false, "切换电话参会失败，请尝试重新切换！"},
        {22, false, "切换电话参会失败，请尝试重新切换！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TelephoneSwitchFailureTip(c.code, c.host), c.tip) << c.code << " " << c.host;
}
