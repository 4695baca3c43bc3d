// Converting a local document with the meeting engine, one at a time; the outcome reaches one
// listener on the platform thread (progress, then success or a failure).
#pragma once

#include <map>
#include <string>
#include <vector>

class IFileConvertListener;

class IFileConvertManager {
public:
    struct CoverInfo {
        int first = 0;
        int second = 0;
    };
    struct DocConvertResponse {
        int result1 = 0;
        int result2 = 0;
        int result3 = 0;
        std::vector<std::string> pages;  // the page files, in page order
    };

    // Not owned; null stops the events. Installed on the platform thread (the call does not wait).
    virtual void setListener(IFileConvertListener* listener) = 0;
    // Null does nothing.
    virtual void convertFile(const char* szFilePath, const std::map<std::string, std::string>& params) = 0;
    virtual void cancelConvert() = 0;
    virtual bool isConverting() = 0;

protected:
    ~IFileConvertManager() = default;
};
