#include "core/RectEncoder.h"

#include <climits>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "CarvoLog.h"
#include "PictureHelpers.h"

namespace carvo {

namespace {

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

int BitsPerIndex(int n)
{
    return n <= 2 ? 1 : (n <= 4 ? 2 : 4);
}

int PaletteIndexOf(const std::vector<uint32_t>& palette, uint32_t c)
{
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c)
            return static_cast<int>(i);
    return -1;
}

uint32_t PixelAt(const VImage* img, int x, int y)
{
    uint32_t v;
    std::memcpy(&v, img->PixelAddr(x, y), 4);
    return v;
}

}  // namespace

const char* BlockTypeName(int type)
{
    static const char* const names[] = {"mousePos", "mouseShape", "1Color", "BitColor", "Index", "Raw",
                                        "Jpg",      "Copy",       "Thumbnail", "Zlib",   "h264"};
    return type >= 0 && type <= 10 ? names[type] : "Unknow";
}

uint64_t BlockHead(int type, int x, int y, int w, int h, int colors)
{
    return (static_cast<uint64_t>(type) & 0xFF) | ((static_cast<uint64_t>(x) & 0x7FF) << 8) |
           ((static_cast<uint64_t>(y) & 0x7FF) << 19) | ((static_cast<uint64_t>(h) & 0x7FF) << 30) |
           ((static_cast<uint64_t>(w) & 0x7FF) << 41) | ((static_cast<uint64_t>(colors) & 0xFF) << 52);
}

int Encode_Data2Zip(const uint8_t* src, int srcLen, uint8_t* out, int room, int level)
{
    if (room < 4) {
        ShrLog(kError, "%s", "Encode_Data2Zip buf too samll!");
        return -1;
    }
    Put32(out, BLK_ZLIB);
    uLongf destLen = static_cast<uLongf>(room - 4);
    if (compress2(out + 4, &destLen, src, static_cast<uLong>(srcLen), level) != Z_OK)
        return -1;
    Put32(out, BLK_ZLIB | ((static_cast<uint32_t>(destLen) & 0xFFFFFF) << 8));
    return 4 + static_cast<int>(destLen);
}

RectEncoder::RectEncoder() : indexMap_(new ColorSetStore) {}

RectEncoder::~RectEncoder()
{
    Reset();
}

void RectEncoder::SetJpegLevels(int small, int big)
{
    smallJpg_ = small;
    bigJpg_ = big;
}

void RectEncoder::SetH264(int crf, int fps, int kbps, const std::string& profile)
{
    crf_ = crf;
    fps_ = fps;
    bitRate_ = kbps * 1000;
    profile_ = profile;
    CloseH264Encoder(h264_);
    h264_ = nullptr;
}

void RectEncoder::SetFrame(const VImage* image, int depth, bool logRects)
{
    image_ = image;
    rectId_ = 0;
    depth_ = depth;
    bytesPerPixel_ = (depth + 7) / 8;
    logRects_ = logRects;
}

void RectEncoder::Reset()
{
    image_ = nullptr;
    rect_ = nullptr;
    CloseH264Encoder(h264_);
    h264_ = nullptr;
}

void RectEncoder::LogRect(const uint8_t* block, int length)
{
    const RectInfo* r = rect_;
    if (length < 0) {
        ShrLog(kError, "Encode Rect Err(l=%-5d,t=%-5d, w=%-5d, h=%-5d)\n", r->left, r->top, r->Width(), r->Height());
    } else if (logRects_) {
        ShrLog(kDebug, "Encode Rect(id:%d, l=%-5d,t=%-5d, w=%-5d, h=%-5d), Colors=%-5d, Len=%-5d, encodeType=%s\n",
               rectId_, r->left, r->top, r->Width(), r->Height(), r->colors ? r->colors->count : -1, length,
               BlockTypeName(block ? block[0] : -1));
    }
}

int RectEncoder::Write1Color(uint8_t* out, int room)
{
    const int len = 8 + bytesPerPixel_;
    if (room < len)
        return -1;
    const std::vector<uint32_t> colors = rect_->colors->Colors();
    Put64(out, BlockHead(BLK_1COLOR, rect_->left, rect_->top, rect_->Width(), rect_->Height(), 0));
    PixelToDepth(colors.empty() ? PixelAt(image_, rect_->left, rect_->top) : colors[0], out + 8, depth_);
    return len;
}

int RectEncoder::WritePalette(uint8_t* out, int room, const std::vector<uint32_t>& palette)
{
    const int n = static_cast<int>(palette.size());
    if (room < n * bytesPerPixel_)
        return -1;
    for (int i = 0; i < n; ++i)
        PixelConvert(reinterpret_cast<const uint8_t*>(&palette[static_cast<size_t>(i)]), 32,
                     out + i * bytesPerPixel_, depth_, 1);
    return n * bytesPerPixel_;
}

