// The pictures the windows show that the client keeps on disk: avatars, room and school
// pictures, service icons. UI thread, except SetAvatarPath and the
// uploads (any thread).
#pragma once

#include <string>

struct stDownloadData;

class IFileService {
public:
    virtual ~IFileService() = default;
    // The local file of a picture address, "" while none is stored.
    virtual std::string GetAvatarPath(const std::string& url) = 0;
    // Fetches the picture of an owner (profile id in decimal, "sec.z", a room JID, or none); doneMsg
    // is posted to the main window once it is stored (0: nothing is posted).
    virtual void DownloadAvatar(const std::string& ownerKey, const std::string& url, unsigned doneMsg) = 0;
    // Remembers the local file of a picture address (persist: also in the store).
    virtual void SetAvatarPath(const std::string& url, const std::string& path, bool persist) = 0;
    // The local file of a service account's icon, "" while none is stored.
    virtual std::string GetServiceIconPath(const std::string& url) = 0;
    // User-to-user file transfers offered or accepted and not yet ended, both directions.
    virtual int RunningTransfers() = 0;
    // Downloads of the download manager under a listener key (a window's own); the record's window
    // hears the progress and the end (MSG_TRANS_PROGRESS, MSG_DOWNLOAD_COMPLETED).
    virtual void AddDownload(const stDownloadData& /*record*/, const std::string& /*key*/) {}
    // The record's window hears nothing more of that download; the download goes on.
    virtual void RemoveDownloadListener(const stDownloadData& /*record*/, const std::string& /*key*/) {}
    // Uploads a moment's attachment to the file server ("pub" "workline"; a picture asks for an
    // icon): any thread, blocking; 0 and the file's address, else a failure code. CancelUpload of
    // the path (any thread) makes a running upload end early.
    virtual int UploadMomentFile(const std::string& /*path*/, bool /*picture*/, std::string& /*url*/) {
        return -1;
    }
    virtual void CancelUpload(const std::string& /*path*/) {}
};
