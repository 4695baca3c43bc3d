// What the fuzz targets share: a private file for parsers that read files, a check that stops the
// run when a property of the code under test does not hold, and the property of file names made
// from outside input.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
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

// A file name from outside input, as it is joined to its folder: one component that stays inside
// the folder, neither hidden (a leading dot) nor a name Windows takes for a device.
inline void CheckPlainFileName(const std::string& name, const char* what) {
    Check(!name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name[0] != '.',
          what);
    const std::filesystem::path joined = (std::filesystem::path("/folder") / name).lexically_normal();
    Check(joined.parent_path() == "/folder", what);
    std::string base = name.substr(0, name.find('.'));
    base.erase(base.find_last_not_of(' ') + 1);
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    const bool numbered = base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
                          std::isdigit(static_cast<unsigned char>(base[3]));
    const bool superscript = base.size() == 5 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
                             base[3] == '\xC2' &&
                             (base[4] == '\xB9' || base[4] == '\xB2' || base[4] == '\xB3');
    Check(!numbered && !superscript && base != "CON" && base != "PRN" && base != "AUX" && base != "NUL" &&
              base != "CONIN$" && base != "CONOUT$",
          what);
}

// A listening TCP socket on 127.0.0.1 at a free port; aborts the run when it cannot be made.
inline int ListenOnLoopback(uint16_t* port) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    *port = ntohs(address.sin_port);
    return listener;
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
