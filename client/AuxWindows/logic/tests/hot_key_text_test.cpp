#include <gtest/gtest.h>

#include "AuxWindowsLogic/HotKeyText.h"

TEST(HotKeyText, StoredForm) {
    const struct {
        stHotKey key;
        const char* text;
    } cases[] = {{{'S', kModCtrl | kModShift}, "836"}, {{'A', kModAlt}, "651"}, {{'Q', kModCtrl | kModAlt}, "813"},
                 {{0x70, 0}, "1120"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatHotKeySetting(c.key), c.text);
        EXPECT_EQ(ParseHotKeySetting(c.text), c.key) << c.text;
    }
    EXPECT_EQ(ParseHotKeySetting(""), kDefaultScreenShotKey);
    EXPECT_EQ(ParseHotKeySetting("x"), kDefaultScreenShotKey);
}

TEST(HotKeyText, CaptureKeysAndNames) {
    EXPECT_FALSE(IsCaptureKey(0x10));  // Shift alone
    EXPECT_FALSE(IsCaptureKey(0x1B));  // Escape
    EXPECT_TRUE(IsCaptureKey('S'));
    EXPECT_TRUE(IsCaptureKey(0x70));
    EXPECT_FALSE(IsCaptureKey(0x7F));
    EXPECT_EQ(MaskOf(true, false, true), 6u);
    EXPECT_EQ(FormatHotKeyText({'S', MaskOf(true, false, true)}), "Ctrl+Shift+S");
    EXPECT_EQ(FormatHotKeyText({'A', kModAlt | kModCtrl | kModShift}), "Ctrl+Shift+Alt+A");
    EXPECT_EQ(FormatHotKeyText({0x70, 0}), "F1");
    EXPECT_EQ(FormatHotKeyText({0, 0}), "");
}
