// IMedia over the engine's MediaMgr and its overlay store; the manager's events reach the
// registered IMediaCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IMedia.h"

// Keeps no playing state; position, pause and media information live in the engine's manager.
class MediaInterfaceImpl : public bridgeon::InterfaceObject<IMediaCallback>, public IMedia {
public:
    MediaInterfaceImpl();

    void setCallback(IMediaCallback* callback) override;
    void setDefaultPicture(const ZString& name) override;
    // picture is read during the call and may be released afterwards.
    void startPlay(const ZString& file, const ZImage& picture) override;
    void stopPlay() override;
    void pausePlay(bool pause) override;
    void setPlayPosition(int position) override;
    Bridgeon::MediaInfo getMediaInfo() override;
    void setDefinition(Media_Video_Definition definition) override;
    Media_Video_Definition getDefinition() override;
    Media_Video_Definition getDefinitionBySize(const ZSize& size) override;
    // Returns false without touching frame when there is no frame to give, so a caller may reuse
    // one object across calls.
    bool getMediaFrame(short termId, MediaFrame& frame) override;
};
