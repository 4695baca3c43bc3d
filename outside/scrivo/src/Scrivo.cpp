/*
 * Exposes the process's one logger as plain C functions and as a table of the same functions
 * reached by index. The entries check and convert their C arguments, then pass the work to
 * scrivo::Logger::Instance(), which holds the shared state and does the locking. Text is formatted
 * here, before the logger sees it, so the logger deals in finished strings only. Nothing has to be
 * opened first: a line written without open files still reaches the recent text.
 */
#include "scrivo/Scrivo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ScrivoLogger.h"

namespace {

// Longest formatted text kept; longer ones are cut.
constexpr size_t kMaxText = 64 * 1024;

// The array reference fixes the field size at compile time. strnlen returns that full size when no
// NUL is found, so an unterminated field is refused like an empty one, without reading past its
// end.
bool FieldPath(const char (&field)[SCRIVO_PATH_SIZE], std::string& out) {
    size_t n = strnlen(field, SCRIVO_PATH_SIZE);
    if (n == 0 || n == SCRIVO_PATH_SIZE)
        return false;
    out.assign(field, n);
    return true;
}

// Turns an exception, such as a failed allocation, into onError, since C callers cannot catch one.
// f must return a value, because onError takes its type.
template <class F>
auto Guard(F&& f, decltype(f()) onError) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        return onError;
    }
}

}  // namespace

extern "C" {

bool ScrivoOpen(const ScrivoOpenRecord* record) {
    return Guard(
        [&] {
            std::string log, err;
            if (!record || !FieldPath(record->logPath, log) || !FieldPath(record->errPath, err))
                return false;
            return scrivo::Logger::Instance().Open(log, err, record->mode != 0);
        },
        false);
}

void ScrivoClose(void) { scrivo::Logger::Instance().Close(); }

int ScrivoWriteV(int level, const char* module, const char* format, va_list args) {
    if (!format)
        return 0;
    return Guard(
        [&] {
            char small[1024];
            va_list copy;
            // Formatting uses up a va_list, and a long text needs a second pass over args, so the
            // first pass works on a copy.
            va_copy(copy, args);
            int n = std::vsnprintf(small, sizeof small, format, copy);
            va_end(copy);
            if (n < 0)
                return 0;
            std::string text;
            // n leaves out the NUL: 1023 characters fit the small buffer, while 1024 take the
            // second pass.
            if (size_t(n) < sizeof small) {
                text.assign(small, size_t(n));
            } else {
                text.resize(std::min(size_t(n), kMaxText));
                // The extra byte is the string's own terminator, where vsnprintf puts its NUL.
                std::vsnprintf(text.data(), text.size() + 1, format, args);
            }
            return scrivo::Logger::Instance().Write(level, module ? module : "", text);
        },
        0);
}

void ScrivoAssert(const char* condition, const char* kind, const char* file, int line) {
    Guard(
        [&] {
            std::string text = "failed: ";
            text += condition ? condition : "";
            text += " (";
            text += file ? file : "";
            text += ":" + std::to_string(line) + ")";
            scrivo::Logger::Instance().Write(SCRIVO_ERROR, kind ? kind : "Assert", text);
            // The value is unused; it gives Guard a return type.
            return 0;
        },
        0);
}

// Copies raw bytes and adds no NUL, so the returned count is the only mark of where the text ends.
int ScrivoLastData(char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    return int(scrivo::Logger::Instance().CopyRecent(buffer, size_t(size), false));
}

int ScrivoReadRecent(char* buffer, int size, int wholeLines) {
    if (!buffer || size <= 0)
        return 0;
    return int(scrivo::Logger::Instance().CopyRecent(buffer, size_t(size), wholeLines != 0));
}

void ScrivoSetOption(int option, int value) { scrivo::Logger::Instance().SetOption(option, value); }

int ScrivoQuery(int question) { return scrivo::Logger::Instance().Query(question); }

void ScrivoFlush(void) { scrivo::Logger::Instance().Flush(); }

void ScrivoLocation(char* buffer) {
    if (!buffer)
        return;
    std::string loc = Guard([] { return scrivo::Logger::Instance().Location(); }, std::string());
    size_t n = std::min(loc.size(), size_t(SCRIVO_LOCATION_SIZE - 1));
    // If the first dropped byte continues a character, the cut moves back to its lead byte: for C3
    // A9 cut before A9, both bytes go.
    while (n > 0 && n < loc.size() && (static_cast<unsigned char>(loc[n]) & 0xC0) == 0x80)
        --n;  // never cut a UTF-8 sequence
    std::memcpy(buffer, loc.data(), n);
    buffer[n] = '\0';
}

// Callers find entries by position, so a slot must keep its index and unused ones stay null. An
// entry has to be cast back to its real signature before it is called.
const ScrivoEntry scrivo_ordinals[14] = {
    nullptr,
    reinterpret_cast<ScrivoEntry>(&ScrivoOpen),
    reinterpret_cast<ScrivoEntry>(&ScrivoClose),
    nullptr,
    nullptr,
    nullptr,
    reinterpret_cast<ScrivoEntry>(&ScrivoWriteV),
    reinterpret_cast<ScrivoEntry>(&ScrivoAssert),
    reinterpret_cast<ScrivoEntry>(&ScrivoLastData),
    reinterpret_cast<ScrivoEntry>(&ScrivoReadRecent),
    reinterpret_cast<ScrivoEntry>(&ScrivoSetOption),
    reinterpret_cast<ScrivoEntry>(&ScrivoQuery),
    reinterpret_cast<ScrivoEntry>(&ScrivoFlush),
    reinterpret_cast<ScrivoEntry>(&ScrivoLocation),
};

}  // extern "C"
