// Folders and paths of the launcher. Folders end with '/'.
#pragma once

#include <string>

namespace launchet {

// Name of the folder inside the application folder from which a newer updater runs.
inline constexpr const char* kUpdateFolderName = "UpdateVer";

// Full path of the running program.
std::string GetModulePath();
// folder = everything up to and including the last '/', name = the rest.
void SplitPath(const std::string& path, std::string& folder, std::string& name);
void GetModuleDir(std::string& folder, std::string& name);
// The mount point holding path (what a drive letter named on Windows), with a trailing '/'.
std::string GetDrive(const std::string& path);

// The application folder for a program folder: the folder itself, or its parent when its last
// part is exactly "UpdateVer".
std::string AppDirFromProgramFolder(const std::string& programFolder);
// The application folder of the running program.
std::string GetAppDir();
// True when the program runs from the "UpdateVer" folder (a freshly downloaded updater).
bool IsRunningFromUpdateDir();

// Creates every missing folder of path, outermost first ('\' counts as '/'); true when the folder
// exists at the end. An empty path counts as existing.
bool CreateDirectories(const std::string& path);
// Removes everything inside folder (symbolic links are removed, never followed); true when every
// removal succeeded. A folder that cannot be listed counts as empty.
bool DeleteFolderContents(const std::string& folder);
bool DeleteFolder(const std::string& folder);

}  // namespace launchet
