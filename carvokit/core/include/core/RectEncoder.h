// Codes the changed rects of one frame into blocks (1Color, BitColor, Index, Raw, Jpg, Zlib), or
// the whole frame as one H.264 picture. Capture thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ColorSet.h"
#include "core/ImageBuf.h"
#include "core/RectAnalyzer.h"

namespace carvo {

enum BlockType {
    BLK_MOUSE_POS = 0,
    BLK_MOUSE_SHAPE = 1,
    BLK_1COLOR = 2,
    BLK_BITCOLOR = 3,
    BLK_INDEX = 4,
    BLK_RAW = 5,
    BLK_JPG = 6,
    BLK_COPY = 7,
    BLK_THUMBNAIL = 8,
    BLK_ZLIB = 9,
    BLK_H264 = 10,
};

const char* BlockTypeName(int type);
uint64_t BlockHead(int type, int x, int y, int w, int h, int colors);
// The Zlib block (4 + compressed length) or -1.
int Encode_Data2Zip(const uint8_t* src, int srcLen, uint8_t* out, int room, int level);

// Zlib blocks of one level from one deflate stream that is reset, not set up again, for every
// block: byte for byte what Encode_Data2Zip makes. Capture thread only.
class ZipBlockWriter {
public:
    explicit ZipBlockWriter(int level);
    ~ZipBlockWriter();
    ZipBlockWriter(const ZipBlockWriter&) = delete;
    ZipBlockWriter& operator=(const ZipBlockWriter&) = delete;

    // As Encode_Data2Zip.
    int Zip(const uint8_t* src, int srcLen, uint8_t* out, int room);
    // The Zlib block of the Raw block with this head and the plane's pixels converted to depth,
    // made a few rows at a time. As Encode_Data2Zip; kGaveUp once the block is known to be longer
    // than giveUpAbove (0: never).
    static constexpr int kGaveUp = -2;
    int ZipRaw(uint64_t head, const PlaneDesc& src, int width, int height, int depth, uint8_t* out, int room,
               long long giveUpAbove);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Zlib blocks of Raw blocks made by libdeflate: other bytes than zlib's, about as short, made two
// to three times faster. The whole block is converted before it is compressed, so a bound saves
// no work; kGaveUp when the block is longer than giveUpAbove (0: no bound). Capture thread only.
class RawDeflater {
public:
    RawDeflater();
    ~RawDeflater();
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;
    int ZipRaw(uint64_t head, const PlaneDesc& src, int width, int height, int depth, uint8_t* out, int room,
               long long giveUpAbove);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct H264Encoder;

class RectEncoder {
public:
    RectEncoder();
    ~RectEncoder();

    void SetJpegLevels(int small, int big);
    void SetH264(int crf, int fps, int kbps, const std::string& profile);
    void SetFrame(const VImage* image, int depth, bool logRects);
    int EncodeRect(const RectInfo* rect, uint8_t* out, int room);
    int WriteH264(uint8_t* out, int room, bool& keyFrame);
    void Reset();

private:
    int Write1Color(uint8_t* out, int room);
    int WriteBitColor(uint8_t* out, int room);
    int WriteIndex(uint8_t* out, int room);
    int WriteRaw(uint8_t* out, int room);
    int WriteJpg(uint8_t* out, int room);
    int WritePalette(uint8_t* out, int room, const std::vector<uint32_t>& palette);
    void LogRect(const uint8_t* block, int length);

    // Candidate blocks are built in buffers kept from rect to rect and frame to frame (never
    // cleared, grown when a rect needs more) and freed by Reset.
    struct Scratch {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
        uint8_t* Get(size_t n);
    };
    Scratch block_, jpg_, zip_;
    ZipBlockWriter zip7_{7};
    RawDeflater deflater_;

    int rectId_ = 0;
    std::unique_ptr<ColorSetStore> indexMap_;
    const VImage* image_ = nullptr;
    const RectInfo* rect_ = nullptr;
    int depth_ = 24;
    int bytesPerPixel_ = 3;
    bool logRects_ = false;
    int smallJpg_ = 90;
    int bigJpg_ = 70;
    int crf_ = 0;
    int fps_ = 0;
    int bitRate_ = 0;
    std::string profile_;
    H264Encoder* h264_ = nullptr;
};

// JPEG of a pixel area into a caller buffer (libjpeg, fast integer DCT).
class StandardJpegCompressor {
public:
    StandardJpegCompressor();
    virtual ~StandardJpegCompressor();
    void SetJpegQuality(int q) { quality_ = q < 0 ? 0 : (q > 100 ? 100 : q); }
    // 1: B,G,R; 2: X,R,G,B; 3: B,G,R,X.
    void SetInputFormat(int format) { format_ = format; }
    // JPEG length, or -1.
    int CompressJpeg(const uint8_t* first, int width, int height, int stride, uint8_t* out, int room);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int quality_ = 75;
    int format_ = 3;
};

}  // namespace carvo
