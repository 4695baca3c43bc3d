// Opening files and web addresses with the user's preferred program.
#pragma once

#include <string>

#include "win/WinDef.h"

// Starts "xdg-open <fileOrUrl>" and returns without waiting (the child is reaped when it ends).
// The text is passed as one argument; a text starting with '-' is taken as a relative path and
// passed as "./" + text, so it can never become an option. FALSE with ERROR_INVALID_PARAMETER
// for an empty text, ERROR_FILE_NOT_FOUND when xdg-open is missing.
VTWIN_API BOOL ShellOpen(const std::string& fileOrUrl);
