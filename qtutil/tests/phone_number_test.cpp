/*
 * Runs tables of phone numbers through the check, normalise and local-form functions. The code
 * returned by checkPhoneNum decides the rest: a rejected text must give empty strings from the
 * other functions, an accepted one its 00-prefixed form and its local form. A second test covers
 * the character check and the mobile check, which takes numbers already in the 00-prefixed form.
 */
#include <gtest/gtest.h>

#include "qtutil/PhoneNumber.h"

using namespace qtutil;

namespace {

// Mainland area codes lose their zero after 0086 and keep it locally: 010-12345678 gives
// 00861012345678... and 01012345678 in turn. The last two rows fix the length limit: 00 plus 62
// digits, 64 characters, passes, and one digit more gives 1.
TEST(PhoneNumber, ChecksAndNormalises) {
    struct Case {
        QString text;
        int code;
        const char* canonical;  // when code is 0
        const char* local;
    } cases[] = {
        {"13812345678", 0, "008613812345678", "13812345678"},
        {"+8613812345678", 0, "008613812345678", "13812345678"},
        {"008613812345678", 0, "008613812345678", "13812345678"},
        {QString::fromUtf8("＋8613812345678"), 0, "008613812345678", "13812345678"},
        {"138-1234-5678", 4, "", ""},
        {"1381234567", 1, "", ""},
        {"010-12345678", 0, "00861012345678", "01012345678"},
        {"0755-1234567-808", 0, "00867551234567-808", "07551234567-808"},
        {QString::fromUtf8("0755－1234567"), 0, "00867551234567", "07551234567"},
        {"0755-1234567-80-8", 4, "", ""},
        {"0755-12345-6-7", 4, "", ""},
        {"07551234567-" + QString(33, '1'), 5, "", ""},
        {"12345678", 3, "", ""},
        {"0086 12345678", 2, "", ""},
        {"tel:1", 2, "", ""},
        {"400-800-1234", 0, "00864008001234", "4008001234"},
        {"4008001234", 0, "00864008001234", "4008001234"},
        {"800-820-8820", 0, "00868008208820", "8008208820"},
        {"400800-1234", 4, "", ""},
        {"40080012345", 1, "", ""},
        {"95588", 0, "008695588", "95588"},
        {"9", 1, "", ""},
        {"12", 1, "", ""},
        {"+0123", 4, "", ""},
        {"12+34", 4, "", ""},
        {"+14155550100", 0, "0014155550100", "+14155550100"},
        {"00" + QString(63, '4'), 1, "", ""},
        {"00" + QString(62, '4'), 0, "", ""},
    };
    for (const Case& c : cases) {
        QString out;
        EXPECT_EQ(checkPhoneNum(c.text, out), c.code) << c.text.toStdString();
        if (c.code != 0) {
            EXPECT_EQ(normalizePhoneNum(c.text), "") << c.text.toStdString();
            EXPECT_EQ(localPhoneNum(c.text), "") << c.text.toStdString();
            continue;
        }
        // An accepted row with an empty canonical form checks the code alone, as the 64-character
        // one does.
        if (*c.canonical) {
            EXPECT_EQ(out, c.canonical) << c.text.toStdString();
            EXPECT_EQ(normalizePhoneNum(c.text), c.canonical) << c.text.toStdString();
            QString local;
            EXPECT_EQ(toLocalPhoneNum(c.text, local), 0);
            EXPECT_EQ(local, c.local) << c.text.toStdString();
        }
    }
}

TEST(PhoneNumber, CharactersAndMobiles) {
    EXPECT_TRUE(isPhoneChars(""));
    EXPECT_TRUE(isPhoneChars("*123#-+"));
    EXPECT_FALSE(isPhoneChars("1 2"));
    EXPECT_TRUE(isChinaMobile("008613800000000"));
    // The digits after 0086 start with 12 here, against 138 in the number above that passes.
    EXPECT_FALSE(isChinaMobile("008612800000000"));
    EXPECT_FALSE(isChinaMobile("00441380"));
    EXPECT_FALSE(isChinaMobile("00861"));
}

}  // namespace
