// Byte buffers, images and the pixel depths the box understands (8, 16, 24, 32 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace carvo {

// Holds pixel bytes and the geometry laid over them: CBuffer is the storage, VImage places a
// rectangle of pixels in it, and the free functions fill, convert or save such pixels. A buffer
// either owns its bytes or refers to attached ones, so it cannot be copied, and neither can a
// VImage; content moves through AssignCopy, CopyImage or Swap. Right and bottom lie one past the
// last pixel, so sizes are plain differences.
class CBuffer {
public:
    CBuffer() = default;
    virtual ~CBuffer() { Free(); }
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    bool Reserve(uint32_t n);
    // A length above the capacity is cut to it and the buffer does not grow, so room must be
    // reserved first: with a capacity of 100, asking for 150 gives 100.
    void SetLength(uint32_t n) { length_ = n < capacity_ ? n : capacity_; }
    void Attach(uint8_t* p, uint32_t capacity, uint32_t length, bool owned);
    bool AssignCopy(const uint8_t* bytes, uint32_t n);
    void Swap(CBuffer& other);
    void ReleaseOwned();
    void Free();

    uint8_t* Data() const { return data_; }
    uint32_t Capacity() const { return capacity_; }
    uint32_t Length() const { return length_; }

private:
    uint8_t* data_ = nullptr;
    uint32_t capacity_ = 0;
    bool owned_ = false;
    uint32_t length_ = 0;
};

struct VRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const VRect&) const = default;
};

struct VImage {
    int left = 0, top = 0, right = 0, bottom = 0;
    CBuffer pixels;
    int bpp = 0;
    int bytesPerPixel = 0;
    int stride = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    void SetGeometry(int l, int t, int r, int b, int depth);
    bool CreateImage(int l, int t, int r, int b, int depth, uint32_t value);
    void FillImage(uint32_t value);
    bool CopyImage(const VImage& src);
    void ClearImage();
    // x and y are in the same coordinates as left and top, not counted from zero, and are not
    // checked against them. With left 10, top 20, stride 400 and 4 bytes per pixel, (12, 21) lies
    // 400 + 8 = 408 bytes in. The casts widen before multiplying, so large images do not overflow
    // int.
    uint8_t* PixelAddr(int x, int y) const {
        return pixels.Data() + static_cast<ptrdiff_t>(y - top) * stride +
               static_cast<ptrdiff_t>(x - left) * bytesPerPixel;
    }
    // Depth and stride are not compared, so a match does not prove that the two images have the
    // same byte layout.
    bool SameGeometry(const VImage& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

void FillRectPixels(VImage& image, const VRect& rect, uint32_t value);
void MaskColors(VImage& image, uint32_t mask);

uint32_t DepthMask(int bits);
int RoundBitsPixel(int bits);

struct RGB {
    uint8_t r = 0, g = 0, b = 0;
};
RGB ReadPixel(const uint8_t* src, int depth);
// Writes (depth + 7) / 8 bytes; other depths write nothing.
void WritePixel(const RGB& c, uint8_t* dst, int depth);
void PixelToDepth(uint32_t pixel32, uint8_t* dst, int depth);
// Bytes written, -1 for an unsupported depth.
int PixelConvert(const uint8_t* src, int srcDepth, uint8_t* dst, int dstDepth, int n);

// Only borrows the pixels and carries no size; the caller passes width and height separately and
// keeps the memory alive.
struct PlaneDesc {
    const uint8_t* data;
    int stride;
    int depth;
};
struct PlaneOut {
    uint8_t* data;
    int stride;
    int depth;
};
int PlaneConvert(const PlaneDesc& src, const PlaneOut& dst, int width, int height);

void SaveBmp(const uint8_t* pixels, int width, int height, int depth, int stride, const std::string& path);
bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t n);

}  // namespace carvo
