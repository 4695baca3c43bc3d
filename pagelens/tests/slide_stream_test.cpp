// Slide-animation data: reading what another writer made, writing it back byte for byte, and
// refusing damaged streams without making records for counts the stream cannot hold.
#include <gtest/gtest.h>

#include <QBuffer>

#include "PPT_fileDat.h"
#include "PptStream.h"
#include "SlideBytes.h"

using namespace slidebytes;

namespace {

bool readData(const QByteArray& bytes, PPT_fileDat& dat) {
    QDataStream s(bytes);
    pagelens::preparePptStream(s);
    return dat.read(s);
}

QByteArray writeData(const PPT_fileDat& dat) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    pagelens::preparePptStream(s);
    EXPECT_TRUE(dat.write(s));
    return out;
}

std::vector<Page> samplePages() {
    Page a;
    a.no = 0;
    a.picture = QByteArray("background-a");
    a.shapes = {{7, 1.5, 2.25, 30, 40, QByteArray("shape-7")}, {3, -4, 5, 6, 7, QByteArray()}};
    a.effects = {{1, 7, false, 0.5, 1}, {2, 3, true, 1.25, 3}, {3, 7, true, 0.75, 2}};
    Page b;
    b.no = 4;
    b.picture = QByteArray("");  // empty, not null
    b.shapes = {};
    b.effects = {{1, 9, false, 2, 2}};
    return {a, b};
}

}  // namespace

TEST(SlideStream, ReadsAndWritesBackByteIdentical) {
    const QByteArray bytes = stream(960.5, 540, samplePages());
    PPT_fileDat dat;
    ASSERT_TRUE(readData(bytes, dat));
    EXPECT_FLOAT_EQ(dat.head.slideWidth, 960.5f);
    EXPECT_FLOAT_EQ(dat.head.headValue, 72.0f);
    ASSERT_EQ(dat.pages.size(), 2u);
    const PPT_Page* a = dat.findPage(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->picture, QByteArray("background-a"));
    EXPECT_EQ(a->transition.value4, 7);
    EXPECT_EQ(a->transition.value6, -1);
    ASSERT_EQ(a->shapes.size(), 2u);
    EXPECT_EQ(a->shapes[0]->shapeId, 7);
    EXPECT_FLOAT_EQ(a->shapes[0]->y, 2.25f);
    EXPECT_TRUE(a->shapes[1]->picture.isNull());
    ASSERT_EQ(a->effects.size(), 3u);
    EXPECT_EQ(a->effects[1]->exitFlag, -1);
    EXPECT_FLOAT_EQ(a->effects[1]->timing.duration, 1.25f);
    EXPECT_EQ(a->effects[1]->timing.trigger, 3);
    EXPECT_EQ(a->effects[1]->param2, 12);
    const PPT_Page* b = dat.findPage(4);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->picture.isNull());
    EXPECT_EQ(dat.findPage(1), nullptr);

    EXPECT_EQ(writeData(dat), bytes);
}

TEST(SlideStream, RecordSizesOnTheWire) {
    PPT_SlideShowTransition t;
    PPT_Effect e;
    PPT_Page p;
    p.picture = QByteArray(5, 'p');
    p.shapes.push_back(std::make_unique<PPT_Shape>());
    p.shapes.back()->picture = QByteArray(9, 's');
    p.effects.push_back(std::make_unique<PPT_Effect>());
    auto size = [](const PPT_OBJ& o) {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        pagelens::preparePptStream(s);
        o.write(s);
        return out.size();
    };
    EXPECT_EQ(size(t), 14);
    EXPECT_EQ(size(e), 64);
    EXPECT_EQ(size(p), 130 + 5 + 9);
    // The shape id leads, ahead of the rectangle of the base record.
    PPT_Shape shape;
    shape.shapeId = 0x1234;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    pagelens::preparePptStream(s);
    shape.write(s);
    EXPECT_EQ(out.left(2), QByteArray("\x12\x34"));
}

TEST(SlideStream, LaterPageOfTheSameNumberWins) {
    std::vector<Page> pages = samplePages();
    pages[1].no = 0;
    PPT_fileDat dat;
    ASSERT_TRUE(readData(stream(10, 10, pages), dat));
    ASSERT_EQ(dat.pages.size(), 1u);
    EXPECT_EQ(dat.findPage(0)->effects.size(), 1u);
}

TEST(SlideStream, RefusesDamagedStreams) {
    const QByteArray good = stream(10, 10, samplePages());
    auto withCount = [&](int at, uint32_t count) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(count >> (24 - 8 * i));
        return b;
    };
    Writer v1;
    v1.head(10, 10, 1);
    v1.u32(0);
    Writer magic;
    magic.head(10, 10, 2, 0x4D415450);
    magic.u32(0);
    Writer bigPicture;
    bigPicture.head(10, 10);
    bigPicture.u32(1);
    bigPicture.u16(0);
    bigPicture.u32(0x7FFFFFF0);  // a picture length beyond the stream
    bigPicture.out().append(QByteArray(100, 'x'));

    // The shape count of the first page sits after head (24), page count (4), page number (2),
    // picture (4 + 12) and transition (14).
    const int firstShapeCount = 24 + 4 + 2 + 16 + 14;
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"version 1", v1.out()},
        {"other magic", magic.out()},
        {"cut in the head", good.left(10)},
        {"cut inside the last page", good.left(good.size() - 3)},
        {"page count beyond the stream", withCount(24, 0x7FFFFFFF)},
        {"shape count beyond the stream", withCount(firstShapeCount, 0x7FFFFFFF)},
        {"picture longer than the stream", bigPicture.out()},
    };
    for (const Case& c : cases) {
        PPT_fileDat dat;
        EXPECT_FALSE(readData(c.bytes, dat)) << c.name;
        EXPECT_TRUE(dat.pages.empty()) << c.name;
    }
}

TEST(SlideStream, StreamCutInTheThirdPageKeepsNoPage) {
    std::vector<Page> pages = samplePages();
    Page c = pages[0];
    c.no = 9;
    pages.push_back(c);
    const QByteArray whole = stream(10, 10, pages);
    PPT_fileDat dat;
    ASSERT_TRUE(readData(whole, dat));
    ASSERT_EQ(dat.pages.size(), 3u);
    PPT_fileDat cut;
    EXPECT_FALSE(readData(whole.left(whole.size() - 40), cut));
    EXPECT_TRUE(cut.pages.empty());
}

TEST(SlideStream, NegativeCountsReadNothing) {
    Writer w;
    w.head(10, 10);
    w.u32(1);
    w.u16(2);
    w.bytes(QByteArray("p"));
    w.transition();
    w.u32(0xFFFFFFFFu);  // -1 shapes
    w.u32(0x80000000u);  // most negative effect count
    PPT_fileDat dat;
    ASSERT_TRUE(readData(w.out(), dat));
    EXPECT_TRUE(dat.findPage(2)->shapes.empty());
    EXPECT_TRUE(dat.findPage(2)->effects.empty());
}
