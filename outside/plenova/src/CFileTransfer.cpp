/*
 * Simulates downloads and uploads of files without a server. getFile stores an entry in
 * m_downloads, and Advance then moves it on in posted steps, sending progress events to the
 * receiver and at the end writing the file that Content makes up for the id. Pausing, resuming and
 * cancelling only edit that entry, and the next Advance acts on what it finds there. uploadFile
 * keeps the bytes in m_uploaded, so a later download of the same name gives them back.
 */
#include "plenova/CFileTransfer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include "plenova/FileSvrCover.h"
#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args) { PlenovaRecord("CFileTransfer", op, args); }

QEvent::Type ProgressType() {
    // The static makes the registration run once, on first use, so each later event carries the
    // same number. The three kinds need a static each, or receivers could not tell them apart by
    // type.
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
        // postEvent takes ownership of the event, so it must come from new. A scripted non-zero
        // code ends here and no entry is stored.
        QCoreApplication::postEvent(receiver, new FileFailedEvent(fileId, code));
        return;
    }
    Download download;
    download.receiver = receiver;
    download.path = path;
    // A download that starts paused still gets its first Advance below, which returns without a
    // step; setFileTranPause(fileId, false) sets it going later.
    download.paused = PlenovaAnswer("CFileTransfer::startPaused", false);
    m_downloads.insert(fileId, download);
    PlenovaPost([this, fileId] { Advance(fileId); });
}

void CFileTransfer::Advance(const QString& fileId) {
    // The entry is looked up afresh on each step, since it may have been cancelled or paused after
    // this step was posted.
    auto it = m_downloads.find(fileId);
    if (it == m_downloads.end() || it->paused)
        return;
    // With the receiver gone nobody can be told of the result, so the download is dropped and no
    // file is written.
    if (!it->receiver) {
        m_downloads.erase(it);
        return;
    }
    // Two steps make a download: the first reports 50 and posts the next one, the second reports
    // 100 and goes on to write the file.
    it->step += 50;
    QCoreApplication::postEvent(it->receiver, new FileProgressEvent(fileId, it->step, false));
    if (it->step < 100) {
        PlenovaPost([this, fileId] { Advance(fileId); });
        return;
    }
    const QByteArray content = Content(fileId);
    // the download makes the folder it goes into
    QDir().mkpath(QFileInfo(it->path).absolutePath());
    // Success needs every byte written. Empty content counts as success too, with size 0, as write
    // then returns 0.
    QFile file(it->path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        QCoreApplication::postEvent(it->receiver,
                                    new FileFinishedEvent(fileId, true, it->path, int(content.size()), 0, 0));
    else
        QCoreApplication::postEvent(it->receiver, new FileFailedEvent(fileId, PLENOVA_ERR_UNKNOWN));
    // The iterator is still valid here because postEvent only queues; no receiver has run yet that
    // could have cancelled this download.
    m_downloads.erase(it);
}

namespace {

// A converted page as the conversion service stores it: a head (magic, version, picture format 4
// for PNG, the picture's length) before the picture. The page shows its document's name and
// number, the same for every member who downloads it.
QByteArray PageResult(const QString& fileId) {
    const QString base = QFileInfo(fileId).completeBaseName();
    // Splits at the last dash: "report-3.dat" gives title "report" and number "3". A name without
    // a dash, or with its only dash in front, stays whole and gets number "1".
    const int dash = base.lastIndexOf('-');
    const QString title = dash > 0 ? base.left(dash) : base;
    const QString number = dash > 0 ? base.mid(dash + 1) : QStringLiteral("1");
    const int width = FileSvrCover::kPageWidth;
    QImage page(width, FileSvrCover::kPageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(QRect(0, 0, width, 90), QColor(0x22, 0xb3, 0x9e));
    // texts need the fonts of a program with a screen
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font = painter.font();
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(40, 0, width - 80, 90), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.setPen(QColor(0x33, 0x33, 0x33));
        font.setPixelSize(120);
        painter.setFont(font);
        painter.drawText(QRect(0, 140, width, 200), Qt::AlignCenter, number);
    }
    // Six grey bars stand for text, from y 380 down to 530 in steps of 30; the third and the sixth
    // are half the page wide, like the end of a paragraph.
    for (int line = 0; line < 6; ++line)
        painter.fillRect(QRect(80, 380 + line * 30, line % 3 == 2 ? width / 2 : width - 160, 12),
                         QColor(0xd8, 0xdc, 0xe0));
    // Painting has to end before the page is encoded below.
    painter.end();
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    // The head takes 14 bytes, little endian on every machine: 4 at offset 0, 2 at 4, 4 at 6 and
    // the picture's length in 4 at 10. The picture follows directly.
    QByteArray result(14, '\0');
    qToLittleEndian<quint32>(0x88888888u, result.data());
    qToLittleEndian<quint16>(0x0101, result.data() + 4);
    qToLittleEndian<qint32>(4, result.data() + 6);
    qToLittleEndian<quint32>(quint32(picture.size()), result.data() + 10);
    return result + picture;
}

}  // namespace

// Picks the bytes for an id in a fixed order: an earlier upload first, then a page for "dat", then
// a test picture for a suffix Qt can write, and otherwise a short text. A picture that fails to
// save also falls through to the text.
QByteArray CFileTransfer::Content(const QString& fileId) const {
    auto uploaded = m_uploaded.constFind(fileId);
    if (uploaded != m_uploaded.cend())
        return uploaded.value();
    const QByteArray suffix = QFileInfo(fileId).suffix().toLower().toLatin1();
    if (suffix == "dat")
        return PageResult(fileId);
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix)) {
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        // The remainder gives a pattern number from 0 to 7, chosen from the id, so different files
        // can look different.
        if (PlenovaControl::testPatternFrame(96, 64, int(qHash(fileId) % 8))
                .save(&buffer, suffix.constData()))
            return picture;
    }
    return "stand-in content of " + fileId.toUtf8();
}

void CFileTransfer::downloadFile(QObject* receiver, const QString& remoteName, const QString& path,
                                 int level) {
    // A level other than LEVEL_HIGH is treated as LEVEL_NORMAL.
    getFile(receiver, remoteName, path, level == LEVEL_HIGH ? LEVEL_HIGH : LEVEL_NORMAL, QVariant());
}

// Reads the whole file before returning and replaces an earlier upload of the same name. The
// receiver gets no event, neither on success nor on failure; a file that can't be opened only
// leaves a second record.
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
    // A step already posted finds no entry and ends quietly, so the receiver hears nothing more
    // from it.
    m_downloads.remove(fileId);
}

void CFileTransfer::setFileTranPause(const QString& fileId, bool pause) {
    Record("setFileTranPause", fileId + "," + QString::number(pause));
    auto it = m_downloads.find(fileId);
    // A repeated call with the same value must do nothing: a second resume would otherwise post
    // another chain of steps for the same download.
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
