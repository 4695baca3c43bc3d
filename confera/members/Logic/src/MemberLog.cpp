/*
 * Generates the printf-style log functions of the members module, which forward to Scrivo under
 * the tag "Member" and differ just in level.
 */
#include "confera_members_logic/MemberLog.h"

#include <cstdarg>

#include "scrivo/Scrivo.h"

namespace confera_members {

// Uses the va_list form ScrivoWriteV, because a variadic function cannot pass its "..." on.
#define CONFERA_MEMBER_LOG(name, level)                \
    void name(const char* format, ...) {               \
        va_list args;                                  \
        va_start(args, format);                        \
        ScrivoWriteV((level), "Member", format, args); \
        va_end(args);                                  \
    }

CONFERA_MEMBER_LOG(memberLogDebug, SCRIVO_DEBUG)
CONFERA_MEMBER_LOG(memberLogInfo, SCRIVO_INFO)
CONFERA_MEMBER_LOG(memberLogWarn, SCRIVO_WARN)
CONFERA_MEMBER_LOG(memberLogError, SCRIVO_ERROR)

#undef CONFERA_MEMBER_LOG

}  // namespace confera_members
