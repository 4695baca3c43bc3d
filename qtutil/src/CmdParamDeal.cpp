/*
 * Holds key and value pairs read from delimited text or program arguments. Both readers clear map_
 * and pass their pieces to addPair(), which decides what counts as a pair; the lookups and join()
 * then read the map.
 */
#include "qtutil/CmdParamDeal.h"

#include <QStringList>

namespace QTUTIL_HIDDEN qtutil {

void CmdParamDeal::parse(const QString& text, const QString& lineSep, const QString& kvSep) {
    map_.clear();
    for (const QString& piece : text.split(lineSep, Qt::SkipEmptyParts, Qt::CaseSensitive))
        addPair(piece, kvSep);
}

int CmdParamDeal::parseArgs(int argc, const char* const* argv) {
    map_.clear();
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) {
        if (argv[i])
            addPair(QString::fromUtf8(argv[i]), "=");
    }
    return argc > 1 ? argc : 1;
}

void CmdParamDeal::addPair(const QString& item, const QString& kvSep) {
    int at = kvSep.isEmpty() ? -1 : item.indexOf(kvSep);
    // Drops items without a separator and items with an empty key, such as "=x". The first
    // separator splits, so "a=b=c" gives "a" and "b=c".
    if (at <= 0)
        return;
    map_.insert(item.left(at), item.mid(at + 1));
}

bool CmdParamDeal::get(const QString& key, QString& value) const {
    auto it = map_.constFind(key);
    if (it == map_.constEnd())
        return false;
    value = it.value();
    return true;
}

// A missing key, text that is not a decimal number and a stored 0 all give 0.
int CmdParamDeal::getInt(const QString& key) const {
    bool ok = false;
    int v = map_.value(key).toInt(&ok, 10);
    return ok ? v : 0;
}

QString CmdParamDeal::join(const QString& terminator, const QString& separator) const {
    QString out;
    for (auto it = map_.cbegin(); it != map_.cend(); ++it)
        out += it.key() + separator + it.value() + terminator;
    return out;
}

}  // namespace qtutil
