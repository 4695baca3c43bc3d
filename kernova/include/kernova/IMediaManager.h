// Playing a media file to the meeting. startPlay asks for the presenter right first and reports
// once to its result object; the other operations go straight to the SDK on the caller's thread.
#pragma once

#include <string>

#include "zutils/ZGeometry.h"
#include "kernova/IMediaListener.h"
#include "kernova/MediaRecords.h"
#include "zutils/ZImage.h"

class IMediaManager {
public:
    typedef int STOP_REASON;
    typedef int Media_Video_Definition;

    class OnStartPlayResult {
    public:
        virtual void onSuccess(long duration, const ZSize& size) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnStartPlayResult() = default;
    };

    // Not owned; null stops the events.
    virtual void setListener(IMediaListener* listener) = 0;
    // Success once the SDK opened the file; failures 21 (a start is pending), 24, 25 (presenter
    // right refused) and 3 (no answer). result is not owned and may be null.
    virtual void startPlay(const std::string& file, const ZImage& picture, OnStartPlayResult* result) = 0;
    virtual void stopPlay() = 0;
    virtual void pausePlay(bool pause) = 0;
    virtual void setPlayPosition(int position) = 0;
    // A copy made for this call.
    virtual CVT::MediaInfo getMediaInfo() = 0;
    virtual void setDefinition(Media_Video_Definition definition) = 0;
    virtual Media_Video_Definition getDefinition() = 0;
    virtual Media_Video_Definition getDefinitionBySize(const ZSize& size) = 0;
    // The frame is filled whatever the answer.
    virtual bool getMediaFrame(const std::string& idMember, CVT::MediaFrame& frame) = 0;

protected:
    ~IMediaManager() = default;
};
