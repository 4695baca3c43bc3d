/*
 * Turns text into flags and numbers, makes names that are unique across processes and calls, and
 * fits sizes into bounds. The default given to the text conversions is used for empty text alone,
 * not for text that cannot be read.
 */
#include "qtutil/TextHelpers.h"

#include <atomic>
#include <cstdlib>

#include <QUuid>

namespace QTUTIL_HIDDEN qtutil {

bool isTrueText(const QString& text, bool def) {
    return text.isEmpty() ? def : text.compare("true", Qt::CaseInsensitive) == 0;
}

bool strIsTrue(const std::string& text, bool def) {
    return isTrueText(QString::fromUtf8(text.data(), int(text.size())), def);
}

int textToInt(const QString& text, int def) {
    if (text.isEmpty())
        return def;
    bool ok = false;
    int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

// atoi reads leading digits, so "12x" gives 12 here, while textToInt gives 0 for it.
int strToInt(const std::string& text, int def) { return text.empty() ? def : std::atoi(text.c_str()); }

QString createUuidString() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString nextUniqueName() {
    static const QString processUuid = createUuidString();
    static std::atomic<unsigned> counter{0};
    // The atomic increment gives concurrent callers different numbers; the first name ends in -1.
    return QString("%1-%2").arg(processUuid).arg(++counter);
}

const char* getClientType() { return "pc"; }

QSize fitSize(const QSize& size, const QSize& bounds) {
    const qint64 w = size.width(), h = size.height();
    if (w <= 0 || h <= 0 || (w <= bounds.width() && h <= bounds.height()))
        return size;
    // The smaller ratio decides which side fills its bound: 4000x3000 into 1920x1080 gives 4800
    // and 3600, so the height becomes 1080 and the width 1440.
    const qint64 rw = qint64(bounds.width()) * 10000 / w;
    const qint64 rh = qint64(bounds.height()) * 10000 / h;
    // Rounding up keeps a thin side from becoming 0: 10000x1 into 100x100 gives 100x1.
    auto ceilDiv = [](qint64 a, qint64 b) { return (a + b - 1) / b; };
    if (rw < rh) {
        qint64 nw = bounds.width();
        return QSize(int(nw), int(ceilDiv(nw * h, w)));
    }
    qint64 nh = bounds.height();
    return QSize(int(ceilDiv(nh * w, h)), int(nh));
}

bool isAsciiAlnum(ushort c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace qtutil
