#include "WriteConfigFile.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "win/Folders.h"
#include "win/Profile.h"

namespace fs = std::filesystem;

namespace elevrun {

namespace {

std::string RealFolder(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return std::string();
    std::string out = real;
    free(real);
    return out;
}

}  // namespace

WriteConfigFile::WriteConfigFile(std::string allowedFolder)
    : allowedFolder_(allowedFolder.empty() ? GetProgramFolder() : std::move(allowedFolder)) {}

bool IsVersionText(std::string_view text) {
    int groups = 0;
    size_t pos = 0;
    for (;;) {
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++digits;
            ++pos;
        }
        if (digits < 1 || digits > 3 || ++groups > 4)
            return false;
        if (pos == text.size())
            return true;
        if (text[pos] != '.')
            return false;
        ++pos;
    }
}

bool WriteConfigFile::IsAllowedFile(const std::string& file) const {
    fs::path p(file);
    if (!p.is_absolute() || p.filename() != kConfigFileName)
        return false;
    std::string folder = RealFolder(p.parent_path().string());
    std::string allowed = RealFolder(allowedFolder_);
    if (folder.empty() || folder != allowed)
        return false;
    // Never write through a link, nor into anything but a plain file.
    struct stat st {};
    if (lstat(file.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    return true;
}

int WriteConfigFile::Execute(int argc, const char* const* argv) {
    ArgMap args;
    ParseArgs(argc, argv, args);
    for (const auto& [name, value] : args) {
        if (name == Name() && value.empty())
            continue;
        if (name != "-file" && name != "-section" && name != "-key" && name != "-value")
            return -1;
    }
    auto file = args.find("-file");
    auto section = args.find("-section");
    auto key = args.find("-key");
    auto value = args.find("-value");
    if (file == args.end() || section == args.end() || key == args.end() || value == args.end())
        return -1;
    if (section->second != "VER" || key->second != "Ver" || !IsVersionText(value->second))
        return -1;
    if (!IsAllowedFile(file->second))
        return -1;
    struct stat st {};
    bool existed = lstat(file->second.c_str(), &st) == 0;
    if (!WritePrivateProfileString("VER", "Ver", value->second.c_str(), file->second.c_str()))
        return -1;
    // A new file is made private by the writer; everyone must read the installed version.
    if (!existed && chmod(file->second.c_str(), 0644) != 0)
        return -1;
    return 0;
}

}  // namespace elevrun
