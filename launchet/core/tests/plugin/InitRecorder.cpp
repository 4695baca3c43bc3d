// A plug-in for the tests: writes what its Init received into "initrecorder.txt" in the
// launcher's folder and returns the number in INITRECORDER_RESULT (0 without it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>

#include "plugin_api/LaunchetModule.h"
#include "win/Text.h"

namespace {

std::string Utf8(const wchar_t* text) { return text ? WideToUtf8(text) : std::string(); }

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
