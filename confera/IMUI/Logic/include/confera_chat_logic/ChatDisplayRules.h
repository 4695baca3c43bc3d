// How a message's text is shown: image tokens become pictures, and what peers wrote can only take
// the forms the message format produces (anything else shows as text); row time texts; the two
// special messages; the safe name of a downloaded picture; which links may be opened.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

namespace confera_chat {

constexpr char16_t kChatTokenMark = 0x01;
constexpr char16_t kChatTokenFace = 0x01;
constexpr char16_t kChatTokenPicture = 0x02;

struct ChatDownload {
    QString remote;
    QString local;
};

struct ChatDisplayHtml {
    QString html;
    QStringList faces;  // resource paths to register as animated images
    QVector<ChatDownload> downloads;
};

// The one path component a remote picture name is stored under; empty when none is left.
QString chatSafePictureName(const QString& remote);
// Text from the message format with anything outside its forms escaped.
QString chatSanitizeHtml(const QString& text);
// A system line's text (plain, from this program) as HTML: escaped, line feeds as "<br/>".
QString chatSystemTextToHtml(const QString& text);
// tmpFolder: the temporary folder, with or without its trailing separator.
ChatDisplayHtml chatContentToHtml(const QString& content, const QString& tmpFolder);

// "hh:mm:ss" for today, else "yyyy-MM-dd hh:mm:ss".
QString chatRowTimeText(const QDateTime& sent, const QDate& today);

enum class ChatSpecialKind { None, RedPacket, Reward };
ChatSpecialKind chatSpecialKind(short fromTermId, const QString& content);
// "System message [hh:mm:ss]:\nPlease use phone to get red packets."
QString chatRedPacketText(const QTime& now);

struct ChatReward {
    QString title;
    QString amount;  // "12.34"
    QString detail;
};
ChatReward chatRewardOf(const QString& content, const QString& senderName);

// Links the view opens: http, https, ftp and "www." addresses of the message format.
bool chatLinkMayOpen(const QString& url);
// The address to hand to the desktop ("www." gains "http://").
QString chatLinkToOpen(const QString& url);

}  // namespace confera_chat
