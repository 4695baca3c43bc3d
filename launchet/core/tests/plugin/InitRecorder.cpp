// A plug-in for the tests: writes what its Init received into "initrecorder.txt" in the
// launcher's folder and returns the number in INITRECORDER_RESULT (0 without it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>

#include "plugin_api/LaunchetModule.h"

namespace {

std::string Utf8(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) {
        auto c = static_cast<unsigned long>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int Init(void* module, const wchar_t* command) {
    const LaunchetModule* m = LaunchetModuleFrom(module);
    std::string record = std::string("valid=") + (m ? "1" : "0") + "\n";
    record += std::string("path=") + (m && m->path ? m->path : "") + "\n";
    record += "folder=" + LaunchetFolder(module) + "\n";
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&Init), &self);
    record += std::string("library=") + (self.dli_fname ? self.dli_fname : "") + "\n";
    for (unsigned id = LAUNCHET_FIRST_STRING; id < LAUNCHET_FIRST_STRING + LAUNCHET_STRING_COUNT; ++id)
        record += std::to_string(id) + "=" + LaunchetString(module, id) + "\n";
    record += "command=" + Utf8(command) + "\n";
    std::string folder = LaunchetFolder(module);
    if (!folder.empty()) {
        if (FILE* f = fopen((folder + "initrecorder.txt").c_str(), "wb")) {
            fwrite(record.data(), 1, record.size(), f);
            fclose(f);
        }
    }
    const char* result = getenv("INITRECORDER_RESULT");
    return result ? atoi(result) : 0;
}
