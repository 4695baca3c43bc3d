#include "EmfDeal.h"

#include <limits>

#include <QFile>
#include <QUuid>
#include <QtEndian>

#include "PagelensLog.h"

using namespace pagelens;

EmfDeal::EmfDeal(QObject* parent) : qtutil::QNamedThread(parent) {
    qRegisterMetaType<DocCovRslt::DOCRSLT_TYPE>("DocCovRslt::DOCRSLT_TYPE");
    qRegisterMetaType<DocCovRslt::PAGE_FORMAT_DEF>("DocCovRslt::PAGE_FORMAT_DEF");
    qRegisterMetaType<DocCovRslt::COVER_ERR_DEF>("DocCovRslt::COVER_ERR_DEF");
    qRegisterMetaType<CovProgressInfo>("CovProgressInfo");
    setObjectName("EmfDeal");
    moveToThread(this);
    connect(this, &EmfDeal::s_startEmfEncode, this, &EmfDeal::slot_startEmfEncode);
}

EmfDeal::~EmfDeal() {
    quit();
    wait();
}

namespace {

// Opens a page result file for reading, logging a failure.
bool openRsltFile(QFile& f) {
    if (f.open(QIODevice::ReadOnly))
        return true;
    logLine(LOG_ERROR, "IsEmfDealRsltFile, open fialed! (err:%d, file:%s)", int(f.error()),
            logName(f.fileName()).constData());
    return false;
}

}  // namespace

int EmfDeal::IsEmfDealRsltFile(const QString& file, QByteArray& data) {
    QFile f(file);
    return openRsltFile(f) ? readRsltFile(f, file, data) : int(DocCovRslt::PAGE_FORMAT_NONE);
}

int EmfDeal::readRsltFile(QIODevice& device, const QString& name, QByteArray& data) {
    char head[kHeadSize];
    const qint64 got = device.read(head, kHeadSize);
    if (got != kHeadSize) {
        logLine(LOG_ERROR, "IsEmfDealRsltFile, file too small! (file:%s, size:%d)", logName(name).constData(),
                int(device.size()));
        return DocCovRslt::PAGE_FORMAT_NONE;
    }
    const uint32_t magic = qFromLittleEndian<quint32>(head);
    const uint16_t version = qFromLittleEndian<quint16>(head + 4);
    if (magic != kMagic || version != kVersion) {
        logLine(LOG_ERROR, "IsEmfDealRsltFile, file format err! (0x%x,0x%x)", magic, unsigned(version));
        return DocCovRslt::PAGE_FORMAT_NONE;
    }
    const int32_t format = qFromLittleEndian<qint32>(head + 6);
    const uint32_t size = qFromLittleEndian<quint32>(head + 10);
    // The size comes from the file: nothing is allocated for more than the file still holds.
    const qint64 left = device.isSequential() ? device.bytesAvailable() : device.size() - device.pos();
    if (qint64(size) > left || size > uint32_t(std::numeric_limits<int>::max() - 64)) {
        logLine(LOG_ERROR, "getPicDataFromFile readSize:%d != headDatSize:%d", int(left), int(size));
        return DocCovRslt::PAGE_FORMAT_NONE;
    }
    QByteArray bytes(int(size), Qt::Uninitialized);
    const qint64 read = size ? device.read(bytes.data(), size) : 0;
    if (read != qint64(size)) {
        logLine(LOG_ERROR, "getPicDataFromFile readSize:%d != headDatSize:%d", int(read), int(size));
        return DocCovRslt::PAGE_FORMAT_NONE;
    }
    data = bytes;
    return format;
}

int EmfDeal::decodeEmf(const QString& file, QByteArray& data) {
    QFile f(file);
    return openRsltFile(f) ? decodeRsltFile(f, file, data) : int(DocCovRslt::PAGE_FORMAT_NONE);
}

int EmfDeal::decodeRsltFile(QIODevice& device, const QString& name, QByteArray& data) {
    const int code = readRsltFile(device, name, data);
    // Negative codes are no format either.
    if (code >= DocCovRslt::PAGE_FORMAT_JPG && code < DocCovRslt::PAGE_FORMAT_NONE) {
        if (!data.isEmpty())
            return code;
        logLine(LOG_ERROR, "decodeEmf, rsltDat.size <= 0! (file:%s)", logName(name).constData());
        return DocCovRslt::PAGE_FORMAT_NONE;
    }
    logLine(LOG_ERROR, "decodeEmf, picFormat(%d) not support! (file:%s)", code, logName(name).constData());
    return DocCovRslt::PAGE_FORMAT_NONE;
}

