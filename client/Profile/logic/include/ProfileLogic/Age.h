// The age a profile shows, from a birthday.
#pragma once

#include <string>

#include "win/WinDef.h"

// Whole years from a birthday "YYYY-MM-DD" to today (local time); see the cases in its test.
int GetAgeFromBirthday(const std::string& birthday);
// The same against a given date.
int AgeOn(const std::string& birthday, int year, int month, int day);
