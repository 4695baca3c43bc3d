/*
 * Turns message text into the HTML the view shows, and answers small questions about rows, special
 * messages and links. chatContentToHtml walks the content from left to right: text between tokens
 * goes through chatSanitizeHtml, while each token is checked and becomes an image tag, a download
 * or nothing. Links are judged by chatUrlExpression, the same expression the sending side uses to
 * write them, so a change there alters what is accepted here. The functions share no state beyond
 * regular expressions that are built once.
 */
#include "confera_chat_logic/ChatDisplayRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "confera_chat_logic/ChatSendRules.h"
#include "qtutil/MapJson.h"
#include "qtutil/PathText.h"

namespace confera_chat {

// Keeps what follows the last slash of either kind, so "a/b\c.png" gives "c.png". With no slash,
// cut is -1 and the whole name is kept.
QString chatSafePictureName(const QString& remote) {
    QString name = remote;
    const int cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = qtutil::toValidFileName(name.mid(cut + 1).trimmed());
    // "." and ".." name folders, so they count as no name at all.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

namespace {

// A link exactly as the message format writes it: both texts the same full address.
bool chatLinkTagAt(const QString& text, int at, int* length) {
    static const QRegularExpression linkTag(
        QStringLiteral("<a href=\"([^\"<>]*)\" target=\"_blank\">([^<>]*)</a>"));
    // The match must begin exactly at this position; otherwise a link further on would be found
    // and its length applied to the wrong text.
    const auto match =
        linkTag.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    // The visible text must equal the address, so a link cannot show one address and lead to
    // another.
    if (!match.hasMatch() || match.captured(1) != match.captured(2))
        return false;
    // The tag pattern accepts any address text, so the address must also match the URL expression
    // over its whole length; a match of only its beginning is refused.
    const auto url = chatUrlExpression().match(match.captured(1), 0, QRegularExpression::NormalMatch,
                                               QRegularExpression::AnchoredMatchOption);
    if (!url.hasMatch() || url.capturedLength(0) != match.capturedLength(1))
        return false;
    *length = match.capturedLength(0);
    return true;
}

// Length of the character reference starting here, or 0 when there is none: 5 for "&amp;", 0 for
// "& b".
int chatEntityLengthAt(const QString& text, int at) {
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});"));
    const auto match =
        entity.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    return match.hasMatch() ? match.capturedLength(0) : 0;
}

}  // namespace

// Copies the allowed forms whole and escapes the rest one character at a time, so "<b>&amp;"
// becomes "&lt;b&gt;&amp;". Character references are kept because the sender has already escaped
// its text; escaping them again would show them literally.
QString chatSanitizeHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            int length = 0;
            if (text.midRef(i, 5) == QLatin1String("<br/>")) {
                out += QLatin1String("<br/>");
                i += 5;
            } else if (chatLinkTagAt(text, i, &length)) {
                out += text.midRef(i, length);
                i += length;
            } else {
                out += QLatin1String("&lt;");
                ++i;
            }
        } else if (c == QLatin1Char('&')) {
            const int length = chatEntityLengthAt(text, i);
            if (length > 0) {
                out += text.midRef(i, length);
                i += length;
            } else {
                out += QLatin1String("&amp;");
                ++i;
            }
        } else if (c == QLatin1Char('>')) {
            out += QLatin1String("&gt;");
            ++i;
        } else if (c == QLatin1Char('"')) {
            out += QLatin1String("&quot;");
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {

QString chatImageTag(const QString& path) {
    // URL encoding leaves "&" as it is, so the address still needs HTML escaping inside the
    // attribute.
    return QStringLiteral("<img src=\"%1\"/>")
        .arg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped());
}

}  // namespace

