// Playing a media file into the meeting (getMediaInterface). Any thread; calls run on the SDK
// thread while the caller waits. Before initialize or after uninit a call returns its default.
// Outcomes of the playback requests come as IMediaCallback events.
#pragma once

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/IMediaCallback.h"

class IMedia {
public:
    enum Media_Video_Definition { MEDIA_DEF_LOW = 0, MEDIA_DEF_STANDARD = 1, MEDIA_DEF_HIGH = 2 };
    // The engine's values, unchanged.
    typedef int STOP_REASON;

    // One frame of a member's media stream: 32-bit pixels, top-down rows, all bytes kept.
    struct MediaFrame {
        int type = 0;
        ZString data;
        int width = 0;
        int height = 0;
        long long time = 0;
    };

    virtual void setCallback(IMediaCallback* callback) = 0;
    // name: an overlay picture of the engine (UTF-8), shown while nothing plays.
    virtual void setDefaultPicture(const ZString& name) = 0;
    // Registers picture as the picture shown while nothing plays, then plays file (UTF-8).
    virtual void startPlay(const ZString& file, const ZImage& picture) = 0;
    virtual void stopPlay() = 0;
    virtual void pausePlay(bool pause) = 0;
    virtual void setPlayPosition(int position) = 0;
    virtual Bridgeon::MediaInfo getMediaInfo() = 0;
    // Reach no engine: the definition is not the wrapper's to set.
    virtual void setDefinition(Media_Video_Definition definition) = 0;
    virtual Media_Video_Definition getDefinition() = 0;
    virtual Media_Video_Definition getDefinitionBySize(const ZSize& size) = 0;
    // False (frame untouched) when the member has no frame.
    virtual bool getMediaFrame(short termId, MediaFrame& frame) = 0;

protected:
    ~IMedia() = default;
};
