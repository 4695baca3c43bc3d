#include "ui_controls/StyleHelpers.h"

#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

#include "qtutil/ScreenHelpers.h"
#include "ui_controls/KitSettings.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

const QString kMarker = QStringLiteral("px*SCREENSCALE");

bool isNumberChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

}  // namespace

QString scaleStyleSheet(QString sheet) { return scaleStyleSheet(std::move(sheet), qtutil::getScreenScale()); }

QString scaleStyleSheet(QString sheet, float scale) {
    int p = sheet.indexOf(kMarker);
    // A marker at the very start has no number and ends the rewriting, as does no marker.
    while (p > 0) {
        int q = p - 1;
        while (q >= 0 && isNumberChar(sheet.at(q)))
            --q;
        const float number = sheet.mid(q + 1, p - q - 1).toFloat();  // 0 when empty or malformed
        const int n = int(number * scale);
        const QString scaled = QString::number(n) + QStringLiteral("px");
        sheet.replace(q + 1, p + kMarker.size() - (q + 1), scaled);
        // On from where the replaced marker began: a marker that a much shorter replacement pulled
        // in front of it stays as it is.
        p = sheet.indexOf(kMarker, p);
    }
    return sheet;
}

void repolishWidget(QWidget* widget) {
    if (!widget)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &change);
    widget->update();
    widget->updateGeometry();
}

float dragDistance(const QPoint& from, const QPoint& to) {
    const float dx = float(to.x() - from.x());
    const float dy = float(to.y() - from.y());
    return std::sqrt(dx * dx + dy * dy);
}

QBrush whiteBrush() { return QBrush(QColor(255, 255, 255), Qt::SolidPattern); }

QPen blackPen() {
    QPen pen(QColor(0, 0, 0), 1.0 / liveCanvasZoom, Qt::SolidLine);
    return pen;
}

QPen redPen() {
    QPen pen(QColor(255, 82, 84), 1.5 / liveCanvasZoom, Qt::DashLine);
    return pen;
}

}  // namespace ui_controls
