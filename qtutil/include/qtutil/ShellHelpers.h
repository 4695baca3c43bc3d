// Opening files, folders and web addresses with the user's programs.
#pragma once

#include <functional>

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Results follow the shell's convention: above 32 is success.
enum : int { SHELL_OK = 33, SHELL_FAILED = 2 };

// Shows the item in the file manager (FileManager1.ShowItems over D-Bus), else opens its folder;
// a missing item opens its would-be parent folder.
int openInExplorer(const QString& path);
int shellOpen(const QString& path);
// Puts "http://" in front when the text has no "://", then opens it with the desktop's opener
// (xdg-open, else x-www-browser). An address may carry a token, and an opener that finds no
// browser prints the address: the opener's own lines never reach the terminal. Above 32: an
// opener started. failed, when given, runs later on the event loop if that opener ends in failure.
int openUrl(const QString& url, std::function<void()> failed = {});

}  // namespace qtutil
