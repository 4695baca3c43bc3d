// The client's receiver of document-conversion events; every call comes on the platform thread.
#pragma once

#include "kernova/IFileConvertManager.h"

class IFileConvertListener {
public:
    virtual void coverStateChange(const IFileConvertManager::CoverInfo& info) = 0;
    virtual void localFailure(int type) = 0;
    virtual void coverFailure(int errNo) = 0;
    virtual void coverSuccess(const IFileConvertManager::DocConvertResponse& rslt) = 0;

protected:
    ~IFileConvertListener() = default;
};
