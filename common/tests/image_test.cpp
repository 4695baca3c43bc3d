// Re-encoding pictures and writing packed DIBs as BMP files.
#include <cstring>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include "testing/TempEnv.h"
#include "utilix/ImageUtil.h"

namespace {

class ImageTest : public vt::test::TempEnvTest {
protected:
    std::string P(const std::string& rel) { return env.path(rel).string(); }

    std::string MakePicture(const std::string& name, int w, int h, bool noisy = false) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        if (noisy)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    image.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) & 255));
        std::string path = P(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
};

QSize JpegSize(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "jpeg") << path;
    return reader.size();
}

void Put16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// A packed DIB: 40-byte header, colour table of tableBytes, imageBytes of pixels.
std::vector<unsigned char> Dib(int w, int h, unsigned bits, uint32_t compression, size_t tableBytes,
                               uint32_t declaredImage, size_t imageBytes) {
    std::vector<unsigned char> b(40 + tableBytes + imageBytes, 0);
    Put32(b, 0, 40);
    Put32(b, 4, static_cast<uint32_t>(w));
    Put32(b, 8, static_cast<uint32_t>(h));
    Put16(b, 12, 1);
    Put16(b, 14, bits);
    Put32(b, 16, compression);
    Put32(b, 20, declaredImage);
    for (size_t i = 40; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(i * 7);
    return b;
}

}  // namespace

