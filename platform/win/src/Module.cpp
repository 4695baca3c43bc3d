#include "win/Module.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include <dlfcn.h>

namespace {

std::mutex g_lock;
std::map<std::string, void*> g_opened;  // guarded by g_lock; never closed
std::set<std::string> g_told;           // guarded by g_lock: the libraries the handler heard of
ModuleFailureHandler g_failure;         // guarded by g_lock

void ReportFailure(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "module %s: %s\n", file.c_str(), why.c_str());
    ModuleFailureHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_failure && g_told.insert(file).second)
            handler = g_failure;
    }
    if (handler)
        handler(file);
}

}  // namespace

std::string GetModuleFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&GetModuleFolder), &info) || !info.dli_fname)
        return ".";
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void* LoadModuleEntry(const std::string& file, const char* entry) {
    std::string why;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        auto opened = g_opened.find(file);
        if (opened == g_opened.end()) {
            // Local: the module's symbols stay its own; the libraries it shares with the program are
            // the ones already loaded.
            if (void* handle = dlopen((GetModuleFolder() + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL)) {
                opened = g_opened.emplace(file, handle).first;
            } else {
                const char* error = dlerror();
                why = error ? error : "cannot be opened";
            }
        }
        if (opened != g_opened.end()) {
            dlerror();
            if (void* symbol = dlsym(opened->second, entry))
                return symbol;
            why = std::string("no entry ") + entry;
        }
    }
    ReportFailure(file, why);
    return nullptr;
}

void SetModuleFailureHandler(ModuleFailureHandler handler) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_failure = std::move(handler);
}
