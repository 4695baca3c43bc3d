#include "utilix/TextMeasure.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

namespace {

bool HasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QFontMetrics Metrics(QPainter* dc, const QFont& font) {
    if (dc && dc->device())
        return QFontMetrics(font, dc->device());
    return QFontMetrics(font);
}

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
LONG MulDiv(LONG a, LONG b, LONG c) {
    if (c == 0)
        return -1;
    int64_t prod = int64_t(a) * b;
    bool negative = (prod < 0) != (c < 0);
    int64_t ap = prod < 0 ? -prod : prod;
    int64_t ac = c < 0 ? -int64_t(c) : c;
    int64_t q = (ap + ac / 2) / ac;
    return static_cast<LONG>(negative ? -q : q);
}

}  // namespace

int GetTextLength(QPainter* dc, const std::string& text) {
    if (!HasGui())
        return 0;
    try {
        QFont font = dc ? dc->font() : QGuiApplication::font();
        return Metrics(dc, font).horizontalAdvance(QString::fromStdString(text));
    } catch (...) {
        return 0;
    }
}

int GetTextLength(QPainter* dc, const QFont& font, const std::string& text) {
    if (!HasGui())
        return 0;
    try {
        return Metrics(dc, font).horizontalAdvance(QString::fromStdString(text));
    } catch (...) {
        return 0;
    }
}

SIZE GetTextExtent(QPainter* dc, const QFont& font, const std::string& text) {
    SIZE size;
    if (!HasGui())
        return size;
    try {
        QFontMetrics fm = Metrics(dc, font);
        size.cx = fm.horizontalAdvance(QString::fromStdString(text));
        size.cy = fm.height();
    } catch (...) {
    }
    return size;
}

void AdaptFontSize(int& size) {
    if (!HasGui() || !QGuiApplication::primaryScreen())
        return;
    int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    if (dpi > 96)
        size = size * 96 / dpi;
}

void DPtoHIMETRIC(QPainter* dc, SIZE* size) {
    if (!size)
        return;
    int dpiX = 96, dpiY = 96;
    if (dc && dc->device()) {
        dpiX = dc->device()->logicalDpiX();
        dpiY = dc->device()->logicalDpiY();
    } else if (HasGui() && QGuiApplication::primaryScreen()) {
        dpiX = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
        dpiY = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    }
    size->cx = MulDiv(size->cx, 2540, dpiX);
    size->cy = MulDiv(size->cy, 2540, dpiY);
}
