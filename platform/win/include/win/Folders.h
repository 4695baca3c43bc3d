// Folders of the user and of the program, private temporary files and the autostart entry.
#pragma once

#include <string>
#include <vector>

#include "win/WinDef.h"

// The application-data root: env APPDATA, else $XDG_DATA_HOME, else ~/.local/share (created 0700).
VTWIN_API std::string GetAppDataFolder();
// The configuration root: $XDG_CONFIG_HOME, else ~/.config (created 0700).
VTWIN_API std::string GetConfigFolder();
// A private per-user temporary folder (0700, owned by the user, never a symbolic link), created on
// first use under $TMPDIR (else /tmp). Empty when it cannot be made safe.
VTWIN_API std::string GetPrivateTempFolder();
// Creates a new file in the private temporary folder with O_EXCL|O_NOFOLLOW and mode 0600, named
// prefix + random + suffix. Returns the open descriptor (the caller closes it) and the path, or -1.
VTWIN_API int CreateUniqueTempFile(const std::string& prefix, const std::string& suffix, std::string* path);
// The running program's file and folder (from /proc/self/exe; a plug-in sees its host's folder).
VTWIN_API std::string GetProgramPath();
VTWIN_API std::string GetProgramFolder();

// The XDG autostart entry ~/.config/autostart/<name>.desktop starting argv.
VTWIN_API BOOL SetAutoStart(const std::string& name, const std::vector<std::string>& argv);
VTWIN_API BOOL RemoveAutoStart(const std::string& name);
// True when the entry exists; fills argv (when given) with its command.
VTWIN_API BOOL QueryAutoStart(const std::string& name, std::vector<std::string>* argv = nullptr);
