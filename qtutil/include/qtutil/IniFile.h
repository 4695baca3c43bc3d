// One value of any ini file, whole sections, the installation's user id and installed version.
// Files are read and written with the Windows profile semantics of platform/win, never cached.
#pragma once

#include <QMap>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// The stored value, empty when missing; at most 8191 UTF-16 units are returned.
QString getPrivateProfileStr(const QString& section, const QString& key, const QString& file);
// Creates the file, section or key as needed.
bool writePrivateProfileStr(const QString& section, const QString& key, const QString& value,
                            const QString& file);
bool removePrivateProfileKey(const QString& section, const QString& key, const QString& file);
bool removePrivateProfileSection(const QString& section, const QString& file);

// Empties out and fills it with the section's key=value lines (a later key replaces an earlier
// one; lines without '=' or starting with it are skipped). False only when the file can't be
// opened for reading.
bool readIniSection(const QString& file, const QString& section, QMap<QString, QString>& out);
inline bool GetIniFileSection(const QString& file, const QString& section, QMap<QString, QString>& out) {
    return readIniSection(file, section, out);
}

// CFG/UsrID of the process-wide settings, created (a new UUID text) when missing.
QString getUsrId();
// VER/Ver of UpdateInfo.ini in the application folder; empty when missing.
QString getUpdateInfoVer();

}  // namespace qtutil
