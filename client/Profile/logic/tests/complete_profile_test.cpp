// The complete-profile form: the name rules, the birthday lists and the record it sends.
#include <gtest/gtest.h>

#include "ProfileLogic/CompleteProfile.h"

namespace {

TEST(CompleteProfile, NameRules) {
    // An empty error means the name is accepted. The bounds are 2 and 12 characters, tried on both
    // sides; 真实姓名 is refused although its four characters are within them. A blank inside a name
    // is allowed.
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"张", kCompleteBadName},
        {"张三", ""},
        {"一二三四五六七八九十一二", ""},
        {"一二三四五六七八九十一二三", kCompleteBadName},
        {"真实姓名", kCompleteBadName},
        {"", kCompleteBadName},
        {"张三。", ""},  // a Chinese full stop is no ASCII punctuation
        {"张三.", kCompleteNamePunctuation},
        {"Li-Lei", kCompleteNamePunctuation},
        {"张_三", kCompleteNamePunctuation},
        {"Li Lei", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCompleteName(c.name), c.error) << c.name;
}

TEST(CompleteProfile, MonthsAndDaysRunOldestFirstAndStopAtToday) {
    // These lists ascend, the reverse of the info card's, so the current month or day is the last
    // item.
    EXPECT_EQ(CompleteMonthItems(2026, 2026, 3), (std::vector<std::string>{"01月", "02月", "03月"}));
    EXPECT_EQ(CompleteMonthItems(2025, 2026, 3).size(), 12u);
    EXPECT_EQ(CompleteDayItems(2024, 2, 2026, 3, 5).back(), "29日");  // leap February
    EXPECT_EQ(CompleteDayItems(2023, 2, 2026, 3, 5).size(), 28u);
    EXPECT_EQ(CompleteDayItems(2026, 3, 2026, 3, 5),
              (std::vector<std::string>{"01日", "02日", "03日", "04日", "05日"}));
}

TEST(CompleteProfile, TheRecordCarriesTheComposedFields) {
    // Only the name is filled in, which shows what each field sends by default: sex is "0", while
    // the others stay empty.
    CompleteProfileForm form;
    form.name = "林晓";
    CompleteProfileResult result = CollectCompleteProfile(form);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.info.sex, "0");  // nothing chosen
    EXPECT_EQ(result.info.birthday, "");
    EXPECT_EQ(result.info.address, "");
    EXPECT_EQ(result.info.hometown, "");

    form.genderIndex = 1;
    form.year = "1990年";
    form.month = "05月";
    form.day = "07日";
    form.province = form.city = "香港";
    form.area = "中西区";
    form.htProvince = "浙江省";
    form.htCity = "杭州市";
    form.htArea = "西湖区";
    form.school = "第一中学";
    result = CollectCompleteProfile(form);
    EXPECT_EQ(result.info.name, "林晓");
    EXPECT_EQ(result.info.sex, "1");
    // The units are cut off and, unlike the info card's save, no time is appended.
    EXPECT_EQ(result.info.birthday, "1990-05-07");
    EXPECT_EQ(result.info.address, "香港@/");  // the separator even without a detail
    EXPECT_EQ(result.info.hometown, "浙江省@/杭州市@/西湖区");
    EXPECT_EQ(result.info.school, "第一中学");

    // One missing part drops the whole birthday, even with year and month still chosen.
    form.day.clear();
    EXPECT_EQ(CollectCompleteProfile(form).info.birthday, "");
    // Everything else in the form was accepted before, so the error comes from the name alone.
    form.name = "林.晓";
    EXPECT_EQ(CollectCompleteProfile(form).error, kCompleteNamePunctuation);
}

}  // namespace
