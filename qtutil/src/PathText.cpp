#include "qtutil/PathText.h"

namespace QTUTIL_HIDDEN qtutil {

QString toNativePath(const QString& path) {
    QString p = path;
    p.replace('\\', '/');
    return p;
}

QString withLeadingBackslash(const QString& path) {
    QString p = toNativePath(path);
    return p.startsWith('/') ? p : '/' + p;
}

QString withoutLeadingBackslash(const QString& path) {
    QString p = toNativePath(path);
    return p.startsWith('/') ? p.mid(1) : p;
}

QString toNativePathWithSlash(const QString& path) {
    QString p = toNativePath(path);
    return p.endsWith('/') ? p : p + '/';
}

QString toNativePathNoSlash(const QString& path) {
    QString p = toNativePath(path);
    if (p.endsWith('/'))
        p.chop(1);
    return p;
}

QString prependChar(char c, const QString& text) { return QChar::fromLatin1(c) + text; }

QString toValidFileName(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        if (QStringLiteral("\\/:*\"<>|").contains(c))
            c = '_';
    }
    return s;
}

QString dotSuffix(const QFileInfo& info) {
    QString suffix = info.suffix();
    return suffix.isEmpty() ? QString() : '.' + suffix;
}

QString driveRootOf(const QString& path) {
    int colon = path.indexOf(':');
    return colon > 0 ? path.left(colon) + ":/" : QString();
}

QString replaceUrlHost(const QString& url, const QString& host) {
    int begin = url.indexOf("//");
    begin = begin < 0 ? 0 : begin + 2;
    int end = url.indexOf('/', begin);
    if (end < 0)
        end = url.size();
    return url.left(begin) + host + url.mid(end);
}

}  // namespace qtutil
