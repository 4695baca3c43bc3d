// The client core's file work: offline files up and down, peer-to-peer offers answered from the
// chat, avatars and icons fetched once per address, and the cache of local files of addresses.
// Each worker runs its tasks one at a time; no lock is held during a transfer. Owned by the core,
// whose operations of the same names forward here. Any thread unless one says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/IClientCore.h"
#include "Common/Lock.h"
#include "Logic/CoreLockRanks.h"
#include "Records/MessageStruct.h"

class CNimbrelPCClient;
class CNotifyUI;
class CTaskQueueThread;

class CCoreFiles {
public:
    explicit CCoreFiles(CNimbrelPCClient& core) : m_core(core) {}
    CCoreFiles(const CCoreFiles&) = delete;
    CCoreFiles& operator=(const CCoreFiles&) = delete;

    // account: the core's number of the account the upload is for; once that account ended the
    // upload is cancelled, or never starts (42).
    int UploadFile(const std::string& fileServerUrl, const std::string& peerBareJid, const std::string& path,
                   bool visible, std::string& url, bool needIcon, uint64_t account);
    void SendOfflineFile(const std::string& path, const std::string& to, ConversationKind type,
                         const std::string& replaces);
    void CancelOfflineFile(const std::string& path);
    void DownloadOfflineFile(const std::string& messageId, const std::string& target);
    void DeclineFileMessage(const std::string& messageId);
    void CancelFileMessage(const std::string& messageId);
    void DownloadAvatar(const stAvatarRequest& request);
    void SetAvatarPath(const std::string& url, const std::string& path, bool persist);
    std::string GetUserAvatarPath(const std::string& url) { return LocalPathOf(url, false); }
    std::string GetServiceIconPath(const std::string& url) { return LocalPathOf(url, true); }

    // The account of that number ends (the core holds off its queued work meanwhile): its offline
    // files not yet up are stored as failed messages (state 2, or left to the failed record they
    // replace), and its uploads and downloads are cancelled.
    void EndAccount(uint64_t account);
    // The account signed out: the local files of addresses read from its store are forgotten.
    void ForgetAccount();
    // Logout: the avatar worker, for the core to stop (its tasks may still run); the next avatar
    // starts a new one.
    std::shared_ptr<CTaskQueueThread> TakeAvatarWorker();
    // The core's end, once it is stopping: the running transfers are cancelled (no new one starts).
    void CancelTransfers();
    // Then the offline-file workers (upload, download), for the core to stop and join.
    std::vector<std::shared_ptr<CTaskQueueThread>> TakeOfflineWorkers();
    size_t AvatarsUnderWay();

private:
    struct PendingFile {
        std::string path;
        ConversationKind type = ConversationKind::Chat;
        std::string replaces;
        uint64_t account = 0;  // the core's number of the account that queued it
        bool operator==(const PendingFile& o) const {
            return path == o.path && type == o.type && replaces == o.replaces && account == o.account;
        }
    };

    // Runs a transfer that destruction can cancel (HttpCancelTransfer of its key).
    // account: the account's number for its own work, 0 for work of no account (avatars).
    int Transfer(const std::string& key, const std::function<int()>& run, uint64_t account);
    void SendOfflineFileThreadFunc();
    // A file that did not go up, stored as the user's message of it with its local path.
    void StoreUnsentFile(const std::string& own, const std::string& conversation, const PendingFile& file,
                         MessageState state, CNotifyUI* notify);
    void DownloadOfflineFileThreadFunc(std::unique_ptr<CMessageStruct> record, uint64_t account);
    void DownLoadAvatarThread(const std::string& job);
    std::string LocalPathOf(const std::string& url, bool service);
    void SetLocalPath(const std::string& url, const std::string& path, bool persist, bool service);

    CNimbrelPCClient& m_core;

    CLock m_pathLock{kRankCorePaths, "core.paths"};
    std::map<std::string, std::string> m_localPaths;

    std::shared_ptr<CTaskQueueThread> m_offlineDownloadThread;
    CLock m_pendingFileLock{kRankCorePendingFiles, "core.pendingFiles"};
    std::map<std::string, std::list<PendingFile>> m_pendingFiles;
    std::shared_ptr<CTaskQueueThread> m_offlineUploadThread;

    CLock m_avatarLock{kRankCoreAvatars, "core.avatars"};
    std::map<std::string, std::vector<std::unique_ptr<stAvatarRequest>>> m_downloadingAvatars;
    std::shared_ptr<CTaskQueueThread> m_avatarThread;

    CLock m_transferLock{kRankCoreTransfers, "core.transfers"};  // the keys of the transfers running now
    std::multimap<std::string, uint64_t> m_transfers;            // by key, with the account of each
    std::set<std::string> m_downloads;                           // the messages whose files are coming down
};
