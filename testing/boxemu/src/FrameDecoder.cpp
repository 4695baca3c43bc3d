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

uint64_t Le(const uint8_t* p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

struct JErr {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JErrExit(j_common_ptr c)
{
    longjmp(reinterpret_cast<JErr*>(c->err)->jump, 1);
}

void JQuiet(j_common_ptr) {}

bool DecodeJpeg(const uint8_t* p, size_t n, int w, int h, std::vector<uint32_t>& out)
{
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
            out[static_cast<size_t>(y) * w + x] =
                (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return true;
}

}  // namespace

uint32_t ReadDepthPixel(const uint8_t* p, int depth)
{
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

struct FrameDecoder::Av {
    const AVCodec* codec = nullptr;
    AVCodecContext* ctx = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
};

FrameDecoder::FrameDecoder() = default;

FrameDecoder::~FrameDecoder()
{
    if (av_) {
        av_frame_free(&av_->frame);
        av_packet_free(&av_->pkt);
        avcodec_free_context(&av_->ctx);
        delete av_;
    }
}

bool FrameDecoder::Decode(const std::string& container, std::string* error)
{
    std::string err;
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
        return fail("bad tag");
    if (container.size() != 18 + static_cast<size_t>(info.payloadLen))
        return fail("payload length mismatch");
    if (info.width() != width || info.height() != height) {
        width = info.width();
        height = info.height();
        canvas.assign(static_cast<size_t>(width) * height, 0);
    }
    blockCounts.clear();
    cursorSent = false;
    if (info.h264()) {
        size_t pos = 0;
        const uint8_t* pl = p + 18;
        while (pos + 4 <= info.payloadLen) {
            const uint32_t word = static_cast<uint32_t>(Le(pl + pos, 4));
            const int type = word & 0xFF;
            if (type == 0) {
                cursorSent = true;
                cursorX = (word >> 8) & 0x7FF;
                cursorY = (word >> 19) & 0x7FF;
                ++blockCounts[0];
                pos += 4;
                continue;
            }
            if (type != 10)
                return fail("unexpected block in h264 frame");
            const uint32_t len = word >> 8;
            if (pos + 4 + len > info.payloadLen)
                return fail("h264 block too long");
            ++blockCounts[10];
            if (!DecodeH264(pl + pos + 4, len, err))
                return fail(err);
            pos += 4 + len;
        }
        return true;
    }
    if (!Blocks(p + 18, info.payloadLen, info.depth(), err, true))
        return fail(err);
    return true;
}

// Grows the output as it fills: the encoder sends many small zlib blocks per frame.
static bool Inflate(const uint8_t* p, size_t n, size_t limit, std::vector<uint8_t>& out)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(p);
    z.avail_in = static_cast<uInt>(n);
    int rc = Z_OK;
    while (rc == Z_OK) {
        const size_t have = out.size();
        if (have >= limit)
            break;
        out.resize(std::min(limit, std::max<size_t>(have * 2, 65536)));
        z.next_out = out.data() + have;
        z.avail_out = static_cast<uInt>(out.size() - have);
        rc = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

bool FrameDecoder::Blocks(const uint8_t* p, size_t n, int depth, std::string& err, bool topLevel)
{
    const int bpp = (depth + 7) / 8;
    size_t pos = 0;
    while (pos < n) {
        const int type = p[pos];
        ++blockCounts[type];
        if (type == 0) {
            if (pos + 4 > n)
                return err = "short cursor word", false;
            const uint32_t word = static_cast<uint32_t>(Le(p + pos, 4));
            cursorSent = true;
            cursorX = (word >> 8) & 0x7FF;
            cursorY = (word >> 19) & 0x7FF;
            pos += 4;
            continue;
        }
        if (type == 9) {
            if (pos + 4 > n)
                return err = "short zlib word", false;
            const uint32_t len = static_cast<uint32_t>(Le(p + pos, 4)) >> 8;
            if (pos + 4 + len > n)
                return err = "zlib block too long", false;
            std::vector<uint8_t> out;
            if (!Inflate(p + pos + 4, len, static_cast<size_t>(width) * height * 4 * 2 + 65536, out))
                return err = "bad zlib data", false;
            if (!Blocks(out.data(), out.size(), depth, err, false))
                return false;
            pos += 4 + len;
            continue;
        }
        if (type == 6) {
            if (pos + 9 > n)
                return err = "short jpg head", false;
            const uint64_t h = Le(p + pos + 1, 8);
            const int x = h & 0x7FF, y = (h >> 11) & 0x7FF, hh = (h >> 22) & 0x7FF, ww = (h >> 33) & 0x7FF;
            const size_t len = static_cast<size_t>(h >> 44);
            if (pos + 9 + len > n || x + ww > width || y + hh > height)
                return err = "bad jpg block", false;
            std::vector<uint32_t> px;
            if (!DecodeJpeg(p + pos + 9, len, ww, hh, px))
                return err = "bad jpeg data", false;
            for (int r = 0; r < hh; ++r)
                std::memcpy(&canvas[static_cast<size_t>(y + r) * width + x], &px[static_cast<size_t>(r) * ww],
                            static_cast<size_t>(ww) * 4);
            pos += 9 + len;
            continue;
        }
        if (type < 2 || type > 5)
            return err = "unknown block type " + std::to_string(type), false;
        if (pos + 8 > n)
            return err = "short block head", false;
        const uint64_t h = Le(p + pos, 8);
        const int x = (h >> 8) & 0x7FF, y = (h >> 19) & 0x7FF, hh = (h >> 30) & 0x7FF, ww = (h >> 41) & 0x7FF;
        const int colors = (h >> 52) & 0xFF;
        if (x + ww > width || y + hh > height)
            return err = "block outside the frame", false;
        pos += 8;
        auto put = [&](int i, uint32_t v) {
            canvas[static_cast<size_t>(y + i / ww) * width + x + i % ww] = v;
        };
        const int count = ww * hh;
        if (type == 2) {
            if (pos + bpp > n)
                return err = "short 1Color", false;
            const uint32_t v = ReadDepthPixel(p + pos, depth);
            for (int i = 0; i < count; ++i)
                put(i, v);
            pos += bpp;
        } else if (type == 3 || type == 4) {
            if (pos + static_cast<size_t>(colors) * bpp > n || colors == 0)
                return err = "short palette", false;
            std::vector<uint32_t> pal;
            for (int i = 0; i < colors; ++i)
                pal.push_back(ReadDepthPixel(p + pos + static_cast<size_t>(i) * bpp, depth));
            pos += static_cast<size_t>(colors) * bpp;
            if (type == 3) {
                const int bits = colors <= 2 ? 1 : (colors <= 4 ? 2 : 4);
                const size_t bytes = (static_cast<size_t>(count) * bits + 7) / 8;
                if (pos + bytes > n)
                    return err = "short BitColor", false;
                for (int i = 0; i < count; ++i) {
                    const size_t bit = static_cast<size_t>(i) * bits;
                    const int idx = (p[pos + bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                    if (idx >= colors)
                        return err = "index beyond palette", false;
                    put(i, pal[static_cast<size_t>(idx)]);
                }
                pos += bytes;
            } else {
                if (pos + static_cast<size_t>(count) > n)
                    return err = "short Index", false;
                for (int i = 0; i < count; ++i) {
                    if (p[pos + i] >= colors)
                        return err = "index beyond palette", false;
                    put(i, pal[p[pos + i]]);
                }
                pos += static_cast<size_t>(count);
            }
        } else {
            if (pos + static_cast<size_t>(count) * bpp > n)
                return err = "short Raw", false;
            for (int i = 0; i < count; ++i)
                put(i, ReadDepthPixel(p + pos + static_cast<size_t>(i) * bpp, depth));
            pos += static_cast<size_t>(count) * bpp;
        }
    }
    (void)topLevel;
    return true;
}

bool FrameDecoder::DecodeH264(const uint8_t* p, size_t n, std::string& err)
{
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
    // Any planar 4:2:0 / 4:4:4 8-bit format: convert to RGB with BT.601 limited range.
    const bool c444 = f->format == AV_PIX_FMT_YUV444P || f->format == AV_PIX_FMT_YUVJ444P;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = c444 ? x : x / 2, cy = c444 ? y : y / 2;
            const int Y = f->data[0][y * f->linesize[0] + x] - 16;
            const int U = f->data[1][cy * f->linesize[1] + cx] - 128;
            const int V = f->data[2][cy * f->linesize[2] + cx] - 128;
            auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
            const int r = clamp((298 * Y + 409 * V + 128) >> 8);
            const int g = clamp((298 * Y - 100 * U - 208 * V + 128) >> 8);
            const int b = clamp((298 * Y + 516 * U + 128) >> 8);
            canvas[static_cast<size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

}  // namespace vt::test
