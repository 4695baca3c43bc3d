/*
 * Packs command-line text into a single argument, a plain prefix followed by the Base64 form, and
 * unpacks it again.
 */
#include "qtutil/CmdLineCoding.h"

#include "qtutil/Base64.h"

namespace QTUTIL_HIDDEN qtutil {

bool decodeCmdLine(const QString& cmd, QString& prefix, QString& lines) {
    int colon = cmd.indexOf(':');
    if (colon < 0)
        return false;
    // The prefix keeps its colon. It is set even if the decoded text is then rejected for not
    // starting with '-'.
    prefix = cmd.left(colon + 1);
    decodeBase64Text(cmd.mid(colon + 1), lines);
    return !lines.isEmpty() && lines.startsWith('-');
}

// The prefix must already end in the colon that decodeCmdLine() looks for.
QString encodeCmdLine(const QString& prefix, const QString& lines) {
    QString body;
    encodeBase64Text(lines, body);
    return prefix + body;
}

bool isSafeName(const QString& name) {
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name) {
        ushort u = c.unicode();
        bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
                  u == '-';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace qtutil
