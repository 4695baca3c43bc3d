// Conversion events, called on the SDK thread while registered (IFileConvert::setCallback). Records
// live only during the call.
#pragma once

#include "bridgeon/IFileConvert.h"

class IFileConvertCallback {
public:
    virtual void coverStateChange(const IFileConvert::COVER_INFO& info) = 0;
    // error: the engine's local file error (1 not found, 2 unreadable).
    virtual void localFailure(int error) = 0;
    // code: the conversion service's failure.
    virtual void coverFailure(int code) = 0;
    virtual void coverSuccess(const Bridgeon::DocConvertResponse& response) = 0;

protected:
    ~IFileConvertCallback() = default;
};
