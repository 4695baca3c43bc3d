// The chat export: one HTML file in UTF-8 with a charset declaration, its pictures in a folder
// beside it named by the file's base name. Pictures are copied only from the chat's temporary
// folder and the program's resources.
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

namespace confera_chat {

QByteArray chatExportHead();
QByteArray chatExportTail();
// The file's absolute folder + "/" + its base name + "/".
QString chatExportPictureFolder(const QString& filePath);
// The picture's place in the folder: its file name, ".png" added when it has no suffix.
QString chatExportTarget(const QString& pictureFolder, const QString& source);
// Whether a local source may be copied: a resource (":/Res/...") or a file under tmpFolder.
bool chatExportSourceAllowed(const QString& source, const QString& tmpFolder);
// The local path of an image source (a local-file URL's path, else the text itself).
QString chatExportSourcePath(const QString& source);

// The fragment with every "<img src=\"...\" />" source replaced by its target in the folder;
// writePicture(source, target) is called once per picture in order (the caller skips existing
// targets).
QString chatRewriteExportFragment(
    const QString& fragment, const QString& pictureFolder,
    const std::function<void(const QString& source, const QString& target)>& writePicture);
// The body part of a selection's HTML export: between "<body...>" and "</body></html>".
QString chatExportBodyOf(const QString& html);

}  // namespace confera_chat
