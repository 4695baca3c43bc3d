// The frame encoder: one captured image in, one frame container out. Keeps the previous image so
// block coding sends only changed rects. One per process, capture thread only.
#pragma once

#include <cstdint>

#include "core/AnalyzeSteps.h"
#include "core/ImageBuf.h"
#include "core/RectAnalyzer.h"
#include "core/RectEncoder.h"

namespace carvo {

// Joins the rect analysis and the block coding behind one abstract interface, with VEncode_imp as
// its implementation. The analyzer and the rect encoder are members, so their working buffers last
// from frame to frame, as do the settings, the previous image and the pending key-frame request. A
// caller gets an encoder from CreateEncoder, configures it with InitEncode and then passes each
// image to EncodeAFrame inside an EncodeFrameInfo.
constexpr int kFrameHeadSize = 18;
constexpr int kMaxTarget = 1920;

struct MouseCatchCfg {
    uint8_t catchPos = 1;
};

struct EncodeFrameInfo {
    int sn = 0;
    int sharer = -1;
    // A plain pointer without ownership: copying an EncodeFrameInfo shares the image and does not
    // duplicate its pixels.
    VImage* image = nullptr;
    int cursorX = 0;
    int cursorY = 0;
};

uint32_t FrameFlags(bool key, int width, int height, int depth, bool h264);
uint32_t CursorWord(int x, int y);

class VEncode {
public:
    // Must stay virtual, because CreateEncoder hands out a VEncode pointer and deleting through it
    // has to reach the destructor of VEncode_imp.
    virtual ~VEncode() = default;
    virtual int InitEncode(const EncodeCfg& cfg) = 0;
    virtual void Release() = 0;
    virtual const EncodeCfg& GetEncodeCfg() const = 0;
    virtual void SetMouseCatchCfg(const MouseCatchCfg& cfg) = 0;
    virtual MouseCatchCfg GetMouseCatchCfg() const = 0;
    virtual void RequestKeyFrame() = 0;
    virtual const EncodeFrameInfo& GetLastFrame() const = 0;
    virtual bool EncodeAFrame(CBuffer& out, EncodeFrameInfo& frame) = 0;
    virtual bool InitRGBDataByBmp(uint8_t* pixels, int sw, int sh, int tw, int th, VImage& image) = 0;
};

VEncode* CreateEncoder();

class VEncode_imp : public VEncode {
public:
    VEncode_imp();
    ~VEncode_imp() override;
    int InitEncode(const EncodeCfg& cfg) override;
    void Release() override;
    const EncodeCfg& GetEncodeCfg() const override { return cfg_; }
    void SetMouseCatchCfg(const MouseCatchCfg& cfg) override;
    MouseCatchCfg GetMouseCatchCfg() const override { return mouse_; }
    // Only sets a flag, so it produces no output itself, and requests made while the flag is set
    // count as one.
    void RequestKeyFrame() override { keyFrame_ = true; }
    const EncodeFrameInfo& GetLastFrame() const override { return lastFrame_; }
    bool EncodeAFrame(CBuffer& out, EncodeFrameInfo& frame) override;
    bool InitRGBDataByBmp(uint8_t* pixels, int sw, int sh, int tw, int th, VImage& image) override;

private:
    bool PrepareAnalysis(EncodeFrameInfo& frame);
    uint32_t WriteFrame(CBuffer& out);
    int DoNBCMEncode(uint8_t* out, int room, bool& key);

    EncodeCfg cfg_;
    MouseCatchCfg mouse_;
    EncodeFrameInfo* current_ = nullptr;
    // Starts set, since a new encoder has an empty prevImage_ and nothing to compare its first
    // frame with.
    bool keyFrame_ = true;
    EncodeFrameInfo lastFrame_;
    VImage prevImage_;
    RectAnalyzer analyzer_;
    RectEncoder rectEncoder_;
};

}  // namespace carvo
