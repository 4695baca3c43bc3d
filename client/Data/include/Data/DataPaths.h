// Where the local store's files live: the per-account "Veltis.db" under <app data>/Veltis/<user>,
// the shared "defaultAvator.db" under <app data>/Veltis and the shipped "phoneticize.db" in the
// program folder.
#pragma once

#include <string>

namespace DataPaths {

// True when the account name can be one folder name (no separators, not "." or "..", no NUL).
bool IsSafeAccountName(const std::string& user);
// The account folder, created when missing; empty when the name is not safe or creation fails.
std::string UserDataDir(const std::string& user);
std::string UserDbPath(const std::string& user);
std::string DefaultAvatarDbPath();
std::string PhoneticizeDbPath();

}  // namespace DataPaths
