// The account's "LogLevel" setting and the global log level.
#pragma once

#include <string>

class IConfigMgr;

// After a connect: a stored level other than 0 becomes the global level.
void ApplyStoredLogLevel(IConfigMgr* config, const std::string& loginKey);
// The service's log command: a known level word sets the global level; the level then in force is
// stored as the account's setting, so it applies again at the next connect.
void ApplyLogLevelWord(const std::string& word, IConfigMgr* config, const std::string& loginKey);
