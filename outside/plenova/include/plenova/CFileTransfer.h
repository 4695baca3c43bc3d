// The engine's file downloads from the meeting's file store. A download is reported by events
// posted to the receiver given with the request (progress at 50 and 100, then the finish, or a
// failure), not by signals. A download proceeds one step per turn of the engine's event loop; it
// waits while paused and stops for good when cancelled. Called on the engine's thread.
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

enum TransDataType { TRANS_DATA_DOC = 0, TRANS_DATA_MEDIA = 1, TRANS_DATA_RECORD = 2 };

class PLENOVA_API FileProgressEvent : public QEvent {
public:
    FileProgressEvent(const QString& id, int value, bool flag);
    QString fileId;
    int value;
    bool flag;
};

class PLENOVA_API FileFinishedEvent : public QEvent {
public:
    FileFinishedEvent(const QString& id, bool flag, const QString& text, int a, int b, int c);
    QString fileId;
    bool flag;
    QString text;  // the local path
    int a, b, c;   // a: the file's size
    // The name the download was asked for (the remote name).
    QString fileName() const { return fileId; }
};

// The finish event under the name the chat page uses.
using QFileFinishEvent = FileFinishedEvent;

class PLENOVA_API FileFailedEvent : public QEvent {
public:
    FileFailedEvent(const QString& id, int code);
    QString fileId;
    int code;
};

class PLENOVA_API CFileTransfer : public QObject {
    Q_OBJECT
public:
    enum FileLevel { LEVEL_NORMAL = 0, LEVEL_HIGH = 1 };

    // The event type numbers of the three transfer events.
    virtual int progressEventType();
    virtual int finishedEventType();
    virtual int failedEventType();
    int fileFinishEventType() { return finishedEventType(); }

    // Writes the file's stand-in content to path, making its folder. Fails (code "CFileTransfer::getFile")
    // when that is scripted; starts paused when "CFileTransfer::startPaused" is.
    virtual void getFile(QObject* receiver, const QString& fileId, const QString& path, FileLevel level,
                         const QVariant& extra);
    // getFile under the name the chat page uses.
    void downloadFile(QObject* receiver, const QString& remoteName, const QString& path, int level);
    // Keeps the local file's content under the remote name, so that a later download of that name
    // gets it (else a download gets a made-up content: a small test picture for a picture name).
    // Nothing is reported; a local file that cannot be read is journalled and dropped.
    virtual void uploadFile(QObject* receiver, const QString& remoteName, const QString& localPath,
                            int level);
    virtual void cancelFile(const QString& fileId);
    virtual void setFileTranPause(const QString& fileId, bool pause);
    // "CFileTransfer::path" when scripted, else "/tmp/plenova/<kind>/".
    virtual QString getPathByDataType(TransDataType kind);

private:
    struct Download {
        QPointer<QObject> receiver;
        QString path;
        int step = 0;
        bool paused = false;
    };
    void Advance(const QString& fileId);
    QByteArray Content(const QString& fileId) const;

    QHash<QString, Download> m_downloads;
    QHash<QString, QByteArray> m_uploaded;
};

// The engine's transfer notifier; nothing of it is used here.
class PLENOVA_API FileTransNotify : public QObject {
    Q_OBJECT
};

Q_DECLARE_METATYPE(TransDataType)
Q_DECLARE_METATYPE(CFileTransfer::FileLevel)
