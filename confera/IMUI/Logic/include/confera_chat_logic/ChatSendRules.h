// What the input becomes before it is sent: the checks that refuse a message, and the conversion of
// the typed paragraphs into the message format (escaped text, "<br/>", links, image tokens).
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

namespace confera_chat {

// Longest message, in characters of plain text (an inline picture counts as one).
constexpr int kChatMaxPlainLength = 4096;
// Rights of the local member: send pictures, send links.
constexpr int kChatRightPicture = 14;
constexpr int kChatRightLink = 15;

enum class ChatRefusal { None, Empty, Forbidden, TooLong, Picture, Link };

// The first check that fails, in the order empty, forbidden, too long.
ChatRefusal chatPreSendCheck(bool inputEmpty, bool forbidden, int plainLength);
// The tool-tip text of a refusal; empty for None.
QString chatRefusalText(ChatRefusal refusal);
// Whether the refusal's tip points at the input rather than at the send button.
inline bool chatRefusalAtInput(ChatRefusal refusal) { return refusal == ChatRefusal::TooLong; }

// One piece of a typed paragraph: text, or a picture named by a resource or local path.
struct ChatInputPiece {
    bool image = false;
    QString text;  // the text, or the picture's path
};
using ChatInputParagraph = QVector<ChatInputPiece>;

struct ChatUpload {
    QString remote;
    QString local;
};

struct ChatConversion {
    ChatRefusal refusal = ChatRefusal::None;  // None, Picture or Link
    QString text;
    // Pictures to upload, in order; also those met before a refusal (their upload starts anyway).
    QVector<ChatUpload> uploads;
};

// The address expression of the message format (case-sensitive).
const QRegularExpression& chatUrlExpression();
// Text escaped for the message format.
QString chatEscapeText(const QString& text);
// One text piece in the message format: escaped, its addresses as links, U+2028 as "<br/>".
QString chatTextPieceToHtml(const QString& text);
// remotePrefix: the engine's folder prefix of chat pictures.
ChatConversion chatConvertInput(const QVector<ChatInputParagraph>& paragraphs, bool picturesAllowed,
                                bool linksAllowed, const QString& remotePrefix);

}  // namespace confera_chat
