// The file-transfer manager behind getFileTransferManager: downloads through the SDK, each routed
// to its caller's process object by the file id.
#pragma once

#include "kernova/IFileTransferManager.h"

class FileTransferManager : public IFileTransferManager {
public:
    static FileTransferManager& instance();

    void getFile(ITransferProcess* process, const char* fileID, const char* dstFilePathName,
                 int fileLevel) override;
    void cancelFile(const char* fileID) override;
    void setFileTranPause(const char* fileID, bool bPause) override;

private:
    FileTransferManager();
};
