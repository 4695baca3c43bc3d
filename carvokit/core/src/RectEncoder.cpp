/*
 * Encodes rectangles of a 32-bit image as typed blocks and picks a short format for each one.
 * SetFrame must come first, because EncodeRect and WriteH264 read the image and depth it stores.
 * EncodeRect sorts a rectangle by its number of colours: one colour and small palettes have a
 * fixed format, while richer content makes Index, JPEG and Raw blocks compete on length.
 * Candidates are built in scratch buffers that are kept between calls, and the winner is copied to
 * the caller. WriteH264 stands apart: it encodes the whole image with an encoder that lives from
 * call to call.
 */
#include "core/RectEncoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include <libdeflate.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CarvoLog.h"
#include "PictureHelpers.h"

namespace carvo {

namespace {

// Shifting writes the low byte first whatever the host's byte order: 0x00012C09 becomes 09 2C 01
// 00. The type sits in the low byte of a word, so it is the first byte of the block, which LogRect
// relies on.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The word in front of a Zlib block: its type and the length of the stream after it.
void PutZlibWord(uint8_t* out, size_t streamLen) {
    // The length takes bits 8 to 31, so a stream of 300 bytes adds 0x12C shifted up by 8. Larger
    // values than 0xFFFFFF do not fit the field.
    Put32(out, BLK_ZLIB | ((static_cast<uint32_t>(streamLen) & 0xFFFFFF) << 8));
}

bool RoomForZlibWord(int room) {
    if (room >= 4)
        return true;
    ShrLog(kError, "%s", "Encode_Data2Zip buf too samll!");
    return false;
}

// Three colours need 2 bits and five need 4. The widths all divide 8, so an index never straddles
// two bytes, and 16 colours is the largest palette this can serve.
int BitsPerIndex(int n) { return n <= 2 ? 1 : (n <= 4 ? 2 : 4); }

// A linear search that compares all 32 bits of the pixel, the fourth byte included. It is used for
// palettes of at most 16 entries; WriteIndex brings its own search for larger ones.
int PaletteIndexOf(const std::vector<uint32_t>& palette, uint32_t c) {
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c)
            return static_cast<int>(i);
    return -1;
}

uint32_t PixelAt(const VImage* img, int x, int y) {
    uint32_t v;
    std::memcpy(&v, img->PixelAddr(x, y), 4);
    return v;
}

}  // namespace

// The position in the table is the type value, so a new type has to be added in its numeric place
// and the upper bound raised with it. LogRect passes -1 when there is no block and gets the
// fallback name.
const char* BlockTypeName(int type) {
    static const char* const names[] = {"mousePos", "mouseShape", "1Color",    "BitColor", "Index", "Raw",
                                        "Jpg",      "Copy",       "Thumbnail", "Zlib",     "h264"};
    return type >= 0 && type <= 10 ? names[type] : "Unknow";
}

// Layout from the low bit: type 8 bits, x 11, y 11, height 11, width 11, colours 8. Height comes
// before width, unlike the parameter order. Coordinates and sizes keep their low 11 bits, so 2047
// is the largest value that survives and 2048 would be stored as 0.
uint64_t BlockHead(int type, int x, int y, int w, int h, int colors) {
    return (static_cast<uint64_t>(type) & 0xFF) | ((static_cast<uint64_t>(x) & 0x7FF) << 8) |
           ((static_cast<uint64_t>(y) & 0x7FF) << 19) | ((static_cast<uint64_t>(h) & 0x7FF) << 30) |
           ((static_cast<uint64_t>(w) & 0x7FF) << 41) | ((static_cast<uint64_t>(colors) & 0xFF) << 52);
}

// Compresses in one call and returns the length with the 4-byte word included, or -1 when the room
// is too small or zlib fails.
int Encode_Data2Zip(const uint8_t* src, int srcLen, uint8_t* out, int room, int level) {
    if (!RoomForZlibWord(room))
        return -1;
    Put32(out, BLK_ZLIB);
    // destLen goes in as the space after the word and comes back as the length of the stream,
    // which the word then needs.
    uLongf destLen = static_cast<uLongf>(room - 4);
    if (compress2(out + 4, &destLen, src, static_cast<uLong>(srcLen), level) != Z_OK)
        return -1;
    PutZlibWord(out, destLen);
    return 4 + static_cast<int>(destLen);
}

