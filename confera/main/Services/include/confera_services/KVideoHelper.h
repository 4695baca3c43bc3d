// A video view: a widget or canvas item that shows one camera's pictures. It registers with the
// registry (KVideoUiControl) while it wants frames and unregisters before it changes its camera
// and, at the latest, in its destructor. GUI thread.
#pragma once

#include "plenova/VideoMgr.h"

class KVideoHelper {
public:
    virtual ~KVideoHelper() = default;

    // The camera the registry files the view under.
    virtual const Plenova::UsrCamID& usrCamID() = 0;
    // The size value the view asks the engine for; the registry subscribes the smallest of a
    // camera's views.
    virtual int videoShowSize() = 0;
    // A new frame of the view's camera.
    virtual void setVideoFrame(const Plenova::VideoImg& frame) = 0;
    // A frame was announced but could not be fetched.
    virtual void clearVideoFrame() = 0;
};
