#include "qtutil/AppFolder.h"

#include <atomic>

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <stdlib.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "plugin_api/LaunchetModule.h"
#include "win/Folders.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

std::atomic<const void*> g_module{nullptr};

QString withSlash(QString dir) {
    if (dir.isEmpty())
        return dir;
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

// The file of the module: the launcher's program for the module handle a launcher gave its
// plug-in; else the module that holds the address; the program's own file for the executable
// (whose link map carries no name) and for an address in no module.
QString moduleFile(const void* address) {
    if (const LaunchetModule* launcher = LaunchetModuleFrom(address); launcher && launcher->path)
        return QString::fromUtf8(launcher->path);
    if (address) {
        Dl_info info{};
        link_map* map = nullptr;
        if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map && map->l_name &&
            map->l_name[0]) {
            char real[PATH_MAX];
            if (realpath(map->l_name, real))
                return QString::fromUtf8(real);
        }
    }
    return QString::fromStdString(GetProgramPath());
}

}  // namespace

void setModuleHandle(const void* moduleAddress) { g_module.store(moduleAddress); }

const void* moduleHandle() { return g_module.load(); }

QString getAppDirPath() {
    QString file = moduleFile(g_module.load());
    if (file.isEmpty())
        return QString();
    return withSlash(QFileInfo(file).absolutePath());
}

QString getModuleFileName() { return QFileInfo(moduleFile(g_module.load())).fileName(); }

QString getModuleBaseName() {
    QString name = getModuleFileName();
    int dot = name.indexOf('.');
    return dot < 0 ? name : name.left(dot);
}

QString getDocumentsPath() {
    // A user's Documents folder always exists on Windows; a new account here may lack it.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!path.isEmpty())
        QDir().mkpath(path);
    return withSlash(path);
}

QString getCommonAppDataDir() { return withSlash(QString::fromStdString(GetAppDataFolder()) + "/Nimbrel"); }

}  // namespace qtutil
