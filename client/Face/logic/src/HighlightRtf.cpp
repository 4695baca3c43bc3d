#include "FaceLogic/HighlightRtf.h"

#include <QString>

namespace {

QString EscapeRtf(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

// Lower case letter by letter, each letter keeping its length in UTF-16 units, so that a position
// in the lowered text is the same position in the text. QString::toLower makes two units of some
// letters ('İ'), which would move every cut after them.
QString LowerKeepingLength(const QString& text) {
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            const uint lower = QChar::toLower(QChar::surrogateToUcs4(c, out.at(i + 1)));
            if (QChar::requiresSurrogates(lower)) {
                out[i] = QChar(QChar::highSurrogate(lower));
                out[i + 1] = QChar(QChar::lowSurrogate(lower));
            }
            ++i;
        } else if (!c.isSurrogate()) {
            const uint lower = QChar::toLower(uint(c.unicode()));
            if (!QChar::requiresSurrogates(lower))
                out[i] = QChar(char16_t(lower));
        }
    }
    return out;
}

}  // namespace

std::string BuildHighlightRtf(const std::string& text, const std::string& keyword, int fontHalfPoints) {
    const QString body = EscapeRtf(QString::fromStdString(text));
    const QString key = EscapeRtf(QString::fromStdString(keyword));
    QString marked;
    if (key.isEmpty()) {
        marked = body;
    } else {
        // Found and cut in texts of the same length: a cut never falls inside an escape pair.
        const QString lowBody = LowerKeepingLength(body);
        const QString lowKey = LowerKeepingLength(key);
        int at = 0;
        while (true) {
            int hit = lowBody.indexOf(lowKey, at);
            if (hit < 0)
                break;
            marked += body.mid(at, hit - at);
            marked += "\\highlight1 " + body.mid(hit, key.size()) + "\\highlight0 ";
            at = hit + key.size();
        }
        marked += body.mid(at);
    }
    marked.replace(QChar('\n'), "\\par ");
    // The font table names Microsoft YaHei in code page 936.
    const QString rtf =
        QString(
            "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
            "\\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da;}}{\\colortbl ;\\red255\\green255\\blue0;}"
            "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\sl204\\slmult1"
            "\\lang2052\\f0\\fs%1 %2}")
            .arg(fontHalfPoints)
            .arg(marked);
    return rtf.toStdString();
}
