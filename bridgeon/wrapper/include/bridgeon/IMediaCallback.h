// Media playback events, called on the SDK thread while registered (IMedia::setCallback). Records
// passed by reference live only during the call.
#pragma once

#include "bridgeon/BridgeonRecords.h"

class IMediaCallback {
public:
    virtual void mediaOpened(long /*duration*/, const ZSize& /*size*/) {}
    virtual void mediaStart(short /*termId*/) {}
    // reason: the engine's IMedia::STOP_REASON value.
    virtual void mediaStop(short /*termId*/, int /*reason*/) {}
    virtual void onMediaPause(short /*termId*/, bool /*paused*/) {}
    virtual void onSetPlayPosition(int /*position*/) {}
    virtual void memberMediaData(short /*termId*/) {}
    virtual void speedStatic(const Bridgeon::VideoStreamStatic& /*stat*/) {}

protected:
    ~IMediaCallback() = default;
};
