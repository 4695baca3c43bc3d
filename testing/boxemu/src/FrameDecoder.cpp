/*
 * Decodes screen frames into a canvas of 0x00RRGGBB pixels that lives on between frames, and
 * refuses a frame that breaks a rule, giving the reason. Decode checks the 18-byte header, then
 * hands the payload to Sequence (block coding) or H264Payload. Both walk a list of typed items;
 * Block paints one rectangle after Frame::Place has admitted it, and DecodeH264 repaints the
 * entire image. A Frame holds the state of a single Decode call, while the canvas, the H.264
 * decoder and the last accepted header carry over, so frames must be fed in the order sent.
 */
#include "boxemu/FrameDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <zlib.h>
extern "C" {
#include <jpeglib.h>
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace vt::test {

namespace {

uint64_t Le(const uint8_t* p, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// mgr must stay first: libjpeg hands back a pointer to it, which JErrExit casts to the whole JErr
// to find the jump buffer.
struct JErr {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process; the jump
// lands in DecodeJpeg's setjmp, which reports false instead.
void JErrExit(j_common_ptr c) { longjmp(reinterpret_cast<JErr*>(c->err)->jump, 1); }

void JQuiet(j_common_ptr) {}

bool DecodeJpeg(const uint8_t* p, size_t n, int w, int h, std::vector<uint32_t>& out) {
    jpeg_decompress_struct c;
    JErr err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JErrExit;
    err.mgr.output_message = JQuiet;
    jpeg_create_decompress(&c);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&c);
        return false;
    }
    jpeg_mem_src(&c, p, static_cast<unsigned long>(n));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c);
    if (static_cast<int>(c.output_width) != w || static_cast<int>(c.output_height) != h ||
        c.output_components != 3) {
        jpeg_destroy_decompress(&c);
        return false;
    }
    out.assign(static_cast<size_t>(w) * h, 0);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (c.output_scanline < c.output_height) {
        JSAMPROW r = row.data();
        const int y = static_cast<int>(c.output_scanline);
        jpeg_read_scanlines(&c, &r, 1);
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return true;
}

// The analysis grid every rectangle is built from: blocks of 32 x 24 from the top-left corner, the
// last column as narrow as the image leaves it, and a last row under 16 high joined to the row
// above.
constexpr int kBlkW = 32;
constexpr int kBlkH = 24;
constexpr int kMinLastRowH = 16;

enum InflateResult { kInflated, kBadZlib, kTrailingBytes };

// Grows the output as it fills: the encoder sends many small zlib blocks per frame.
InflateResult Inflate(const uint8_t* p, size_t n, size_t limit, std::vector<uint8_t>& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return kBadZlib;
    z.next_in = const_cast<Bytef*>(p);
    z.avail_in = static_cast<uInt>(n);
    int rc = Z_OK;
    while (rc == Z_OK) {
        const size_t have = out.size();
        // At the limit the loop ends with rc still Z_OK, which is reported as bad data just like a
        // truncated stream, where inflate finds no input left and gives Z_BUF_ERROR.
        if (have >= limit)
            break;
        out.resize(std::min(limit, std::max<size_t>(have * 2, 65536)));
        z.next_out = out.data() + have;
        z.avail_out = static_cast<uInt>(out.size() - have);
        rc = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
    }
    const uInt rest = z.avail_in;
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return kBadZlib;
    return rest ? kTrailingBytes : kInflated;
}

// Widths of 1, 2 and 4 bits divide a byte evenly, so an index never straddles two bytes; 4 bits
// suffice for the 16 colours Block allows.
int BitsPerIndex(int colors) { return colors <= 2 ? 1 : (colors <= 4 ? 2 : 4); }

// True when the bytes are exactly one BitColor, Index or Raw block: what a rect's zlib block holds.
bool OneRectBlock(const std::vector<uint8_t>& c, int bpp) {
    // Works out the length the head calls for and compares it with the real one. A BitColor block
    // of 38 x 26 with 3 colours at 24 bits needs 8 + 9 + 247 = 264 bytes, the 988 indices taking 2
    // bits each. The colour count itself is checked later, in Block.
    if (c.size() < 8 || c[0] < 3 || c[0] > 5)
        return false;
    const uint64_t h = Le(c.data(), 8);
    const size_t count = static_cast<size_t>((h >> 30) & 0x7FF) * ((h >> 41) & 0x7FF);
    const size_t colors = (h >> 52) & 0xFF;
    size_t len = 8;
    if (c[0] == 3)
        len += colors * bpp + (count * BitsPerIndex(static_cast<int>(colors)) + 7) / 8;
    else if (c[0] == 4)
        len += colors * bpp + count;
    else
        len += count * bpp;
    return len == c.size();
}

}  // namespace

// Turns one pixel into 0x00RRGGBB. Depths 24 and 32 share the default case, the fourth byte of a
// 32-bit pixel being ignored; p must hold (depth + 7) / 8 bytes.
uint32_t ReadDepthPixel(const uint8_t* p, int depth) {
    unsigned r = 0, g = 0, b = 0;
    switch (depth) {
    case 8:
        r = (p[0] & 0xC0u) * 255u / 192u;
        g = (((p[0] & 0x38u) << 3) * 255u / 224u) & 0xFF;
        b = (((p[0] & 0x07u) << 6) * 255u / 224u) & 0xFF;
        break;
    case 16: {
        const unsigned w = p[0] | (p[1] << 8);
        b = (w & 0x1F) << 3;
        g = (w & 0x7E0) >> 3;
        r = (w & 0xF800) >> 8;
        break;
    }
    default:
        b = p[0];
        g = p[1];
        r = p[2];
        break;
    }
    return (r << 16) | (g << 8) | b;
}

// What one frame has placed so far, for the rules between its rectangles.
struct FrameDecoder::Frame {
    // colAt and rowAt have one entry more than the image has pixels, so that a right or bottom
    // edge can be looked up too. For 70 x 50, colAt holds 0, 1, 2 and 3 at x = 0, 32, 64 and 70,
    // and rowAt holds 0, 1 and 2 at y = 0, 24 and 50.
    Frame(int w, int h, int d)
        : depth(d),
          bpp((d + 7) / 8),
          colAt(static_cast<size_t>(w) + 1, -1),
          rowAt(static_cast<size_t>(h) + 1, -1) {
        for (int x = 0; x < w; x += kBlkW)
            colAt[static_cast<size_t>(x)] = cols++;
        colAt[static_cast<size_t>(w)] = cols;
        std::vector<int> tops;
        for (int y = 0; y < h; y += kBlkH)
            tops.push_back(y);
        // At height 50 the row at 48 would be 2 high and is dropped, so the row at 24 runs down to
        // 50. A single row stays however low it is, as there is none above to join.
        if (tops.size() > 1 && h - tops.back() < kMinLastRowH)
            tops.pop_back();
        for (int t : tops)
            rowAt[static_cast<size_t>(t)] = rows++;
        rowAt[static_cast<size_t>(h)] = rows;
        covered.assign(static_cast<size_t>(cols) * rows, false);
    }
    bool Fail(std::string e) {
        err = std::move(e);
        return false;
    }
    // Admits a rectangle only if its four edges lie on the grid, it follows the last one in
    // reading order and none of its cells is taken. Success also means a non-empty area inside the
    // image, which is what lets Block index the canvas and divide by the width.
    bool Place(int x, int y, int w, int h) {
        if (x + w >= static_cast<int>(colAt.size()) || y + h >= static_cast<int>(rowAt.size()))
            return Fail("rectangle outside the image");
        const int c0 = colAt[static_cast<size_t>(x)], c1 = colAt[static_cast<size_t>(x + w)];
        const int r0 = rowAt[static_cast<size_t>(y)], r1 = rowAt[static_cast<size_t>(y + h)];
        // An edge between grid lines reads as -1; c1 <= c0 and r1 <= r0 also refuse a width or
        // height of zero.
        if (c0 < 0 || c1 <= c0 || r0 < 0 || r1 <= r0)
            return Fail("rectangle off the split grid");
        // Order alone does not rule out overlap: a rectangle over rows 0 and 1 may be followed by
        // one at row 1 in the same column, and only the covered cells show the clash.
        if (y < lastTop || (y == lastTop && x <= lastLeft))
            return Fail("rectangle out of X order");
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) {
                const size_t cell = static_cast<size_t>(r) * cols + c;
                if (covered[cell])
                    return Fail("rectangles overlap");
                covered[cell] = true;
            }
        lastTop = y;
        lastLeft = x;
        return true;
    }
    bool Whole() const { return std::find(covered.begin(), covered.end(), false) == covered.end(); }

    int depth;
    int bpp;
    std::vector<int> colAt;  // grid column starting at an x edge (the image width: cols), else -1
    std::vector<int> rowAt;
    int cols = 0;
    int rows = 0;
    std::vector<bool> covered;  // grid cells
    int lastTop = -1;
    int lastLeft = -1;
    bool cursorSeen = false;
    std::string err;
};

// Created by the first h264 block and kept until the FrameDecoder goes, because later pictures
// build on earlier ones inside ctx.
struct FrameDecoder::Av {
    const AVCodec* codec = nullptr;
    AVCodecContext* ctx = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
};

FrameDecoder::FrameDecoder() = default;

FrameDecoder::~FrameDecoder() {
    if (av_) {
        av_frame_free(&av_->frame);
        av_packet_free(&av_->pkt);
        avcodec_free_context(&av_->ctx);
        delete av_;
    }
}

// A refused frame can leave info and part of the canvas changed, but not previous_, so the next
// frame is still measured against the last accepted one.
bool FrameDecoder::Decode(const std::string& container, std::string* error) {
    auto fail = [&](const std::string& e) {
        if (error)
            *error = e;
        return false;
    };
    if (container.size() < 18)
        return fail("short container");
    const auto* p = reinterpret_cast<const uint8_t*>(container.data());
    info.tag = static_cast<uint16_t>(Le(p, 2));
    info.sn = static_cast<int32_t>(Le(p + 2, 4));
    info.sharer = static_cast<int32_t>(Le(p + 6, 4));
    info.flags = static_cast<uint32_t>(Le(p + 10, 4));
    info.payloadLen = static_cast<uint32_t>(Le(p + 14, 4));
    if (info.tag != 0x0101)
        return fail("bad frame tag");
    if (container.size() != 18 + static_cast<size_t>(info.payloadLen))
        return fail("payload length mismatch");
    if (info.flags >> 30)
        return fail("reserved frame flag bits set");
    const int depth = info.depth();
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return fail("unknown block depth " + std::to_string(depth));
    // The box starts a new picture with the first frame of a size, depth or coding.
    const bool fresh = !havePrevious_ || info.width() != previous_.width() ||
                       info.height() != previous_.height() || depth != previous_.depth() ||
                       info.h264() != previous_.h264();
    // Only a new size clears the canvas. Otherwise the old picture stays, because a frame may
    // bring just the rectangles that changed.
    if (info.width() != width || info.height() != height) {
        width = info.width();
        height = info.height();
        canvas.assign(static_cast<size_t>(width) * height, 0);
    }
    blockCounts.clear();
    cursorSent = false;
    Frame f(width, height, depth);
    if (info.h264()) {
        bool keyPicture = false;
        if (!H264Payload(f, p + 18, info.payloadLen, keyPicture))
            return fail(f.err);
        if (info.key() && !keyPicture)
            return fail("key frame without a key picture");
        if (fresh && !keyPicture)
            return fail("first frame of its size, depth or coding without a key picture");
    } else {
        if (!Sequence(f, p + 18, info.payloadLen, true))
            return fail(f.err);
        // Tested before fresh, so a key frame that is also the first of its size gets the key
        // frame's reason. A frame that is neither may cover anything from nothing to the whole
        // image.
        if (info.key() && !f.Whole())
            return fail("key frame does not cover the image");
        if (fresh && !f.Whole())
            return fail("first frame of its size, depth or coding does not cover the image");
    }
    previous_ = info;
    havePrevious_ = true;
    return true;
}

// The items of a block-coded payload, or of the zlib block that packs a whole payload (whole:
// the payload itself, which may be such a block).
bool FrameDecoder::Sequence(Frame& f, const uint8_t* p, size_t n, bool whole) {
    // The length sits above the type byte, in the word's upper 24 bits. A zlib block that fills
    // the entire payload may hold either one rectangle or a complete list of items; with anything
    // beside it, it goes through the loop below and may hold one rectangle only.
    if (whole && n >= 4 && p[0] == 9 && 4 + (Le(p, 4) >> 8) == n) {
        ++blockCounts[9];
        std::vector<uint8_t> c;
        size_t used = 0;
        if (!Zlib(f, p, n, c, used))
            return false;
        if (OneRectBlock(c, f.bpp))
            return Block(f, c.data(), c.size(), used);
        // whole is false now, so packing cannot nest: a zlib block in this list must wrap a single
        // rectangle.
        return Sequence(f, c.data(), c.size(), false);
    }
    size_t pos = 0;
    while (pos < n) {
        if (f.cursorSeen)
            return f.Fail("cursor word is not the last item");
        const int type = p[pos];
        size_t used = 0;
        switch (type) {
        case 0:
            ++blockCounts[0];
            if (!Cursor(f, p + pos, n - pos))
                return false;
            used = 4;
            break;
        case 9: {
            ++blockCounts[9];
            std::vector<uint8_t> c;
            if (!Zlib(f, p + pos, n - pos, c, used))
                return false;
            if (!OneRectBlock(c, f.bpp))
                return f.Fail("zlib block does not wrap one BitColor, Index or Raw block");
            // Kept apart from used, which already holds the compressed length pos has to move by.
            size_t inner = 0;
            if (!Block(f, c.data(), c.size(), inner))
                return false;
            break;
        }
        case 5: return f.Fail("Raw block not wrapped in zlib");
        case 2:
        case 3:
        case 4:
        case 6:
            if (!Block(f, p + pos, n - pos, used))
                return false;
            break;
        default: return f.Fail("unexpected block type " + std::to_string(type));
        }
        pos += used;
    }
    return true;
}

bool FrameDecoder::Cursor(Frame& f, const uint8_t* p, size_t n) {
    if (n < 4)
        return f.Fail("short cursor word");
    // Bits 0 to 7 are the type, 0, then come x and y of 11 bits each; bits 30 and 31 must be
    // clear. Position 5, 6 is 0x00300500.
    const uint32_t word = static_cast<uint32_t>(Le(p, 4));
    if (word >> 30)
        return f.Fail("reserved cursor bits set");
    cursorSent = true;
    cursorX = (word >> 8) & 0x7FF;
    cursorY = (word >> 19) & 0x7FF;
    f.cursorSeen = true;
    return true;
}

bool FrameDecoder::Zlib(Frame& f, const uint8_t* p, size_t n, std::vector<uint8_t>& out, size_t& used) {
    if (n < 4)
        return f.Fail("short zlib word");
    const size_t len = static_cast<size_t>(Le(p, 4) >> 8);
    if (4 + len > n)
        return f.Fail("zlib block too long");
    // The cap bounds what a small block can expand to: room for the image twice at 4 bytes a pixel
    // plus 64 KiB, which is 93536 bytes for 70 x 50.
    switch (Inflate(p + 4, len, static_cast<size_t>(width) * height * 4 * 2 + 65536, out)) {
    case kBadZlib: return f.Fail("bad zlib data");
    case kTrailingBytes: return f.Fail("trailing bytes after zlib stream");
    case kInflated: break;
    }
    used = 4 + len;
    return true;
}

// One rect block (types 2 to 6) onto the canvas.
bool FrameDecoder::Block(Frame& f, const uint8_t* p, size_t n, size_t& used) {
    const int type = p[0];
    ++blockCounts[type];
    if (type == 6) {
        if (n < 9)
            return f.Fail("short jpg head");
        // The jpg head differs from the others: the type byte stands outside the 64 bits, which
        // hold x, y, height and width of 11 bits each and a 20-bit data length.
        const uint64_t h = Le(p + 1, 8);
        const int x = h & 0x7FF, y = (h >> 11) & 0x7FF, hh = (h >> 22) & 0x7FF, ww = (h >> 33) & 0x7FF;
        const size_t len = static_cast<size_t>(h >> 44);
        if (9 + len > n)
            return f.Fail("jpg block too long");
        if (!f.Place(x, y, ww, hh))
            return false;
        std::vector<uint32_t> px;
        if (!DecodeJpeg(p + 9, len, ww, hh, px))
            return f.Fail("bad jpeg data");
        for (int r = 0; r < hh; ++r)
            std::memcpy(&canvas[static_cast<size_t>(y + r) * width + x], &px[static_cast<size_t>(r) * ww],
                        static_cast<size_t>(ww) * 4);
        used = 9 + len;
        return true;
    }
    if (n < 8)
        return f.Fail("short block head");
    const uint64_t h = Le(p, 8);
    if (h >> 60)
        return f.Fail("reserved block head bits set");
    const int x = (h >> 8) & 0x7FF, y = (h >> 19) & 0x7FF, hh = (h >> 30) & 0x7FF, ww = (h >> 41) & 0x7FF;
    const int colors = (h >> 52) & 0xFF;
    if (type == 2 && colors != 0)
        return f.Fail("colour count on a 1Color block");
    if (type == 3 && (colors < 2 || colors > 16))
        return f.Fail("BitColor colour count outside 2 to 16");
    if (type == 4 && (colors < 1 || colors > 64))
        return f.Fail("Index colour count outside 1 to 64");
    if (type == 5 && colors != 0)
        return f.Fail("colour count on a Raw block");
    if (!f.Place(x, y, ww, hh))
        return false;
    const int bpp = f.bpp;
    size_t pos = 8;
    // Turns a running index into a pixel of the rectangle, row by row. With x = 32, y = 24 and ww
    // = 38, index 45 is row 1, column 7, so canvas position 39, 25.
    auto put = [&](int i, uint32_t v) { canvas[static_cast<size_t>(y + i / ww) * width + x + i % ww] = v; };
    const int count = ww * hh;
    if (type == 2) {
        if (pos + bpp > n)
            return f.Fail("short 1Color");
        const uint32_t v = ReadDepthPixel(p + pos, f.depth);
        for (int i = 0; i < count; ++i)
            put(i, v);
        pos += bpp;
    } else if (type == 3 || type == 4) {
        if (pos + static_cast<size_t>(colors) * bpp > n)
            return f.Fail("short palette");
        std::vector<uint32_t> pal;
        for (int i = 0; i < colors; ++i)
            pal.push_back(ReadDepthPixel(p + pos + static_cast<size_t>(i) * bpp, f.depth));
        pos += static_cast<size_t>(colors) * bpp;
        if (type == 3) {
            const int bits = BitsPerIndex(colors);
            const size_t total = static_cast<size_t>(count) * bits;
            const size_t bytes = (total + 7) / 8;
            if (pos + bytes > n)
                return f.Fail("short BitColor");
            for (int i = 0; i < count; ++i) {
                const size_t bit = static_cast<size_t>(i) * bits;
                // Indices run on from row to row without padding, the first one in the top bits.
                // With 3 colours index 5 starts at bit 10: byte 1, shifted right by 8 - 2 - 2 = 4,
                // masked with 3.
                const int idx = (p[pos + bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                if (idx >= colors)
                    return f.Fail("index beyond palette");
                put(i, pal[static_cast<size_t>(idx)]);
            }
            // A 6 x 26 block of two colours has 156 bits in 20 bytes, so the low 4 bits of the
            // last byte must be zero.
            if (total % 8 && (p[pos + bytes - 1] & ((1u << (8 - total % 8)) - 1)))
                return f.Fail("non-zero BitColor padding");
            pos += bytes;
        } else {
            if (pos + static_cast<size_t>(count) > n)
                return f.Fail("short Index");
            for (int i = 0; i < count; ++i) {
                if (p[pos + i] >= colors)
                    return f.Fail("index beyond palette");
                put(i, pal[p[pos + i]]);
            }
            pos += static_cast<size_t>(count);
        }
    } else {
        if (pos + static_cast<size_t>(count) * bpp > n)
            return f.Fail("short Raw");
        for (int i = 0; i < count; ++i)
            put(i, ReadDepthPixel(p + pos + static_cast<size_t>(i) * bpp, f.depth));
        pos += static_cast<size_t>(count) * bpp;
    }
    used = pos;
    return true;
}

// One h264 block at most, then the cursor word when one is sent.
bool FrameDecoder::H264Payload(Frame& f, const uint8_t* p, size_t n, bool& keyPicture) {
    // An empty payload passes and leaves keyPicture false; Decode then accepts it only if the
    // frame is neither key nor fresh.
    bool picture = false;
    size_t pos = 0;
    while (pos < n) {
        if (f.cursorSeen)
            return f.Fail("cursor word is not the last item");
        const int type = p[pos];
        ++blockCounts[type];
        if (type == 0) {
            if (!Cursor(f, p + pos, n - pos))
                return false;
            pos += 4;
            continue;
        }
        if (type != 10)
            return f.Fail("unexpected block type " + std::to_string(type) + " in an h264 frame");
        if (picture)
            return f.Fail("second h264 block");
        if (pos + 4 > n)
            return f.Fail("short h264 word");
        const size_t len = static_cast<size_t>(Le(p + pos, 4) >> 8);
        if (pos + 4 + len > n)
            return f.Fail("h264 block too long");
        if (!DecodeH264(p + pos + 4, len, keyPicture, f.err))
            return false;
        picture = true;
        pos += 4 + len;
    }
    return true;
}

bool FrameDecoder::DecodeH264(const uint8_t* p, size_t n, bool& keyPicture, std::string& err) {
    if (!av_) {
        av_ = new Av;
        av_->codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        if (!av_->codec)
            return err = "no h264 decoder", false;
        av_->ctx = avcodec_alloc_context3(av_->codec);
        av_->pkt = av_packet_alloc();
        av_->frame = av_frame_alloc();
        if (avcodec_open2(av_->ctx, av_->codec, nullptr) < 0)
            return err = "h264 open failed", false;
    }
    if (n == 0)
        return true;
    // FFmpeg's bitstream readers may run past the end of the data, so it demands this much zeroed
    // room behind it.
    std::vector<uint8_t> buf(n + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(buf.data(), p, n);
    av_->pkt->data = buf.data();
    av_->pkt->size = static_cast<int>(n);
    if (avcodec_send_packet(av_->ctx, av_->pkt) < 0)
        return err = "h264 packet refused", false;
    if (avcodec_receive_frame(av_->ctx, av_->frame) < 0)
        return err = "h264 gave no picture", false;
    AVFrame* f = av_->frame;
    if (f->width != width || f->height != height)
        return err = "h264 picture size differs", false;
    keyPicture = f->key_frame != 0;
    // Any planar 4:2:0 / 4:4:4 8-bit format: convert to RGB with BT.601 limited range.
    const bool c444 = f->format == AV_PIX_FMT_YUV444P || f->format == AV_PIX_FMT_YUVJ444P;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In 4:2:0 each chroma sample serves 2 x 2 pixels: pixel 5, 3 takes sample 2, 1.
            // linesize can be larger than the width, so rows are stepped by it.
            const int cx = c444 ? x : x / 2, cy = c444 ? y : y / 2;
            const int Y = f->data[0][y * f->linesize[0] + x] - 16;
            const int U = f->data[1][cy * f->linesize[1] + cx] - 128;
            const int V = f->data[2][cy * f->linesize[2] + cx] - 128;
            auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
            // The factors are scaled by 256, and 128 rounds. With neutral chroma, luma 235 gives
            // (298 * 219 + 128) >> 8 = 255 and luma 16 gives 0; clamp catches sums outside 0 to
            // 255.
            const int r = clamp((298 * Y + 409 * V + 128) >> 8);
            const int g = clamp((298 * Y - 100 * U - 208 * V + 128) >> 8);
            const int b = clamp((298 * Y + 516 * U + 128) >> 8);
            canvas[static_cast<size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

}  // namespace vt::test
