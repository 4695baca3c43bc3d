// Test data written byte by byte, without the library's stream code: slide-animation data (big
// endian, reals as doubles), page result files and simple pictures.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace slidebytes {

// Builds test input as raw bytes. Writer appends big-endian fields to one buffer, stream() uses it
// to lay out a head, a page count and the pages, and rsltFile() puts a little-endian header before
// such data or before a picture from encode(). The order of the calls is the format: nothing in
// the data names a field, and only counts and lengths tell where the variable parts end.
struct Shape {
    uint16_t id = 0;
    double x = 0, y = 0, w = 0, h = 0;
    QByteArray picture;
};

struct Effect {
    uint16_t order = 0;
    uint16_t shapeId = 0;
    bool exit = false;
    double duration = 0;  // seconds
    // As the player tests use it: 1 starts a step on a click, 2 runs with the effect before it, 3
    // runs after it.
    int8_t trigger = 1;
};

struct Page {
    uint16_t no = 0;
    QByteArray picture;
    std::vector<Shape> shapes;
    std::vector<Effect> effects;
};

class Writer {
public:
    void u8(uint8_t v) { m_out.append(char(v)); }
    void u16(uint16_t v) {
        u8(uint8_t(v >> 8));
        u8(uint8_t(v));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v >> 16));
        u16(uint16_t(v));
    }
    void real(double d) {
        // The double's bits go out high half first: 0.5 is 0x3FE0000000000000 and becomes 3F E0
        // and six zero bytes.
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        u32(uint32_t(bits >> 32));
        u32(uint32_t(bits));
    }
    void bytes(const QByteArray& b) {
        // A null array is written as length 0xFFFFFFFF and nothing more, an empty one as length 0,
        // the same distinction QDataStream makes.
        if (b.isNull()) {
            u32(0xFFFFFFFFu);
            return;
        }
        u32(uint32_t(b.size()));
        m_out.append(b);
    }
    void head(double w, double h, uint32_t version = 2, uint32_t magic = 0x5054414D) {
        u32(magic);
        u32(version);
        real(w);
        real(h);
    }
    void transition() {
        u8(1);
        u8(2);
        real(0.5);
        u16(7);
        u8(3);
        u8(0xFF);
    }
    void shape(const Shape& s) {
        u16(s.id);
        real(s.x);
        real(s.y);
        real(s.w);
        real(s.h);
        bytes(s.picture);
    }
    void effect(const Effect& e) {
        u16(e.order);
        u16(e.shapeId);
        // Fields that no Effect member sets get fixed numbers that all differ, so a reader that
        // takes one from the wrong place gets a wrong value.
        u16(11);
        u16(12);
        u8(e.exit ? 0xFF : 0);
        real(
            0.25);  // timing: real1, byte2, real3, duration, real5, byte6, real7, four bytes, real12, trigger
        u8(5);
        real(1.5);
        real(e.duration);
        real(2.5);
        u8(6);
        real(3.5);
        u8(7);
        u8(8);
        u8(9);
        u8(10);
        real(4.5);
        u8(uint8_t(e.trigger));
    }
    void page(const Page& p) {
        u16(p.no);
        bytes(p.picture);
        transition();
        u32(uint32_t(p.shapes.size()));
        for (const Shape& s : p.shapes)
            shape(s);
        u32(uint32_t(p.effects.size()));
        for (const Effect& e : p.effects)
            effect(e);
    }
    QByteArray& out() { return m_out; }

private:
    QByteArray m_out;
};

inline QByteArray stream(double w, double h, const std::vector<Page>& pages) {
    Writer wr;
    wr.head(w, h);
    wr.u32(uint32_t(pages.size()));
    for (const Page& p : pages)
        wr.page(p);
    return wr.out();
}

// A page result file: little-endian header, then the data.
inline QByteArray rsltFile(int32_t format, const QByteArray& data, uint32_t magic = 0x88888888u,
                           uint16_t version = 0x0101, int64_t announced = -1) {
    // The 64-bit parameter leaves room for -1, meaning the real size, beside every 32-bit size a
    // test may want to announce falsely.
    const uint32_t size = announced < 0 ? uint32_t(data.size()) : uint32_t(announced);
    QByteArray out;
    auto le = [&out](uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
    };
    // The header is 4 + 2 + 4 + 4 = 14 bytes, each number lowest byte first: version 0x0102 goes
    // out as 02 01.
    le(magic, 4);
    le(version, 2);
    le(uint32_t(format), 4);
    le(size, 4);
    return out + data;
}

inline QByteArray encode(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

inline QImage solid(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

inline QByteArray solidPng(int w, int h, QColor color) { return encode(solid(w, h, color), "PNG"); }

}  // namespace slidebytes
