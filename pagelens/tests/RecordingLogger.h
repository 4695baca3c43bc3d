// A logger that keeps every line it is given, for the library's log texts.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "pagelens/NBlogger.h"

// Formats each logged line into text and keeps it with its level and module under one mutex, so a
// test can read the lines while other threads log.
struct LoggedLine {
    int level;
    std::string module;
    std::string text;
};

class RecordingLogger : public NBlogger {
public:
    int log(int level, const char* module, const char* format, va_list args) override {
        char buf[1024];
        std::vsnprintf(buf, sizeof buf, format, args);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({level, module, buf});
        return 0;
    }
    std::vector<LoggedLine> lines() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Whether some line holds the text.
    bool has(const std::string& part) {
        // Searches a copy from lines(), which takes the mutex itself; holding it here as well
        // would deadlock, since std::mutex is not recursive.
        for (const LoggedLine& l : lines())
            if (l.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<LoggedLine> m_lines;
};
