// The launcher's module handle: what every plug-in's Init receives (plugin_api/LaunchetModule.h).
#pragma once

#include <array>
#include <string>

#include "core/ProductStrings.h"
#include "plugin_api/LaunchetModule.h"

namespace launchet {

class CLauncherModule {
public:
    CLauncherModule(const std::string& programPath, const CProductStrings& strings);
    CLauncherModule(const CLauncherModule&) = delete;
    CLauncherModule& operator=(const CLauncherModule&) = delete;

    // The handle given to Init; valid as long as this object.
    void* Handle() { return &module_; }
    const std::string& ProgramPath() const { return path_; }
    const CProductStrings& Strings() const { return strings_; }

private:
    std::string path_;
    CProductStrings strings_;
    std::array<std::string, LAUNCHET_STRING_COUNT> texts_;
    LaunchetModule module_{};
};

}  // namespace launchet
