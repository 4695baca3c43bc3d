// The video views' "Video" log lines, written through the process logger.
#pragma once

namespace confera {

void videoLogWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace confera
