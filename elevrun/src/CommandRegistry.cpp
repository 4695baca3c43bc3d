#include "CommandRegistry.h"

#include <map>
#include <memory>

#include "WriteConfigFile.h"

namespace elevrun {

CmdExecutor* FindCommand(const std::string& name) {
    static const std::map<std::string, std::shared_ptr<CmdExecutor>> registry = [] {
        std::map<std::string, std::shared_ptr<CmdExecutor>> r;
        auto write = std::make_shared<WriteConfigFile>();
        r[write->Name()] = write;
        return r;
    }();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

int ElevrunMain(int argc, const char* const* argv) {
    if (argc < 2 || !argv[1])
        return -1;
    CmdExecutor* command = FindCommand(argv[1]);
    if (!command)
        return -1;
    return command->Execute(argc - 1, argv + 1) == 0 ? 0 : -1;
}

}  // namespace elevrun
