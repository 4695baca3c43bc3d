/*
 * Splits a birthday text at its dashes and counts the years to a given date; GetAgeFromBirthday
 * only supplies today's local date.
 */
#include "ProfileLogic/Age.h"

#include <cstdlib>
#include <ctime>

int AgeOn(const std::string& birthday, int year, int month, int day) {
    if (birthday.empty())
        return 0;
    size_t dash = birthday.find('-');
    if (dash == std::string::npos || dash == 0)
        return 0;
    int by = std::atoi(birthday.substr(0, dash).c_str());
    // The month is read from the fixed offset 5, and substr throws when its start lies past the
    // end.
    if (birthday.size() <= 5)
        return 0;
    size_t dash2 = birthday.find('-', 5);
    if (dash2 == std::string::npos)
        return 0;
    std::string monthText = birthday.substr(5, dash2 - 5);
    if (monthText.empty())
        return year - by;
    int bm = std::atoi(monthText.c_str());
    std::string dayText = birthday.size() > 8 ? birthday.substr(8, 2) : std::string();
    if (dayText.empty())
        return year - by - (month < bm ? 1 : 0);
    int bd = std::atoi(dayText.c_str());
    int diff = year - by;
    if (diff <= 1)
        return 1;
    // Before this year's birthday one year comes off: 1990-05-12 on 2024-05-11 gives 34, then 33.
    if (month < bm || (month == bm && day < bd))
        --diff;
    return diff;
}

int GetAgeFromBirthday(const std::string& birthday) {
    time_t now = time(nullptr);
    struct tm tm = {};
    localtime_r(&now, &tm);
    return AgeOn(birthday, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}