int RectEncoder::WriteBitColor(uint8_t* out, int room)
{
    const std::vector<uint32_t> palette = rect_->colors->Colors();
    const int n = static_cast<int>(palette.size());
    const int bits = BitsPerIndex(n);
    const long long w = rect_->Width(), h = rect_->Height();
    const long long len = 8 + static_cast<long long>(n) * bytesPerPixel_ + (w * h * bits + 7) / 8;
    if (len > room)
        return -1;
    Put64(out, BlockHead(BLK_BITCOLOR, rect_->left, rect_->top, rect_->Width(), rect_->Height(), n));
    uint8_t* p = out + 8 + WritePalette(out + 8, room - 8, palette);
    std::memset(p, 0, static_cast<size_t>((w * h * bits + 7) / 8));
    int bitPos = 0;
    for (int y = rect_->top; y < rect_->bottom; ++y) {
        for (int x = rect_->left; x < rect_->right; ++x) {
            const int idx = PaletteIndexOf(palette, PixelAt(image_, x, y));
            if (idx < 0)
                return -1;
            p[bitPos / 8] |= static_cast<uint8_t>(idx << (8 - bits - bitPos % 8));
            bitPos += bits;
        }
    }
    return static_cast<int>(len);
}

int RectEncoder::WriteIndex(uint8_t* out, int room)
{
    const std::vector<uint32_t> palette = rect_->colors->Colors();
    const int n = static_cast<int>(palette.size());
    const long long len = 8 + static_cast<long long>(n) * bytesPerPixel_ +
                          static_cast<long long>(rect_->Width()) * rect_->Height();
    if (len > room)
        return -1;
    Put64(out, BlockHead(BLK_INDEX, rect_->left, rect_->top, rect_->Width(), rect_->Height(), n));
    uint8_t* p = out + 8 + WritePalette(out + 8, room - 8, palette);
    indexMap_->Reset(256);
    for (int i = 0; i < n; ++i)
        indexMap_->SetColorAt(i, palette[static_cast<size_t>(i)]);
    for (int y = rect_->top; y < rect_->bottom; ++y) {
        for (int x = rect_->left; x < rect_->right; ++x) {
            const int idx = indexMap_->ColorIndexOf(PixelAt(image_, x, y));
            if (idx < 0)
                return -1;
            *p++ = static_cast<uint8_t>(idx);
        }
    }
    return static_cast<int>(len);
}

int RectEncoder::WriteRaw(uint8_t* out, int room)
{
    const long long rowBytes = static_cast<long long>(rect_->Width()) * bytesPerPixel_;
    const long long len = 8 + rowBytes * rect_->Height();
    if (len > room)
        return -1;
    Put64(out, BlockHead(BLK_RAW, rect_->left, rect_->top, rect_->Width(), rect_->Height(), 0));
    PlaneDesc src{image_->PixelAddr(rect_->left, rect_->top), image_->stride, 32};
    PlaneOut dst{out + 8, static_cast<int>(rowBytes), depth_};
    if (PlaneConvert(src, dst, rect_->Width(), rect_->Height()) < 0)
        return -1;
    return static_cast<int>(len);
}

int RectEncoder::WriteJpg(uint8_t* out, int room)
{
    if (room < 9)
        return -1;
    StandardJpegCompressor jpeg;
    const bool big = rect_->Width() >= 200 && rect_->Height() >= 200;
    jpeg.SetJpegQuality(big ? bigJpg_ : smallJpg_);
    jpeg.SetInputFormat(3);
    const int n = jpeg.CompressJpeg(image_->PixelAddr(rect_->left, rect_->top), rect_->Width(), rect_->Height(),
                                    image_->stride, out + 9, room - 9);
    if (n < 0)
        return -1;
    // The length field holds 20 bits: a longer JPEG could not be decoded.
    if (n > 0xFFFFF)
        return -1;
    out[0] = BLK_JPG;
    const uint64_t head = (static_cast<uint64_t>(rect_->left) & 0x7FF) |
                          ((static_cast<uint64_t>(rect_->top) & 0x7FF) << 11) |
                          ((static_cast<uint64_t>(rect_->Height()) & 0x7FF) << 22) |
                          ((static_cast<uint64_t>(rect_->Width()) & 0x7FF) << 33) |
                          ((static_cast<uint64_t>(n) & 0xFFFFF) << 44);
    Put64(out + 1, head);
    return 9 + n;
}

