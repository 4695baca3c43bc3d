// Decisions of the complete-profile window ("完善资料"): the birthday lists, the legal-name rules and
// the improve-profile record its form sends. UI-free.
#pragma once

#include <string>
#include <vector>

#include "Records/OrgServiceRecords.h"

inline constexpr char kCompleteNamePlaceholder[] = "真实姓名";
inline constexpr char kCompleteBadName[] = "输入用户名非法";
inline constexpr char kCompleteNamePunctuation[] = "不能输入特殊字符";
inline constexpr unsigned kCompletePlaceholderColor = 0xFFD5C8C4;
inline constexpr unsigned kCompleteTextColor = 0xFF000000;

// The month and day combos' items, oldest first ("%02d月" up to the current month in the current
// year; "%02d日" up to today in the current month).
std::vector<std::string> CompleteMonthItems(int year, int currentYear, int currentMonth);
std::vector<std::string> CompleteDayItems(int year, int month, int currentYear, int currentMonth,
                                          int currentDay);

// "" when the name may be sent; else the refusal: 2 to 12 characters and not the placeholder
// (kCompleteBadName), no ASCII punctuation (kCompleteNamePunctuation).
std::string CheckCompleteName(const std::string& name);

// The form as the user left it (combo texts, "" for none; gender -1 for none).
struct CompleteProfileForm {
    std::string name;
    int genderIndex = -1;
    std::string year, month, day;  // "1990年", "05月", "07日"
    std::string province, city, area, detail;
    std::string htProvince, htCity, htArea;
    std::string school;
};
struct CompleteProfileResult {
    std::string error;  // a refusal; "" when the record goes
    stPersImproveInfo info;
};
CompleteProfileResult CollectCompleteProfile(const CompleteProfileForm& form);
