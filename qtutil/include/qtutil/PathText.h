// Path and file-name texts. The native separator is '/'; '\' is the other one and is turned into
// '/' wherever a path is made native.
#pragma once

#include <QFileInfo>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

QString toNativePath(const QString& path);
// The native path with one separator put in front when missing / one leading separator removed.
QString withLeadingBackslash(const QString& path);
QString withoutLeadingBackslash(const QString& path);
// The native path ending in a separator / with one trailing separator removed.
QString toNativePathWithSlash(const QString& path);
QString toNativePathNoSlash(const QString& path);
QString prependChar(char c, const QString& text);
// Each of \ / : * " < > | becomes '_'.
QString toValidFileName(const QString& text);
// "." and the suffix, or "".
QString dotSuffix(const QFileInfo& info);
// "X:" and the native separator for a text "X:..." whose colon is not the first character, else "".
QString driveRootOf(const QString& path);
// The part between "//" (or the start) and the next '/' (or the end) replaced by host.
QString replaceUrlHost(const QString& url, const QString& host);

}  // namespace qtutil
