#include "CmdExecutor.h"

#include <string_view>

namespace elevrun {

void CmdExecutor::ParseArgs(int argc, const char* const* argv, ArgMap& args) {
    for (int i = 0; i < argc; ++i) {
        std::string_view element = argv[i] ? argv[i] : "";
        size_t eq = element.find('=');
        if (!element.empty() && eq != std::string_view::npos)
            args[std::string(element.substr(0, eq))] = std::string(element.substr(eq + 1));
        else
            args[std::string(element)] = std::string();
    }
}

}  // namespace elevrun
