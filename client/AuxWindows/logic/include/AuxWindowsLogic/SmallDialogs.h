// Decisions of the small dialogs: the count-down text of the self-closing dialog and whether the
// feedback window may send what was typed.
#pragma once

#include <string>

// format with its "%u" replaced by count (the caller's text is never used as a printf format).
std::string CountdownText(const std::string& format, unsigned count);
// The count a remaining time shows: remaining / step (0 for a step of 0).
unsigned CountOf(unsigned remainingMs, unsigned stepMs);

inline constexpr char kFeedbackPlaceholder[] = "限制500字以内，只支持文本信息";
// Only the empty text and the unchanged placeholder are refused; blanks are sent as they are.
bool MaySendFeedback(const std::string& text);
