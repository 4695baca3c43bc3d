// Modules loaded on first use: a shared library in the folder the suite's libraries were loaded
// from, opened the first time one of its entries is asked for and kept until the process ends, and
// the C entry points it exports.
#pragma once

#include <functional>
#include <string>

#include "vtwin_export.h"

// The entry point `entry` of the library `file` (a file name such as "libvtbrowser_engine.so") in
// GetModuleFolder(); null when the library cannot be opened or has no such entry, the reason on
// stderr each time. The failure handler hears of the first failure of each library only: a module
// used often (a file icon of every row) tells the user once. Any thread.
VTWIN_API void* LoadModuleEntry(const std::string& file, const char* entry);

// The folder of libvtwin.so itself: the program folder of an installed or built client.
VTWIN_API std::string GetModuleFolder();

// Told of a library's first failed load (its file name), on the thread that asked for the entry.
// The program sets it to tell the user; empty: nobody is told (and a later handler is still told).
using ModuleFailureHandler = std::function<void(const std::string& file)>;
VTWIN_API void SetModuleFailureHandler(ModuleFailureHandler handler);

// The facade of a module: its entry point (a C function without arguments returning the facade)
// called once, on the first Get that finds the library. A failed load is tried again on the next Get.
// The thread that uses the facade.
template <class Facade>
class CModuleFacade {
public:
    CModuleFacade(const char* file, const char* entry) : m_file(file), m_entry(entry) {}

    // The facade, the module loaded when it is not yet; null when it cannot be.
    Facade* Get() {
        if (!m_facade)
            if (auto entry = reinterpret_cast<Facade* (*)()>(LoadModuleEntry(m_file, m_entry)))
                m_facade = entry();
        return m_facade;
    }
    // The facade once a Get has loaded it, else null; never loads.
    Facade* Loaded() const { return m_facade; }

private:
    const char* m_file;
    const char* m_entry;
    Facade* m_facade = nullptr;
};
