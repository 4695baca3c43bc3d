/*
 * Passes file transfer requests to the engine and brings their outcome back. Unlike the
 * signal-based interfaces, progress and results arrive as posted Qt events, because getFile names
 * this object as the receiver; event() then sorts them by type and calls m_process.
 */
#include "FileTransferInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkCall;

namespace {

CFileTransfer* Mgr() { return getFileTransferInstance(); }

}  // namespace

FileTransferInterfaceImpl::FileTransferInterfaceImpl() {
    // Both exist from here on; no signal of theirs is used.
    Mgr();
    getFileTransNotifyMgr();
}

// The event type numbers are asked from the engine at run time, hence the chain of comparisons
// instead of a switch. A matching number is what justifies the static_cast that follows it.
// Without a registered process the event is reported as not handled.
bool FileTransferInterfaceImpl::event(QEvent* e) {
    const int type = e->type();
    CFileTransfer* mgr = Mgr();
    if (type == mgr->progressEventType()) {
        if (!m_process)
            return false;
        const auto* p = static_cast<FileProgressEvent*>(e);
        // The toUtf8() temporary lives until the call ends, so the receiver must copy the id if it
        // wants to keep it.
        bridgeon::Guarded("FileTransferInterfaceImpl::event",
                          [&] { m_process->onProgress(p->fileId.toUtf8().constData(), p->value, p->flag); });
        return true;
    }
    if (type == mgr->finishedEventType()) {
        if (!m_process)
            return false;
        const auto* f = static_cast<FileFinishedEvent*>(e);
        bridgeon::Guarded("FileTransferInterfaceImpl::event", [&] {
            m_process->onFinished(f->fileId.toUtf8().constData(), f->flag, f->text.toUtf8().constData(), f->a,
                                  f->b, f->c);
        });
        return true;
    }
    if (type == mgr->failedEventType()) {
        if (!m_process)
            return false;
        const auto* f = static_cast<FileFailedEvent*>(e);
        bridgeon::Guarded("FileTransferInterfaceImpl::event",
                          [&] { m_process->onFailure(f->fileId.toUtf8().constData(), f->code); });
        return true;
    }
    return QObject::event(e);
}

ZString FileTransferInterfaceImpl::getPathByDataType(int kind) {
    const QString path = bridgeon::SdkAsk(this, "FileTransferInterfaceImpl::getPathByDataType", QString(),
                                          [&] { return Mgr()->getPathByDataType(TransDataType(kind)); });
    const QByteArray latin1 = path.toLatin1();
    // The text is Latin-1, whereas ToZ gives UTF-8, so callers have to decode it as such.
    return ZString(latin1.constData(), latin1.size());
}

void FileTransferInterfaceImpl::setCallback(IFileTransferCallback* callback) { StoreCallback(callback); }

// Passing null stops the delivery: event() then returns false for all three transfer events.
void FileTransferInterfaceImpl::setTransferProcess(IFileTransferProcess* process) {
    bridgeon::SdkStore(this, m_process, process);
}

void FileTransferInterfaceImpl::getFile(const char* fileId, const char* path, int level) {
    if (!fileId || !path)
        return;
    const QString id = QString::fromUtf8(fileId), target = QString::fromUtf8(path);
    // Passing this makes the engine post the transfer's events here. level is cast without a range
    // check, so it must be a valid FileLevel number.
    SdkCall(this, "FileTransferInterfaceImpl::getFile",
            [&] { Mgr()->getFile(this, id, target, CFileTransfer::FileLevel(level), QVariant()); });
}

void FileTransferInterfaceImpl::cancelFile(const char* fileId) {
    if (!fileId)
        return;
    const QString id = QString::fromUtf8(fileId);
    SdkCall(this, "FileTransferInterfaceImpl::cancelFile", [&] { Mgr()->cancelFile(id); });
}

void FileTransferInterfaceImpl::setFileTranPause(const char* fileId, bool pause) {
    if (!fileId)
        return;
    const QString id = QString::fromUtf8(fileId);
    SdkCall(this, "FileTransferInterfaceImpl::setFileTranPause", [&] { Mgr()->setFileTranPause(id, pause); });
}
