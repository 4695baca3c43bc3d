// QR code BMP files: exact layout, private unpredictable files, and a reader decodes them back.
#include <filesystem>
#include <string>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/TempEnv.h"
#include "utilix/QRCode.h"

namespace fs = std::filesystem;

namespace {

class QRCodeTest : public vt::test::TempEnvTest {};

uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// zbarimg's reading of the code, after adding the quiet zone a display adds around it.
std::string Decode(const std::string& bmpPath, const fs::path& work) {
    QImage code(QString::fromStdString(bmpPath));
    if (code.isNull())
        return "<unreadable>";
    QImage framed(code.width() + 64, code.height() + 64, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(32, 32, code);
    QString png = QString::fromStdString((work / "framed.png").string());
    framed.save(png);
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", png});
    if (!zbar.waitForFinished(20000))
        return "<timeout>";
    std::string out = zbar.readAllStandardOutput().toStdString();
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

}  // namespace

TEST_F(QRCodeTest, WritesTheBmpLayout) {
    std::string path = GenerateQRcode("hello");  // fits a version-1 symbol (21 modules)
    ASSERT_FALSE(path.empty());
    std::string f = vt::test::ReadFile(path);
    ASSERT_EQ(f.size(), 84726u);
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(Get32(f, 2), 84726u);
    EXPECT_EQ(Get32(f, 6), 0u);
    EXPECT_EQ(Get32(f, 10), 54u);
    EXPECT_EQ(Get32(f, 14), 40u);
    EXPECT_EQ(Get32(f, 18), 168u);
    EXPECT_EQ(static_cast<int32_t>(Get32(f, 22)), -168);
    EXPECT_EQ(Get32(f, 26), 1u | (24u << 16));  // planes, bits per pixel
    for (size_t at = 30; at < 54; at += 4)
        EXPECT_EQ(Get32(f, at), 0u) << at;
    // Top-left finder pattern: the first row of the symbol is dark, 8 x 8 pixels per module.
    EXPECT_EQ(static_cast<unsigned char>(f[54]), 0);
    EXPECT_EQ(static_cast<unsigned char>(f[54 + 7 * 168 * 3 + 7 * 3]), 0);
    // Module (1,1) lies inside the finder's white ring.
    EXPECT_EQ(static_cast<unsigned char>(f[54 + 8 * 168 * 3 + 8 * 3]), 0xFF);

    EXPECT_EQ(Decode(path, env.root()), "hello");
}

TEST_F(QRCodeTest, LongerTextsGrowTheSymbolAndDecode) {
    const std::string url = "https://example.com/pay?order=20240101123456&amount=99.50&sign=ABCDEF0123456789";
    std::string path = GenerateQRcode(url);
    ASSERT_FALSE(path.empty());
    std::string f = vt::test::ReadFile(path);
    uint32_t side = Get32(f, 18);
    ASSERT_EQ(side % 8, 0u);
    size_t w = side / 8;
    EXPECT_GT(w, 21u);
    EXPECT_EQ(f.size(), 54 + 192 * w * w);
    EXPECT_EQ(Decode(path, env.root()), url);
}

TEST_F(QRCodeTest, FilesArePrivateAndNeverReused) {
    std::string a = GenerateQRcode("same");
    std::string b = GenerateQRcode("same");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(vt::test::ReadFile(a), vt::test::ReadFile(b));
    // In the private temporary folder under TMPDIR, readable by the user alone.
    EXPECT_EQ(fs::path(a).parent_path().parent_path(), env.path("tmp"));
    struct stat st;
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    ASSERT_EQ(stat(fs::path(a).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(QRCodeTest, FailuresGiveNoPath) {
    EXPECT_EQ(GenerateQRcode(""), "");
    EXPECT_EQ(GenerateQRcode(std::string(3000, 'x')), "");  // beyond the largest symbol at level H
    size_t files = 0;
    if (fs::exists(env.path("tmp")))
        for (auto& e : fs::recursive_directory_iterator(env.path("tmp")))
            files += e.is_regular_file();
    EXPECT_EQ(files, 0u);
}
