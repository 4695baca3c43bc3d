/*
 * Builds a whole GIF in memory: a header, a loop block when there are several frames, then for
 * each frame its control block, its own colour table and its LZW data. WriteGif reduces a frame to
 * at most 256 colours, reserves an index for see-through pixels if the image has an alpha channel,
 * and hands the indexed picture to Lzw. Since each frame carries its own table, frames share
 * nothing but their size.
 */
#include "GifWriter.h"

namespace gifwriter {

namespace {

void U16(QByteArray& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// LZW with 8-bit symbols, starting over with a clear code every 250 pixels so that every code
// stays 9 bits wide: simple, and any decoder reads it.
QByteArray Lzw(const QImage& indexed) {
    // 258 is the first free table code. The first pixel after a clear adds no entry and the other
    // 249 add one each, so the last entry is 506, below the 512 at which codes would grow to 10
    // bits.
    constexpr int kClear = 256, kEnd = 257, kRun = 250;
    QByteArray bits;
    uint32_t acc = 0;
    int n = 0;
    // Packs codes low bits first. At most 7 bits wait between calls, so acc never holds more than
    // 16. The first clear code, 256, puts out a zero byte and leaves a single 1 bit waiting.
    auto code = [&](int c) {
        acc |= uint32_t(c) << n;
        n += 9;
        while (n >= 8) {
            bits += char(acc & 0xFF);
            acc >>= 8;
            n -= 8;
        }
    };
    int count = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            if (count++ % kRun == 0)
                code(kClear);
            code(line[x]);
        }
    }
    code(kEnd);
    // The last partial byte goes out with its upper bits zero.
    if (n > 0)
        bits += char(acc & 0xFF);
    QByteArray out;
    out += char(8);
    // A block's length has to fit one byte. A 24 x 24 frame makes 576 pixel codes, 3 clears and
    // the end code: 580 * 9 bits, or 653 bytes, in blocks of 255, 255 and 143. The zero length
    // afterwards ends the data.
    for (int at = 0; at < bits.size(); at += 255) {
        const QByteArray block = bits.mid(at, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
    return out;
}

// 6 x 6 x 6 colours, evenly spaced.
QVector<QRgb> ColourCube() {
    QVector<QRgb> cube;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                cube.append(qRgb(r * 51, g * 51, b * 51));
    return cube;
}

}  // namespace

QByteArray WriteGif(const std::vector<Frame>& frames) {
    if (frames.empty())
        return {};
    const QSize size = frames.front().image.size();
    QByteArray g("GIF89a");
    U16(g, size.width());
    U16(g, size.height());
    g += char(0x70);  // no global table, 8 bits of colour resolution
    g += char(0);
    g += char(0);
    // The length 19 is needed because the literal contains zero bytes, at which a plain C string
    // would stop. The zero loop count means repeat forever.
    if (frames.size() > 1)
        g += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const Frame& f : frames) {
        if (f.image.size() != size)
            return {};
        QImage indexed = f.image.convertToFormat(QImage::Format_RGB32)
                             .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        const bool clear = f.image.hasAlphaChannel();
        int clearIndex = 0;
        if (clear) {
            // One index stays free for the see-through pixels: all 256 in use, a colour cube of 216.
            if (indexed.colorCount() > 255)
                indexed = f.image.convertToFormat(QImage::Format_RGB32)
                              .convertToFormat(QImage::Format_Indexed8, ColourCube(),
                                               Qt::ThresholdDither | Qt::AvoidDither);
            // The first index past the colours in use: 200 colours give 200, the cube gives 216.
            // It is at most 255, so it fits a byte. Alpha 127 becomes see-through, 128 stays
            // opaque.
            clearIndex = indexed.colorCount();
            const QImage alpha = f.image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y) {
                const QRgb* from = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
                uchar* to = indexed.scanLine(y);
                for (int x = 0; x < size.width(); ++x)
                    if (qAlpha(from[x]) < 128)
                        to[x] = uchar(clearIndex);
            }
        }
        g += QByteArray("\x21\xF9\x04", 3);  // graphic control
        g += char(clear ? 0x09 : 0x00);      // restore to the background, transparent index
        U16(g, f.delayHundredths);
        g += char(clearIndex);
        g += char(0);
        g += char(0x2C);
        U16(g, 0);
        U16(g, 0);
        U16(g, size.width());
        U16(g, size.height());
        g += char(0x87);  // a local table of 256 colours
        QVector<QRgb> table = indexed.colorTable();
        // The flag above promises 256 entries, so a shorter table is filled up with zeros; this
        // also gives the see-through index an entry.
        table.resize(256);
        for (QRgb c : table) {
            g += char(qRed(c));
            g += char(qGreen(c));
            g += char(qBlue(c));
        }
        g += Lzw(indexed);
    }
    g += char(0x3B);
    return g;
}

}  // namespace gifwriter
