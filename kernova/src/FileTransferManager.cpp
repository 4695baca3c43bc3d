#include "FileTransferManager.h"

#include "kernova_data/KernovaLog.h"
#include "Plenova/ConvertFileTransferProcess.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IFileTransfer.h"

FileTransferManager& FileTransferManager::instance() {
    static FileTransferManager manager;
    return manager;
}

FileTransferManager::FileTransferManager() {
    getFileTransferInterface().setTransferProcess(&ConvertFileTransferProcess::instance());
}

void FileTransferManager::getFile(ITransferProcess* process, const char* fileID, const char* dstFilePathName,
                                  int fileLevel) {
    if (!fileID || !*fileID) {
        KLOG(2, "invalid id");
        return;
    }
    ConvertFileTransferProcess::instance().addProcess(fileID, process);
    getFileTransferInterface().getFile(fileID, dstFilePathName, fileLevel);
}

void FileTransferManager::cancelFile(const char* fileID) {
    if (!fileID)
        return;
    // Out of the table first: nothing reaches the old process afterwards.
    ConvertFileTransferProcess::instance().removeProcess(fileID);
    getFileTransferInterface().cancelFile(fileID);
}

void FileTransferManager::setFileTranPause(const char* fileID, bool bPause) {
    getFileTransferInterface().setFileTranPause(fileID, bPause);
}
