// What the fuzz targets share: a private file for parsers that read files, and a check that stops
// the run when a property of the code under test does not hold.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// Stops the run with a report; libFuzzer keeps the input that did it.
inline void Check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// A folder of this process only, made once (under TMPDIR or /tmp) and removed at exit.
inline const std::string& PrivateFolder() {
    struct Folder {
        Folder() {
            const char* tmp = std::getenv("TMPDIR");
            path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vt-fuzz-XXXXXX";
            if (!mkdtemp(path.data()))
                std::abort();
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string path;
    };
    static const Folder folder;
    return folder.path;
}

// Writes bytes to name in the private folder and returns its path.
inline std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = PrivateFolder() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzz
