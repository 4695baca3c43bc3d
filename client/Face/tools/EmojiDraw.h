// Drawing one face from an emoji font, shared by the build-time face generators.
#pragma once

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace facegen {

// The emoji turned by angle degrees, drawn at draw x draw pixels, then scaled down smoothly to
// side x side on the background (white; a transparent one keeps the picture's alpha channel).
inline QImage DrawEmoji(const QFont& font, const QString& emoji, double angle, int side, int draw,
                        const QColor& background = Qt::white) {
    QImage big(draw, draw, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(draw / 2.0, draw / 2.0);
        p.rotate(angle);
        p.translate(-draw / 2.0, -draw / 2.0);
        p.setFont(font);
        p.drawText(QRect(0, 0, draw, draw), Qt::AlignCenter, emoji);
    }
    return big.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

inline bool WriteFaceFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace facegen
