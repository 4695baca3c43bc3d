// The wrapper's log: one finished line "[file:line:Class::function]:message" handed to the
// process-wide logger with the module "Wrapper"; nothing when no logger is set. Any thread.
#pragma once

#include <string>

class NBlogger;

namespace bridgeon {

void SetLogger(NBlogger* logger);
// The logger given to initialize, or null.
NBlogger* Logger();
void WrapperLog(int level, const char* file, int line, const char* function, const std::string& message);

}  // namespace bridgeon

#define BRIDGEON_LOG(level, function, message) \
    ::bridgeon::WrapperLog(level, __FILE__, __LINE__, function, message)
