/*
 * Packs the collected log files into a temporary zip, uploads it through the file server and
 * deletes the zip whether or not the upload worked. The tracker, if given, hears of the archive
 * path once when the file appears and once after its removal. Failure is reported by a false
 * return together with one of two error constants.
 */
#include "Logic/LogUpload.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include "Common/FileServer.h"
#include "LogFile/LogLine.h"
#include "utilix/TimeUtil.h"
#include "utilix/ZipUtil.h"
#include "win/Folders.h"

bool UploadLogArchive(IFileServerAccount* server, const stLogCollectRequest& request,
                      const std::string& logDir, const std::string& crashDir, std::string& url,
                      std::string& error, const LogArchiveTracker& track) {
    std::map<std::string, std::string> files;  // local path -> entry name, as Zip takes them
    CollectLogFiles(request, files, logDir, crashDir);
    if (files.empty()) {
        error = kLogUploadNoFiles;
        return false;
    }
    std::string archive;
    const int fd = CreateUniqueTempFile("winL" + GetCurTimeForFilename() + "_", ".zip", &archive);
    // The descriptor is closed at once because only the unique name is needed; Zip writes by path.
    if (fd >= 0) {
        close(fd);
        if (track)
            track(archive, true);
    }
    // A missing temp file and a failed zip both give -1, so the upload runs only on a finished
    // archive and one test of rc covers all three failures.
    const int rc = fd < 0 || !Zip(archive, files) ? -1
                                                  : FileUpload(server, std::string(), archive, std::string(),
                                                               false, url, UPLOAD_KIND_IM, false);
    VT_LOG_INFO("log archive of " << files.size() << " files uploaded, result " << rc);
    std::error_code ec;
    if (fd >= 0) {
        std::filesystem::remove(archive, ec);
        if (track)
            track(archive, false);
    }
    // the copies of the run logs were made for this archive only
    for (const auto& [path, name] : files)
        if (std::filesystem::path(path).filename().string().rfind("copy_", 0) == 0)
            std::filesystem::remove(path, ec);
    if (rc != 0) {
        error = kLogUploadFailed;
        return false;
    }
    return true;
}
