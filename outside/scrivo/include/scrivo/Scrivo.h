// Scrivo, the log writer: one logger per process, reached through its ordinal entries. Every
// function may be called from any thread; lines are written whole, in the order the calls take
// the logger's lock.
//
// A line goes to the log file, an error line (level 3, and every assertion) also to the error
// file, and every line to the recent-text buffer, also while no file is open. Lines are
// "yyyy-MM-dd hh:mm:ss.zzz [thread id][level letter][module] text\n" in local time.
#pragma once

#include <cstdarg>

#include "scrivo_export.h"

extern "C" {

enum {
    SCRIVO_PATH_SIZE = 256,      // one path field of the open record, with its NUL
    SCRIVO_LOCATION_SIZE = 520,  // the buffer ScrivoLocation fills, with its NUL
};

// Entry 1's record. A path field without a NUL is refused. mode 0 appends to existing files, any
// other value starts them empty.
struct ScrivoOpenRecord {
    char logPath[SCRIVO_PATH_SIZE];
    char errPath[SCRIVO_PATH_SIZE];
    unsigned char mode;
};

enum ScrivoLevel { SCRIVO_DEBUG = 0, SCRIVO_INFO = 1, SCRIVO_WARN = 2, SCRIVO_ERROR = 3 };

// Entry 10's options. A size of 0 or less leaves the option as it is.
enum ScrivoOption {
    SCRIVO_OPT_MAX_FILE_SIZE = 0,  // bytes; a file that would grow past it moves to "<name>.1"
    SCRIVO_OPT_RECENT_SIZE = 1,    // bytes kept in the recent-text buffer (20480 at start)
};

// Entry 11's questions; any other gives -1.
enum ScrivoQuestion {
    SCRIVO_Q_RECENT_BYTES = 0,  // bytes now in the recent-text buffer
    SCRIVO_Q_LINES = 1,         // lines written since the process started
    SCRIVO_Q_IS_OPEN = 2,       // 1 while the files are open, else 0
};

// 1: opens both files (closing files opened before); true when both are open.
SCRIVO_API bool ScrivoOpen(const ScrivoOpenRecord* record);
// 2: flushes and closes the files; later lines are kept in the recent-text buffer only.
SCRIVO_API void ScrivoClose(void);
// 6: writes one line (one trailing line feed of the text is dropped); returns its length in
// bytes, 0 when nothing was written (no format).
SCRIVO_API int ScrivoWriteV(int level, const char* module, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
// 7: records a failed assertion as an error line of module kind ("Assert"); the caller goes on.
SCRIVO_API void ScrivoAssert(const char* condition, const char* kind, const char* file, int line);
// 8: copies the last at most size bytes of the recent text (no NUL); returns the count.
SCRIVO_API int ScrivoLastData(char* buffer, int size);
// 9: as 8; with wholeLines non-zero a line cut at the start of the copy is left out.
SCRIVO_API int ScrivoReadRecent(char* buffer, int size, int wholeLines);
// 10: sets an option.
SCRIVO_API void ScrivoSetOption(int option, int value);
// 11: answers a question about the logger.
SCRIVO_API int ScrivoQuery(int question);
// 12: forces written lines to the disk.
SCRIVO_API void ScrivoFlush(void);
// 13: writes the log file's path (the last one opened, "" before) into a buffer of
// SCRIVO_LOCATION_SIZE bytes, NUL-terminated, cut at a character boundary when longer.
SCRIVO_API void ScrivoLocation(char* buffer);

typedef bool (*ScrivoOpenFn)(const ScrivoOpenRecord*);
typedef void (*ScrivoVoidFn)(void);
typedef int (*ScrivoWriteVFn)(int, const char*, const char*, va_list);
typedef void (*ScrivoAssertFn)(const char*, const char*, const char*, int);
typedef int (*ScrivoCopyFn)(char*, int);
typedef int (*ScrivoReadRecentFn)(char*, int, int);
typedef void (*ScrivoSetOptionFn)(int, int);
typedef int (*ScrivoQueryFn)(int);
typedef void (*ScrivoLocationFn)(char*);

// The entries by ordinal (index 1 to 13; 0, 3, 4 and 5 are null). Cast to the entry's type above.
typedef void (*ScrivoEntry)(void);
SCRIVO_API extern const ScrivoEntry scrivo_ordinals[14];

}  // extern "C"
