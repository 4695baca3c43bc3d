#include "core/ProductStrings.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "base/Files.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "core/CmdParamDeal.h"

namespace launchet {

std::string CProductStrings::PathFor(const std::string& programPath) { return programPath + ".strings"; }

bool CProductStrings::LoadFile(const std::string& path) {
    strings_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        missingError_ = ErrorFromErrno(errno ? errno : ENOENT);
        return false;
    }
    missingError_ = ERROR_RESOURCE_NAME_NOT_FOUND;
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        size_t eq = line.find('=');
        if (eq == 0 || eq == std::string::npos || eq > 9 || line.find_first_not_of("0123456789") != eq)
            continue;
        strings_[static_cast<unsigned>(std::stoul(line.substr(0, eq)))] = line.substr(eq + 1);
    }
    return true;
}

std::string CProductStrings::LoadResString(unsigned id, size_t capacity) const {
    std::string text = LoadString(id);
    if (text.empty() || capacity < 2) {
        AgentError("Get resouce(%d) failed! (err:%d)", static_cast<int>(id),
                   static_cast<int>(text.empty() ? missingError_ : ERROR_INSUFFICIENT_BUFFER));
        return std::string();
    }
    return Utf8Truncate(text, capacity - 1);
}

std::string CProductStrings::LoadString(unsigned id) const {
    auto it = strings_.find(id);
    return it == strings_.end() ? std::string() : it->second;
}

std::string CProductStrings::GetLocalizedResString(unsigned id, const std::string& language) const {
    CmdParamDeal texts;
    texts.Parse(LoadString(id), '|', ':');
    std::string value;
    if (texts.GetValue(language, value) || texts.GetValue("@", value))
        return value;
    return std::string();
}

}  // namespace launchet
