/*
 * Checks the rules that turn device lists, list selections and slider positions into what a device
 * page shows and what it hands on as an audio choice. A list built from the present devices and a
 * wanted name gives entries and a selected row; the row and its text are later read back into a
 * microphone and a speaker name. The default entry and a kept unplugged entry need special
 * treatment in both directions. The tests walk tables of inputs and expected results and share no
 * state.
 */
#include "confera_logic/DevicePageRules.h"

#include <gtest/gtest.h>

namespace {

// The first test ties getDefaultDevName() to this literal, so the later tables can use it as the
// expected default entry.
const QString kDevPageDefault = QStringLiteral("default device");

// An empty name stands for the default device, so the default entry turns into "" in both
// functions. They differ only for the suffix: "USB mic(pulled out)" loses it when normalised but
// keeps it for the system.
TEST(DevicePageRules, NamesOfListEntries) {
    EXPECT_EQ(confera::getDefaultDevName(), kDevPageDefault);
    EXPECT_EQ(confera::unpluggedSuffix(), "(pulled out)");
    const struct {
        const char* entry;
        const char* normalised;
        const char* forSystem;
    } cases[] = {
        {"default device", "", ""},
        {"USB mic", "USB mic", "USB mic"},
        {"USB mic(pulled out)", "USB mic", "USB mic(pulled out)"},
        {"USB mic(Pulled out)", "USB mic(Pulled out)", "USB mic(Pulled out)"},  // case-sensitive
        {"(pulled out)", "", "(pulled out)"},
        {"", "", ""},
        {"Default device", "Default device", "Default device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(confera::normaliseDevName(c.entry), c.normalised) << c.entry;
        EXPECT_EQ(confera::devNameForSys(c.entry), c.forSystem) << c.entry;
    }
}

// A wanted device that is present is selected one row below its position in the list, because the
// default entry comes first: "Line in" at position 1 gives row 2. A missing one is put on top with
// the suffix, and row 1, the default entry, is selected instead. Names are compared with case, so
// "line in" counts as missing.
TEST(DevicePageRules, DeviceListsKeepAnUnpluggedChoice) {
    const QStringList two{"USB mic", "Line in"};
    const struct {
        QStringList devices;
        QString wanted;
        QStringList entries;
        // Row in entries, not in devices; -1 when there is nothing to select.
        int selected;
    } cases[] = {
        {two, "", {kDevPageDefault, "USB mic", "Line in"}, 0},
        {two, "Line in", {kDevPageDefault, "USB mic", "Line in"}, 2},
        {two, "line in", {"line in(pulled out)", kDevPageDefault, "USB mic", "Line in"}, 1},
        {{"Line in"}, "USB mic", {"USB mic(pulled out)", kDevPageDefault, "Line in"}, 1},
        {{}, "", {}, -1},  // no device: no default entry either
        {{}, "USB mic", {"USB mic(pulled out)"}, 0},
    };
    for (const auto& c : cases) {
        const confera::DevListView view = confera::buildDevList(c.devices, c.wanted);
        EXPECT_EQ(view.entries, c.entries) << c.wanted.toStdString();
        EXPECT_EQ(view.selected, c.selected) << c.wanted.toStdString();
    }
}

// Row 0 gives an empty name whatever its text is, since it holds either the default entry or a
// kept unplugged one. In a higher row the text decides: "Mic(pulled out)" in row 3 becomes "Mic",
// and the default entry in row 1 becomes "".
TEST(DevicePageRules, ConfigurationFromThePage) {
    const struct {
        int micIndex;
        QString micText;
        int speakerIndex;
        QString speakerText;
        QString mic;
        QString speaker;
    } cases[] = {
        {0, kDevPageDefault, 0, kDevPageDefault, "", ""},
        {2, "Line in", 1, "Speakers", "Line in", "Speakers"},
        // The default entry behind a kept unplugged entry, and the kept entry itself.
        {1, kDevPageDefault, 0, "Head phones(pulled out)", "", ""},
        {-1, "", -1, "", "", ""},  // empty lists
        {3, "Mic(pulled out)", 2, "Speakers", "Mic", "Speakers"},
    };
    for (const auto& c : cases) {
        // The hifi flag must come through unchanged and have no effect on the names, while agc
        // stays off with both values.
        for (bool hifi : {true, false}) {
            const confera::AudioChoice choice =
                confera::audioChoiceFromPage(c.micIndex, c.micText, c.speakerIndex, c.speakerText, hifi);
            EXPECT_EQ(choice.mic, c.mic) << c.micText.toStdString();
            EXPECT_EQ(choice.speaker, c.speaker) << c.speakerText.toStdString();
            EXPECT_EQ(choice.hifi, hifi);
            EXPECT_FALSE(choice.agc);
        }
    }
}

// The microphone volume has a floor of 1, so slider positions 0 and -3 both give 1, and the tested
// positions from 1 to 255 pass through unchanged.
TEST(DevicePageRules, VolumeRules) {
    const struct {
        int slider;
        int engine;
    } mic[] = {{0, 1}, {-3, 1}, {1, 1}, {128, 128}, {255, 255}};
    for (const auto& c : mic)
        EXPECT_EQ(confera::micVolumeForSlider(c.slider), c.engine) << c.slider;

    // A muted speaker shows 0 on the slider, whatever volume it still holds.
    EXPECT_EQ(confera::speakerSliderValue(true, 200), 0);
    EXPECT_EQ(confera::speakerSliderValue(false, 200), 200);
    // Moving the slider of a muted speaker to 100 both unmutes it and sets the volume, but a
    // slider at 0 leaves the mute alone and sets nothing. Without mute the volume is set even for
    // 0.
    const struct {
        bool muted;
        int value;
        bool unmute;
        bool setVolume;
    } speaker[] = {
        {true, 0, false, false},
        {true, 100, true, true},
        {false, 0, false, true},
        {false, 255, false, true},
    };
    for (const auto& c : speaker) {
        const confera::SpeakerVolumeSteps steps = confera::speakerVolumeSteps(c.muted, c.value);
        EXPECT_EQ(steps.unmute, c.unmute) << c.muted << " " << c.value;
        EXPECT_EQ(steps.setVolume, c.setVolume) << c.muted << " " << c.value;
    }
}

// The remaining seconds follow the dots of the first line, so in the recording text they stand
// ahead of the tip and not at the very end.
TEST(DevicePageRules, TestAndCameraTexts) {
    EXPECT_EQ(confera::countdownText(confera::recordingText(), 5),
              "Recording...(5)\nTip: Please close to the microphone and speak loudly!");
    EXPECT_EQ(confera::countdownText(confera::playingBackText(), 1), "Playing...(1)");
    EXPECT_EQ(confera::noSoundText(),
              "There is no sound, possible problems:\n1.Wrong microphone 2. No microphone");
    EXPECT_EQ(confera::micNormalText(), "Microphone is normal!");
    EXPECT_EQ(confera::ringPlayingText(), "Playing test tones...");
    // Only the beginning is compared, so the rest of the wording may change without failing here.
    EXPECT_TRUE(confera::ringDoneText().startsWith("If no sound, possible problems:\n1. The speaker"));

    const struct {
        int state;
        const char* text;
    } states[] = {{0, "Open the camera fails!"},
                  {1, "Opening the camera..."},
                  {2, "Open the camera successfully!"},
                  {3, ""},
                  {-1, ""}};
    for (const auto& c : states)
        EXPECT_EQ(confera::cameraStateText(c.state), c.text) << c.state;
    // Binding moves a failed camera (0) to opening (1) and leaves an opening or open one as it is.
    // The result then settles it at 2 or 0.
    EXPECT_EQ(confera::cameraStateAfterBind(0), 1);
    EXPECT_EQ(confera::cameraStateAfterBind(1), 1);
    EXPECT_EQ(confera::cameraStateAfterBind(2), 2);
    EXPECT_EQ(confera::cameraStateAfterResult(true), 2);
    EXPECT_EQ(confera::cameraStateAfterResult(false), 0);
}

}  // namespace
