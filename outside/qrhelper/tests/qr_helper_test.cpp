// The encoder's pictures, read back by zbarimg (zbar-tools), a decoder independent of libqrencode.
#include "qrhelper/QrHelper.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "testing/Zbar.h"

namespace {

using qrhelper::encodeText;
using qrhelper::kQuietZone;

// What zbarimg reads from the picture, blown up without smoothing as a screen shows it.
bool QrZbarRead(const QImage& image, const QString& folder, QString* text) {
    const QString path = folder + "/qr.png";
    return image.scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path) &&
           vt::test::ZbarReadFile(path, text);
}

bool QrDark(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

const QString kQrTexts[] = {
    QStringLiteral("http://127.0.0.1:8080/live/meeting/4711?pwd=a%20b"),
    QStringLiteral("Konferenz \u2013 Zo\u00eb \u4f1a\u8bae"),
    QStringLiteral("https://example.org/") + QString(900, 'q'),
};

TEST(QrHelper, SymbolShapeAndLimits) {
    for (const QString& text : kQrTexts) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QImage image = encodeText(text);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        const int modules = image.width() - 2 * kQuietZone;
        EXPECT_GE(modules, 21);
        EXPECT_EQ((modules - 17) % 4, 0);  // versions 1..40: 21, 25, ... 177 modules
        for (int i = 0; i < image.width(); ++i) {
            EXPECT_FALSE(QrDark(image, i, 0));
            EXPECT_FALSE(QrDark(image, 0, i));
            EXPECT_FALSE(QrDark(image, i, image.height() - 1));
        }
        // The top-left finder: a dark ring, a light ring, a dark core.
        EXPECT_TRUE(QrDark(image, kQuietZone, kQuietZone));
        EXPECT_TRUE(QrDark(image, kQuietZone + 6, kQuietZone + 6));
        EXPECT_FALSE(QrDark(image, kQuietZone + 1, kQuietZone + 1));
        EXPECT_TRUE(QrDark(image, kQuietZone + 3, kQuietZone + 3));
        EXPECT_EQ(encodeText(text), image);
    }
    // Longer texts need larger symbols.
    EXPECT_LT(encodeText(kQrTexts[0]).width(), encodeText(kQrTexts[2]).width());
    // The empty text has the smallest symbol; a text beyond the largest has none.
    EXPECT_EQ(encodeText(QString()).size(), QSize(21 + 2 * kQuietZone, 21 + 2 * kQuietZone));
    EXPECT_TRUE(encodeText(QString(4000, 'x')).isNull());
}

TEST(QrHelper, ZbarReadsTheTextBack) {
    if (!vt::test::HaveZbar())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: the read-back is not checked";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& text : kQrTexts) {
        QString read;
        ASSERT_TRUE(QrZbarRead(encodeText(text), folder.path(), &read)) << text.left(40).toStdString();
        EXPECT_EQ(read, text);
    }
}

}  // namespace
