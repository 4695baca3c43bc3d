// Small decisions of the common windows: the organisation-entry templates, the age from a birthday
// and text comparison without case.
#pragma once

#include <string>

#include "win/WinDef.h"

// The skin of an organisation-entry template number.
const char* OrgMemberItemTemplate(int number);
// Whole years from a birthday "YYYY-MM-DD" to today (local time); see the cases in its test.
int GetAgeFromBirthday(const std::string& birthday);
// The same against a given date.
int AgeOn(const std::string& birthday, int year, int month, int day);
// -1, 0 or 1, ASCII letters compared without case.
int CompareNoCase(const std::string& a, const std::string& b);
