// The media playback manager behind getMediaManager: startPlay goes through the presenter-gated
// start task, everything else to the SDK's media interface. Holds no state of its own.
#pragma once

#include "kernova/IMediaManager.h"

class MediaManager : public IMediaManager {
public:
    static MediaManager& instance();

    void setListener(IMediaListener* listener) override;
    void startPlay(const std::string& file, const ZImage& picture, OnStartPlayResult* result) override;
    void stopPlay() override;
    void pausePlay(bool pause) override;
    void setPlayPosition(int position) override;
    CVT::MediaInfo getMediaInfo() override;
    void setDefinition(Media_Video_Definition definition) override;
    Media_Video_Definition getDefinition() override;
    Media_Video_Definition getDefinitionBySize(const ZSize& size) override;
    bool getMediaFrame(const std::string& idMember, CVT::MediaFrame& frame) override;

    // A member left (platform thread): media that member plays is stopped.
    void onMemberLeft(short idTerminal);

private:
    MediaManager() = default;
};
