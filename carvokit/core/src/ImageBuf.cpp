#include "core/ImageBuf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace carvo {

bool CBuffer::Reserve(uint32_t n) {
    if (capacity_ >= n)
        return true;
    auto* p = static_cast<uint8_t*>(std::malloc(n));
    if (!p)
        return false;
    if (length_ && data_)
        std::memcpy(p, data_, length_);
    ReleaseOwned();
    data_ = p;
    owned_ = true;
    capacity_ = n;
    return true;
}

void CBuffer::Attach(uint8_t* p, uint32_t capacity, uint32_t length, bool owned) {
    Free();
    data_ = p;
    capacity_ = p ? capacity : 0;
    length_ = length < capacity_ ? length : capacity_;
    owned_ = p ? owned : false;
}

bool CBuffer::AssignCopy(const uint8_t* bytes, uint32_t n) {
    // The previous image is copied every frame: owned bytes that are large enough are kept.
    if (owned_ && n > 0 && capacity_ >= n) {
        std::memmove(data_, bytes, n);
        length_ = n;
        return true;
    }
    Free();
    if (n == 0)
        return true;
    auto* p = static_cast<uint8_t*>(std::malloc(n));
    if (!p)
        return false;
    std::memcpy(p, bytes, n);
    data_ = p;
    capacity_ = length_ = n;
    owned_ = true;
    return true;
}

void CBuffer::Swap(CBuffer& o) {
    std::swap(data_, o.data_);
    std::swap(capacity_, o.capacity_);
    std::swap(owned_, o.owned_);
    std::swap(length_, o.length_);
}

void CBuffer::ReleaseOwned() {
    if (owned_)
        std::free(data_);
    data_ = nullptr;
    owned_ = false;
}

void CBuffer::Free() {
    ReleaseOwned();
    capacity_ = length_ = 0;
}

void VImage::SetGeometry(int l, int t, int r, int b, int depth) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    bpp = depth;
    bytesPerPixel = (depth + 7) / 8;
    stride = ((r - l) * bytesPerPixel + 3) / 4 * 4;
}

bool VImage::CreateImage(int l, int t, int r, int b, int depth, uint32_t value) {
    SetGeometry(l, t, r, b, depth);
    const uint32_t n = static_cast<uint32_t>(Height()) * static_cast<uint32_t>(stride);
    if (!pixels.Reserve(n))
        return false;
    pixels.SetLength(n);
    FillImage(value);
    return true;
}

void VImage::FillImage(uint32_t value) { FillRectPixels(*this, VRect{left, top, right, bottom}, value); }

bool VImage::CopyImage(const VImage& src) {
    left = src.left;
    top = src.top;
    right = src.right;
    bottom = src.bottom;
    bpp = src.bpp;
    bytesPerPixel = src.bytesPerPixel;
    stride = src.stride;
    return pixels.AssignCopy(src.pixels.Data(), src.pixels.Length());
}

void VImage::ClearImage() {
    pixels.SetLength(0);
    left = top = right = bottom = 0;
}

void FillRectPixels(VImage& image, const VRect& rect, uint32_t value) {
    if (!image.pixels.Data() || image.bpp != 32)
        return;
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(image.PixelAddr(rect.left, y));
        for (int x = 0; x < rect.Width(); ++x)
            std::memcpy(row + x * 4, &value, 4);
    }
}

void MaskColors(VImage& image, uint32_t mask) {
    uint8_t* p = image.pixels.Data();
    if (!p)
        return;
    const size_t n = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height());
    for (size_t i = 0; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, p + i * 4, 4);
        v &= mask;
        std::memcpy(p + i * 4, &v, 4);
    }
}

uint32_t DepthMask(int bits) {
    if (bits >= 24 || bits < 0)
        return 0x00FFFFFF;
    auto top = [](int n) -> uint32_t { return n <= 0 ? 0u : (0xFFu << (8 - n)) & 0xFFu; };
    const uint32_t g = top((bits + 2) / 3);
    const uint32_t r = top((bits + 1) / 3);
    const uint32_t b = top(bits / 3);
    return (r << 16) | (g << 8) | b;
}

int RoundBitsPixel(int bits) {
    const unsigned n = static_cast<unsigned>(bits);
    if (n <= 8)
        return 8;
    if (n <= 16)
        return 16;
    if (n <= 24)
        return 24;
    return 32;
}

