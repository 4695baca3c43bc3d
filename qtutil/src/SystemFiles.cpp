/*
 * Empties and removes folders and files without following symbolic links, and builds the path of
 * the temporary folder. clearDir opens the folder and hands the descriptor to clearAt, which works
 * down the tree relative to open descriptors; removeDir then removes the emptied folder itself.
 */
#include "qtutil/SystemFiles.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "qtutil/AppFolder.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/NBIniDatFile.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

// Empties the folder open as dirFd (which this takes over).
bool clearAt(int dirFd, bool stopOnError) {
    // On success the stream owns the descriptor and closedir closes it; on failure it still has to
    // be closed by hand.
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    bool ok = true;
    while (dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st {};
        bool removed = false;
        // Looks at a link itself, so a link to a folder takes the unlink branch and its target
        // keeps its contents.
        if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(st.st_mode)) {
                int sub = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                // A folder must be empty before it can be removed. Without stopOnError clearAt
                // returns true even with entries left, and then it is unlinkat that fails.
                removed =
                    sub >= 0 && clearAt(sub, stopOnError) && unlinkat(dirfd(dir), name, AT_REMOVEDIR) == 0;
            } else {
                removed = unlinkat(dirfd(dir), name, 0) == 0;
            }
        }
        if (!removed) {
            ok = false;
            if (stopOnError)
                break;
        }
    }
    closedir(dir);
    // Without stopOnError the entries that could not be removed are not reported.
    return stopOnError ? ok : true;
}

// Opens a folder without following a link at its last component; -1 and errno otherwise.
int openFolder(const QString& path) {
    // A trailing '/' would make the system follow a link in the last place.
    QString p = path;
    // The length check keeps the root path "/" from becoming empty.
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return ::open(QFile::encodeName(p).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

QString getTmpDirPath() {
    QString path = getAppDirPath() + "Tmp/";
    NBIniDatFile* settings = NBIniDatFile::current();
    // With the PRESSURE_TEST setting on, an instance named inst gets Tmp/inst/ instead of Tmp/.
    // The path ends in '/' either way.
    if (settings && settings->readInt("TESTING", 0, "PRESSURE_TEST") != 0) {
        QString name = CAppParameterI::instance().getSmName();
        if (!name.isEmpty())
            path += name + '/';
    }
    return path;
}

void clearTmpDirs() {
    clearDir(getTmpDirPath(), false);
    clearDir(getCommonAppDataDir() + "Tmp/", false);
}

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

bool clearReadOnly(const QString& path) {
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    // Mode 0444 becomes 0644; the mask drops the file type bits that chmod does not take. Links
    // are left alone, as lstat does not report them as regular files.
    if (lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        chmod(p.constData(), (st.st_mode & 07777) | S_IWUSR);
    return true;
}

bool removeFile(const QString& path, bool failIfMissing) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    // lstat also finds a link whose target is gone, so such a link is removed and not taken for
    // missing.
    if (path.isEmpty() || lstat(p.constData(), &st) != 0)
        return !failIfMissing;
    clearReadOnly(path);
    return ::unlink(p.constData()) == 0;
}

bool clearDir(const QString& path, bool stopOnError) {
    if (path.isEmpty())
        return true;
    int fd = openFolder(path);
    // A folder that does not exist counts as already empty; any other failure, such as a link in
    // the last place, does not.
    if (fd < 0)
        return errno == ENOENT;
    return clearAt(fd, stopOnError);
}

bool removeDir(const QString& path, bool stopOnError) {
    // A missing folder passes this step but fails at rmdir, and so do entries left behind when
    // stopOnError is off.
    if (!clearDir(path, stopOnError))
        return false;
    QString p = path;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return ::rmdir(QFile::encodeName(p).constData()) == 0;
}

}  // namespace qtutil
