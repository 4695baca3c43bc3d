/*
 * Builds the paths of the account database, the shared avatar database and the phoneticize
 * database, creating the Veltis data folder and the account folder on the way. An empty path means
 * that the account name was refused or its folder could not be made.
 */
#include "Data/DataPaths.h"

#include <filesystem>

#include "win/Folders.h"

namespace fs = std::filesystem;

namespace DataPaths {

namespace {

std::string VeltisDir()
{
    fs::path dir = fs::path(GetAppDataFolder()) / "Veltis";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir.string();
}

}  // namespace

bool IsSafeAccountName(const std::string& user)
{
    // The explicit length 3 keeps the null character in the set; without it the string would stop
    // after the backslash.
    return !user.empty() && user != "." && user != ".." && user.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string UserDataDir(const std::string& user)
{
    if (!IsSafeAccountName(user))
        return {};
    fs::path dir = fs::path(VeltisDir()) / user;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Asks the disk because create_directories also returns false for a folder that already
    // exists.
    return fs::is_directory(dir, ec) ? dir.string() : std::string();
}

std::string UserDbPath(const std::string& user)
{
    std::string dir = UserDataDir(user);
    return dir.empty() ? std::string() : (fs::path(dir) / "Veltis.db").string();
}

std::string DefaultAvatarDbPath()
{
    return (fs::path(VeltisDir()) / "defaultAvator.db").string();
}

std::string PhoneticizeDbPath()
{
    return (fs::path(GetProgramFolder()) / "phoneticize.db").string();
}

}  // namespace DataPaths
