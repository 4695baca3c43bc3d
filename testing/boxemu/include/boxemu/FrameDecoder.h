// Decodes the frame containers a box receives onto a canvas of 0x00RRGGBB pixels, so tests can
// compare pixels. Knows the block types 0 (cursor), 2 to 6, 9 (zlib) and 10 (H.264), and refuses
// what a box refuses: besides broken lengths and unknown types, rectangles off the 32 x 24 split
// grid (whose last row joins the one above when it is under 16 high), out of X order or
// overlapping; key frames, and the first frame of a size, depth or coding, that do not cover the
// whole image; a Raw block outside its own zlib block; a zlib block around anything but one
// BitColor, Index or Raw block, unless it packs the whole frame; a cursor word that is not the last
// item; reserved bits set; unknown depths; bytes after a zlib stream; padding bits set; colour
// counts that do not fit the block type.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt::test {

struct FrameInfo {
    uint16_t tag = 0;
    int32_t sn = 0;
    int32_t sharer = 0;
    uint32_t flags = 0;
    uint32_t payloadLen = 0;
    bool key() const { return flags & 1; }
    int width() const { return (flags >> 1) & 0x7FF; }
    int height() const { return (flags >> 12) & 0x7FF; }
    int depth() const { return (flags >> 23) & 0x3F; }
    bool h264() const { return (flags >> 29) & 1; }
};

class FrameDecoder {
public:
    FrameDecoder();
    ~FrameDecoder();
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    // Applies one frame container; false with the reason when a box would refuse it.
    bool Decode(const std::string& container, std::string* error = nullptr);

    FrameInfo info;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> canvas;  // 0x00RRGGBB
    bool cursorSent = false;
    int cursorX = 0;
    int cursorY = 0;
    std::map<int, int> blockCounts;  // block type -> count in the last frame (inside zlib too)
    uint32_t Pixel(int x, int y) const { return canvas[static_cast<size_t>(y) * width + x]; }

private:
    struct Frame;
    bool Sequence(Frame& f, const uint8_t* p, size_t n, bool whole);
    bool Cursor(Frame& f, const uint8_t* p, size_t n);
    bool Zlib(Frame& f, const uint8_t* p, size_t n, std::vector<uint8_t>& out, size_t& used);
    bool Block(Frame& f, const uint8_t* p, size_t n, size_t& used);
    bool H264Payload(Frame& f, const uint8_t* p, size_t n, bool& keyPicture);
    bool DecodeH264(const uint8_t* p, size_t n, bool& keyPicture, std::string& err);

    bool havePrevious_ = false;
    FrameInfo previous_;  // the last accepted frame
    struct Av;
    Av* av_ = nullptr;
};

// The pixel value as the box reads it back from a block depth (8, 16, 24, 32).
uint32_t ReadDepthPixel(const uint8_t* p, int depth);

}  // namespace vt::test
