#include "core/VEncode.h"

#include <chrono>
#include <cstring>

#include "CarvoLog.h"
#include "PictureHelpers.h"

namespace carvo {

namespace {

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

long long MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

}  // namespace

uint32_t FrameFlags(bool key, int width, int height, int depth, bool h264) {
    return (key ? 1u : 0u) | ((static_cast<uint32_t>(width) & 0x7FF) << 1) |
           ((static_cast<uint32_t>(height) & 0x7FF) << 12) | ((static_cast<uint32_t>(depth) & 0x3F) << 23) |
           ((h264 ? 1u : 0u) << 29);
}

uint32_t CursorWord(int x, int y) {
    return ((static_cast<uint32_t>(x) & 0x7FF) << 8) | ((static_cast<uint32_t>(y) & 0x7FF) << 19);
}

VEncode* CreateEncoder() { return new VEncode_imp(); }

VEncode_imp::VEncode_imp() { lastFrame_.image = &prevImage_; }

VEncode_imp::~VEncode_imp() { Release(); }

void VEncode_imp::Release() {
    keyFrame_ = true;
    lastFrame_.sn = 0;
    lastFrame_.sharer = -1;
    lastFrame_.cursorX = lastFrame_.cursorY = 0;
    prevImage_.ClearImage();
    analyzer_.Release();
    rectEncoder_.Reset();
}

int VEncode_imp::InitEncode(const EncodeCfg& cfg) {
    Release();
    ShrLog(kDebug,
           "InitEncode(size:%d): bSaveBlkLog:%d, bitsPixel:%d, smallBlkJpgLv:%d, bigBlkJpgLv:%d, "
           "bEncodeByH264:%d(crf:%d, fps:%d, kbps:%d, pf:%s)!",
           static_cast<int>(sizeof(EncodeCfg)), cfg.bSaveBlkLog, cfg.bitsPixel, cfg.smallBlkJpgLv,
           cfg.bigBlkJpgLv, cfg.bEncodeByH264, cfg.crf, cfg.fps, cfg.kbps, cfg.profile.c_str());
    if (cfg.bEncodeByH264)
        rectEncoder_.SetH264(cfg.crf, cfg.fps, cfg.kbps, cfg.profile);
    else
        rectEncoder_.SetJpegLevels(cfg.smallBlkJpgLv, cfg.bigBlkJpgLv);
    cfg_ = cfg;
    for (const AnalyzeStepDef* s : cfg_.steps) {
        std::string text;
        s->DescribeParams(text);
        ShrLog(kDebug, "    %s:%s", StepName(s->stepId), text.c_str());
    }
    return 0;
}

void VEncode_imp::SetMouseCatchCfg(const MouseCatchCfg& cfg) {
    if (cfg.catchPos == mouse_.catchPos)
        return;
    mouse_ = cfg;
    ShrLog(kInfo, "MouseCatchCfg: catchPos:%d", cfg.catchPos);
}

bool VEncode_imp::InitRGBDataByBmp(uint8_t* pixels, int sw, int sh, int tw, int th, VImage& image) {
    if (tw > kMaxTarget || th > kMaxTarget)
        return false;
    image.ClearImage();
    if (sw < tw || sh < th) {
        tw = sw;
        th = sh;
    }
    if (cfg_.bEncodeByH264) {
        tw = (tw + 7) / 8 * 8;
        th = (th + 3) / 4 * 4;
    }
    if (tw != sw || th != sh) {
        // Scaled in both modes: a smaller target must not keep the source's geometry.
        image.SetGeometry(0, 0, tw, th, 32);
        const uint32_t n = static_cast<uint32_t>(th) * static_cast<uint32_t>(image.stride);
        if (!image.pixels.Reserve(n))
            return false;
        image.pixels.SetLength(n);
        if (sw > 0 && sh > 0 && tw > 0 && th > 0) {
            Picture src, dst;
            PictureFill(src, pixels, AV_PIX_FMT_BGRA, sw, sh);
            PictureFill(dst, image.pixels.Data(), AV_PIX_FMT_BGRA, tw, th);
            if (!ScalePicture(src, AV_PIX_FMT_BGRA, sw, sh, dst, AV_PIX_FMT_BGRA, tw, th))
                return false;
        }
    } else {
        image.SetGeometry(0, 0, tw, th, 32);
        const uint32_t n = static_cast<uint32_t>(th) * static_cast<uint32_t>(image.stride);
        image.pixels.Attach(pixels, n, n, false);
    }
    if (cfg_.bitsPixel < 24)
        MaskColors(image, DepthMask(cfg_.bitsPixel));
    return true;
}

bool VEncode_imp::PrepareAnalysis(EncodeFrameInfo& frame) {
    current_ = &frame;
    if (cfg_.bEncodeByH264)
        return true;
    VImage& img = *frame.image;
    if (!prevImage_.SameGeometry(img) || prevImage_.bpp != img.bpp) {
        ShrLog(kDebug, "Encode info:(%dx%d-%dx%d)", img.left, img.top, img.Width(), img.Height());
        if (!prevImage_.CreateImage(0, 0, img.Width(), img.Height(), img.bpp, 0xFEFEFEFE))
            return false;
    } else if (keyFrame_) {
        prevImage_.FillImage(0xFEFEFEFE);
    }
    analyzer_.Reset(&cfg_, &prevImage_, &img, frame.sn);
    return analyzer_.Analyze() >= 0;
}

int VEncode_imp::DoNBCMEncode(uint8_t* out, int room, bool& key) {
    if (cfg_.bEncodeByH264) {
        const int n = rectEncoder_.WriteH264(out, room, key);
        return n > 0 ? n : 0;
    }
    int written = 0;
    for (RectInfo* r = analyzer_.FirstXOrderRect(); r; r = r->nextX) {
        if (!r->IsValied() || r->IsEmpty())
            continue;
        const int n = rectEncoder_.EncodeRect(r, out + written, room - written);
        if (n >= 0)
            written += n;
    }
    return written;
}

uint32_t VEncode_imp::WriteFrame(CBuffer& out) {
    VImage& img = *current_->image;
    const uint32_t pos = out.Length();
    const uint64_t want = static_cast<uint64_t>(pos) + img.pixels.Length() + 102400;
    if (want > 0xFFFFFFFFu || !out.Reserve(static_cast<uint32_t>(want))) {
        ShrLog(kWarn, "encode buff not enough!, size:%d", static_cast<int>(want));
        return 0;
    }
    uint8_t* head = out.Data() + pos;
    const int depth = RoundBitsPixel(cfg_.bitsPixel);
    head[0] = 0x01;
    head[1] = 0x01;
    Put32(head + 2, static_cast<uint32_t>(current_->sn));
    Put32(head + 6, static_cast<uint32_t>(current_->sharer));
    Put32(head + 10, FrameFlags(keyFrame_, img.Width(), img.Height(), depth, cfg_.bEncodeByH264));
    Put32(head + 14, 0);
    rectEncoder_.SetFrame(&img, depth, cfg_.bSaveBlkLog);
    const auto t = std::chrono::steady_clock::now();
    uint8_t* payload = head + kFrameHeadSize;
    int room = static_cast<int>(out.Capacity() - pos - kFrameHeadSize);
    int n = DoNBCMEncode(payload, room, keyFrame_);
    Put32(head + 10, FrameFlags(keyFrame_, img.Width(), img.Height(), depth, cfg_.bEncodeByH264));
    if (cfg_.bShowStepTime)
        ShrLog(kDebug, "Step:%s, Used Time:%d", "DoEncode", static_cast<int>(MsSince(t)));
    if (!prevImage_.CopyImage(img))
        prevImage_.ClearImage();
    lastFrame_.sn = current_->sn;
    lastFrame_.sharer = current_->sharer;
    if (mouse_.catchPos &&
        (current_->cursorX != lastFrame_.cursorX || current_->cursorY != lastFrame_.cursorY) &&
        n + 4 <= room) {
        Put32(payload + n, CursorWord(current_->cursorX, current_->cursorY));
        n += 4;
        lastFrame_.cursorX = current_->cursorX;
        lastFrame_.cursorY = current_->cursorY;
    }
    Put32(head + 14, static_cast<uint32_t>(n));
    out.SetLength(pos + kFrameHeadSize + static_cast<uint32_t>(n));
    // Every block-coded frame is packed again as a whole at level 9; it goes packed when that saves
    // at least 12 bytes (the room ends there), however much of it is compressed blocks already.
    if (!cfg_.bEncodeByH264 && out.Length() > 100 && n > 12) {
        // the output may begin with bytes of the caller's: the packed frame goes after them too
        CBuffer scratch;
        if (scratch.Reserve(out.Length() - 12)) {
            const int z = Encode_Data2Zip(payload, n, scratch.Data() + pos + kFrameHeadSize,
                                          static_cast<int>(scratch.Capacity() - pos) - kFrameHeadSize, 9);
            if (z > 0) {
                std::memcpy(scratch.Data(), out.Data(), pos + kFrameHeadSize);
                Put32(scratch.Data() + pos + 14, static_cast<uint32_t>(z));
                scratch.SetLength(pos + kFrameHeadSize + static_cast<uint32_t>(z));
                out.Swap(scratch);
            }
        }
    }
    return out.Length();
}

bool VEncode_imp::EncodeAFrame(CBuffer& out, EncodeFrameInfo& frame) {
    const auto t = std::chrono::steady_clock::now();
    if (!frame.image) {
        ShrLog(kError, "%s", "EncodeAFrame: Input rgbData is NULL!");
        return false;
    }
    if (!PrepareAnalysis(frame))
        return false;
    const uint32_t n = WriteFrame(out);
    if (!cfg_.bEncodeByH264)
        analyzer_.Release();
    current_ = nullptr;
    if (n == 0)
        return false;
    ShrLog(kDebug, "EncodeAFrame: sn:%d, IFrame:%d, size:%d(%.2fK), used:%d", frame.sn, keyFrame_ ? 1 : 0,
           static_cast<int>(out.Length()), out.Length() / 1024.0, static_cast<int>(MsSince(t)));
    keyFrame_ = false;
    return true;
}

}  // namespace carvo
