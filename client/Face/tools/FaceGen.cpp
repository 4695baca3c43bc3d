// Generates the face data of the program folder: Face/FaceConfig.xml, Face/<file>.gif (animated
// for the first rows) and FacePng/<file>.png (each first frame), drawn from an emoji font.
// Usage: face_gen <emoji font file> <program folder>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

#include "EmojiDraw.h"
#include "FaceTable.h"
#include "GifWriter.h"

namespace {

constexpr int kSide = 24;
constexpr int kDraw = 96;  // drawn large, then scaled down smoothly

}  // namespace

int main(int argc, char** argv) {
    // The platform name is read while QGuiApplication is constructed, so it has to be set first;
    // "offscreen" lets the program run on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: face_gen <emoji font> <program folder>\n");
        return 2;
    }
    // addApplicationFont gives -1 for a file it can't load, and -1 has no families, so the one
    // check on the list below covers both failures.
    const int fontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty()) {
        std::fprintf(stderr, "face_gen: cannot read the font %s\n", argv[1]);
        return 1;
    }
    QFont font(families.front());
    // 96 * 3 / 4 gives 72 pixels. A 72-pixel square turned by 12 degrees spans about 85 pixels,
    // which still fits the 96-pixel canvas, so the tilted frames have room at the edges.
    font.setPixelSize(kDraw * 3 / 4);

    const QDir root(QString::fromLocal8Bit(argv[2]));
    if (!root.mkpath("Face") || !root.mkpath("FacePng")) {
        std::fprintf(stderr, "face_gen: cannot make the face folders\n");
        return 1;
    }
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<faces item_width=\"28\" item_height=\"28\" zoom_width=\"84\" zoom_height=\"84\" "
        "row=\"8\" col=\"15\">\n";
    int row = 0;
    for (const facegen::FaceRow& face : facegen::kFaces) {
        const QString emoji = QString::fromUtf8(face.emoji);
        // The id is padded with zeros to three digits: 7 becomes "f007.gif", and the PNG gets the
        // same stem.
        const QString file = QString("f%1.gif").arg(face.id, 3, 10, QChar('0'));
        // The upright picture comes first because frames.front() is also what is saved as the PNG.
        // With the three frames below, one cycle lasts 40 + 20 + 20 + 20 hundredths, one second.
        std::vector<gifwriter::Frame> frames{{facegen::DrawEmoji(font, emoji, 0, kSide, kDraw), 40}};
        // The position in kFaces decides which faces move, not the id, so reordering the table
        // changes which ones are animated.
        if (row++ < facegen::kAnimatedRows) {
            frames.push_back({facegen::DrawEmoji(font, emoji, -12, kSide, kDraw), 20});
            frames.push_back({facegen::DrawEmoji(font, emoji, 0, kSide, kDraw), 20});
            frames.push_back({facegen::DrawEmoji(font, emoji, 12, kSide, kDraw), 20});
        }
        const QByteArray gif = gifwriter::WriteGif(frames);
        QString png = file;
        png.replace(".gif", ".png");
        if (gif.isEmpty() || !facegen::WriteFaceFile(root.filePath("Face/" + file), gif) ||
            !frames.front().image.save(root.filePath("FacePng/" + png), "PNG")) {
            std::fprintf(stderr, "face_gen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        // The name and the file go in through one two-argument arg call, so a "%3" inside a name
        // is not taken for a placeholder. Escaping keeps quotes, "&" and "<" from breaking the
        // attribute.
        xml += QString("  <face id=\"%1\" value=\"%2\" file=\"%3\"/>\n")
                   .arg(face.id)
                   .arg(QString::fromUtf8(face.name).toHtmlEscaped(), file)
                   .toUtf8();
    }
    xml += "</faces>\n";
    // Written last, so a run that failed on a picture does not replace the list.
    return facegen::WriteFaceFile(root.filePath("Face/FaceConfig.xml"), xml) ? 0 : 1;
}
