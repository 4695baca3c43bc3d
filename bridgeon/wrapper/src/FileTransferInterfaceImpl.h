// IFileTransfer over the engine's CFileTransfer. The engine posts each download's events to this
// object, which hands them to the registered IFileTransferProcess on the SDK thread.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IFileTransfer.h"

class FileTransferInterfaceImpl : public bridgeon::InterfaceObject<IFileTransferCallback>,
                                  public IFileTransfer {
public:
    FileTransferInterfaceImpl();

    ZString getPathByDataType(int kind) override;
    void setCallback(IFileTransferCallback* callback) override;
    void setTransferProcess(IFileTransferProcess* process) override;
    void getFile(const char* fileId, const char* path, int level) override;
    void cancelFile(const char* fileId) override;
    void setFileTranPause(const char* fileId, bool pause) override;

protected:
    bool event(QEvent* e) override;

private:
    IFileTransferProcess* m_process = nullptr;  // read and written on the SDK thread
};
