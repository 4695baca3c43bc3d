/*
 * Saves and restores the play list through the profile-string helpers, with Amount telling the
 * loader how many numbered keys to read.
 */
#include "confera_live_logic/MediaListFile.h"

#include <QFile>

#include "qtutil/AppFolder.h"
#include "qtutil/IniFile.h"

namespace confera {

namespace {
const QString kMediaListSection = QStringLiteral("Media");
const QString kMediaListAmountKey = QStringLiteral("Amount");
}  // namespace

QString mediaListFilePath() { return qtutil::getAppDirPath() + QStringLiteral("MediaList.ini"); }

bool saveMediaListFile(const QString& file, const QStringList& paths) {
    // An earlier file is left as it is here, so its old list would still load.
    if (paths.isEmpty())
        return true;
    {
        // Rows of an earlier, longer list must not come back: start from an empty section.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The block ends by closing the file, which flushes this header before the helper below
        // works on the same path.
        out.write("[Media]");
    }
    bool ok = qtutil::writePrivateProfileStr(kMediaListSection, kMediaListAmountKey,
                                             QString::number(paths.size()), file);
    // The write stands before "&& ok" so that one failure doesn't skip the remaining rows.
    for (int i = 0; i < paths.size(); ++i)
        ok = qtutil::writePrivateProfileStr(kMediaListSection, QString::number(i), paths.at(i), file) && ok;
    return ok;
}

QStringList loadMediaListFile(const QString& file) {
    bool ok = false;
    const int amount = qtutil::getPrivateProfileStr(kMediaListSection, kMediaListAmountKey, file).toInt(&ok);
    QStringList paths;
    // An Amount that is absent or not a number yields an empty list.
    if (!ok)
        return paths;
    for (int i = 0; i < amount; ++i) {
        const QString path = qtutil::getPrivateProfileStr(kMediaListSection, QString::number(i), file);
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

}  // namespace confera
