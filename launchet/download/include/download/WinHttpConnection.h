// One download connection over libcurl: an easy handle for each transfer, driven by the
// connection's own multi handle (which keeps the open connections) on the connection's own thread,
// so every libcurl callback runs on that thread. Commands from other threads are queued and wake
// the thread through curl_multi_wakeup.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "download/HttpConnection.h"

namespace launchet {

class CWinHttpConnection : public CHttpConnection {
public:
    static constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)";
    static constexpr long kConnectTimeoutMs = 20000;
    static constexpr long kStallSeconds = 20;
    static constexpr size_t kPieceSize = 10240;
    // libcurl reads this much per call; the callbacks still get pieces of kPieceSize at most.
    static constexpr long kReceiveBuffer = 256 * 1024;

    explicit CWinHttpConnection(int connID);

    void SetProxy(const std::string& host, uint16_t port, const std::string& user,
                  const std::string& password) override;
    bool DoTransfer(CConnectionCallBack* callback, const std::string& url, int64_t start, int64_t length,
                    const std::string& body) override;
    void Abort() override;
    bool IsBusy() override;
    void Release() override;

    // CURLcode to the connection's error codes.
    static int MapCurlError(int curlCode);

private:
    ~CWinHttpConnection() override;

    struct Command {
        enum Kind { kTransfer, kAbort, kRelease } kind = kTransfer;
        CConnectionCallBack* callback = nullptr;
        std::string url{};
        int64_t start = 0;
        int64_t length = -1;
        std::string body{};
    };
    struct SpeedSample {
        int64_t startTime;
        int64_t bytes;
        int64_t duration;
    };

    void Post(Command command);
    void Run();
    int OnDoTransfer(Command& command);
    void OnAbort();
    void CloseRequest(bool dropConnection);
    bool EnterClosing(int from);
    void PostEndNotice(int code);
    void CloseWithError(int code);
    void TaskFinished();
    void OnCompleted(CURLcode result);
    void SpeedProgress(int64_t bytes);
    void StartSample();

    // libcurl callbacks, on the connection's thread.
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static size_t ReadCallback(char* data, size_t size, size_t count, void* self);
    bool CheckResponse();

    const int connID_;
    std::thread thread_;
    CURLM* multi_ = nullptr;

    std::mutex lock_;  // state_ and the command queue
    // 0 idle, 1 transferring, 2 abort requested, 3 closing: the end notice is being posted. A
    // closing connection counts as busy (not every notice is out yet) but takes the next transfer.
    int state_ = 0;
    std::deque<Command> commands_;
    // Set with state_ 2: the running transfer stops taking data before the abort command is read,
    // since libcurl may read a long run of a fast answer in one go.
    std::atomic<bool> abortPending_{false};

    // Connection thread only.
    bool quit_ = false;
    CURL* easy_ = nullptr;
    bool requestOpen_ = false;
    bool freshConnect_ = false;  // after an error or abort the next transfer opens a new connection
    curl_slist* headers_ = nullptr;
    CConnectionCallBack* callback_ = nullptr;
    std::string proxyHost_, proxyUser_, proxyPassword_;
    uint16_t proxyPort_ = 0;
    int64_t taskStart_ = 0, taskLength_ = -1;
    std::string body_;
    int64_t sent_ = 0, received_ = 0;
    // The answer being read: its status and headers, reset at every status line (redirects).
    long status_ = 0;
    int64_t contentLength_ = -1;
    int64_t rangeStart_ = -1;
    bool headersChecked_ = false;
    int pendingError_ = 0;
    std::list<SpeedSample> samples_;
};

}  // namespace launchet
