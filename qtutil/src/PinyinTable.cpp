#include "qtutil/PinyinTable.h"

#include <QFile>
#include <QStringList>

#include "qtutil/AppFolder.h"
#include "qtutil/TextHelpers.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

QString keyOf(QChar c) { return QString::asprintf("%04X", unsigned(c.unicode())); }

// A reading without its tone character, upper case.
QString bareReading(const QString& reading) { return reading.left(reading.size() - 1).toUpper(); }

}  // namespace

QString PinyinTable::defaultFile() { return getAppDirPath() + "unicode_to_hanyu_pinyin.dat"; }

bool PinyinTable::load() { return load(defaultFile()); }

bool PinyinTable::load(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    int start = 0;
    for (;;) {
        int end = data.indexOf('\n', start);
        if (end < 0)
            break;  // a last line without its line end is not read
        QString line = QString::fromLatin1(data.constData() + start, end - start);
        if (line.size() >= 5)
            readings_.insert(line.left(4), line.mid(5).trimmed());
        start = end + 1;
    }
    return true;
}

void PinyinTable::clear() { readings_.clear(); }

QString PinyinTable::readings(QChar c) const { return readings_.value(keyOf(c)); }

QString PinyinTable::initials(const QString& text) const {
    if (text.isEmpty())
        return QString();
    const QChar c = text.at(0);
    if (isAsciiAlnum(c.unicode()))
        return c.toUpper();
    auto it = readings_.constFind(keyOf(c));
    if (it == readings_.constEnd())
        return QString();
    QString result;
    for (const QString& r : it.value().split(',', Qt::SkipEmptyParts)) {
        QChar first = r.at(0).toUpper();
        if (!result.contains(first))
            result += first;
    }
    return result;
}

bool PinyinTable::matches(const QString& name, const QString& query) const {
    QString latin;
    for (const QChar c : name) {
        if (isAsciiAlnum(c.unicode())) {
            latin += c.toUpper();
            if (latin.contains(query))
                return true;
            continue;
        }
        auto it = readings_.constFind(keyOf(c));
        if (it == readings_.constEnd())
            continue;
        for (const QString& r : it.value().split(',', Qt::SkipEmptyParts)) {
            QString tried = latin + bareReading(r);
            if (tried.contains(query) || query.contains(tried)) {
                latin = tried;
                break;
            }
        }
    }
    return latin.contains(query);
}

}  // namespace qtutil