// One deflate state serves many blocks, which saves zlib's allocations per block. Each block runs
// Start, then feeds input, then Finish; ready stays false if zlib could not be initialised, and
// then Start refuses.
struct ZipBlockWriter::Impl {
    z_stream z{};
    bool ready = false;
    std::vector<uint8_t> rows;  // converted rows on their way into the stream

    // A fresh stream writing after the block's word.
    bool Start(uint8_t* out, int room) {
        if (!RoomForZlibWord(room))
            return false;
        Put32(out, BLK_ZLIB);
        // The reset drops whatever an abandoned block left in the stream and sets total_out back
        // to zero, which Finish uses as the length of this block.
        if (!ready || deflateReset(&z) != Z_OK)
            return false;
        z.next_out = out + 4;
        z.avail_out = static_cast<uInt>(room - 4);
        return true;
    }
    // Ends the stream with the input it holds and completes the block's word.
    int Finish(uint8_t* out) {
        // Z_STREAM_END comes only when the whole stream, trailer included, fitted into the room.
        // Another result means output is still waiting, so the block is unusable.
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            return -1;
        PutZlibWord(out, z.total_out);
        return 4 + static_cast<int>(z.total_out);
    }
};

ZipBlockWriter::ZipBlockWriter(int level) : impl_(new Impl) {
    // compress2's parameters, so the bytes are the same.
    impl_->ready = deflateInit(&impl_->z, level) == Z_OK;
}

ZipBlockWriter::~ZipBlockWriter() {
    if (impl_->ready)
        deflateEnd(&impl_->z);
}

// The room doubles as a limit on the result: EncodeRect passes the source length as room, so a
// stream that would be longer than its source ends in -1 and the plain block is kept.
int ZipBlockWriter::Zip(const uint8_t* src, int srcLen, uint8_t* out, int room) {
    if (!impl_->Start(out, room))
        return -1;
    impl_->z.next_in = const_cast<Bytef*>(src);
    impl_->z.avail_in = static_cast<uInt>(srcLen);
    return impl_->Finish(out);
}

// Compresses a Raw block without first building it in memory: the 8-byte head goes into the
// stream, then the rows, converted chunk by chunk. Returns the block length, kGaveUp once the
// output passes giveUpAbove, or -1 on failure. A giveUpAbove of 0 means no bound.
int ZipBlockWriter::ZipRaw(uint64_t head, const PlaneDesc& src, int width, int height, int depth,
                           uint8_t* out, int room, long long giveUpAbove) {
    if (!impl_->Start(out, room))
        return -1;
    z_stream& z = impl_->z;
    // Input that is not taken in full means the room is used up, as compress2 would find.
    auto feed = [&](const uint8_t* p, size_t n) {
        z.next_in = const_cast<Bytef*>(p);
        z.avail_in = static_cast<uInt>(n);
        return deflate(&z, Z_NO_FLUSH) != Z_STREAM_ERROR && z.avail_in == 0;
    };
    uint8_t h[8];
    Put64(h, head);
    if (!feed(h, sizeof h))
        return -1;
    const size_t rowBytes = static_cast<size_t>(width) * ((depth + 7) / 8);
    // Small chunks: a block that has passed the bound is found out soon after.
    const int rowsPerChunk = rowBytes ? static_cast<int>(std::max<size_t>(1, 8192 / rowBytes)) : 1;
    // A width of 1000 at 16 bits gives 2000 bytes per row and so 4 rows per chunk; a row above
    // 8192 bytes is a chunk by itself. With 10 rows the loop then handles 4, 4 and 2.
    impl_->rows.resize(rowBytes * static_cast<size_t>(rowsPerChunk));
    for (int y = 0; y < height; y += rowsPerChunk) {
        const int n = std::min(rowsPerChunk, height - y);
        PlaneDesc from{src.data + static_cast<ptrdiff_t>(y) * src.stride, src.stride, src.depth};
        if (PlaneConvert(from, PlaneOut{impl_->rows.data(), static_cast<int>(rowBytes), depth}, width, n) < 0)
            return -1;
        if (!feed(impl_->rows.data(), rowBytes * static_cast<size_t>(n)))
            return -1;
        // The 4 counts the block's word. Output that zlib still holds back is not in total_out, so
        // a finished block can end up above the bound, and EncodeRect compares the lengths again.
        if (giveUpAbove > 0 && 4 + static_cast<long long>(z.total_out) > giveUpAbove)
            return kGaveUp;
    }
    // The rows are all taken in by now, so Finish has only to flush what the stream holds.
    z.next_in = nullptr;
    z.avail_in = 0;
    return impl_->Finish(out);
}