bool EmfDeal::writeRsltFile(const QString& rsltFile, const rsltDat& dat) {
    QFile f(rsltFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logLine(LOG_ERROR, "CreateEmfDealRsltFile! (err:%d, file:%s)", int(f.error()),
                logName(rsltFile).constData());
        return false;
    }
    char head[kHeadSize];
    qToLittleEndian<quint32>(kMagic, head);
    qToLittleEndian<quint16>(kVersion, head + 4);
    qToLittleEndian<qint32>(dat.format, head + 6);
    qToLittleEndian<quint32>(quint32(dat.data.size()), head + 10);
    if (f.write(head, kHeadSize) != kHeadSize || f.write(dat.data) != dat.data.size()) {
        logLine(LOG_ERROR, "WrtEmfDealRsltFile! (err:%d, file:%s)", int(f.error()),
                logName(rsltFile).constData());
        return false;
    }
    f.close();
    return true;
}

void EmfDeal::startEncode(const QString& id, DocCovRslt::PAGE_FORMAT_DEF format, const QStringList& emfFiles,
                          const QString& outDir) {
    {
        QMutexLocker lock(&m_mutex);
        m_canceled = 0;
    }
    emit s_startEmfEncode(id, format, emfFiles, outDir);
}

void EmfDeal::cancelEncode() {
    QMutexLocker lock(&m_mutex);
    m_canceled = 1;
}

bool EmfDeal::isCanceled() {
    QMutexLocker lock(&m_mutex);
    return m_canceled != 0;
}

void EmfDeal::slot_startEmfEncode(QString id, DocCovRslt::PAGE_FORMAT_DEF format, QStringList emfFiles,
                                  QString outDir) {
    const QString uuid = QUuid::createUuid().toString();
    QStringList rsltFiles;
    int error = 0;
    int i = 0;
    for (; i < emfFiles.size(); ++i) {
        const QString& emf = emfFiles[i];
        if (isCanceled()) {
            logLine(LOG_ERROR, "cancel encode Emf!(file:%s)", logName(emf).constData());
            error = DocCovRslt::COVER_ERR_CANCELED;
            break;
        }
        const QString rslt = QString("%1%2_%3").arg(outDir, uuid).arg(i);
        rsltFiles.append(rslt);
        const bool ok =
            format != DocCovRslt::PAGE_FORMAT_AUTO ? encodeEmf(emf, rslt, format) : encodeEmf(emf, rslt);
        if (!ok) {
            logLine(LOG_ERROR, "encode Emf failed! (format:%d, file:%s)", int(format),
                    logName(emf).constData());
            error = DocCovRslt::COVER_ERR_ENCODE;
            break;
        }
        QFile::remove(emf);
        emit s_EmfEncodeProcess(id, CovProgressInfo{3, i + 1, int32_t(emfFiles.size())});
    }
    if (error) {
        for (int k = i; k < emfFiles.size(); ++k)
            QFile::remove(emfFiles[k]);
        for (const QString& rslt : rsltFiles)
            QFile::remove(rslt);
        emit s_EmfEncodeFailed(id, DocCovRslt::COVER_ERR_DEF(error));
        return;
    }
    emit s_EmfEncodeFinished(id, rsltFiles);
}

bool EmfDeal::encodeEmf(const QString& emfFile, const QString& rsltFile, int format) {
    if (format == DocCovRslt::PAGE_FORMAT_NONE)
        return false;
    QFile in(emfFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    rsltDat dat;
    dat.data = in.readAll();
    dat.format = format;
    if (!writeRsltFile(rsltFile, dat))
        return false;
    logLine(LOG_PROGRESS, "encodeEmf(%s), rslt format:%d, len:%d", logName(emfFile).constData(), format,
            int(dat.data.size()));
    return true;
}

bool EmfDeal::encodeEmf(const QString& emfFile, const QString& rsltFile) {
    QFile in(emfFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray emf = in.readAll();
    if (!isEmfData(emf))
        return false;
    rsltDat dat;
    if (!emfToPicture(emf, "PNG", 95, 120, dat.data))
        return false;
    dat.format = DocCovRslt::PAGE_FORMAT_PNG;
    QByteArray jpeg;
    if (dat.data.size() > 256000 && emfToPicture(emf, "JPG", 95, 120, jpeg) &&
        jpeg.size() < dat.data.size()) {
        dat.data = jpeg;
        dat.format = DocCovRslt::PAGE_FORMAT_JPG;
    }
    if (!writeRsltFile(rsltFile, dat))
        return false;
    logLine(LOG_PROGRESS, "encodeEmf(%s), rslt format:%d, len:%d", logName(emfFile).constData(), dat.format,
            int(dat.data.size()));
    return true;
}

bool EmfDeal::isEmfData(const QByteArray&) { return false; }

bool EmfDeal::emfToPicture(const QByteArray&, const char*, int, int, QByteArray&) { return false; }
