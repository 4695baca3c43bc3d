// The muted-speaker prompt: "turn off" unmutes the device named first, "cancel" only closes, and
// the one prompt survives closing.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "MeetingWindowsFixture.h"
#include "confera_members_windows/MutePrompt.h"
#include "confera_services/PlaybackMute.h"
#include "testing/WindowWaits.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

using MutePromptTest = MeetingWindowsTest;

TEST_F(MutePromptTest, TurnOffUnmutesTheFirstDeviceAndCancelOnlyCloses) {
    QStringList unmuted;
    // The false flag is formatted as 0, so unmuting is recorded as "0 " followed by the device
    // name.
    confera::PlaybackMute::install(
        [&](bool mute, const QString& device) { unmuted << QStringLiteral("%1 %2").arg(mute).arg(device); });
    MutePrompt* prompt = MutePrompt::instance("Speakers (USB)", nullptr);
    // A second request with another name returns the same prompt and does not replace its device.
    EXPECT_EQ(MutePrompt::instance("Headphones", nullptr), prompt);
    EXPECT_EQ(prompt->deviceName(), "Speakers (USB)");
    EXPECT_EQ(prompt->windowTitle(), "Mute prompt");
    // Without delete-on-close the pointer stays usable after each button closes the window, which
    // the rest of the test relies on.
    EXPECT_FALSE(prompt->testAttribute(Qt::WA_DeleteOnClose));
    QLabel* tip = prompt->findChild<QLabel*>("label_2");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->wordWrap());
    EXPECT_TRUE(tip->text().contains("please click the \"turn off\" button  below to close it."));

    ASSERT_TRUE(vt::test::ShowAndWait(prompt));
    QTest::mouseClick(prompt->findChild<QPushButton*>("butCal"), Qt::LeftButton);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_TRUE(unmuted.isEmpty());

    // Asking for "Headphones" again still leads to unmuting "Speakers (USB)".
    ASSERT_TRUE(vt::test::ShowAndWait(MutePrompt::instance("Headphones", nullptr)));
    QTest::mouseClick(prompt->findChild<QPushButton*>("butOk"), Qt::LeftButton);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(unmuted, QStringList{"0 Speakers (USB)"});
    // The installed lambda refers to the local list, so it is removed before the list goes out of
    // scope. With no function installed, set() returns false.
    confera::PlaybackMute::install({});
    EXPECT_FALSE(confera::PlaybackMute::set(false, "Speakers (USB)"));
}

}  // namespace
