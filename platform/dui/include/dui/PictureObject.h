// A picture as an object for the rich edit (IOleObject, IViewObject, IPictureObject): a still
// picture, or an animated one (GIF and other animated formats, every frame with its delay).
// An animation runs only while a container watches the view (IViewObject::SetAdvise with a
// sink): on each frame it asks the sink to draw its rectangle again. The rich edit takes the sink
// away when the object's character leaves the document, which stops it. UI thread only.
#pragma once

#include <string>

#include "com/Ole.h"
#include "vtdui_export.h"

namespace DuiLib {

class IPictureObject : public IUnknown {
public:
    virtual int GetFrameCount() = 0;
    // Milliseconds frame is shown (delays under 20 ms count as 100 ms, as browsers show them).
    virtual int GetFrameDelay(int frame) = 0;
    virtual int GetCurrentFrame() = 0;
    virtual bool IsAnimating() = 0;
    // The path it was made from (UTF-8).
    virtual std::string GetPath() = 0;

protected:
    ~IPictureObject() = default;
};

VTDUI_API extern const IID IID_IPictureObject;
VTDUI_API extern const CLSID CLSID_PictureObject;

// Pictures larger than this (pixels per side) or with more frames are refused.
constexpr int kMaxPictureSide = 8192;
constexpr int kMaxPictureFrames = 1000;
// A GIF's canvas, which every frame is drawn on whatever the frame's own size, may not have more
// pixels than this.
constexpr int kMaxGifCanvasPixels = 4096 * 4096;

// Loads the picture at path and answers the interface riid of a new object (extent: the
// picture's size at the screen's logical DPI). E_FAIL when the file is no picture we can read.
VTDUI_API HRESULT CreatePictureObject(const std::string& path, const IID& riid, void** ppv);

}  // namespace DuiLib
