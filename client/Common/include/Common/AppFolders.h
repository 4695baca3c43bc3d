// Where the client keeps its data: <app data>/Veltis, one folder per account (0700) and the
// account's sub-folders. Each function returns "" when its folder is missing and cannot be made.
#pragma once

#include <string>

class IOwnAccount;

// The signed-in account whose folder GetUserDataDir and the folders below it name (null: none),
// asked at every call, so that signing in as another user moves to that user's folder. The client
// core sets itself for its life; not owned.
void SetUserDataAccount(IOwnAccount* account);
// Clears the account only while it is still the one set.
void ResetUserDataAccount(IOwnAccount* account);

std::string GetAppDataDir();
std::string GetConfigIniPath();  // "" when the Veltis folder cannot be had
std::string GetUserDataDir();    // the Veltis folder itself before the sign-in
// The folder of a named account (created 0700); "" when the name is not one safe path component.
std::string GetAccountDataDir(const std::string& user);
std::string GetUserSubDir(const std::string& name);
std::string GetUserDbPath();
std::string GetFileRecvDir();
std::string GetImageDir();
std::string GetVoiceDir();
std::string GetAvatarDir();
std::string GetTavloLogoDir();
std::string GetServiceDir();
std::string GetDefaultAvatarDbPath();
std::string GetPhoneticizeDbPath();
// The folder of the module holding address (with a trailing "/").
std::string GetModuleDir(const void* address);
// The run-log folder (<app data>/VeltisLog), not created here.
std::string GetLogDir();

// True when name can be joined to a folder as one path component: not empty, no "/", "\" or NUL,
// not hidden (a leading dot, so also not "." or "..") and not a device name (win/FileNames.h).
bool IsSafePathComponent(const std::string& name);
