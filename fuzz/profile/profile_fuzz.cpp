// Ini profile text (update descriptions, configuration files, string tables): the readers of every
// section, key and value, the buffer forms cut to small sizes, and one write that must read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>

#include "FuzzSupport.h"
#include "win/Profile.h"

namespace {

// A whole list ends in two zeros and counts all but the last; a list cut to fit counts size - 2
// characters, still followed by two zeros.
bool ListEnds(const char* buf, DWORD n, DWORD size) {
    const bool whole = n < size && buf[n] == '\0' && (n == 0 || buf[n - 1] == '\0');
    const bool cut = n + 2 == size && buf[n] == '\0' && buf[n + 1] == '\0';
    return whole || cut;
}

// The buffer forms at small sizes: a value ends in one zero, a list of names or lines in two.
void ReadCut(const std::string& path, const char* app, const char* key) {
    char buf[16];
    for (DWORD size : {2u, 3u, 7u, 16u}) {
        DWORD n = GetPrivateProfileString(app, key, "d", buf, size, path.c_str());
        if (app && key)
            fuzz::Check(n < size && buf[n] == '\0', "a read value is not terminated in its buffer");
        else
            fuzz::Check(ListEnds(buf, n, size), "a read name list does not end in two zeros");
        if (!app)
            continue;
        n = GetPrivateProfileSection(app, buf, size, path.c_str());
        fuzz::Check(ListEnds(buf, n, size), "a read section does not end in two zeros");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string value = in.ConsumeRandomLengthString(32);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const std::string path = fuzz::WriteFile("profile.ini", text);

    ReadCut(path, nullptr, nullptr);
    int sections = 0;
    for (const std::string& app : GetPrivateProfileSectionNameList(path)) {
        if (++sections > 16)
            break;
        GetPrivateProfileSectionLines(app, path);
        ReadCut(path, app.c_str(), nullptr);
        int keys = 0;
        for (const std::string& key : GetPrivateProfileKeyNames(app, path)) {
            if (++keys > 16)
                break;
            GetPrivateProfileString(app, key, "", path);
            GetPrivateProfileInt(app.c_str(), key.c_str(), 7, path.c_str());
            ReadCut(path, app.c_str(), key.c_str());
        }
    }

    // A value that reads back as it is written (no line break, no surrounding blanks or quotes).
    const bool plain = value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos && !value.empty() &&
                       !std::isspace(static_cast<unsigned char>(value.front())) &&
                       !std::isspace(static_cast<unsigned char>(value.back())) && value.front() != '"' &&
                       value.front() != '\'';
    if (plain && WritePrivateProfileString("fuzz", "key", value.c_str(), path.c_str()))
        fuzz::Check(GetPrivateProfileString("fuzz", "key", "", path) == value,
                    "a written value reads back otherwise");
    return 0;
}
