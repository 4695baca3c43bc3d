/*
 * Saves a small JPEG under other extensions and reads the results back, showing that the target's
 * extension selects the format while a GIF is copied byte for byte. A missing source must report
 * failure.
 */
#include <string>

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include "Common/SaveImage.h"
#include "testing/TempEnv.h"

using vt::test::ReadFile;
using vt::test::WriteFile;

namespace {

class SaveImageTest : public vt::test::TempEnvTest {};

TEST_F(SaveImageTest, ConvertsByTheChosenExtensionAndCopiesGifs) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::string jpeg = env.path("photo.jpg").string();
    ASSERT_TRUE(image.save(QString::fromStdString(jpeg), "JPG"));

    std::string png = env.path("saved.png").string();
    ASSERT_TRUE(SavePictureTo(jpeg, png));
    QImageReader reader(QString::fromStdString(png));
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), QSize(8, 6));

    std::string bmp = env.path("saved.bmp").string();
    ASSERT_TRUE(SavePictureTo(jpeg, bmp));
    EXPECT_EQ(QImageReader(QString::fromStdString(bmp)).format(), "bmp");

    std::string gif = env.path("anim.gif").string();
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    // The content is no real picture, so only a copy that does not decode it can succeed.
    WriteFile(gif, std::string("GIF89a\x01\x00\x01\x00 not really decoded", 30));
    std::string copy = env.path("copy.gif").string();
    ASSERT_TRUE(SavePictureTo(gif, copy));
    EXPECT_EQ(ReadFile(copy), ReadFile(gif));

    EXPECT_FALSE(SavePictureTo(env.path("missing.png").string(), env.path("x.png").string()));
}

}  // namespace