namespace {
constexpr long long kSlack = 32;
}  // namespace

struct RawDeflater::Impl {
    // Null when the allocation failed; ZipRaw then returns -1 and EncodeRect falls back to an
    // uncompressed Raw block.
    libdeflate_compressor* c = nullptr;
    std::vector<uint8_t> raw;  // the Raw block on its way into the stream
};

// libdeflate's level 6 makes streams as short as zlib's level 7, at two to three times its speed.
RawDeflater::RawDeflater() : impl_(new Impl) { impl_->c = libdeflate_alloc_compressor(6); }

RawDeflater::~RawDeflater() { libdeflate_free_compressor(impl_->c); }

// Has the same contract as ZipBlockWriter::ZipRaw but takes the whole input at once, so head and
// converted rows are first assembled in raw. The bound therefore works through the size of the
// output buffer and not by stopping between rows.
int RawDeflater::ZipRaw(uint64_t head, const PlaneDesc& src, int width, int height, int depth, uint8_t* out,
                        int room, long long giveUpAbove) {
    if (!RoomForZlibWord(room) || !impl_->c)
        return -1;
    const size_t rowBytes = static_cast<size_t>(width) * ((depth + 7) / 8);
    std::vector<uint8_t>& raw = impl_->raw;
    raw.resize(8 + rowBytes * static_cast<size_t>(height));
    Put64(raw.data(), head);
    if (PlaneConvert(src, PlaneOut{raw.data() + 8, static_cast<int>(rowBytes), depth}, width, height) < 0)
        return -1;
    // The compressor may need a few bytes more room than its stream takes, so a bound gets them
    // and is checked after.
    const bool bounded = giveUpAbove > 0 && giveUpAbove < room;
    // With a bound of 1000 and a room of 5000 the limit is 1032, so the compressor gets 1028 bytes
    // after the word. A stream of 1010 bytes then fits, but makes a block of 1014 and is given up.
    const long long limit = bounded ? std::min<long long>(giveUpAbove + kSlack, room) : room;
    const size_t z =
        libdeflate_zlib_compress(impl_->c, raw.data(), raw.size(), out + 4, static_cast<size_t>(limit - 4));
    // Zero means the stream did not fit. Under a bound that is the expected way to lose; without
    // one it counts as a failure below.
    if (bounded && (z == 0 || 4 + static_cast<long long>(z) > giveUpAbove))
        return ZipBlockWriter::kGaveUp;
    // The word has 24 bits for the length, so a longer stream could not be described to the
    // reader.
    if (z == 0 || z > 0xFFFFFF)
        return -1;
    PutZlibWord(out, z);
    return 4 + static_cast<int>(z);
}

// Grows and never shrinks, and growing discards the old contents, so pointers from earlier calls
// on the same Scratch are dead after a larger request. Returns null when memory runs out, with
// size set to 0 so that the next call tries again.
uint8_t* RectEncoder::Scratch::Get(size_t n) {
    if (size < n) {
        bytes.reset(new (std::nothrow) uint8_t[n]);
        size = bytes ? n : 0;
    }
    return bytes.get();
}

RectEncoder::RectEncoder() : indexMap_(new ColorSetStore) {}

RectEncoder::~RectEncoder() { Reset(); }

// WriteJpg takes the big level when both sides of a rectangle are at least 200 pixels, and the
// small one otherwise.
void RectEncoder::SetJpegLevels(int small, int big) {
    smallJpg_ = small;
    bigJpg_ = big;
}

// The rate comes in kilobits and is stored in bits: 2000 becomes 2000000. Dropping the open
// encoder makes the next WriteH264 open one with the new settings, which also forces a key frame.
void RectEncoder::SetH264(int crf, int fps, int kbps, const std::string& profile) {
    crf_ = crf;
    fps_ = fps;
    bitRate_ = kbps * 1000;
    profile_ = profile;
    CloseH264Encoder(h264_);
    h264_ = nullptr;
}

// Keeps the pointer and copies no pixels, so the image must stay alive and in place until the last
// encode call for this frame. Depth is that of the encoded blocks, not of the image, and is
// rounded up to bytes: 15 bits take 2.
void RectEncoder::SetFrame(const VImage* image, int depth, bool logRects) {
    image_ = image;
    rectId_ = 0;
    depth_ = depth;
    bytesPerPixel_ = (depth + 7) / 8;
    logRects_ = logRects;
}