int RectEncoder::EncodeRect(const RectInfo* rect, uint8_t* out, int room)
{
    rect_ = rect;
    std::vector<uint8_t> block;
    int len = -1;
    const ColorSet* set = rect->colors;
    const long long pixels = static_cast<long long>(rect->Width()) * rect->Height();
    const size_t scratch = static_cast<size_t>(pixels) * bytesPerPixel_ + 4096;
    const int n = set ? set->count : INT_MAX;
    const bool overflow = !set || set->IsOverflow();
    if (!overflow && n == 1) {
        block.resize(scratch);
        len = Write1Color(block.data(), static_cast<int>(block.size()));
        LogRect(block.data(), len);
    } else if (!overflow && n <= 16) {
        block.resize(scratch);
        len = WriteBitColor(block.data(), static_cast<int>(block.size()));
        LogRect(block.data(), len);
        if (len > 0) {
            std::vector<uint8_t> z(static_cast<size_t>(len));
            const int zl = Encode_Data2Zip(block.data(), len, z.data(), len, 7);
            if (zl > 0 && zl < len) {
                std::memcpy(block.data(), z.data(), static_cast<size_t>(zl));
                len = zl;
            }
        }
    } else {
        const long long ratio = overflow ? 1 : pixels / n;
        std::vector<uint8_t> idx, jpg, raw, zbuf(scratch);
        int idxLen = -1, jpgLen = -1, rawLen = -1;
        if (depth_ > 8 && !overflow && n <= 64 && ratio > 2) {
            idx.resize(scratch);
            idxLen = WriteIndex(idx.data(), static_cast<int>(idx.size()));
            if (idxLen > 0) {
                const int zl = Encode_Data2Zip(idx.data(), idxLen, zbuf.data(), static_cast<int>(zbuf.size()), 7);
                if (zl > 0 && zl < idxLen) {
                    std::memcpy(idx.data(), zbuf.data(), static_cast<size_t>(zl));
                    idxLen = zl;
                }
            }
            LogRect(idx.data(), idxLen);
        }
        const bool haveIndex = idxLen > 0;
        if (depth_ > 8 && (overflow || n > 32) && !haveIndex) {
            jpg.resize(scratch);
            jpgLen = WriteJpg(jpg.data(), static_cast<int>(jpg.size()));
            LogRect(jpg.data(), jpgLen);
        }
        if (!haveIndex) {
            raw.resize(scratch);
            rawLen = WriteRaw(raw.data(), static_cast<int>(raw.size()));
            if (rawLen > 0) {
                const int zl = Encode_Data2Zip(raw.data(), rawLen, zbuf.data(), static_cast<int>(zbuf.size()), 7);
                if (zl > 0) {
                    std::memcpy(raw.data(), zbuf.data(), static_cast<size_t>(zl));
                    rawLen = zl;
                }
            }
            LogRect(raw.data(), rawLen);
        }
        long long best = INT_MAX;
        const std::vector<uint8_t>* win = nullptr;
        if (idxLen > 0 && idxLen < best) {
            best = idxLen;
            win = &idx;
        }
        if (rawLen > 0 && rawLen < best) {
            best = rawLen;
            win = &raw;
        }
        if (jpgLen > 0 && static_cast<long long>(jpgLen) * 11 / 10 < best) {
            best = jpgLen;
            win = &jpg;
        }
        if (win) {
            if (logRects_)
                ShrLog(kDebug, "select len:%d", static_cast<int>(best));
            block = *win;
            len = static_cast<int>(best);
        }
    }
    ++rectId_;
    if (len < 0)
        return -1;
    if (len > room) {
        ShrLog(kError, "Encode buffer over!");
        return -1;
    }
    std::memcpy(out, block.data(), static_cast<size_t>(len));
    return len;
}

int RectEncoder::WriteH264(uint8_t* out, int room, bool& keyFrame)
{
    if (room < 4)
        return -1;
    Put32(out, BLK_H264);
    const int w = image_->Width(), h = image_->Height();
    if (h264_ && (H264EncoderWidth(h264_) != w || H264EncoderHeight(h264_) != h)) {
        CloseH264Encoder(h264_);
        h264_ = nullptr;
    }
    if (!h264_) {
        ShrLog(kDebug, "openEncH264(%d,%d)", w, h);
        h264_ = OpenH264Encoder(w, h, 1, static_cast<float>(crf_), bitRate_, fps_, 3600, "superfast", "zerolatency",
                                profile_.empty() ? "high444" : profile_.c_str());
        keyFrame = true;
        if (!h264_) {
            ShrLog(kError, "%s", "openEncH264 failed!");
            return -1;
        }
    }
    std::vector<uint8_t> yuv;
    const int yuvSize = PictureSize(AV_PIX_FMT_YUV420P, w, h) + 256;
    try {
        yuv.resize(static_cast<size_t>(yuvSize));
    } catch (const std::bad_alloc&) {
        ShrLog(kWarn, "not enough memery for yuv: %d", yuvSize);
        return -1;
    }
    ConvertPicture(AV_PIX_FMT_BGRA, image_->pixels.Data(), AV_PIX_FMT_YUV420P, yuv.data(), w, h);
    int type = keyFrame ? 1 : 0;
    float crf = 0;
    const int n = EncodeH264Picture(h264_, AV_PIX_FMT_YUV420P, yuv.data(), w, h, type, out + 4, room - 4, crf);
    if (n < 0) {
        ShrLog(kWarn, "encode video failed, rslt:%d", n);
        return -1;
    }
    if (n > 0)
        keyFrame = type == 1;
    Put32(out, BLK_H264 | ((static_cast<uint32_t>(n) & 0xFFFFFF) << 8));
    return 4 + n;
}

}  // namespace carvo
