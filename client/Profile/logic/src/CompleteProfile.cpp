/*
 * Prepares the complete-profile form: the birthday lists are the personal card's, reversed, and
 * the record is filled only once the name has passed its check.
 */
#include "ProfileLogic/CompleteProfile.h"

#include <algorithm>
#include <cctype>

#include "ProfileLogic/AreaText.h"
#include "ProfileLogic/PersonalInfo.h"

namespace {

template <class T>
std::vector<T> Reversed(std::vector<T> items) {
    std::reverse(items.begin(), items.end());
    return items;
}

}  // namespace

std::vector<std::string> CompleteMonthItems(int year, int currentYear, int currentMonth) {
    return Reversed(BirthMonthItems(year, currentYear, currentMonth));
}

std::vector<std::string> CompleteDayItems(int year, int month, int currentYear, int currentMonth,
                                          int currentDay) {
    return Reversed(BirthDayItems(year, month, currentYear, currentMonth, currentDay));
}

std::string CheckCompleteName(const std::string& name) {
    size_t characters = 0;
    // Continuation bytes of UTF-8 are skipped, so "张三" counts as 2 characters, not 6 bytes.
    for (unsigned char c : name)
        characters += (c & 0xC0) != 0x80;  // lead bytes only
    if (characters < 2 || characters > 12 || name == kCompleteNamePlaceholder)
        return kCompleteBadName;
    for (unsigned char c : name)
        if (c < 0x80 && std::ispunct(c))
            return kCompleteNamePunctuation;
    return std::string();
}

CompleteProfileResult CollectCompleteProfile(const CompleteProfileForm& form) {
    CompleteProfileResult result;
    result.error = CheckCompleteName(form.name);
    if (!result.error.empty())
        return result;
    stPersImproveInfo& info = result.info;
    info.name = form.name;
    // No gender chosen (-1) is sent as "0".
    info.sex = std::to_string(std::max(form.genderIndex, 0));
    // The digits lead each combo text, so byte offsets work: "1990年", "05月", "07日" give
    // "1990-05-07". One missing part leaves the birthday unset.
    if (!form.year.empty() && !form.month.empty() && !form.day.empty())
        info.birthday = form.year.substr(0, 4) + "-" + form.month.substr(0, 2) + "-" + form.day.substr(0, 2);
    info.address = ComposeCompleteAreaText(form.province, form.city, form.area, form.detail);
    info.hometown = ComposeCompleteAreaText(form.htProvince, form.htCity, form.htArea, std::nullopt);
    info.school = form.school;
    return result;
}
