// Opening files, folders and web addresses with the user's programs.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Results follow the shell's convention: above 32 is success.
enum : int { SHELL_OK = 33, SHELL_FAILED = 2 };

// Shows the item in the file manager (FileManager1.ShowItems over D-Bus), else opens its folder;
// a missing item opens its would-be parent folder.
int openInExplorer(const QString& path);
int shellOpen(const QString& path);
// Puts "http://" in front when the text has no "://", then opens it.
int openUrl(const QString& url);

}  // namespace qtutil