// Gives back the buffers and the video encoder but keeps the quality and H.264 settings. image_ is
// null afterwards, so SetFrame is needed before the next encode.
void RectEncoder::Reset() {
    image_ = nullptr;
    rect_ = nullptr;
    CloseH264Encoder(h264_);
    h264_ = nullptr;
    block_ = Scratch();
    jpg_ = Scratch();
    zip_ = Scratch();
}

void RectEncoder::LogRect(const uint8_t* block, int length) {
    const RectInfo* r = rect_;
    // Failures are logged whatever logRects_ says. They are also tested first because the block
    // may be null then.
    if (length < 0) {
        ShrLog(kError, "Encode Rect Err(l=%-5d,t=%-5d, w=%-5d, h=%-5d)\n", r->left, r->top, r->Width(),
               r->Height());
    } else if (logRects_) {
        ShrLog(kDebug,
               "Encode Rect(id:%d, l=%-5d,t=%-5d, w=%-5d, h=%-5d), Colors=%-5d, Len=%-5d, encodeType=%s\n",
               rectId_, r->left, r->top, r->Width(), r->Height(), r->colors ? r->colors->count : -1, length,
               BlockTypeName(block ? block[0] : -1));
    }
}

// At most 8 + 4 = 12 bytes at 32 bits, which is why EncodeRect can use a 16-byte array on its
// stack. If the colour set lists no colour, the top left pixel supplies it.
int RectEncoder::Write1Color(uint8_t* out, int room) {
    const int len = 8 + bytesPerPixel_;
    if (room < len)
        return -1;
    const std::vector<uint32_t> colors = rect_->colors->Colors();
    Put64(out, BlockHead(BLK_1COLOR, rect_->left, rect_->top, rect_->Width(), rect_->Height(), 0));
    PixelToDepth(colors.empty() ? PixelAt(image_, rect_->left, rect_->top) : colors[0], out + 8, depth_);
    return len;
}

// Converts the 32-bit colours to the block's depth and returns the bytes used. Both callers have
// checked the full block length before, so they can add the result to a pointer without testing
// for -1.
int RectEncoder::WritePalette(uint8_t* out, int room, const std::vector<uint32_t>& palette) {
    const int n = static_cast<int>(palette.size());
    if (room < n * bytesPerPixel_)
        return -1;
    for (int i = 0; i < n; ++i)
        PixelConvert(reinterpret_cast<const uint8_t*>(&palette[static_cast<size_t>(i)]), 32,
                     out + i * bytesPerPixel_, depth_, 1);
    return n * bytesPerPixel_;
}

