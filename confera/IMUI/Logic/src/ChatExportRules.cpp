/*
 * Builds the parts of the exported page and decides where its pictures go. Head, rewritten
 * fragments and tail are joined in that order, since the head leaves the body element open and the
 * tail closes it. chatRewriteExportFragment changes the image sources and hands each source and
 * target to a callback, which does any copying. It does not consult chatExportSourceAllowed, so
 * that check belongs to the caller.
 */
#include "confera_chat_logic/ChatExportRules.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "confera_chat_logic/ChatDisplayRules.h"

namespace confera_chat {

QByteArray chatExportHead() {
    QByteArray head(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">");
    head +=
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
        "<meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">p, li { white-space: pre-wrap; }"
        "</style></head><body style=\" font-family:'";
    // Converted to UTF-8 to agree with the charset declared in the head.
    head += QStringLiteral(u"\u5FAE\u8F6F\u96C5\u9ED1").toUtf8();
    head += "'; font-size:12px; font-weight:400; font-style:normal; background:#3C3C45;\">";
    return head;
}

QByteArray chatExportTail() { return QByteArrayLiteral("</body></html>"); }

QString chatExportPictureFolder(const QString& filePath) {
    const QFileInfo info(filePath);
    // Only the last suffix is dropped: "/a/chat.2.html" gives "/a/chat.2/".
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
}

QString chatExportSourcePath(const QString& source) {
    const QUrl url(source);
    return url.isLocalFile() ? url.toLocalFile() : source;
}

QString chatExportTarget(const QString& pictureFolder, const QString& source) {
    QString name = chatSafePictureName(chatExportSourcePath(source));
    // A source with no usable name still gets a target, "picture.png" after the suffix step.
    if (name.isEmpty())
        name = QStringLiteral("picture");
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1String(".png");
    return pictureFolder + name;
}

bool chatExportSourceAllowed(const QString& source, const QString& tmpFolder) {
    const QString path = chatExportSourcePath(source);
    // Refuses two dots anywhere in the path, even inside a file name.
    if (path.contains(QLatin1String("..")))
        return false;
    if (path.startsWith(QLatin1String(":/Res/")))
        return true;
    // The added slash makes the prefix end at a folder boundary: "/tmp/chat" does not admit
    // "/tmp/chat2/a.png". An empty tmpFolder would turn the prefix into "/", hence the test below.
    const QString folder = QDir::cleanPath(tmpFolder) + QLatin1Char('/');
    return !tmpFolder.isEmpty() && QDir::cleanPath(path).startsWith(folder);
}

namespace {

// "&amp;" must come last: "&amp;lt;" then gives "&lt;", whereas decoding it first would give "<".
QString chatUnescapeAttribute(QString text) {
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

}  // namespace

QString chatRewriteExportFragment(const QString& fragment, const QString& pictureFolder,
                                  const std::function<void(const QString&, const QString&)>& writePicture) {
    static const QString kOpen = QStringLiteral("<img src=\"");
    static const QString kClose = QStringLiteral("\" />");
    QString out = fragment;
    int from = 0;
    while (true) {
        const int open = out.indexOf(kOpen, from);
        if (open < 0)
            break;
        const int start = open + kOpen.size();
        const int close = out.indexOf(kClose, start);
        if (close < 0)
            break;
        const QString source = chatUnescapeAttribute(out.mid(start, close - start));
        const QString target = chatExportTarget(pictureFolder, source);
        const QString written = target.toHtmlEscaped();
        // The page receives the escaped path, while the callback gets the plain one. The search
        // resumes after the new text, whose length may differ from the old.
        out.replace(start, close - start, written);
        from = start + written.size();
        if (writePicture)
            writePicture(source, target);
    }
    return out;
}

QString chatExportBodyOf(const QString& html) {
    QString body = html;
    const int open = body.indexOf(QLatin1String("<body"));
    if (open >= 0) {
        // A body tag without its ">" leaves nothing to export, so everything is removed.
        const int end = body.indexOf(QLatin1Char('>'), open);
        body.remove(0, end < 0 ? body.size() : end + 1);
    }
    const int close = body.lastIndexOf(QLatin1String("</body></html>"));
    if (close >= 0)
        body.truncate(close);
    return body;
}

}  // namespace confera_chat
