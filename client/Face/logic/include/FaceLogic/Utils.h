// String and size helpers of the chat input.
#pragma once

#include <string>

// True when every character is an ASCII digit (also for an empty text).
bool IsAllDigits(const std::string& text);
// The text between the first start and the first end after it; empty when either is missing or
// empty, or nothing lies between.
std::string ExtractBetween(const std::string& text, const std::string& start, const std::string& end);
// ExtractBetween read as a decimal number; def when that is empty or not all digits.
int ExtractNumberBetween(const std::string& text, const std::string& start, const std::string& end, int def);
// Shrinks width x height to fit into boundWidth x boundHeight, keeping its proportions (whole
// pixels, truncated); a size that fits is left alone.
void FitSizeInto(int& width, int& height, int boundWidth, int boundHeight);
