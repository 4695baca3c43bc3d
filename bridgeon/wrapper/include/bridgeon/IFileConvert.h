// Converting a document by the meeting service before it is shown (getFileConvertInterface). Any
// thread; calls run on the SDK thread while the caller waits. Progress and outcome come as
// IFileConvertCallback events, which name no request: they belong to whatever conversion runs.
#pragma once

#include "bridgeon/BridgeonRecords.h"

class IFileConvertCallback;

class IFileConvert {
public:
    // Progress as the engine reports it.
    struct COVER_INFO {
        int first = 0;
        int second = 0;
    };

    virtual void setCallback(IFileConvertCallback* callback) = 0;
    // file: UTF-8 path; null does nothing. The parameters go to the service as they are.
    virtual void convertFile(const char* file, ZMap<ZString, ZString>& parameters) = 0;
    virtual void cancelConvert() = 0;
    virtual bool isConverting() = 0;

protected:
    ~IFileConvert() = default;
};
