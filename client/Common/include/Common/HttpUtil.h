// HTTP transfers over libcurl, each on the calling thread with a handle of its own.
//
// Result codes: 0 success; a libcurl code when the transfer fails; 2 when no handle can be made;
// for uploads and downloads an HTTP status other than 200 (206 for a resumed download); 92 when
// the local file cannot be opened. Answer texts are appended to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Common/FileTransProgress.h"

enum : int { HTTP_NO_HANDLE = 2, HTTP_FILE_OPEN_FAILED = 92 };

std::string HttpUrlEscape(const std::string& text);
// GET; gives up after 3 s (connect included).
int HttpGet(const std::string& url, std::string& answer);
// POST of a JSON body; gives up after 3 s.
int HttpPostJson(const std::string& url, const std::string& json, std::string& answer);
// Multipart upload (part "file", the file's own name) of the file from offset on, with progress
// reports to record (may be null). No time limit; stopped by HttpCancelTransfer(path).
int HttpUploadFile(const std::string& url, const std::string& path, std::string& answer,
                   stFileTransProgress* record, int64_t offset);
// POST of a form with one empty part "name" (file name "data").
int HttpPostEmptyForm(const std::string& url, std::string& answer);
// Downloads into target + ".part", resuming from the bytes already there, then renames it to
// target. Bytes reach the part file only in a 200 or 206 answer (a 200 replaces what was there);
// at most 5 redirections, http and https only. No time limit; stopped by HttpCancelTransfer(target).
int HttpDownloadFile(const std::string& url, const std::string& target, stFileTransProgress* record);
// The same with an observer called on the transferring thread at each progress report; the
// transfer stops (CURLE_ABORTED_BY_CALLBACK) when it returns false.
using HttpProgressObserver = std::function<bool(const stFileTransProgress& progress)>;
int HttpDownloadFile(const std::string& url, const std::string& target, stFileTransProgress* record,
                     const HttpProgressObserver& observer);
// Marks the transfer of path to be stopped at its next progress report. Returns 0.
int HttpCancelTransfer(const std::string& path);
bool IsHttpCancelPending(const std::string& path);

// Prints every header and data record of HttpGet and HttpPostJson to standard output.
void SetHttpTrace(bool on);
