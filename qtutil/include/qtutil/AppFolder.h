// The application folder and the module names. Folders are returned with '/' separators and one
// trailing '/'.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Records the module whose folder is the application folder: any address inside that module
// (a plug-in records the instance its Init receives, the launcher's). Call once at start, before
// other threads exist. Without a record, or with null, the running program's file is used.
void setModuleHandle(const void* moduleAddress);
const void* moduleHandle();

// The folder of the recorded module's file.
QString getAppDirPath();
inline QString appDirPath() { return getAppDirPath(); }
// The module's file name with its extension, and up to its first '.'.
QString getModuleFileName();
QString getModuleBaseName();

// The user's Documents folder, ending with '/'; made when it does not exist yet.
QString getDocumentsPath();
inline QString getDocumentsDir() { return getDocumentsPath(); }
// The shared data folder of the product, "Nimbrel/" under the user's application data (there is
// no writable all-users folder here).
QString getCommonAppDataDir();

}  // namespace qtutil
