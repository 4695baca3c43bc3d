// A key/value table filled from texts such as "k1=v1\nk2=v2", keys ordered by their UTF-16 units.
#pragma once

#include <QMap>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

class CmdParamDeal {
public:
    CmdParamDeal() = default;
    virtual ~CmdParamDeal() = default;

    // Empties the table, splits text at lineSep (empty pieces skipped) and adds each piece with
    // addPair.
    void parse(const QString& text, const QString& lineSep, const QString& kvSep);
    // Empties the table and adds arguments 1 to argc - 1 with addPair(arg, "="); returns the
    // larger of argc and 1.
    int parseArgs(int argc, const char* const* argv);
    // Splits item at its first kvSep (one character) found after the first character; the value
    // replaces an earlier one of the key. An item without it, or starting with it, adds nothing.
    void addPair(const QString& item, const QString& kvSep);

    bool has(const QString& key) const { return map_.contains(key); }
    bool contains(const QString& key) const { return has(key); }
    // value is untouched when the key is missing.
    bool get(const QString& key, QString& value) const;
    // The decimal value; 0 when missing or not a number.
    int getInt(const QString& key) const;
    QString value(const QString& key) const { return map_.value(key); }
    void set(const QString& key, const QString& value) { map_.insert(key, value); }
    void setParam(const QString& key, const QString& value) { set(key, value); }
    void setInt(const QString& key, int value) { set(key, QString::number(value)); }
    void clear() { map_.clear(); }
    int size() const { return map_.size(); }
    const QMap<QString, QString>& map() const { return map_; }

    // For every entry in key order: key, separator, value, terminator.
    QString join(const QString& terminator, const QString& separator) const;

private:
    QMap<QString, QString> map_;
};

using CParamMap = CmdParamDeal;

}  // namespace qtutil
