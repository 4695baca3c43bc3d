/*
 * Moves files between the disk, the HTTP server and the message store: offline files of
 * conversations, avatars and service icons. Slow work runs on three task threads, for uploads,
 * downloads and avatars, each started on first use. HTTP transfers pass through Transfer, which
 * lists them in m_transfers so that a cancel, the end of an account or a shutdown can reach them.
 * Offline files carry the number of the account they were queued under, and their threads write
 * message records through RunForAccount, so a late result does not land in the next account's
 * store. Separate locks guard the pending files, the transfers, the waiting avatars and the path
 * cache.
 */
#include "Logic/CoreFiles.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "Bodies/Bodies.h"
#include "Codec/BodyXml.h"
#include "Common/AppFolders.h"
#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Common/NotifyUI.h"
#include "Common/PictureUrl.h"
#include "Common/TaskQueueThread.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/FileTrans.h"
#include "Logic/MessageTexts.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/SaveMessage.h"
#include "Logic/xmpp/GxClient.h"
#include "utilix/FileUtil.h"
#include "utilix/MD5.h"

namespace {

bool IsFile(const std::string& path) {
    // With an error code the check does not throw: a path that cannot be read simply counts as no
    // file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Creates the worker with the task as its first one, or queues the task on it.
void RunOn(std::shared_ptr<CTaskQueueThread>& thread, const char* name, CTaskQueueThread::TaskFunc task,
           void* arg) {
    if (!thread) {
        thread = std::make_shared<CTaskQueueThread>(std::move(task), arg, false, name);
        thread->Start();
    } else {
        thread->AddTask(std::move(task), arg);
    }
}

bool IsServiceIconMessage(unsigned msg) {
    return msg == MSG_SERVICE_ACCOUNT_FOUND || msg == MSG_SERVICE_AVATAR;
}

// Posts a finished avatar request with its own message number.
void PostAvatar(CNotifyUI& notify, std::unique_ptr<stAvatarRequest> request) {
    // The message number is a template argument and must be known when compiling, so the switch
    // maps the runtime value to the matching call. MSG_CALL_LOG_AVATAR goes to the main window
    // alone and gives the request away; the other cases post copies. A number not listed is logged
    // and dropped.
    switch (request->msg) {
    case MSG_UPDATEAVATAR: notify.PostCopiesToEnabledWnds<MSG_UPDATEAVATAR>(*request); break;
    case MSG_ROOM_AVATAR_LOADED: notify.PostCopiesToEnabledWnds<MSG_ROOM_AVATAR_LOADED>(*request); break;
    case MSG_ORG_LOGO_UPDATED: notify.PostCopiesToEnabledWnds<MSG_ORG_LOGO_UPDATED>(*request); break;
    case MSG_ORG_LOGO_LOADED: notify.PostCopiesToEnabledWnds<MSG_ORG_LOGO_LOADED>(*request); break;
    case MSG_ORG_ITEM_LOGO_LOADED: notify.PostCopiesToEnabledWnds<MSG_ORG_ITEM_LOGO_LOADED>(*request); break;
    case MSG_SERVICE_ACCOUNT_FOUND:
        notify.PostCopiesToEnabledWnds<MSG_SERVICE_ACCOUNT_FOUND>(*request);
        break;
    case MSG_SERVICE_AVATAR: notify.PostCopiesToEnabledWnds<MSG_SERVICE_AVATAR>(*request); break;
    case MSG_CALL_LOG_AVATAR: notify.PostToMainWnd<MSG_CALL_LOG_AVATAR>(std::move(request)); break;
    case MSG_DEFAULT_AVATAR_LOADED:
        notify.PostCopiesToEnabledWnds<MSG_DEFAULT_AVATAR_LOADED>(*request);
        break;
    default: VT_LOG_WARN("no window message " << request->msg << " for an avatar"); break;
    }
}

}  // namespace

// Runs one transfer while its key stands in m_transfers, and returns what run gives. Account 0
// skips the account check and is refused only when the core is stopping. With account 3 while
// AccountNumber() is already 4, run is not called and the result is 42, which the offline file
// code stores as a cancelled state.
int CCoreFiles::Transfer(const std::string& key, const std::function<int()>& run, uint64_t account) {
    std::multimap<std::string, uint64_t>::iterator running;
    {
        // the account's end numbers the next account before it cancels the transfers: either it
        // finds this one or this one finds the account ended
        CAutoLock lock(m_transferLock);
        if (m_core.Stopping() || (account && account != m_core.AccountNumber()))
            return 42;
        running = m_transfers.emplace(key, account);
    }
    // The lock is not held while the transfer runs, otherwise a cancel could not read m_transfers
    // until it was over.
    const int result = run();
    CAutoLock lock(m_transferLock);
    // Erased by iterator, not by key: the same path may be under transfer twice, and erasing by
    // key would drop both entries. A multimap iterator stays valid while other entries come and
    // go.
    m_transfers.erase(running);
    return result;
}

int CCoreFiles::UploadFile(const std::string& fileServerUrl, const std::string& peerBareJid,
                           const std::string& path, bool visible, std::string& url, bool needIcon,
                           uint64_t account) {
    const int result = Transfer(
        path,
        [&] {
            return FileUpload(&m_core, fileServerUrl, path, peerBareJid, visible, url, UPLOAD_KIND_IM,
                              needIcon);
        },
        account);
    // Maps the picture's new address to the local file, so that LocalPathOf can later answer with
    // the sender's own copy instead of a download.
    if (result == 0)
        m_core.RunForAccount(account, [&] { SetAvatarPath(GetOriginalPictureUrl(url), path, true); });
    return result;
}

void CCoreFiles::SendOfflineFile(const std::string& path, const std::string& to, ConversationKind type,
                                 const std::string& replaces) {
    {
        // The file is listed before the task is queued, because the task carries no argument and
        // finds its work only in this list.
        CAutoLock lock(m_pendingFileLock);
        m_pendingFiles[to].push_back({path, type, replaces, m_core.AccountNumber()});
    }
    CAutoLock lock(m_pendingFileLock);
    RunOn(
        m_offlineUploadThread, "SendOfflineFileThread", [this](void*) { SendOfflineFileThreadFunc(); },
        nullptr);
}

// On "SendOfflineFileThread".
void CCoreFiles::SendOfflineFileThreadFunc() {
    std::map<std::string, std::list<PendingFile>> pending;
    {
        CAutoLock lock(m_pendingFileLock);
        // Works on a copy, so the lock is free during the uploads and new files can be added. One
        // task may do the work of several: if A and B are both listed before the first task
        // copies, it handles both, and the second task finds them gone.
        pending = m_pendingFiles;
    }
    auto notify = m_core.Notify();
    for (const auto& entry : pending) {
        const std::string& conversation = entry.first;
        for (const PendingFile& file : entry.second) {
            {
                // cancelled while it waited, or taken by the end of its account
                CAutoLock lock(m_pendingFileLock);
                const auto& live = m_pendingFiles[conversation];
                if (std::find(live.begin(), live.end(), file) == live.end())
                    continue;
            }
            std::string url;
            const int result = UploadFile(std::string(), gloox::JID(conversation).bare(), file.path, true,
                                          url, false, file.account);
            // once its account ended, the end stored the file unsent in the account's own store
            m_core.RunForAccount(file.account, [&] {
                const std::string own = m_core.GetClientJid();
                // A success without an address counts as failed, since there would be nothing to
                // send. Failures other than 42 and HTTP_FILE_OPEN_FAILED are stored as Sending,
                // the state EndAccount also gives to unsent files.
                if (result != 0 || url.empty()) {
                    const MessageState state = result == 42 ? MessageState::SendCancelled
                                               : result == HTTP_FILE_OPEN_FAILED
                                                   ? MessageState::FileOpenFailed
                                                   : MessageState::Sending;
                    StoreUnsentFile(own, conversation, file, state, notify.get());
                } else {
                    m_core.SendFileMessageOfPath(url, file.path, conversation, file.type);
                }
                // The record of the earlier attempt is deleted only after the new message has been
                // stored or sent, so the file is not missing from the conversation in between.
                if (!file.replaces.empty())
                    m_core.Store().Messages().DeleteMessageByStanzaId(
                        file.replaces, gloox::JID(conversation).bare(), gloox::JID(own).bare());
                if (notify)
                    notify->PostToMainWnd<MSG_OFFLINE_FILE_SENT>(
                        std::make_unique<stConversationFile>(stConversationFile{conversation, file.path}));
                CAutoLock lock(m_pendingFileLock);
                auto& live = m_pendingFiles[conversation];
                // Removes one entry per pass, so a file listed twice with equal data is also
                // handled twice. The entry may already be gone if the file was cancelled during
                // its upload.
                auto handled = std::find(live.begin(), live.end(), file);
                if (handled != live.end())
                    live.erase(handled);
            });
        }
    }
}

// Writes a file that did not go out as an ordinary file message with a new id. There is no server
// address to give, so fileUrl holds the local path. A null notify stores the record without
// showing it, which EndAccount relies on.
void CCoreFiles::StoreUnsentFile(const std::string& own, const std::string& conversation,
                                 const PendingFile& file, MessageState state, CNotifyUI* notify) {
    CFileBody body;
    body.fileName = std::filesystem::path(file.path).filename().string();
    body.fileSize = static_cast<int>(GetFileSizeUtil(file.path));
    body.fileUrl = file.path;
    auto record = std::make_unique<CMessageStruct>();
    record->sender = CJid(own);
    record->recipient = CJid(conversation);
    record->conversation = CJid(conversation);
    record->stanzaId = NewGuidText();
    record->state = state;
    record->msgType = file.type;
    record->contentType = ContentType::File;
    record->content = BodyXml(body);
    record->datetime = static_cast<int32_t>(std::time(nullptr));
    CServerMessage failed(record.release());
    SaveMessageAndSession(m_core.Store(), &failed, gloox::JID(own).bare());
    if (notify)
        notify->PostCopiesToEnabledWnds<MSG_SHOW_MESSAGE>(failed);
}

// Takes the account's waiting files out of the list first and cancels its running transfers last.
// The upload thread looks in the live list before each file and skips one taken here; a file that
// had just passed that look is turned away by Transfer, which compares the account numbers. Files
// and transfers of other accounts are left alone.
void CCoreFiles::EndAccount(uint64_t account) {
    std::map<std::string, std::list<PendingFile>> ended;
    {
        CAutoLock lock(m_pendingFileLock);
        for (auto& entry : m_pendingFiles) {
            auto& list = entry.second;
            for (auto it = list.begin(); it != list.end();) {
                if (it->account != account) {
                    ++it;
                    continue;
                }
                // Copied before the erase, which destroys the entry. The records are written later
                // from this copy, once the lock is released.
                ended[entry.first].push_back(*it);
                it = list.erase(it);
            }
        }
    }
    // as after a lost connection: a failed message of the file, for the user to send again (a file
    // sent again keeps the failed record it was to replace); the windows of the account are gone
    const std::string own = m_core.GetClientJid();
    for (const auto& entry : ended)
        for (const PendingFile& file : entry.second)
            if (file.replaces.empty())
                StoreUnsentFile(own, entry.first, file, MessageState::Sending, nullptr);
    CAutoLock lock(m_transferLock);
    for (const auto& transfer : m_transfers)
        if (transfer.second == account)
            HttpCancelTransfer(transfer.first);
}

// Drops the path from the waiting files of all conversations, then stops its transfer if one is
// running. An upload that ends with 42 is stored as SendCancelled by the upload thread, while a
// file that was still waiting gets no record.
void CCoreFiles::CancelOfflineFile(const std::string& path) {
    {
        CAutoLock lock(m_pendingFileLock);
        for (auto& [conversation, list] : m_pendingFiles)
            list.remove_if([&](const PendingFile& f) { return f.path == path; });
    }
    CAutoLock lock(m_transferLock);
    if (m_transfers.count(path))
        HttpCancelTransfer(path);
}

// Takes one of two routes by content type: a File is fetched over HTTP on the download thread, a
// PeerFile is accepted from its sender through CFileTrans. Other types and unknown message ids are
// ignored.
void CCoreFiles::DownloadOfflineFile(const std::string& messageId, const std::string& target) {
    std::unique_ptr<CMessageStruct> record(m_core.Store().Messages().GetMessageByStanzaId(messageId));
    if (!record)
        return;
    if (record->contentType == ContentType::File) {
        record->localPath = target;
        // The task argument is a raw pointer, so ownership is given up here and taken back by the
        // unique_ptr built when the task runs.
        auto* owned = record.release();
        // Read when the download is asked for, not when the task runs: a download still queued
        // when its account ends is then refused by Transfer.
        const uint64_t account = m_core.AccountNumber();
        RunOn(
            m_offlineDownloadThread, "DownloadOfflineFileThread",
            [this, account](void* arg) {
                DownloadOfflineFileThreadFunc(
                    std::unique_ptr<CMessageStruct>(static_cast<CMessageStruct*>(arg)), account);
            },
            owned);
        return;
    }
    std::shared_ptr<CFileTrans> transfers = m_core.Managers().GetFileTrans();
    if (record->contentType != ContentType::PeerFile || !transfers)
        return;
    // The stored JID has no resource: the file transfer answers the session that made the offer.
    const std::string from = record->conversation.full();
    CFileBody body;
    ReadBody(body, record->content);
    // The chosen target takes the place of the file address in the stored body, so the record
    // tells where the received file goes.
    body.fileUrl = target;
    record->content = BodyXml(body);
    transfers->AcceptFile(from, messageId, target, body.fileSize);
    m_core.Store().Messages().UpdateMessage(record.get());
}

// On "DownloadOfflineFileThread".
void CCoreFiles::DownloadOfflineFileThreadFunc(std::unique_ptr<CMessageStruct> record, uint64_t account) {
    if (!record)
        return;
    CFileBody body;
    ReadBody(body, record->content);
    // The steps below use the path returned here, and localPath is set to it before the record is
    // stored, so the message points at the file really written.
    const std::string target = ReNameExistFilepath(record->localPath);
    auto notify = m_core.Notify();
    // the progress names the message: the key of its row or bubble, and of a cancel
    stFileTransProgress progress;
    progress.hwnd = notify ? notify->GetMainWnd() : nullptr;
    progress.key = record->conversation.bare();
    progress.path = record->stanzaId;
    if (notify)
        notify->PostToMainWnd<MSG_FILE_STREAM_OPENED>(std::make_unique<stConversationFile>(
            stConversationFile{record->conversation.full(), record->stanzaId}));
    {
        // The download is known under two keys. Its message id in m_downloads lets
        // CancelFileMessage find it, while its target path in m_transfers serves EndAccount and
        // CancelTransfers.
        CAutoLock lock(m_transferLock);
        m_downloads.insert(record->stanzaId);
    }
    const int result = Transfer(
        target, [&] { return HttpDownloadFile(body.fileUrl, target, &progress); }, account);
    {
        CAutoLock lock(m_transferLock);
        m_downloads.erase(record->stanzaId);
    }
    VT_LOG_DEBUG("nRet = " << result);
    // Both 0 and 206 count as a finished download here, whereas the avatar thread accepts 0 alone.
    // A result of 42 is kept apart from other failures, so the message shows a cancel and not an
    // error.
    if (result == 0 || result == 206) {
        SetAvatarPath(body.fileUrl, target, true);
        record->state = MessageState::Read;
    } else {
        record->state = result == 42 ? MessageState::ReceiveCancelled : MessageState::ReceiveFailed;
    }
    record->localPath = target;
    // the record is of the account's store: not written once the account ended
    m_core.RunForAccount(account, [&] {
        std::unique_ptr<CMessageStruct> stored(m_core.Store().Messages().GetMessageByStanzaId(
            record->stanzaId, record->conversation.bare(), record->sender.bare()));
        // The message may have been deleted or turned into another type during the download. Then
        // nothing is written and no window is told.
        if (!stored || stored->contentType != ContentType::File)
            return;
        // The store is updated first, because the post below moves the record away.
        m_core.Store().Messages().UpdateMessage(record.get());
        if (notify)
            notify->PostToMainWnd<MSG_DOWNLOAD_FINISHED>(std::move(record));
    });
}

// Marks the file as refused in the store and in the windows. Only a PeerFile has a sender waiting
// for an answer, so for other types just the record changes. The update comes before the release,
// after which record is empty.
void CCoreFiles::DeclineFileMessage(const std::string& messageId) {
    std::unique_ptr<CMessageStruct> record(m_core.Store().Messages().GetMessageByStanzaId(messageId));
    if (!record)
        return;
    std::shared_ptr<CFileTrans> transfers = m_core.Managers().GetFileTrans();
    if (record->contentType == ContentType::PeerFile && transfers)
        transfers->DeclineFile(record->conversation.full(), messageId);
    record->state = MessageState::ReceiveCancelled;
    m_core.Store().Messages().UpdateMessage(record.get());
    CServerMessage shown(record.release());
    WorkOutSession(shown, gloox::JID(m_core.GetClientJid()).bare());
    if (auto notify = m_core.Notify())
        notify->PostCopiesToEnabledWnds<MSG_SHOW_MESSAGE>(shown);
}

// Only stops the transfer and leaves the message record as it is. For an HTTP download the new
// state is written by the download thread once Transfer returns there.
void CCoreFiles::CancelFileMessage(const std::string& messageId) {
    std::unique_ptr<CMessageStruct> record(m_core.Store().Messages().GetMessageByStanzaId(messageId));
    if (!record)
        return;
    if (record->contentType == ContentType::PeerFile) {
        if (std::shared_ptr<CFileTrans> transfers = m_core.Managers().GetFileTrans())
            transfers->Cancel(messageId);
        return;
    }
    // the running download of the message is keyed by its id
    CAutoLock lock(m_transferLock);
    if (m_downloads.count(messageId))
        HttpCancelTransfer(messageId);
}

// Requests for one address share one download: the first creates the map entry and queues the job,
// later ones only join its list. If owners A and B ask for the same address, there is one download
// and two requests to post. A asking again with the same message number is dropped.
void CCoreFiles::DownloadAvatar(const stAvatarRequest& request) {
    auto owned = std::make_unique<stAvatarRequest>(request);
    CAutoLock lock(m_avatarLock);
    auto it = m_downloadingAvatars.find(request.avatarUrl);
    if (it != m_downloadingAvatars.end()) {
        for (const auto& waiting : it->second)
            if (waiting->ownerKey == request.ownerKey && waiting->msg == request.msg)
                return;
        it->second.push_back(std::move(owned));
        return;
    }
    m_downloadingAvatars[request.avatarUrl].push_back(std::move(owned));
    // The first character tells the thread which folder and which store to use: 1 for a service
    // icon, 0 for other pictures. When requests share an address, the first of them decides.
    const std::string job = (IsServiceIconMessage(request.msg) ? "1" : "0") + request.avatarUrl;
    // the job travels in the task: a task a stopping worker drops leaves nothing behind
    RunOn(
        m_avatarThread, "AvatarDownLoadThread", [this, job](void*) { DownLoadAvatarThread(job); }, nullptr);
}

// On "AvatarDownLoadThread".
void CCoreFiles::DownLoadAvatarThread(const std::string& job) {
    VT_LOG_DEBUG("downloadAvatar");
    if (job.empty())
        return;
    const bool service = job[0] == '1';
    const std::string url = job.substr(1);
    const std::string folder = service ? GetServiceDir() : GetAvatarDir();
    // The name is a hash of the address, so the same address gives the same file each time, and
    // characters that a file name cannot hold do no harm.
    const std::string target = (std::filesystem::path(folder) / (MD5(url).toString() + ".png")).string();
    VT_LOG_DEBUG("strUrl = " << RedactToken(url) << ",strFileName = " << target);
    const int result = Transfer(
        target, [&] { return HttpDownloadFile(url, target, nullptr); }, 0);
    VT_LOG_DEBUG("lRet = " << result);
    if (result != 0)
        return;  // the address stays in the map: its waiters are not asked again
    // Recorded before the waiters are told, so a window that looks up the path on receiving the
    // message can find it.
    SetLocalPath(url, target, true, service);
    auto notify = m_core.Notify();
    // Held until the entry is erased. A request arriving meanwhile has either joined the list in
    // time to be posted, or finds no entry afterwards and starts a new download.
    CAutoLock lock(m_avatarLock);
    auto it = m_downloadingAvatars.find(url);
    if (it == m_downloadingAvatars.end())
        return;
    for (auto& request : it->second) {
        request->extra = target;
        if (notify)
            PostAvatar(*notify, std::move(request));
    }
    m_downloadingAvatars.erase(it);
}

// A path that is not an existing file is ignored, so neither the cache nor the store learns of it.
// Without persist the path is known in memory only. Service icons and other addresses share the
// cache but have separate places in the store.
void CCoreFiles::SetLocalPath(const std::string& url, const std::string& path, bool persist, bool service) {
    if (!IsFile(path))
        return;
    {
        CAutoLock lock(m_pathLock);
        m_localPaths[url] = path;
    }
    if (!persist)
        return;
    if (service)
        m_core.Store().Services().SetServiceIconLocalPath(url, path);
    else
        m_core.Store().KeyValues().SetLocalPathOfUrl(url, path);
}

void CCoreFiles::SetAvatarPath(const std::string& url, const std::string& path, bool persist) {
    SetLocalPath(url, path, persist, false);
}

// Looks in memory first, then in the store. A stored path counts only while its file exists, and
// is then cached for the next call; a cached path is returned without another look at the disk.
// The result is empty for an empty or unknown address and for a stored file that has gone.
std::string CCoreFiles::LocalPathOf(const std::string& url, bool service) {
    if (url.empty())
        return std::string();
    {
        CAutoLock lock(m_pathLock);
        auto it = m_localPaths.find(url);
        if (it != m_localPaths.end())
            return it->second;
    }
    const std::string path = service ? m_core.Store().Services().GetServiceIconLocalPath(url)
                                     : m_core.Store().KeyValues().GetLocalPathOfUrl(url);
    if (!IsFile(path))
        return std::string();
    CAutoLock lock(m_pathLock);
    m_localPaths[url] = path;
    return path;
}

// Clears the paths held in memory only; those in the store stay and are read again by LocalPathOf.
void CCoreFiles::ForgetAccount() {
    CAutoLock lock(m_pathLock);
    m_localPaths.clear();
}

// Leaves the member empty, so a later request would start a new worker. The caller can wait for
// the thread without holding m_avatarLock, which the thread itself needs to finish a download.
std::shared_ptr<CTaskQueueThread> CCoreFiles::TakeAvatarWorker() {
    CAutoLock lock(m_avatarLock);
    return std::move(m_avatarThread);
}

// Unlike EndAccount this reaches the transfers of all accounts, avatar downloads under account 0
// included. The entries stay until Transfer gets its result and erases them.
void CCoreFiles::CancelTransfers() {
    CAutoLock lock(m_transferLock);
    for (const auto& transfer : m_transfers)
        HttpCancelTransfer(transfer.first);
}

// The result has two places, upload first and download second. A place is null if that worker was
// not started or has already been taken.
std::vector<std::shared_ptr<CTaskQueueThread>> CCoreFiles::TakeOfflineWorkers() {
    std::vector<std::shared_ptr<CTaskQueueThread>> workers;
    {
        CAutoLock lock(m_pendingFileLock);
        workers.push_back(std::move(m_offlineUploadThread));
    }
    workers.push_back(std::move(m_offlineDownloadThread));
    return workers;
}

// Counts addresses, not requests. An address whose download failed still counts, because its entry
// stays in the map.
size_t CCoreFiles::AvatarsUnderWay() {
    CAutoLock lock(m_avatarLock);
    return m_downloadingAvatars.size();
}
