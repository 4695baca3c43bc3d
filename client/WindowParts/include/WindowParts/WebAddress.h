// Which addresses a page may have the default browser open.
#pragma once

#include <string>

// http and https addresses with a host only.
bool IsOpenableWebAddress(const std::string& url);
