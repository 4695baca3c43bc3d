// The age a card shows from a birthday.
#pragma once

#include <string>

// Whole years from a birthday "YYYY-MM-DD" to today (local time); 0 for an empty birthday.
int GetAgeFromBirthday(const std::string& birthday);
// The same against a given date.
int AgeOn(const std::string& birthday, int year, int month, int day);
