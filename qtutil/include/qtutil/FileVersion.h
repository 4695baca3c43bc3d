// The version of an installed file.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Files carry no version resource here: an existing file has the installed version (VER/Ver of
// UpdateInfo.ini beside it) when that is "a.b.c.d", else the version the library was built with.
// False when the file doesn't exist.
bool getFileVersion(const char* file, QString& ver);
// The build's version, "a.b.c.d".
QString buildVersion();

}  // namespace qtutil
