// Which texts of a phone contact's card are phone numbers, and the form a number is matched in:
// a mobile number ("+", "0", "86" and "-" before it allowed) is its last 11 characters, an
// 8-digit number starting with 5, 6, 8 or 9 its last 8. Any thread.
#pragma once

#include <string>

bool IsPhoneNumber(const std::string& text);
// The number as it is matched; "" when the text is not a phone number.
std::string NormalisePhoneNumber(const std::string& text);