namespace {

// Palette positions of pixels, mostly runs of one colour.
class PaletteLookup {
public:
    explicit PaletteLookup(const std::vector<uint32_t>& palette) : palette_(palette) {}
    template <typename Find>
    int IndexOf(uint32_t c, Find find) {
        // A negative index marks an empty cache. Without that test a first pixel of value 0 would
        // match the initial lastColor_ and never be looked up. Colours that were not found are
        // searched again each time.
        if (c != lastColor_ || lastIndex_ < 0) {
            lastColor_ = c;
            lastIndex_ = find(c);
        }
        return lastIndex_;
    }
    int IndexOf(uint32_t c) {
        return IndexOf(c, [this](uint32_t v) { return PaletteIndexOf(palette_, v); });
    }

private:
    const std::vector<uint32_t>& palette_;
    uint32_t lastColor_ = 0;
    int lastIndex_ = -1;
};

// Palette positions packed `bits` to the byte, the first pixel in the high bits, on across rows.
class BitPacker {
public:
    // Keeps references to the palette, so the vector must outlive the packer. The unfinished byte
    // in acc_ and filled_ carries over from one Row call to the next, and so rows must come in
    // order, with Finish after the last.
    BitPacker(uint8_t* out, int bits, const std::vector<uint32_t>& palette)
        : out_(out), bits_(bits), palette_(palette), lookup_(palette) {}
    // False when a pixel is not in the palette.
    bool Row(const uint8_t* row, int width) {
        int x = 0;
        // Completes the byte that the previous row left open, since the vector code starts at a
        // byte boundary. With 1 bit and a width of 10, the first row leaves 2 bits; the second
        // puts 6 pixels here and its last 4 in the tail loop.
        for (; x < width && filled_ != 0; ++x)
            if (!Put(Load(row + x * 4)))
                return false;
#if defined(__SSE2__)
        if (!Whole(row, width, x))
            return false;
#endif
        for (; x < width; ++x)
            if (!Put(Load(row + x * 4)))
                return false;
        return true;
    }
    void Finish() {
        // Left-aligns the remaining bits: 1, 0, 1 at one bit each gives 5 << 5 = 0xA0. When the
        // last byte is full there is nothing to write.
        if (filled_)
            *out_ = static_cast<uint8_t>(acc_ << (8 - filled_));
    }

private:
    static uint32_t Load(const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    bool Put(uint32_t c) {
        const int idx = lookup_.IndexOf(c);
        if (idx < 0)
            return false;
        // filled_ lands exactly on 8 because the index width divides 8, so the equality test below
        // is enough.
        acc_ = (acc_ << bits_) | static_cast<unsigned>(idx);
        filled_ += bits_;
        if (filled_ == 8) {
            *out_++ = static_cast<uint8_t>(acc_);
            acc_ = 0;
            filled_ = 0;
        }
        return true;
    }
#if defined(__SSE2__)
    // Whole bytes from x on (x at a byte boundary), four pixels compared at once: with 1 bit two
    // groups make a byte, with 2 bits one group. Pixel i of a group sets bit i of a compare mask.
    bool Whole(const uint8_t* row, int width, int& x) {
        // Four-bit indexes are left to the tail loop: x does not move and true is returned.
        const int n = static_cast<int>(palette_.size());
        if (bits_ == 4)
            return true;
        __m128i p[4];
        // Slots beyond the palette repeat colour 0, so the comparisons have something to work on
        // without adding an unknown colour.
        for (int i = 0; i < 4; ++i)
            p[i] = _mm_set1_epi32(static_cast<int>(palette_[static_cast<size_t>(i < n ? i : 0)]));
        auto mask = [](__m128i eq) { return _mm_movemask_ps(_mm_castsi128_ps(eq)); };
        // Mask bit i moved to the high bit of pixel i's field: 1-bit fields, then 2-bit ones.
        static const uint8_t kOneBit[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                            0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};
        static const uint8_t kTwoBits[16] = {0x00, 0x80, 0x20, 0xA0, 0x08, 0x88, 0x28, 0xA8,
                                             0x02, 0x82, 0x22, 0xA2, 0x0A, 0x8A, 0x2A, 0xAA};
        const int group = bits_ == 1 ? 8 : 4;
        // The condition keeps the 16-byte loads inside the row; the pixels that do not fill a
        // group go to the tail loop.
        for (; x + group <= width; x += group) {
            if (bits_ == 1) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4 + 16));
                const __m128i a1 = _mm_cmpeq_epi32(a, p[1]), b1 = _mm_cmpeq_epi32(b, p[1]);
                const int known = mask(_mm_or_si128(a1, _mm_cmpeq_epi32(a, p[0]))) &
                                  mask(_mm_or_si128(b1, _mm_cmpeq_epi32(b, p[0])));
                // Each of the eight pixels must equal one of the two colours. One stranger makes
                // the whole block fail, since it has no index to store.
                if (known != 0xF)
                    return false;
                *out_++ = static_cast<uint8_t>(kOneBit[mask(a1)] << 4 | kOneBit[mask(b1)]);
            } else {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
                const __m128i e1 = _mm_cmpeq_epi32(v, p[1]), e2 = _mm_cmpeq_epi32(v, p[2]);
                // With three colours p[3] is a copy of p[0]. Comparing against it would mark
                // pixels of colour 0 as index 3, so the mask is zeroed instead.
                const __m128i e3 = n == 4 ? _mm_cmpeq_epi32(v, p[3]) : _mm_setzero_si128();
                const __m128i any =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, p[0]), e1), _mm_or_si128(e2, e3));
                if (mask(any) != 0xF)
                    return false;
                // The low bit of an index is set for 1 and 3, the high bit for 2 and 3. Pixels
                // with indexes 1, 0, 2, 3 give low mask 9 and high mask 12, and pack to 01 00 10
                // 11, which is 0x4B.
                const int low = mask(_mm_or_si128(e1, e3)), high = mask(_mm_or_si128(e2, e3));
                *out_++ = static_cast<uint8_t>(kTwoBits[high] | kTwoBits[low] >> 1);
            }
        }
        return true;
    }
