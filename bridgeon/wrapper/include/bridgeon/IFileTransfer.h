// Downloads of the meeting's files to local paths (getFileTransferInterface). Any thread; calls run
// on the SDK thread while the caller waits. Progress, finish and failure of each download come to
// the IFileTransferProcess registered with setTransferProcess; with none registered they are
// dropped. A null text makes getFile, cancelFile and setFileTranPause do nothing.
#pragma once

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/IFileTransferCallback.h"
#include "bridgeon/IFileTransferProcess.h"

class IFileTransfer {
public:
    // kind: the engine's kind of transferred data. The path comes back as Latin-1 ("?" for
    // characters outside it).
    virtual ZString getPathByDataType(int kind) = 0;
    virtual void setCallback(IFileTransferCallback* callback) = 0;
    virtual void setTransferProcess(IFileTransferProcess* process) = 0;
    // fileId and path: UTF-8; level: the engine's file level.
    virtual void getFile(const char* fileId, const char* path, int level) = 0;
    // fileId: UTF-8.
    virtual void cancelFile(const char* fileId) = 0;
    virtual void setFileTranPause(const char* fileId, bool pause) = 0;

protected:
    ~IFileTransfer() = default;
};
