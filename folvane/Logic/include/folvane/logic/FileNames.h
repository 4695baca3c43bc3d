// File names that come from the service, made safe before they touch the local disk.
#pragma once

#include <string>

namespace Logic {

// The last path component of a name from outside ("/" and "\" both separate), without control
// characters and leading dots; an empty result and a device name (win/FileNames.h) become "file".
std::string SafeFileName(const std::string& name);
// folder + "/" + SafeFileName(name), made free with the first "(n)" before the extension; empty
// when no free name is left.
std::string FreeFilePath(const std::string& folder, const std::string& name);
// Whether a fetched file may be handed to the desktop to open without asking: never programs,
// scripts, desktop entries or files with the executable bit.
bool IsAutoOpenAllowed(const std::string& path);

}  // namespace Logic