#endif

    uint8_t* out_;
    int bits_;
    unsigned acc_ = 0;
    int filled_ = 0;
    const std::vector<uint32_t>& palette_;
    PaletteLookup lookup_;
};

}  // namespace

// The bits run on across rows and only the last byte is padded. A 20 x 10 area with 3 colours at
// 16 bits takes 8 + 6 + 50 = 64 bytes. The length is known before a byte is written, so the packer
// needs no room checks of its own.
int RectEncoder::WriteBitColor(uint8_t* out, int room) {
    const std::vector<uint32_t> palette = rect_->colors->Colors();
    const int n = static_cast<int>(palette.size());
    const int bits = BitsPerIndex(n);
    const long long w = rect_->Width(), h = rect_->Height();
    const long long len = 8 + static_cast<long long>(n) * bytesPerPixel_ + (w * h * bits + 7) / 8;
    if (len > room)
        return -1;
    Put64(out, BlockHead(BLK_BITCOLOR, rect_->left, rect_->top, rect_->Width(), rect_->Height(), n));
    BitPacker packer(out + 8 + WritePalette(out + 8, room - 8, palette), bits, palette);
    for (int y = rect_->top; y < rect_->bottom; ++y)
        if (!packer.Row(image_->PixelAddr(rect_->left, y), rect_->Width()))
            return -1;
    packer.Finish();
    return static_cast<int>(len);
}

// Stores one byte per pixel after the palette. Returns -1 if a pixel is missing from the colour
// set, and EncodeRect then goes on with the other formats.
int RectEncoder::WriteIndex(uint8_t* out, int room) {
    const std::vector<uint32_t> palette = rect_->colors->Colors();
    const int n = static_cast<int>(palette.size());
    const long long len = 8 + static_cast<long long>(n) * bytesPerPixel_ +
                          static_cast<long long>(rect_->Width()) * rect_->Height();
    if (len > room)
        return -1;
    Put64(out, BlockHead(BLK_INDEX, rect_->left, rect_->top, rect_->Width(), rect_->Height(), n));
    uint8_t* p = out + 8 + WritePalette(out + 8, room - 8, palette);
    // The store is shared by successive rectangles, so it is reset and refilled. Setting colour i
    // at position i makes its answers agree with the order in which WritePalette wrote the
    // palette.
    indexMap_->Reset(256);
    for (int i = 0; i < n; ++i)
        indexMap_->SetColorAt(i, palette[static_cast<size_t>(i)]);
    PaletteLookup lookup(palette);
    auto find = [this](uint32_t c) { return indexMap_->ColorIndexOf(c); };
    for (int y = rect_->top; y < rect_->bottom; ++y) {
        const uint8_t* row = image_->PixelAddr(rect_->left, y);
        for (int x = 0; x < rect_->Width(); ++x) {
            uint32_t c;
            std::memcpy(&c, row + x * 4, 4);
            const int idx = lookup.IndexOf(c, find);
            if (idx < 0)
                return -1;
            *p++ = static_cast<uint8_t>(idx);
        }
    }
    return static_cast<int>(len);
}

