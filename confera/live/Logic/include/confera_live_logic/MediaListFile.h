// The media play list kept between runs: MediaList.ini in the application folder, section Media
// with Amount and the paths under the keys 0 .. Amount - 1 in list order.
#pragma once

#include <QString>
#include <QStringList>

namespace confera {

// The file in the application folder.
QString mediaListFilePath();

// Writes the paths in order; an empty list writes nothing. False when the file can't be created.
bool saveMediaListFile(const QString& file, const QStringList& paths);
// The stored non-empty paths in order, each once; a missing file gives none.
QStringList loadMediaListFile(const QString& file);

}  // namespace confera
