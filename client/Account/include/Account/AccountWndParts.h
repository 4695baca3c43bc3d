// What the account windows' edits share: their placeholders.
#pragma once

#include <string>

#include "dui/UIlib.h"

// Placeholders are drawn in this colour, typed text in kTypedTextColor.
inline constexpr unsigned long kPlaceholderTextColor = 0xFFD5C8C4;
inline constexpr unsigned long kTypedTextColor = 0xFF000000;

// On "setfocus": an edit that shows a placeholder is emptied (and drawn in the typed colour; a
// password edit then hides what is typed); while it stays empty it shows the placeholder as its
// hint. edit may be null.
void ClearPlaceholder(DuiLib::CControlUI* edit, const std::string& placeholder, bool password = false);
// On "killfocus": an empty edit shows placeholder again (a password edit in the clear).
void RestorePlaceholder(DuiLib::CControlUI* edit, const std::string& placeholder, bool password = false);
