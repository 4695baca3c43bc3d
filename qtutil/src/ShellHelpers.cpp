#include "qtutil/ShellHelpers.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include "win/Process.h"
#include "win/Shell.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

int openWithShell(const QString& target) { return ShellOpen(target.toStdString()) ? SHELL_OK : SHELL_FAILED; }

// Asks the desktop's file manager to show the item; false when there is none to ask.
bool showInFileManager(const QString& path) {
    static const QString kService = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface* iface = bus.interface();
    bool available = iface->isServiceRegistered(kService).value();
    if (!available) {
        const QStringList activatable = iface->activatableServiceNames().value();
        available = activatable.contains(kService);
    }
    if (!available)
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, "/org/freedesktop/FileManager1", kService, "ShowItems");
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    return bus.send(call);
}

}  // namespace

int openInExplorer(const QString& path) {
    QString native = QString(path).replace('\\', '/');
    QFileInfo info(native);
    if (info.exists()) {
        if (showInFileManager(info.absoluteFilePath()))
            return SHELL_OK;
        return openWithShell(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    }
    return openWithShell(info.absolutePath());
}

int shellOpen(const QString& path) { return openWithShell(path); }

int openUrl(const QString& url) {
    QString target = url.contains("://") ? url : "http://" + url;
    int rc = openWithShell(target);
    if (rc > 32)
        return rc;
    // The system's browser, as a second try.
    return StartProcess("x-www-browser", {target.toStdString()}, StartOptions{}, nullptr, nullptr)
               ? SHELL_OK
               : SHELL_FAILED;
}

}  // namespace qtutil
