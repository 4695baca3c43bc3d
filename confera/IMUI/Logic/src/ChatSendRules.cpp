/*
 * Checks the input and converts it to the message format. chatPreSendCheck needs only simple facts
 * and can run before chatConvertInput, which joins paragraphs, writes image tokens and passes text
 * through chatTextPieceToHtml. The display side reads these same tokens, links and escapes, so
 * both must change together.
 */
#include "confera_chat_logic/ChatSendRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace confera_chat {

ChatRefusal chatPreSendCheck(bool inputEmpty, bool forbidden, int plainLength) {
    if (inputEmpty)
        return ChatRefusal::Empty;
    if (forbidden)
        return ChatRefusal::Forbidden;
    // Exactly 4096 characters still pass.
    if (plainLength > kChatMaxPlainLength)
        return ChatRefusal::TooLong;
    return ChatRefusal::None;
}

QString chatRefusalText(ChatRefusal refusal) {
    switch (refusal) {
    case ChatRefusal::None: return QString();
    case ChatRefusal::Empty:
        return QCoreApplication::translate("IMUI", "Send content cannot be empty, Please enter again.");
    case ChatRefusal::Forbidden: return QCoreApplication::translate("IMUI", "You have been forbidden chat.");
    case ChatRefusal::TooLong:
        return QCoreApplication::translate("IMUI", "Your content is too long, Please enter again.");
    case ChatRefusal::Picture:
    case ChatRefusal::Link: {
        const QString kind = refusal == ChatRefusal::Picture ? QCoreApplication::translate("IMUI", "Picture")
                                                             : QCoreApplication::translate("IMUI", "URL");
        return QCoreApplication::translate("IMUI", "Currently not allowed to send %1, Please enter again.")
            .arg(kind);
    }
    }
    return QString();
}

const QRegularExpression& chatUrlExpression() {
    static const QRegularExpression expression(QStringLiteral(
        "((www[.]{1}|(http|https|ftp|news|file)://)([.@]?[A-Za-z0-9/_:@=+?,&;#%~-]{1,}){1,})"));
    return expression;
}

QString chatEscapeText(const QString& text) {
    QString out = text;
    // Must be the first replacement, or the "&" of the entities added below would be escaped
    // again.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('\t'), QLatin1String("&nbsp;&nbsp;"));
    out.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

QString chatTextPieceToHtml(const QString& text) {
    QString out;
    int from = 0;
    auto matches = chatUrlExpression().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        out += chatEscapeText(text.mid(from, match.capturedStart(0) - from));
        const QString url = match.captured(1);
        // The address goes in unescaped: the expression admits no quotes or angle brackets, and
        // the display side wants both copies identical. Filling both at once keeps a "%2" within
        // the address intact.
        out += QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(url, url);
        from = match.capturedEnd(0);
    }
    out += chatEscapeText(text.mid(from));
    // Done after escaping, which would otherwise turn the tag into text.
    out.replace(QChar(0x2028), QLatin1String("<br/>"));
    return out;
}

ChatConversion chatConvertInput(const QVector<ChatInputParagraph>& paragraphs, bool picturesAllowed,
                                bool linksAllowed, const QString& remotePrefix) {
    ChatConversion result;
    const QChar mark(0x01);
    for (int p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            result.text += QLatin1String("<br/>");
        for (const ChatInputPiece& piece : paragraphs[p]) {
            if (piece.image) {
                QString name = piece.text;
                if (QUrl(name).isLocalFile())
                    name = QUrl(name).toLocalFile();
                // Resource faces are accepted before the picture right is tested, so they need no
                // right and no upload.
                if (name.startsWith(QLatin1String(":/Res/"))) {
                    result.text += QString(mark) + QChar(0x01) + name + mark;
                    continue;
                }
                if (!picturesAllowed) {
                    result.refusal = ChatRefusal::Picture;
                    // The text is incomplete after a refusal; callers must look at refusal before
                    // using it.
                    return result;
                }
                // Only the file name joins the prefix: "p/" and "/home/a.png" give "p/a.png".
                const QString remote = remotePrefix + QFileInfo(name).fileName();
                result.text += QString(mark) + QChar(0x02) + remote + mark;
                result.uploads.append({remote, name});
                continue;
            }
            // One address anywhere in a piece refuses the whole message.
            if (!linksAllowed && chatUrlExpression().match(piece.text).hasMatch()) {
                result.refusal = ChatRefusal::Link;
                return result;
            }
            result.text += chatTextPieceToHtml(piece.text);
        }
    }
    return result;
}

}  // namespace confera_chat
