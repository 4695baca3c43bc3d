// One listener of a download: what the asking window hands to the download manager, completed
// with the local file and the result when the download ends (MSG_DOWNLOAD_COMPLETED carries a copy).
#pragma once

#include <string>

#include "win/WinDef.h"

struct stFileTransProgress;

struct stDownloadData {
    std::string url;        // the web address (UTF-8)
    std::string target;     // a file, a folder, or "" for the user's received-files folder
    std::string fileName;   // the name the file is saved under; "" takes the address's last part
    HWND hwnd = nullptr;    // receives MSG_TRANS_PROGRESS and MSG_DOWNLOAD_COMPLETED
    bool progress = false;  // report progress to hwnd
    std::string localPath;  // the saved file, once the download succeeded
    int result = -1;        // 0 success, else a failure code; -1 until it ends

    // Two records are the same listener when they name the same address and window.
    bool IsSame(const stDownloadData& other) const { return url == other.url && hwnd == other.hwnd; }
    // On the download thread: when the record asks for progress, posts a copy of the report to its
    // window (MSG_TRANS_PROGRESS), which takes it. False when nothing was posted.
    bool OnProgress(const stFileTransProgress& report) const;
};
