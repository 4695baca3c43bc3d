// Plain rules of the browser layer, kept apart from any window so they can be tested alone.
#pragma once

#include <string>
#include <vector>

#include "vtbrowser_export.h"

namespace browser {

// An entry is an exact host ("example.com") or a dot-suffix (".example.com" takes every host below
// example.com). Hosts compare without case; an empty entry or host authorises nothing.
VTBROWSER_API bool IsHostAuthorized(const std::string& host, const std::vector<std::string>& entries);

// True for http and https addresses whose host the list authorises.
VTBROWSER_API bool IsUrlAuthorized(const std::string& url, const std::vector<std::string>& entries);

// One safe file name from a name a page suggested: no folders, no "." or "..", no control
// characters, no leading dots, at most 200 bytes; "download" when nothing is left or a device name
// (win/FileNames.h) would.
VTBROWSER_API std::string SafeDownloadFileName(const std::string& suggested);

}  // namespace browser
