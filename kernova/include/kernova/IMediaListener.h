// The client's receiver of media-player events; every call comes on the core's platform thread.
#pragma once

#include <string>

#include "kernova/MediaRecords.h"

class IMediaListener {
public:
    virtual void onMediaStart(const std::string& idMember) = 0;
    virtual void onMediaStop(const std::string& idMember, int reason) = 0;
    virtual void onMediaPause(const std::string& idMember, bool paused) = 0;
    virtual void onSetPlayPosition(int position) = 0;
    virtual void onMemberMediaData(const std::string& idMember) = 0;
    virtual void onSpeedStatic(const CVT::StreamStatistics& statistics) = 0;

protected:
    ~IMediaListener() = default;
};
