#include "qtutil/ShellHelpers.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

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

// Starts program with the address, its input and output on the null device; false when it does
// not start. failed runs when it ends with another status than 0.
bool startQuietOpener(const QString& program, const QString& target, const std::function<void()>& failed) {
    QCoreApplication* app = QCoreApplication::instance();
    // A run still going when the application ends is ended with it; an opener that started a
    // browser in the foreground leaves the browser running.
    auto* opener = new QProcess(app && app->thread() == QThread::currentThread() ? app : nullptr);
    opener->setProgram(program);
    // A leading '-' would be read as an option.
    opener->setArguments({target.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + target : target});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), opener,
                     [opener, failed](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && failed)
                             failed();
                         opener->deleteLater();
                     });
    opener->start();
    if (opener->waitForStarted())
        return true;
    delete opener;
    return false;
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

int openUrl(const QString& url, std::function<void()> failed) {
    const QString target = url.contains("://") ? url : "http://" + url;
    // The system's browser, as a second try.
    for (const char* program : {"xdg-open", "x-www-browser"}) {
        if (startQuietOpener(QLatin1String(program), target, failed))
            return SHELL_OK;
    }
    return SHELL_FAILED;
}

}  // namespace qtutil
