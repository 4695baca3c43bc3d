// The plug-in command text: a prefix up to and including the first ':', then the Base64 of the
// parameter lines (key=value joined by "\n", each key starting with '-').
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// False when there is no ':' (outputs untouched). Otherwise prefix is set, lines receives the
// decoded text (untouched when the body is no Base64), and the result says whether lines is not
// empty and starts with '-'.
bool decodeCmdLine(const QString& cmd, QString& prefix, QString& lines);
QString encodeCmdLine(const QString& prefix, const QString& lines);
inline QString prefixBase64Encoded(const QString& prefix, const QString& lines) {
    return encodeCmdLine(prefix, lines);
}

// Whether a name taken from a command text may become a file, folder or shared-block name:
// 1 to 64 characters of A-Z, a-z, 0-9, '_' and '-'.
bool isSafeName(const QString& name);

}  // namespace qtutil
