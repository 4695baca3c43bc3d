// A download connection as the multi-connection downloader sees it, and the notifications it gets
// back from its connections.
#pragma once

#include <cstdint>
#include <string>

namespace launchet {

class CHttpConnection;

// Implemented by the downloader; called on the connection's thread, so implementations only post.
class CConnectionCallBack {
public:
    virtual ~CConnectionCallBack() = default;
    virtual void OnRecvFileSize(CHttpConnection*, int /*kind*/, int64_t /*size*/) {}
    virtual void OnSendProgress(CHttpConnection*, int64_t /*sentBytes*/) {}
    // data is valid during the call only.
    virtual void OnRecvData(CHttpConnection*, int64_t /*pos*/, int /*len*/, const char* /*data*/) {}
    virtual void OnSpeed(CHttpConnection*, double /*speed*/) {}
    // 0 the whole answer came, -1 aborted, else an error code of the connection.
    virtual void OnTransfFin(CHttpConnection*, int /*errCode*/) {}
};

class CHttpConnection {
public:
    virtual void SetProxy(const std::string& host, uint16_t port, const std::string& user,
                          const std::string& password) = 0;
    // One transfer at a time: false while one runs. A connection whose end notice is being posted
    // takes the next one. length -1 means to the end of the file.
    virtual bool DoTransfer(CConnectionCallBack* callback, const std::string& url, int64_t start,
                            int64_t length, const std::string& body) = 0;
    virtual void Abort() = 0;  // any thread; nothing unless a transfer runs
    // True until the end notice of the last transfer is posted.
    virtual bool IsBusy() = 0;
    // Ends the connection's thread and deletes the connection.
    virtual void Release() = 0;

protected:
    virtual ~CHttpConnection() = default;
};

// Error codes of a transfer, named like the platform errors they stand for.
enum HttpErrorCode {
    HTTP_ERR_ABORTED = -1,
    HTTP_ERR_NO_VERB = 22,
    HTTP_ERR_BUSY = 85,
    HTTP_ERR_INVALID_PARAMETER = 87,
    HTTP_ERR_TIMEOUT = 12002,
    HTTP_ERR_INTERNAL = 12004,
    HTTP_ERR_INVALID_URL = 12005,
    HTTP_ERR_UNRECOGNIZED_SCHEME = 12006,
    HTTP_ERR_NAME_NOT_RESOLVED = 12007,
    HTTP_ERR_CANNOT_CONNECT = 12029,
    HTTP_ERR_CONNECTION_ERROR = 12030,
    HTTP_ERR_INVALID_SERVER_RESPONSE = 12152,
    HTTP_ERR_REDIRECT_FAILED = 12156,
};

// The name of an error code for log lines ("NO_ERR", "TIMEOUT", ..., "unknow").
const char* HttpErrorName(int code);

// Starts the network library once per process: 0, or its error code. Main thread, before any
// connection exists.
int StartHttpLibrary();

// A new connection whose thread already runs.
CHttpConnection* CreateHttpConnection(int connID);

}  // namespace launchet