TEST_F(ImageTest, OptimizeImageSizes) {
    const struct {
        int w, h, ew, eh;
    } cases[] = {
        {4000, 3000, 1280, 960}, {1000, 600, 800, 480}, {1280, 720, 1280, 720}, {600, 800, 600, 800},
        {600, 900, 533, 800},    {1300, 100, 1280, 98}, {900, 1000, 720, 800},  {1500, 1500, 1280, 1280},
    };
    for (const auto& c : cases) {
        std::string src = MakePicture("src.png", c.w, c.h);
        ASSERT_TRUE(OptimizeImage(src, P("out.jpg"), 75));
        EXPECT_EQ(JpegSize(P("out.jpg")), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
    }
}

TEST_F(ImageTest, CompressImagePixelTakesHeightFirst) {
    std::string src = MakePicture("src.png", 640, 480);
    ASSERT_TRUE(CompressImagePixel(src, P("out"), 100, 200));  // no extension needed
    EXPECT_EQ(JpegSize(P("out")), QSize(200, 100));
    QImage out(QString::fromStdString(P("out")));
    QColor c = out.pixelColor(100, 50);
    EXPECT_NEAR(c.red(), 30, 8);
    EXPECT_NEAR(c.blue(), 200, 8);
    EXPECT_FALSE(CompressImagePixel(src, P("zero"), 0, 200));
}

TEST_F(ImageTest, CompressImageQualityChangesTheEncoding) {
    std::string src = MakePicture("noisy.png", 300, 200, true);
    ASSERT_TRUE(CompressImageQuality(src, P("low.jpg"), 10));
    ASSERT_TRUE(CompressImageQuality(src, P("high.jpg"), 95));
    EXPECT_EQ(JpegSize(P("low.jpg")), QSize(300, 200));
    EXPECT_LT(vt::test::ReadFile(env.path("low.jpg")).size(),
              vt::test::ReadFile(env.path("high.jpg")).size() / 2);
}

TEST_F(ImageTest, RefusesWhatIsNoPicture) {
    vt::test::WriteFile(env.path("fake.png"), "not a picture");
    for (const std::string& src : {P("fake.png"), P("missing.png")}) {
        EXPECT_FALSE(OptimizeImage(src, P("o.jpg"), 75));
        EXPECT_FALSE(CompressImageQuality(src, P("o.jpg"), 75));
        EXPECT_FALSE(CompressImagePixel(src, P("o.jpg"), 10, 10));
    }
    EXPECT_FALSE(std::filesystem::exists(env.path("o.jpg")));
    std::string src = MakePicture("ok.png", 10, 10);
    EXPECT_FALSE(OptimizeImage(src, P("no/such/folder/o.jpg"), 75));
}

TEST_F(ImageTest, SaveDibWritesTheBmpLayout) {
    // 8 bits: a colour table of 256 entries and the pixel offset 14 + 40 + 1024.
    auto dib = Dib(4, 2, 8, 0, 1024, 8, 8);
    ASSERT_EQ(SaveDIB2BmpFile(dib.data(), dib.size(), P("8.bmp")), 1);
    std::string f = vt::test::ReadFile(env.path("8.bmp"));
    ASSERT_EQ(f.size(), 14 + dib.size());
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(Get32(f, 2), f.size());
    EXPECT_EQ(Get32(f, 6), 0u);
    EXPECT_EQ(Get32(f, 10), 14u + 40 + 1024);
    EXPECT_EQ(static_cast<unsigned char>(f[14 + 14]), 8);
    EXPECT_EQ(0, memcmp(f.data() + 14, dib.data(), dib.size()));
    EXPECT_FALSE(QImage(QString::fromStdString(P("8.bmp"))).isNull());

    // 2 bits is written as 4 with 16 table entries; 32 bits with bit fields keeps 12 mask bytes.
    auto two = Dib(8, 1, 2, 0, 64, 4, 4);
    ASSERT_EQ(SaveDIB2BmpFile(two.data(), two.size(), P("2.bmp")), 1);
    f = vt::test::ReadFile(env.path("2.bmp"));
    EXPECT_EQ(static_cast<unsigned char>(f[28]), 4);
    EXPECT_EQ(Get32(f, 10), 14u + 40 + 64);
    auto masks = Dib(2, 2, 32, 3, 12, 16, 16);
    ASSERT_EQ(SaveDIB2BmpFile(masks.data(), masks.size(), P("32.bmp")), 1);
    EXPECT_EQ(Get32(vt::test::ReadFile(env.path("32.bmp")), 10), 14u + 40 + 12);

    // Image size 0 in an uncompressed DIB: taken from width, height and bit count.
    auto rgb = Dib(3, 2, 24, 0, 0, 0, 24);  // rows of 9 bytes padded to 12
    ASSERT_EQ(SaveDIB2BmpFile(rgb.data(), rgb.size(), P("24.bmp")), 1);
    EXPECT_EQ(vt::test::ReadFile(env.path("24.bmp")).size(), 14u + 40 + 24);
    EXPECT_EQ(QImage(QString::fromStdString(P("24.bmp"))).size(), QSize(3, 2));
}

TEST_F(ImageTest, SaveDibStaysInsideTheBuffer) {
    auto big = Dib(100, 100, 24, 0, 0, 30000, 100);  // declares more pixels than it holds
    EXPECT_EQ(SaveDIB2BmpFile(big.data(), big.size(), P("a.bmp")), 0);
    auto table = Dib(4, 4, 8, 0, 64, 16, 16);  // 8 bits needs 1024 bytes of colour table
    EXPECT_EQ(SaveDIB2BmpFile(table.data(), table.size(), P("a.bmp")), 0);
    auto header = Dib(4, 4, 24, 0, 0, 48, 48);
    Put32(header, 0, 108);  // not a BITMAPINFOHEADER
    EXPECT_EQ(SaveDIB2BmpFile(header.data(), header.size(), P("a.bmp")), 0);
    EXPECT_EQ(SaveDIB2BmpFile(big.data(), 39, P("a.bmp")), 0);
    EXPECT_EQ(SaveDIB2BmpFile(nullptr, 100, P("a.bmp")), 0);
    EXPECT_FALSE(std::filesystem::exists(env.path("a.bmp")));
    auto ok = Dib(4, 4, 24, 0, 0, 48, 48);
    EXPECT_EQ(SaveDIB2BmpFile(ok.data(), ok.size(), P("no/such/a.bmp")), 0);
}
