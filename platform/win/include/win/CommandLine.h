// Command-line texts with the Windows quoting rules: a program that reads its arguments as one text,
// and commands stored as texts (update descriptions), turned into argument vectors and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/WinDef.h"

// Joins arguments with blanks; an argument that is empty or holds a blank, tab, newline or quote is
// put in quotes, with backslashes and quotes escaped so that CommandLineToArgv gives it back.
VTWIN_API std::string JoinCommandLine(const std::vector<std::string>& args);

// Splits a command-line text into arguments: blanks and tabs separate, quotes group, 2n
// backslashes before a quote give n and the quote groups, 2n + 1 give n and a literal quote.
VTWIN_API std::vector<std::string> CommandLineToArgv(std::string_view text);

// program and parameters of a command line: a leading quote takes the program up to the next quote
// (false when there is none); otherwise the program ends at the first blank from the second
// character on. The parameters are the rest without leading blanks.
VTWIN_API bool SplitCommandLine(std::string_view commandLine, std::string& program, std::string& parameters);
