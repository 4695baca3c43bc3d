#include "folvane/logic/FileNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "utilix/FileUtil.h"
#include "win/FileNames.h"

namespace Logic {

std::string SafeFileName(const std::string& name) {
    size_t cut = name.find_last_of("/\\");
    std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    last.erase(
        std::remove_if(last.begin(), last.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }),
        last.end());
    // Leading dots would hide the file.
    last.erase(0, last.find_first_not_of('.'));
    if (last.empty() || IsDeviceFileName(last))
        return "file";
    return last;
}

std::string FreeFilePath(const std::string& folder, const std::string& name) {
    return ReNameExistFilepath(folder + "/" + SafeFileName(name));
}

bool IsAutoOpenAllowed(const std::string& path) {
    static const char* const kRefused[] = {".desktop", ".sh",  ".bash", ".run", ".bin", ".appimage", ".exe",
                                           ".bat",     ".cmd", ".com",  ".msi", ".jar", ".py",       ".pl",
                                           ".rb",      ".js",  ".vbs",  ".ps1", ".deb", ".rpm",      ".so"};
    std::string name = SafeFileName(path);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* ext : kRefused) {
        size_t n = strlen(ext);
        if (name.size() >= n && name.compare(name.size() - n, n, ext) == 0)
            return false;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return false;
    return true;
}

}  // namespace Logic
