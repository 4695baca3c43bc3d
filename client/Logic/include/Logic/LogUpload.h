// The log upload the service asks for (remote commands and the log command): the matching run logs
// and crash files, zipped into a private temporary "winL…" archive and uploaded to the file server.
// Runs on the calling thread; the archive and the run-log copies made for it are removed afterwards.
#pragma once

#include <functional>
#include <string>

#include "Common/LogCollector.h"

class IFileServerAccount;

// What an upload reports to the service.
inline constexpr char kLogUploadNoFiles[] = "0200301";
inline constexpr char kLogUploadFailed[] = "0200302";

// Told of the archive while it exists (true) and when it is gone (false), so that its upload can be
// cancelled (HttpCancelTransfer of the path).
using LogArchiveTracker = std::function<void(const std::string& archive, bool exists)>;

// True with the archive's address in url; false with one of the codes above in error. logDir and
// crashDir "" mean the client's own folders. The archive goes to the server's file server.
bool UploadLogArchive(IFileServerAccount* server, const stLogCollectRequest& request,
                      const std::string& logDir, const std::string& crashDir, std::string& url,
                      std::string& error, const LogArchiveTracker& track = {});
