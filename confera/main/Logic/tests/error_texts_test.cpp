/*
 * Checks the texts for engine error codes, question states and roles, some of which contain words
 * that a shared text table can replace. The fixture reloads that table around each test, because a
 * test may load its own words into it. The texts are looked up on each call, so a reload shows in
 * the very next one.
 */
#include "confera_logic/ErrorTexts.h"

#include <gtest/gtest.h>

#include "qtutil/CustomTextTable.h"

namespace {

class ErrorTexts : public ::testing::Test {
protected:
    // The table is a single shared instance, so words loaded by an earlier test would otherwise
    // still be in force.
    void SetUp() override { qtutil::CustomTextTable::instance().initFromText("en_US", ""); }
    void TearDown() override { qtutil::CustomTextTable::instance().initFromText("en_US", ""); }
};

// Codes 0 to 42 have a text of their own; the neighbours on both sides, -1 and 43, fall back to
// "ErrCode:" and the number.
TEST_F(ErrorTexts, EngineCodes) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "No error"},
        {1, "Unknow error"},
        {5, "The Live parameter error"},
        {16, "Live number is incorrect"},
        {17, "Live does not exist or has ended"},
        {19, "The Live has been lock, please contact the Host"},
        {30, "No pstn Host"},
        {33, "This account has been attending the Live"},
        {42, "Third party liveison."},
        {43, "ErrCode:43"},
        {-1, "ErrCode:-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confera::getSDKErrDesc(c.code), QString(c.text)) << c.code;
    for (int code = 0; code <= 42; ++code) {
        QString text = confera::getSDKErrDesc(code);
        EXPECT_FALSE(text.isEmpty()) << code;
        EXPECT_FALSE(text.startsWith("ErrCode:")) << code;
        // A remaining '%' would point to a placeholder such as %1 that was never filled in.
        EXPECT_FALSE(text.contains('%')) << code;
    }
}

TEST_F(ErrorTexts, ConfiguredWordsAreReadOnEachCall) {
    qtutil::CustomTextTable::instance().initFromText("en_US", "MEETING=@:Class|HOST=@:Teacher");
    EXPECT_EQ(confera::getSDKErrDesc(19), "The Class has been lock, please contact the Teacher");
    EXPECT_EQ(confera::getRoleName(4), "Telephone Teacher");
    // The second reload shows that the replaced words are not kept from the calls above.
    qtutil::CustomTextTable::instance().initFromText("en_US", "");
    EXPECT_EQ(confera::getSDKErrDesc(19), "The Live has been lock, please contact the Host");
}

TEST_F(ErrorTexts, QuestionStatesAndRoles) {
    const char* states[] = {"Not replay", "Replying...", "Not public", "Published", "Deleted"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(confera::getQuesStateText(i), QString(states[i]));
    EXPECT_EQ(confera::getQuesStateText(5), "");
    EXPECT_EQ(confera::getQuesStateText(-1), "");

    // Roles are single bits, and a name is given for exactly one of them: 3 combines two bits and
    // yields nothing, as does the unknown bit 16.
    const struct {
        int role;
        const char* name;
    } roles[] = {{0, "General Attendee"}, {1, "Presenter"}, {2, "Host"}, {4, "Telephone Host"},
                 {8, "Assistant"},        {3, ""},          {16, ""}};
    for (const auto& r : roles)
        EXPECT_EQ(confera::getRoleName(r.role), QString(r.name)) << r.role;

    // The order of the names is fixed and does not follow the bit values: Host (2) comes before
    // Presenter (1). The separator stands only between names.
    const struct {
        int bits;
        const char* sep;
        const char* text;
    } sets[] = {
        {2 | 1 | 8, ",", "Host,Presenter"},
        {8, ",", "Assistant"},
        {4 | 8, ", ", "Telephone Host, Assistant"},
        {1 | 4, "/", "Presenter/Telephone Host"},
        {0, ",", ""},
    };
    for (const auto& s : sets)
        EXPECT_EQ(confera::getRolesText(s.bits, s.sep), QString(s.text)) << s.bits;
}

}  // namespace
