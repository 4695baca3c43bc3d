// The pinyin readings of Chinese characters, for matching names against typed Latin letters.
#pragma once

#include <QHash>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Keys are four upper-case hex digits of a UTF-16 unit ("4E2D"); readings are comma-separated
// syllables each ending in a tone digit ("zhong1,zhong4"). Not locked: load before sharing.
class PinyinTable {
public:
    // The data file in the application folder.
    static QString defaultFile();
    // Adds the lines of the file (key, one separator, readings; a last line without a line end
    // is not read); a later key replaces an earlier one. False when the file can't be read.
    bool load();
    bool load(const QString& file);
    void clear();
    int size() const { return readings_.size(); }
    QString readings(QChar c) const;

    // The first character only: itself in upper case for an ASCII letter or digit; else the
    // distinct upper-case first letters of its readings; "" when unknown.
    QString initials(const QString& text) const;
    // Whether the upper-case Latin transcription of name contains query (pass it upper case).
    bool matches(const QString& name, const QString& query) const;

private:
    QHash<QString, QString> readings_;
};

}  // namespace qtutil
