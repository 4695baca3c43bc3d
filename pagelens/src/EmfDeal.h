// Page result files: a 14-byte little-endian header (magic 0x88888888, version 0x0101, format
// code, data size) and the data (a JPEG or PNG picture, or slide-animation data). The static
// readers and the writer may be called from any thread.
//
// The object is the encoder that turns EMF page files into page result files, one run at a time, on
// its own thread: its owner starts the thread (start()) before asking for runs, and the results come
// as signals from that thread. Rendering EMF is not available, so format 0 always fails.
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include "CovProgressInfo.h"
#include "pagelens/DocCovRslt.h"
#include "qtutil/QNamedThread.h"
#include "rsltDat.h"

class QIODevice;

class EmfDeal : public qtutil::QNamedThread {
    Q_OBJECT
public:
    static constexpr uint32_t kMagic = 0x88888888u;
    static constexpr uint16_t kVersion = 0x0101;
    static constexpr int kHeadSize = 14;

    explicit EmfDeal(QObject* parent = nullptr);
    // Ends the thread's event loop and waits for a run in progress to finish.
    ~EmfDeal() override;

    // The format code of a page result file, its data in data; 5 when the file cannot be used.
    static int IsEmfDealRsltFile(const QString& file, QByteArray& data);
    // As IsEmfDealRsltFile, but only pictures and slide data (2, 3, 4) with data; else 5.
    static int decodeEmf(const QString& file, QByteArray& data);
    // The readers over an open device; name is the file name for log lines.
    static int readRsltFile(QIODevice& device, const QString& name, QByteArray& data);
    static int decodeRsltFile(QIODevice& device, const QString& name, QByteArray& data);
    static bool writeRsltFile(const QString& rsltFile, const rsltDat& dat);

    // Asks for a run over emfFiles (each deleted once encoded) into outDir (which ends with a path
    // separator). Callable from any thread; clears the cancel flag.
    void startEncode(const QString& id, DocCovRslt::PAGE_FORMAT_DEF format, const QStringList& emfFiles,
                     const QString& outDir);
    // A run in progress stops before its next page. Callable from any thread.
    void cancelEncode();
    bool isCanceled();

    bool encodeEmf(const QString& emfFile, const QString& rsltFile, int format);
    bool encodeEmf(const QString& emfFile, const QString& rsltFile);

signals:
    void s_EmfEncodeProcess(QString id, CovProgressInfo progress);
    void s_EmfEncodeFinished(QString id, QStringList rsltFiles);
    void s_EmfEncodeFailed(QString id, DocCovRslt::COVER_ERR_DEF error);
    void s_startEmfEncode(QString id, DocCovRslt::PAGE_FORMAT_DEF format, QStringList emfFiles,
                          QString outDir);

public slots:
    void slot_startEmfEncode(QString id, DocCovRslt::PAGE_FORMAT_DEF format, QStringList emfFiles,
                             QString outDir);

private:
    // No EMF renderer exists: both answer false.
    static bool isEmfData(const QByteArray& bytes);
    static bool emfToPicture(const QByteArray& emf, const char* format, int quality, int dpi,
                             QByteArray& out);

    QMutex m_mutex;
    int32_t m_canceled = 0;
};
