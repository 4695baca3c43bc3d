// Temporary folders and removing files and folders.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// The application folder + "Tmp/"; with a non-zero PRESSURE_TEST/TESTING in the current settings,
// followed by the instance name of -SMNAME and '/'. Not created here.
QString getTmpDirPath();
// Clears getTmpDirPath() and the shared data folder's "Tmp/", going on past errors.
void clearTmpDirs();

bool fileExists(const QString& path);
// Gives a file without write permission its owner's write permission again; true.
bool clearReadOnly(const QString& path);
// A missing file gives !failIfMissing; else whether the file was deleted.
bool removeFile(const QString& path, bool failIfMissing);
// Removes everything inside the folder, never following a symbolic link (a link is removed, not
// what it points to) and never leaving the folder. True for an empty path or a missing folder;
// false when path is a link or no folder. With stopOnError, the first entry that can't be removed
// ends the walk with false.
bool clearDir(const QString& path, bool stopOnError);
// clearDir, then the folder itself.
bool removeDir(const QString& path, bool stopOnError);

}  // namespace qtutil