// Rows are written back to back without padding. This is the same content that the two ZipRaw
// methods compress, so it can stand in when they fail.
int RectEncoder::WriteRaw(uint8_t* out, int room) {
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

// The head takes 9 bytes, not 8: the type has a byte to itself, which frees bits in the 64-bit
// word for the JPEG length.
int RectEncoder::WriteJpg(uint8_t* out, int room) {
    if (room < 9)
        return -1;
    StandardJpegCompressor jpeg;
    // Both sides count: an area of 1000 x 100 still gets the small level.
    const bool big = rect_->Width() >= 200 && rect_->Height() >= 200;
    jpeg.SetJpegQuality(big ? bigJpg_ : smallJpg_);
    jpeg.SetInputFormat(3);
    const int n = jpeg.CompressJpeg(image_->PixelAddr(rect_->left, rect_->top), rect_->Width(),
                                    rect_->Height(), image_->stride, out + 9, room - 9);
    if (n < 0)
        return -1;
    // The length field holds 20 bits: a longer JPEG could not be decoded.
    if (n > 0xFFFFF)
        return -1;
    out[0] = BLK_JPG;
    // From the low bit: x 11 bits, y 11, height 11, width 11, then 20 for the length, which fills
    // all 64.
    const uint64_t head = (static_cast<uint64_t>(rect_->left) & 0x7FF) |
                          ((static_cast<uint64_t>(rect_->top) & 0x7FF) << 11) |
                          ((static_cast<uint64_t>(rect_->Height()) & 0x7FF) << 22) |
                          ((static_cast<uint64_t>(rect_->Width()) & 0x7FF) << 33) |
                          ((static_cast<uint64_t>(n) & 0xFFFFF) << 44);
    Put64(out + 1, head);
    return 9 + n;
}

// Returns the length written to out, or -1 if no format worked or the result is longer than room.
// SetFrame must have been called, and the rectangle has to lie inside that image. The write
// methods and LogRect read rect_, so it is set before anything else.
int RectEncoder::EncodeRect(const RectInfo* rect, uint8_t* out, int room) {
    rect_ = rect;
    const uint8_t* block = nullptr;
    int len = -1;
    const ColorSet* set = rect->colors;
    const long long pixels = static_cast<long long>(rect->Width()) * rect->Height();
    // Room for the largest uncompressed layout plus head and palette: 100 x 50 at 16 bits gets
    // 14096 bytes, while its Raw block needs 10008.
    const size_t scratch = static_cast<size_t>(pixels) * bytesPerPixel_ + 4096;
    const int room0 = static_cast<int>(scratch);
    // A missing colour set is treated like an overflowed one: too many colours to list.
    const int n = set ? set->count : INT_MAX;
    const bool overflow = !set || set->IsOverflow();
    uint8_t one[16];
    if (!overflow && n == 1) {
        len = Write1Color(one, sizeof one);
        LogRect(one, len);
        block = one;
        if (len > 0 && len <= room) {
            std::memcpy(out, one, static_cast<size_t>(len));
            block = out;
        }
    } else if (!overflow && n <= 16) {
        uint8_t* b = block_.Get(scratch);
        len = b ? WriteBitColor(b, room0) : -1;
        LogRect(b, len);
        block = b;
        if (len > 0) {
            uint8_t* z = zip_.Get(static_cast<size_t>(len));
            // Passing len as the room lets the compressor stop as soon as it cannot win. If the
            // buffer or the compression fails, the plain block remains the result.
            const int zl = z ? zip7_.Zip(b, len, z, len) : -1;
            if (zl > 0 && zl < len) {
                block = z;
                len = zl;
            }
        }
    } else {
        // Average pixels per colour. A 10 x 10 area with 40 colours gives 2 and gets no Index
        // block, since its palette would eat the gain.
        const long long ratio = overflow ? 1 : pixels / n;
        const uint8_t* idx = nullptr;
        const uint8_t* jpg = nullptr;
        const uint8_t* raw = nullptr;
        int idxLen = -1, jpgLen = -1, rawLen = -1;
        // At 8 bits or less an index is no smaller than the pixel it replaces, so the palette
        // would only add bytes.
        if (depth_ > 8 && !overflow && n <= 64 && ratio > 2) {
            uint8_t* b = block_.Get(scratch);
            idxLen = b ? WriteIndex(b, room0) : -1;
            idx = b;
            if (idxLen > 0) {
                uint8_t* z = zip_.Get(scratch);
                const int zl = z ? zip7_.Zip(b, idxLen, z, room0) : -1;
                if (zl > 0 && zl < idxLen) {
                    idx = z;
                    idxLen = zl;
                }
            }
            LogRect(idx, idxLen);
        }
        const bool haveIndex = idxLen > 0;
        // JPEG is tried only without an Index block and with more than 32 colours.
        if (depth_ > 8 && (overflow || n > 32) && !haveIndex) {
            uint8_t* j = jpg_.Get(scratch);
            jpgLen = j ? WriteJpg(j, room0) : -1;
            jpg = j;
            LogRect(jpg, jpgLen);
        }
        // From here block_ and zip_ are used a second time. That overwrites nothing of value,
        // because without an Index result neither holds a candidate.
        if (!haveIndex) {
            // The Raw block counts only when it is no longer than the JPEG with its handicap; past
            // that its compression stops early. Not when logging, which gives its length, nor when
            // an uncompressed Raw block (should compression fail) could still be shorter.
            const long long rawBlock = 8 + pixels * bytesPerPixel_;
            // A JPEG of 1000 bytes gives a bound of 1100. The bound also chooses the compressor
            // below: for a Raw block of 100008 bytes, bounds from 6251 up go to deflater_ and
            // smaller ones to zip7_.
            const long long jpgBound = jpgLen > 0 ? static_cast<long long>(jpgLen) * 11 / 10 : 0;
            const long long giveUp = !logRects_ && jpgBound < rawBlock ? jpgBound : 0;
            uint8_t* z = zip_.Get(scratch);
            const uint64_t head =
                BlockHead(BLK_RAW, rect_->left, rect_->top, rect_->Width(), rect_->Height(), 0);
            const PlaneDesc src{image_->PixelAddr(rect_->left, rect_->top), image_->stride, 32};
            // Racing a small JPEG (under a sixteenth of the Raw block, smooth content), the Raw
            // block mostly loses, and the zlib stream finds that out after a few rows.
            if (!z)
                rawLen = -1;
            else if (jpgLen <= 0 || jpgBound * 16 >= rawBlock)
                rawLen =
                    deflater_.ZipRaw(head, src, rect_->Width(), rect_->Height(), depth_, z, room0, giveUp);
            else
                rawLen = zip7_.ZipRaw(head, src, rect_->Width(), rect_->Height(), depth_, z, room0, giveUp);
            raw = z;
            // Giving up is a lost race, not an error. The uncompressed fallback is skipped too, as
            // a bound is set only when that block would be longer than the bound.
            if (rawLen == ZipBlockWriter::kGaveUp) {
                raw = nullptr;
                rawLen = -1;
            } else {
                if (rawLen <= 0) {
                    uint8_t* b = block_.Get(scratch);
                    rawLen = b ? WriteRaw(b, room0) : -1;
                    raw = b;
                }
                LogRect(raw, rawLen);
            }
        }
        long long best = INT_MAX;
        if (idxLen > 0 && idxLen < best) {
            best = idxLen;
            block = idx;
        }
        if (rawLen > 0 && rawLen < best) {
            best = rawLen;
            block = raw;
        }
        // The JPEG has to win by about a tenth, as it loses detail: against a JPEG of 1000 bytes,
        // a Raw block of 1100 is still chosen and one of 1101 is not. best then takes the true
        // length, without the handicap.
        if (jpgLen > 0 && static_cast<long long>(jpgLen) * 11 / 10 < best) {
            best = jpgLen;
            block = jpg;
        }
        if (block) {
            if (logRects_)
                ShrLog(kDebug, "select len:%d", static_cast<int>(best));
            len = static_cast<int>(best);
        }
    }
    // Counts failed rectangles too, so the id in the log stays the rectangle's position in the
    // frame.
    ++rectId_;
    if (len < 0)
        return -1;
    if (len > room) {
        ShrLog(kError, "Encode buffer over!");
        return -1;
    }
    // block equals out only for a one-colour block that was already copied; memcpy must not be
    // given overlapping buffers.
    if (block != out)
        std::memcpy(out, block, static_cast<size_t>(len));
    return len;
}

// Encodes the whole image, not a rectangle. keyFrame works both ways: set on entry it asks for a
// key frame, and on return it tells whether the picture became one. Returns the length with the
// 4-byte word, or -1.
int RectEncoder::WriteH264(uint8_t* out, int room, bool& keyFrame) {
    if (room < 4)
        return -1;
    Put32(out, BLK_H264);
    const int w = image_->Width(), h = image_->Height();
    // An encoder is opened for one picture size, so a change of size needs a new one.
    if (h264_ && (H264EncoderWidth(h264_) != w || H264EncoderHeight(h264_) != h)) {
        CloseH264Encoder(h264_);
        h264_ = nullptr;
    }
    if (!h264_) {
        ShrLog(kDebug, "openEncH264(%d,%d)", w, h);
        h264_ = OpenH264Encoder(w, h, 1, static_cast<float>(crf_), bitRate_, fps_, 3600, "superfast",
                                "zerolatency", profile_.empty() ? "high444" : profile_.c_str());
        // A new stream has no earlier picture to refer to, so its first one must be a key frame
        // whatever the caller asked for.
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
    const int n =
        EncodeH264Picture(h264_, AV_PIX_FMT_YUV420P, yuv.data(), w, h, type, out + 4, room - 4, crf);
    if (n < 0) {
        ShrLog(kWarn, "encode video failed, rslt:%d", n);
        return -1;
    }
    // When the encoder hands out no bytes, keyFrame stays as it was, and the block is just its
    // word with length 0.
    if (n > 0)
        keyFrame = type == 1;
    Put32(out, BLK_H264 | ((static_cast<uint32_t>(n) & 0xFFFFFF) << 8));
    return 4 + n;
}

}  // namespace carvo
