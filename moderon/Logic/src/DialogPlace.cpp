#include "moderon_logic/DialogPlace.h"

#include <QStringList>

namespace moderon {

QPoint restoredDialogPos(const QPoint& remembered, const QString& stored, const QSize& screen,
                         int dialogWidth) {
    if (!remembered.isNull())
        return remembered;
    const int cornerX = screen.width() - dialogWidth - 50;
    const QStringList parts = stored.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QPoint(cornerX, 50);
    int x = parts.at(0).toInt();
    int y = parts.at(1).toInt();
    if (x >= screen.width() || x <= -dialogWidth)
        x = cornerX;
    if (y >= screen.height() || y <= 0)
        y = 50;
    return QPoint(x, y);
}

QString dialogPosText(const QPoint& pos) { return QStringLiteral("%1,%2").arg(pos.x()).arg(pos.y()); }

}  // namespace moderon
