// Meeting chat messages from other members: whatever a message holds, the receive view's HTML has
// only the tags the message format makes, and a picture token's file stays inside the chat's
// temporary folder.
#include <QRegularExpression>
#include <QString>

#include "FuzzSupport.h"
#include "confera_chat_logic/ChatDisplayRules.h"

namespace {

const QString kChatFuzzFolder = QStringLiteral("/tmp/vt-chat-fuzz");

void checkChatTags(const QString& html) {
    static const QRegularExpression allowed(
        QStringLiteral(R"(^(<br/>|<a href="[^"<>]*" target="_blank">|</a>|<img src="[^"<>]*"/>))"));
    for (int at = html.indexOf(QLatin1Char('<')); at >= 0; at = html.indexOf(QLatin1Char('<'), at + 1))
        fuzz::Check(allowed.match(html.mid(at)).hasMatch(), "a tag the message format does not make");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    checkChatTags(confera_chat::chatSanitizeHtml(content));
    const confera_chat::ChatDisplayHtml shown = confera_chat::chatContentToHtml(content, kChatFuzzFolder);
    checkChatTags(shown.html);
    for (const QString& face : shown.faces)
        fuzz::Check(face.startsWith(QLatin1String(":/Res/")) && !face.contains(QLatin1String("..")),
                    "a face outside the program's resources");
    for (const confera_chat::ChatDownload& download : shown.downloads) {
        const QString name = download.local.mid(kChatFuzzFolder.size() + 1);
        fuzz::Check(download.local.startsWith(kChatFuzzFolder + QLatin1Char('/')) && !name.isEmpty() &&
                        !name.contains(QLatin1Char('/')) && name != QLatin1String("..") &&
                        name != QLatin1String("."),
                    "a picture stored outside the temporary folder");
    }
    return 0;
}
