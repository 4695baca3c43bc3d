#include "Common/LogLevelSetting.h"

#include "Common/IConfigMgr.h"
#include "LogFile/LogLevel.h"

void ApplyStoredLogLevel(IConfigMgr* config, const std::string& loginKey) {
    if (!config)
        return;
    int32_t level = 0;
    config->ReadInt(loginKey, level, "LogLevel");
    if (level != 0)
        vtlog::SetLogLevel(level);
}

void ApplyLogLevelWord(const std::string& word, IConfigMgr* config, const std::string& loginKey) {
    int level = 0;
    if (vtlog::LevelFromWord(word, &level))
        vtlog::SetLogLevel(level);
    if (config)
        config->WriteInt(loginKey, vtlog::GetLogLevel(), "LogLevel");
}
