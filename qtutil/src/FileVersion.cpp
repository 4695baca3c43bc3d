/*
 * Reports a version for an existing file, taken from the UpdateInfo.ini beside it and not from the
 * file's own contents.
 */
#include "qtutil/FileVersion.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "qtutil/IniFile.h"

#ifndef QTUTIL_BUILD_VERSION
#define QTUTIL_BUILD_VERSION "1.0.0.1"
#endif

namespace QTUTIL_HIDDEN qtutil {

QString buildVersion() { return QStringLiteral(QTUTIL_BUILD_VERSION); }

bool getFileVersion(const char* file, QString& ver) {
    if (!file)
        return false;
    QFileInfo info(QString::fromUtf8(file));
    if (!info.exists())
        return false;
    static const QRegularExpression kFourParts(QStringLiteral("^\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}$"));
    QString installed = getPrivateProfileStr("VER", "Ver", info.absolutePath() + "/UpdateInfo.ini");
    ver = kFourParts.match(installed).hasMatch() ? installed : buildVersion();
    return true;
}

}  // namespace qtutil
