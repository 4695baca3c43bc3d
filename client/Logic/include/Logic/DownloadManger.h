// Downloads of web addresses for windows (image viewer, moments, meetings). Downloads run on one
// engine per listener key, made on first use; a second request for an address that is being
// downloaded under the same key joins it as a further listener. Listeners with the progress flag
// get MSG_TRANS_PROGRESS; at the end every listener gets MSG_DOWNLOAD_COMPLETED with a copy of its
// record (result 0 and the saved file, or a failure code). An address downloaded before whose file
// is still there is only copied. An interrupted download resumes from its ".part" file.
//
// Every operation may be called from any thread; the destructor stops the running downloads
// (their listeners hear of the failure) and waits for the engines.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Common/DownloadData.h"

class CDownloadEngine;

class CDownloadManger {
public:
    explicit CDownloadManger(int threadsPerEngine = 3);
    ~CDownloadManger();
    CDownloadManger(const CDownloadManger&) = delete;
    CDownloadManger& operator=(const CDownloadManger&) = delete;

    void AddDownload(const stDownloadData& record, const std::string& key);
    // The window of record hears nothing more of the running download of its address; the
    // download goes on for the others.
    void RemoveListener(const stDownloadData& record, const std::string& key);
    // Stops every running download and the engines; later requests fail at once.
    void Stop();

    // Where a listener's file ends up: its target file; its target folder, or the received-files
    // folder when it has none, with the file name (the MD5 of the address before a name without
    // ".").
    static std::string FinalPath(const stDownloadData& record);

private:
    struct Job;
    class Task;

    void Run(const std::shared_ptr<Job>& job);
    void Finish(const std::shared_ptr<Job>& job, int result);
    static void Complete(stDownloadData record, const std::string& downloaded, int result);

    const int m_threadsPerEngine;
    std::mutex m_mutex;
    bool m_stopped = false;
    std::map<std::string, std::unique_ptr<CDownloadEngine>> m_engines;           // key -> engine
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Job>> m_jobs;  // (key, address)
    std::map<std::string, std::string> m_done;                                   // address -> its file
};
