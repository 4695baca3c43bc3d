// The command "WriteConfigFile": writes the installed version, [VER] Ver of the "UpdateInfo.ini"
// beside Elevrun. It runs as root with arguments that a peer on the network may have shaped, so it
// writes nothing else: any other file, section or key, a version that is not 1 to 4 groups of 1 to
// 3 digits joined by dots, a missing or unknown argument, all fail with -1 before anything is
// touched.
#pragma once

#include <string>
#include <string_view>

#include "CmdExecutor.h"

namespace elevrun {

inline constexpr const char* kConfigFileName = "UpdateInfo.ini";

class WriteConfigFile : public CmdExecutor {
public:
    // allowedFolder: the folder whose UpdateInfo.ini may be written (Elevrun's own by default).
    explicit WriteConfigFile(std::string allowedFolder = std::string());

    std::string Name() const override { return "WriteConfigFile"; }
    int Execute(int argc, const char* const* argv) override;

private:
    bool IsAllowedFile(const std::string& file) const;
    std::string allowedFolder_;
};

// 1 to 4 groups of 1 to 3 ASCII digits joined by dots.
bool IsVersionText(std::string_view text);

}  // namespace elevrun