ChatDisplayHtml chatContentToHtml(const QString& content, const QString& tmpFolder) {
    ChatDisplayHtml result;
    const QChar mark(kChatTokenMark);
    QString folder = tmpFolder;
    // Trailing slashes go, so the join below puts exactly one between folder and name.
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    int from = 0;
    while (true) {
        const int open = content.indexOf(mark, from);
        if (open < 0)
            break;
        // The search skips the kind character, because a face's kind is 0x01 and would be taken
        // for the closing mark. In 0x01 0x01 ":/Res/a.gif" 0x01 the token opens at 0, its payload
        // starts at 2 and it closes at 13.
        const int close = content.indexOf(mark, open + 2);
        // A token that is never closed is left for the last chatSanitizeHtml call, which shows it
        // as text.
        if (close < 0)
            break;
        result.html += chatSanitizeHtml(content.mid(from, open - from));
        const QChar kind = content[open + 1];
        const QString payload = content.mid(open + 2, close - open - 2);
        if (kind == QChar(kChatTokenFace)) {
            // Only the program's own faces; a peer's path never reaches the view.
            if (payload.startsWith(QLatin1String(":/Res/")) && !payload.contains(QLatin1String(".."))) {
                result.faces.append(payload);
                QString shown = payload;
                if (shown == QLatin1String(":/Res/FaceImg/handclap2.png"))
                    shown = QStringLiteral(":/Res/handclap2.png");
                result.html += chatImageTag(shown);
            }
        } else if (kind == QChar(kChatTokenPicture)) {
            // The peer's name is kept whole only as the remote side of the download; the local
            // path uses its last component, so it stays directly in the folder.
            const QString name = chatSafePictureName(payload);
            if (!name.isEmpty()) {
                const QString local = folder + QLatin1Char('/') + name;
                result.downloads.append({payload, local});
                result.html += chatImageTag(local);
            }
        }
        // Reached for refused tokens and unknown kinds too, which therefore vanish without a trace
        // in the HTML.
        from = close + 1;
    }
    result.html += chatSanitizeHtml(content.mid(from));
    return result;
}

QString chatSystemTextToHtml(const QString& text) {
    // Escaping comes first; the other way round the inserted "<br/>" would be escaped as well.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

QString chatRowTimeText(const QDateTime& sent, const QDate& today) {
    if (sent.date() == today)
        return sent.toString(QStringLiteral("hh:mm:ss"));
    return sent.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

ChatSpecialKind chatSpecialKind(short fromTermId, const QString& content) {
    // A system line stays ordinary text even if it contains one of the markers below.
    if (fromTermId == 0)
        return ChatSpecialKind::None;
    if (content.contains(QLatin1String("0x10x4")))
        return ChatSpecialKind::RedPacket;
    if (content.contains(QLatin1String("0x10x5")))
        return ChatSpecialKind::Reward;
    return ChatSpecialKind::None;
}

QString chatRedPacketText(const QTime& now) {
    const QString stamp = QStringLiteral("[%1:%2:%3]")
                              .arg(now.hour(), 2, 10, QLatin1Char('0'))
                              .arg(now.minute(), 2, 10, QLatin1Char('0'))
                              .arg(now.second(), 2, 10, QLatin1Char('0'));
    // Both arguments are filled in one pass; the stamp is zero-padded, as in "[09:05:07]".
    return QCoreApplication::translate("IMUI", "System message %1:\n%2")
        .arg(stamp, QCoreApplication::translate("IMUI", "Please use phone to get red packets."));
}

ChatReward chatRewardOf(const QString& content, const QString& senderName) {
    ChatReward reward;
    QMap<QString, QString> fields;
    const int open = content.indexOf(QLatin1Char('{'));
    // Takes the text from the first "{" to the first "}" after it, so only a flat object is read
    // whole. Without such a pair the fields stay empty.
    const int close = open < 0 ? -1 : content.indexOf(QLatin1Char('}'), open);
    if (open >= 0 && close > open)
        fields = qtutil::parseJsonMap(content.mid(open, close - open + 1).toUtf8());
    reward.title = fields.value(QStringLiteral("info"));
    // "num" counts hundredths: 1234 gives "12.34", and a missing or non-numeric value gives
    // "0.00".
    reward.amount = QString::number(fields.value(QStringLiteral("num")).toInt() / 100.0, 'f', 2);
    reward.detail =
        QCoreApplication::translate("IMUI", "%1 awarded anchor %2 yuan").arg(senderName, reward.amount);
    return reward;
}

bool chatLinkMayOpen(const QString& url) {
    const auto match = chatUrlExpression().match(url, 0, QRegularExpression::NormalMatch,
                                                 QRegularExpression::AnchoredMatchOption);
    // The whole text must be one address, not merely begin with one.
    if (!match.hasMatch() || match.capturedLength(0) != url.size())
        return false;
    return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")) ||
           url.startsWith(QLatin1String("ftp://")) || url.startsWith(QLatin1String("www."));
}

QString chatLinkToOpen(const QString& url) {
    return url.startsWith(QLatin1String("www.")) ? QStringLiteral("http://") + url : url;
}

}  // namespace confera_chat
