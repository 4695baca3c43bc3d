#include "moderon_logic/LiveFormRules.h"

#include <algorithm>

#include <QCryptographicHash>

namespace moderon {

QString subjectCounterText(int length) { return QStringLiteral("%1/%2").arg(length).arg(kLiveSubjectMax); }

TrimmedText trimDescription(const QString& text, int cursor, int limit) {
    TrimmedText out{text, cursor, false};
    const int surplus = text.size() - limit;
    if (surplus <= 0)
        return out;
    out.changed = true;
    if (cursor < surplus || cursor > text.size()) {
        // Not enough typed before the cursor: keep the first characters.
        out.text = text.left(limit);
        out.cursor = std::min(std::max(cursor, 0), limit);
        return out;
    }
    const int start = cursor - surplus;
    out.text = text.left(start) + text.mid(cursor);
    out.cursor = start;
    return out;
}

bool isCreateFormCookie(const QVariant& cookie) {
    bool ok = false;
    const int value = cookie.toInt(&ok);
    return ok && value == kCreateFormCookie;
}

int enterRole(bool hostChecked) { return hostChecked ? kRoleHost : kRoleAssistant; }

QString md5Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}

LivePassword livePasswordForm(const QString& typed) {
    if (typed.trimmed().isEmpty())
        return {true, QString()};
    return {false, md5Hex(typed)};
}

QString tipsFontSizeText(float scale) { return QString::number(14.0 * static_cast<double>(scale)); }

}  // namespace moderon
