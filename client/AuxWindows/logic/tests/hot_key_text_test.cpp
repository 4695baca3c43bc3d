#include <gtest/gtest.h>

#include <Qt>

#include "AuxWindowsLogic/HotKeyText.h"

TEST(HotKeyText, StoredForm) {
    const struct {
        stHotKey key;
        const char* text;
    } cases[] = {{{'S', kModCtrl | kModShift}, "836"},
                 {{'A', kModAlt}, "651"},
                 {{'Q', kModCtrl | kModAlt}, "813"},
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

TEST(HotKeyText, KeyTables) {
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_S), unsigned('S'));
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_F1), 0x70u);
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Escape), 0x1Bu);
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Shift), 0x10u);
    EXPECT_EQ(KeysymOfVirtualKey('S'), 0x73ul);  // XK_s
    EXPECT_EQ(KeysymOfVirtualKey('Q'), 0x71ul);
    EXPECT_EQ(KeysymOfVirtualKey(0x70), 0xffbeul);  // XK_F1
    EXPECT_EQ(KeysymOfVirtualKey(0x25), 0xff51ul);  // XK_Left
    EXPECT_EQ(KeysymOfVirtualKey(0x7F), 0xffcdul);  // F16
    EXPECT_EQ(KeysymOfVirtualKey(0xFF), 0ul);
}
