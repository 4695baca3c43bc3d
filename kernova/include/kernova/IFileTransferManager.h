// Downloads of meeting files through the meeting engine; each download reports to the process
// object of the caller that started it, on the SDK's thread.
#pragma once

class IFileTransferManager {
public:
    class ITransferProcess {
    public:
        virtual void onProgress(const char* fileID, int progress, bool flag) = 0;
        virtual void onFailure(const char* fileID, int errCode) = 0;
        // The file is at the path given to getFile.
        virtual void onFinished(const char* fileID, bool flag, const char* text, int first, int second) = 0;

    protected:
        ~ITransferProcess() = default;
    };

    // process is not owned and must outlive its download's events (until cancelFile or a later
    // getFile for the same id). An empty id is refused.
    virtual void getFile(ITransferProcess* process, const char* fileID, const char* dstFilePathName,
                         int fileLevel) = 0;
    // No event reaches the file's process afterwards.
    virtual void cancelFile(const char* fileID) = 0;
    virtual void setFileTranPause(const char* fileID, bool bPause) = 0;

protected:
    ~IFileTransferManager() = default;
};
