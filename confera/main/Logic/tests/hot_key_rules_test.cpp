/*
 * Checks how a table of five hot keys is written to and read from a settings text, and how keys
 * and modifiers are named. The stored text is laid over the defaults id by id, so a short or
 * damaged text leaves the other entries usable. Modifiers are bits: 1 is Alt, 2 is Ctrl and 4 is
 * Shift, so the 6 of the defaults means Ctrl and Shift.
 */
#include <gtest/gtest.h>

#include "confera_logic/HotKeyRules.h"

using confera::HotKeyEntry;
using confera::HotKeyTable;

// Each entry is written as id:modifiers:key and closed with a semicolon; "1:6:83;" is id 1 with
// CTRL + SHIFT + S, 83 being the code of S.
TEST(HotKeyRules, DefaultsAndTheirStoredText) {
    HotKeyTable table = confera::defaultHotKeys();
    EXPECT_EQ(confera::hotKeyConfigText(table), "0:6:88;1:6:83;2:6:65;3:6:77;4:6:86;");
    EXPECT_EQ(confera::hotKeyText(table[3].modifiers, table[3].vk), "CTRL + SHIFT + M");
    EXPECT_EQ(confera::hotKeyText(table[1].modifiers, table[1].vk), "CTRL + SHIFT + S");
    for (int id = 0; id < confera::kHotKeyCount; ++id)
        EXPECT_EQ(confera::isShownHotKey(id), id == 1 || id == 3) << id;
}

// Three fields are needed, even if empty: "1:6" is skipped, while "2::" is taken as two zeros.
// Further fields are ignored, as in "4:a:86:extra".
TEST(HotKeyRules, StoredTextChangesOnlyTheIdsItNames) {
    // The case's id starts registered: an entry the text names becomes not registered.
    const struct {
        const char* text;
        int id;
        HotKeyEntry entry;
    } cases[] = {
        {"3:2:77;9:6:70;x;1:6", 3, {2, 77, false}},  // unknown id, no fields, too few fields
        {"3:2:77;9:6:70;x;1:6", 1, {6, 83, true}},
        {"3:2:77;9:6:70;x;1:6", 0, {6, 88, true}},
        {";;0:1:65;", 0, {1, 65, false}},
        {"4:a:86:extra", 4, {0, 86, false}},  // a field that is no number reads 0
        {"-1:6:70;5:6:70", 2, {6, 65, true}},
        {"2::", 2, {0, 0, false}},
        {"", 3, {6, 77, true}},
    };
    for (const auto& c : cases) {
        HotKeyTable table = confera::defaultHotKeys();
        table[c.id].registered = true;
        confera::applyHotKeyConfig(QString::fromLatin1(c.text), table);
        // Ids outside 0 to 4, such as 9 or -1, must not add entries.
        EXPECT_EQ(table.size(), 5u) << c.text;
        EXPECT_EQ(table[c.id], c.entry) << c.text << " id " << c.id;
    }
}

// A name does not make a key valid: codes without a special name come back as their character, so
// 108 is named "l" and 124 "|", yet both are refused.
TEST(HotKeyRules, KeyNamesAndTexts) {
    const struct {
        int vk;
        const char* name;
        bool valid;
    } keys[] = {{0, "", false},       {33, "PageUp", true}, {36, "Home", true},  {40, "Down", true},
                {45, "Insert", true}, {46, "Delete", true}, {48, "0", true},     {57, "9", true},
                {65, "A", true},      {90, "Z", true},      {96, "Num0", true},  {105, "Num9", true},
                {106, "Num*", true},  {107, "Num+", true},  {108, "l", false},   {109, "Num-", true},
                {110, "Num.", true},  {111, "Num/", true},  {112, "F1", true},   {116, "F5", true},
                {123, "F12", true},   {124, "|", false},    {186, ";", true},    {187, "+", true},
                {192, "`", true},     {219, "[", true},     {220, "\\", true},   {222, "'", true},
                {32, " ", false},     {27, "\x1b", false},  {16, "\x10", false}, {13, "\r", false}};
    for (const auto& k : keys) {
        EXPECT_EQ(confera::hotKeyName(k.vk), QString::fromLatin1(k.name)) << k.vk;
        EXPECT_EQ(confera::isValidHotKey(k.vk), k.valid) << k.vk;
    }
    EXPECT_EQ(confera::hotKeyText(3, 116), "CTRL + ALT + F5");
    EXPECT_EQ(confera::hotKeyText(7, 65), "CTRL + SHIFT + ALT + A");
    // With no key the text ends in an open " + ", and without modifiers it is empty.
    EXPECT_EQ(confera::hotKeyText(2, 0), "CTRL + ");
    EXPECT_EQ(confera::hotKeyText(0, 0), "");
    EXPECT_EQ(confera::winModifiersOf(Qt::ControlModifier | Qt::AltModifier), 3);
    // Meta and keypad have no bit here and are dropped, which leaves Shift, 4.
    EXPECT_EQ(confera::winModifiersOf(Qt::ShiftModifier | Qt::MetaModifier | Qt::KeypadModifier), 4);
    EXPECT_EQ(confera::winModifiersOf(Qt::NoModifier), 0);
}
