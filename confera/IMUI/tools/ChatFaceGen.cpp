// Draws the meeting chat's emoticons from an emoji font into <out>/FaceImg/QQ/<n>.gif (28 x 28,
// animated with a small wiggle, see-through around the face) and writes <out>/chat_faces.qrc listing them
// under
// ":/Res/FaceImg/QQ/". The faces are the first rows of the client's face table.
// Usage: chat_face_gen <emoji font file> <output folder>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include "EmojiDraw.h"
#include "FaceTable.h"
#include "GifWriter.h"

namespace {

constexpr int kChatFaceSide = 28;
constexpr int kChatFaceDraw = 112;  // drawn large, then scaled down smoothly
constexpr int kChatFaceCount = 40;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: chat_face_gen <emoji font> <output folder>\n");
        return 2;
    }
    const int fontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty()) {
        std::fprintf(stderr, "chat_face_gen: cannot read the font %s\n", argv[1]);
        return 1;
    }
    QFont font(families.front());
    font.setPixelSize(kChatFaceDraw * 3 / 4);

    const QDir root(QString::fromLocal8Bit(argv[2]));
    if (!root.mkpath("FaceImg/QQ")) {
        std::fprintf(stderr, "chat_face_gen: cannot make the face folder\n");
        return 1;
    }
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/Res/FaceImg/QQ\">\n";
    int number = 0;
    for (const facegen::FaceRow& face : facegen::kFaces) {
        if (number == kChatFaceCount)
            break;
        const QString emoji = QString::fromUtf8(face.emoji);
        const QString file = QStringLiteral("%1.gif").arg(++number);
        // On no background of their own: the chat shows them on its dark rows.
        const auto draw = [&](double angle) {
            return facegen::DrawEmoji(font, emoji, angle, kChatFaceSide, kChatFaceDraw, Qt::transparent);
        };
        const std::vector<gifwriter::Frame> frames{
            {draw(0), 40}, {draw(-12), 20}, {draw(0), 20}, {draw(12), 20}};
        const QByteArray gif = gifwriter::WriteGif(frames);
        if (gif.isEmpty() || !facegen::WriteFaceFile(root.filePath("FaceImg/QQ/" + file), gif)) {
            std::fprintf(stderr, "chat_face_gen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        qrc += QStringLiteral("    <file alias=\"%1\">FaceImg/QQ/%1</file>\n").arg(file).toUtf8();
    }
    qrc += "  </qresource>\n</RCC>\n";
    return facegen::WriteFaceFile(root.filePath("chat_faces.qrc"), qrc) ? 0 : 1;
}
