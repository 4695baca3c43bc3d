// Download progress, called on the SDK thread while registered (IFileTransfer::setTransferProcess).
// Texts are UTF-8, zero-terminated, and live only during the call.
#pragma once

class IFileTransferProcess {
public:
    virtual void onProgress(const char* fileId, int value, bool flag) = 0;
    // text: the local path; a: the file's size.
    virtual void onFinished(const char* fileId, bool flag, const char* text, int a, int b, int c) = 0;
    virtual void onFailure(const char* fileId, int code) = 0;

protected:
    ~IFileTransferProcess() = default;
};
