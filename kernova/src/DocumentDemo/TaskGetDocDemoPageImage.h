// One page picture of a demonstration for one request: read from the local cache when the page was
// fetched before and its file is still there, otherwise downloaded through the meeting's file
// transfer into the cache first; a request for a page whose download runs waits for that download.
// Answers its result once and deletes itself; its transfer route is taken out before it finishes,
// so no later event of that file reaches it. One still queued at a logout ends as the running ones.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "Tasks/ZTask.h"
#include "kernova/IDocDemoHandler.h"
#include "kernova/IFileTransferManager.h"

class TaskGetDocDemoPageImage : public ZTask, public IFileTransferManager::ITransferProcess {
public:
    // result not owned, may be null.
    TaskGetDocDemoPageImage(const std::string& pageFile, IDocDemoHandler::OnGetPageImageResult* result);

    void run() override;
    void abort(int code) override;
    // Logout: every page download is cancelled and its requests end with code.
    static void abortDownloads(int code);

    // SDK thread.
    void onProgress(const char* fileID, int progress, bool flag) override;
    void onFailure(const char* fileID, int errCode) override;
    void onFinished(const char* fileID, bool flag, const char* text, int first, int second) override;

private:
    // Reads the file into a picture, answers and finishes (the task is gone afterwards).
    void answerWith(const std::string& path);
    void fail(int code);

    std::string m_pageFile;
    QString m_localPath;
    IDocDemoHandler::OnGetPageImageResult* m_result;
    bool m_downloading = false;  // this request runs the page's download
    uint64_t m_session;          // the logouts counted when it was made
};
