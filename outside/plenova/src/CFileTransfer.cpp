#include "plenova/CFileTransfer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args) { PlenovaRecord("CFileTransfer", op, args); }

QEvent::Type ProgressType() {
    static const int type = QEvent::registerEventType();
    return QEvent::Type(type);
}

QEvent::Type FinishedType() {
    static const int type = QEvent::registerEventType();
    return QEvent::Type(type);
}

QEvent::Type FailedType() {
    static const int type = QEvent::registerEventType();
    return QEvent::Type(type);
}

}  // namespace

FileProgressEvent::FileProgressEvent(const QString& id, int value, bool flag)
    : QEvent(ProgressType()), fileId(id), value(value), flag(flag) {}

FileFinishedEvent::FileFinishedEvent(const QString& id, bool flag, const QString& text, int a, int b, int c)
    : QEvent(FinishedType()), fileId(id), flag(flag), text(text), a(a), b(b), c(c) {}

FileFailedEvent::FileFailedEvent(const QString& id, int code)
    : QEvent(FailedType()), fileId(id), code(code) {}

int CFileTransfer::progressEventType() { return ProgressType(); }
int CFileTransfer::finishedEventType() { return FinishedType(); }
int CFileTransfer::failedEventType() { return FailedType(); }

void CFileTransfer::getFile(QObject* receiver, const QString& fileId, const QString& path, FileLevel level,
                            const QVariant& extra) {
    Record("getFile", QStringLiteral("%1,%2,%3,%4").arg(fileId, path).arg(level).arg(extra.isValid()));
    const int code = PlenovaAnswer("CFileTransfer::getFile", 0);
    if (code != 0) {
        QCoreApplication::postEvent(receiver, new FileFailedEvent(fileId, code));
        return;
    }
    Download download;
    download.receiver = receiver;
    download.path = path;
    download.paused = PlenovaAnswer("CFileTransfer::startPaused", false);
    m_downloads.insert(fileId, download);
    PlenovaPost([this, fileId] { Advance(fileId); });
}

void CFileTransfer::Advance(const QString& fileId) {
    auto it = m_downloads.find(fileId);
    if (it == m_downloads.end() || it->paused)
        return;
    if (!it->receiver) {
        m_downloads.erase(it);
        return;
    }
    it->step += 50;
    QCoreApplication::postEvent(it->receiver, new FileProgressEvent(fileId, it->step, false));
    if (it->step < 100) {
        PlenovaPost([this, fileId] { Advance(fileId); });
        return;
    }
    const QByteArray content = Content(fileId);
    QFile file(it->path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        QCoreApplication::postEvent(it->receiver,
                                    new FileFinishedEvent(fileId, true, it->path, int(content.size()), 0, 0));
    else
        QCoreApplication::postEvent(it->receiver, new FileFailedEvent(fileId, PLENOVA_ERR_UNKNOWN));
    m_downloads.erase(it);
}

QByteArray CFileTransfer::Content(const QString& fileId) const {
    auto uploaded = m_uploaded.constFind(fileId);
    if (uploaded != m_uploaded.cend())
        return uploaded.value();
    const QByteArray suffix = QFileInfo(fileId).suffix().toLower().toLatin1();
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix)) {
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        if (PlenovaControl::testPatternFrame(96, 64, int(qHash(fileId) % 8))
                .save(&buffer, suffix.constData()))
            return picture;
    }
    return "stand-in content of " + fileId.toUtf8();
}

void CFileTransfer::downloadFile(QObject* receiver, const QString& remoteName, const QString& path,
                                 int level) {
    getFile(receiver, remoteName, path, level == LEVEL_HIGH ? LEVEL_HIGH : LEVEL_NORMAL, QVariant());
}

void CFileTransfer::uploadFile(QObject* receiver, const QString& remoteName, const QString& localPath,
                               int level) {
    Record("uploadFile",
           QStringLiteral("%1,%2,%3,%4").arg(receiver != nullptr).arg(remoteName, localPath).arg(level));
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Record("uploadFailed", localPath);
        return;
    }
    m_uploaded.insert(remoteName, file.readAll());
}

void CFileTransfer::cancelFile(const QString& fileId) {
    Record("cancelFile", fileId);
    m_downloads.remove(fileId);
}

void CFileTransfer::setFileTranPause(const QString& fileId, bool pause) {
    Record("setFileTranPause", fileId + "," + QString::number(pause));
    auto it = m_downloads.find(fileId);
    if (it == m_downloads.end() || it->paused == pause)
        return;
    it->paused = pause;
    if (!pause)
        PlenovaPost([this, fileId] { Advance(fileId); });
}

QString CFileTransfer::getPathByDataType(TransDataType kind) {
    Record("getPathByDataType", QString::number(kind));
    return PlenovaAnswer("CFileTransfer::path", QStringLiteral("/tmp/plenova/%1/").arg(kind));
}
