// The process's one logger behind Scrivo's entries.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace scrivo {

class Logger {
public:
    static Logger& Instance();

    bool Open(const std::string& logPath, const std::string& errPath, bool truncate);
    void Close();
    void Flush();
    // Writes one finished line (the text without its line end).
    int Write(int level, std::string_view module, std::string_view text);
    size_t CopyRecent(char* buffer, size_t size, bool wholeLines);
    void SetOption(int option, int value);
    int Query(int question);
    std::string Location();

private:
    struct File {
        // -1 means closed.
        int fd = -1;
        std::string path;
        // Tracked here so that Append need not ask the system before each line.
        long long size = 0;
    };
    // These four take no lock: the public methods that call them already hold mutex_, which is not
    // recursive.
    bool OpenFile(File& f, const std::string& path, bool truncate);
    void CloseFile(File& f);
    void Append(File& f, const std::string& line);
    void Remember(const std::string& line);

    std::mutex mutex_;
    File log_, err_;
    std::string location_;
    std::string recent_;
    // recent_ may grow past this between trims.
    size_t recentLimit_ = 20480;
    // 0 means no limit.
    long long maxFileSize_ = 0;
    // Lines written since the process started, across reopened files.
    long long lines_ = 0;
};

}  // namespace scrivo