RGB ReadPixel(const uint8_t* s, int depth) {
    RGB c;
    switch (depth) {
    case 8: {
        const unsigned v = s[0];
        c.r = static_cast<uint8_t>((v & 0xC0u) * 255u / 192u);
        c.g = static_cast<uint8_t>((((v & 0x38u) << 3) * 255u / 224u) & 0xFFu);
        c.b = static_cast<uint8_t>((((v & 0x07u) << 6) * 255u / 224u) & 0xFFu);
        break;
    }
    case 16: {
        const unsigned w = s[0] | (s[1] << 8);
        c.b = static_cast<uint8_t>((w & 0x1Fu) << 3);
        c.g = static_cast<uint8_t>((w & 0x7E0u) >> 3);
        c.r = static_cast<uint8_t>((w & 0xF800u) >> 8);
        break;
    }
    case 24:
    case 32:
        c.b = s[0];
        c.g = s[1];
        c.r = s[2];
        break;
    default: break;
    }
    return c;
}

void WritePixel(const RGB& c, uint8_t* d, int depth) {
    switch (depth) {
    case 8: d[0] = static_cast<uint8_t>((c.r & 0xC0u) | ((c.g >> 3) & 0x38u) | ((c.b >> 6) & 0x07u)); break;
    case 16: {
        const unsigned w = (c.b >> 3) | ((static_cast<unsigned>(c.g) << 3) & 0x7E0u) |
                           ((static_cast<unsigned>(c.r) << 8) & 0xF800u);
        d[0] = static_cast<uint8_t>(w);
        d[1] = static_cast<uint8_t>(w >> 8);
        break;
    }
    case 24:
        d[0] = c.b;
        d[1] = c.g;
        d[2] = c.r;
        break;
    case 32:
        d[0] = c.b;
        d[1] = c.g;
        d[2] = c.r;
        d[3] = 0xFF;
        break;
    default: break;
    }
}

void PixelToDepth(uint32_t pixel32, uint8_t* dst, int depth) {
    uint8_t b[4];
    std::memcpy(b, &pixel32, 4);
    WritePixel(ReadPixel(b, 32), dst, depth);
}

static bool KnownDepth(int d) { return d == 8 || d == 16 || d == 24 || d == 32; }

namespace {

// One loop per target depth for the 32-bit images the encoder codes.
template <int DstDepth>
void From32(const uint8_t* src, uint8_t* dst, int n) {
    if (DstDepth == 24) {
        // B, G, R of each pixel: four bytes copied, the fourth overwritten by the next pixel.
        int i = 0;
        for (; i + 1 < n; ++i)
            std::memcpy(dst + i * 3, src + i * 4, 4);
        if (i < n)
            std::memcpy(dst + i * 3, src + i * 4, 3);
        return;
    }
    for (int i = 0; i < n; ++i) {
        RGB c;
        c.b = src[i * 4];
        c.g = src[i * 4 + 1];
        c.r = src[i * 4 + 2];
        WritePixel(c, dst + i * (DstDepth / 8), DstDepth);
    }
}

}  // namespace

int PixelConvert(const uint8_t* src, int srcDepth, uint8_t* dst, int dstDepth, int n) {
    if (!KnownDepth(srcDepth) || !KnownDepth(dstDepth))
        return -1;
    const int sb = srcDepth / 8, db = dstDepth / 8;
    if (srcDepth == dstDepth) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sb);
        return n * db;
    }
    if (srcDepth == 32) {
        switch (dstDepth) {
        case 24: From32<24>(src, dst, n); return n * db;
        case 16: From32<16>(src, dst, n); return n * db;
        default: From32<8>(src, dst, n); return n * db;
        }
    }
    for (int i = 0; i < n; ++i)
        WritePixel(ReadPixel(src + i * sb, srcDepth), dst + i * db, dstDepth);
    return n * db;
}

int PlaneConvert(const PlaneDesc& src, const PlaneOut& dst, int width, int height) {
    if (!KnownDepth(src.depth) || !KnownDepth(dst.depth))
        return -1;
    for (int y = 0; y < height; ++y)
        PixelConvert(src.data + static_cast<ptrdiff_t>(y) * src.stride, src.depth,
                     dst.data + static_cast<ptrdiff_t>(y) * dst.stride, dst.depth, width);
    return height * dst.stride;
}

void SaveBmp(const uint8_t* pixels, int width, int height, int depth, int stride, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    const int bpp = (depth + 7) / 8;
    const uint32_t rowBytes = static_cast<uint32_t>(width) * bpp;
    uint8_t h[54] = {};
    auto put16 = [&](int off, uint32_t v) {
        h[off] = v & 0xFF;
        h[off + 1] = (v >> 8) & 0xFF;
    };
    auto put32 = [&](int off, uint32_t v) {
        put16(off, v & 0xFFFF);
        put16(off + 2, v >> 16);
    };
    put16(0, 0x4D42);
    put32(2, rowBytes * height + 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, static_cast<uint32_t>(depth));
    std::fwrite(h, 1, sizeof h, f);
    for (int y = height - 1; y >= 0; --y)
        std::fwrite(pixels + static_cast<ptrdiff_t>(y) * stride, 1, rowBytes, f);
    std::fclose(f);
}

bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t n) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes, 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}

}  // namespace carvo
