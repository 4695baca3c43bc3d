// A command that Elevrun performs with administrator rights, named on its command line.
#pragma once

#include <map>
#include <string>

namespace elevrun {

using ArgMap = std::map<std::string, std::string>;

class CmdExecutor {
public:
    virtual ~CmdExecutor() = default;
    virtual std::string Name() const = 0;
    // argv[0] is the command's own name; returns the exit code (0, or -1 on any failure).
    virtual int Execute(int argc, const char* const* argv) = 0;

    // "-name=value" elements become name -> value (split at the first '='; a later name replaces
    // an earlier one); any other element becomes a name with an empty value. Nothing is trimmed.
    static void ParseArgs(int argc, const char* const* argv, ArgMap& args);
};

}  // namespace elevrun
