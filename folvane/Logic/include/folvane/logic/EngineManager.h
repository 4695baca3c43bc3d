// The registry of file engines: one engine per (kind, category, organisation), created on first
// use and kept for the life of the module, and the operations through which a document window
// starts, cancels and stops work. Called on the UI thread only (the host pointer and the settings
// are also set from the connection thread, hence atomics). Engines outlive the windows: a window
// that opens or closes never stops other windows' transfers.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "folvane/INmClient.h"
#include "folvane/logic/FileEngine.h"

namespace Logic {

class CEngineManager {
public:
    static CEngineManager& GetInstance();

    // The host; each change makes the engines compute their user token anew.
    void SetHost(INmClient* host);
    INmClient* GetHost() const { return m_host.load(); }
    int HostGeneration() const { return m_generation.load(); }
    // The two characters between the user id and the authentication text in the user token.
    void SetTokenSeparator(const std::string& separator);
    std::string GetTokenSeparator();
    static constexpr const char* kDefaultTokenSeparator = "##";

    std::shared_ptr<CFileEngine> GetEngine(FileCategoryID category, EngineKind kind,
                                           const std::string& orgId);

    bool IsRunning();
    // Stops every worker (cooperatively, all at once) and waits for them; queued tasks stay.
    void TerminateTask();
    void ResetEngines();
    // A new window: the windows already listed hear of it (0x1410, synchronously), then it is
    // listed. Engines keep running; each page's next listing hands the local rows again (the new
    // window has none yet).
    void RegisterNotify(INotify* notify);
    // A window going: it leaves the list, and no engine reports to it any more.
    void UnregisterNotify(INotify* notify);

    bool OpenFile(const std::shared_ptr<CFileDetail>& record);
    bool CancelOpen(const std::shared_ptr<CFileDetail>& record);
    bool UploadFile(const std::shared_ptr<CFileDetail>& record, FileCategoryID target, INotify* notify);
    bool UploadFiles(const FileList& records, FileCategoryID target, INotify* notify);
    bool CancelUpload(FileCategoryID category, const std::string& orgId, const std::string& uid);
    bool DownloadFile(const std::shared_ptr<CFileDetail>& record, INotify* notify);
    // Saves each record into folder (empty: the host's receive folder) under a free name: a local
    // copy is moved there, anything else is downloaded.
    bool SaveFiles(const FileList* records, INotify* notify, const std::string& folder);
    bool CancelDownload(FileCategoryID category, const std::string& orgId, const std::string& uid);
    bool DeleteFile(const std::shared_ptr<CFileDetail>& record, bool deleteLocalFile);
    bool DeleteFiles(const FileList& records, bool deleteLocalFile);
    bool MoveFile(const std::shared_ptr<CFileDetail>& record, FileCategoryID target);
    bool MoveFiles(const FileList& records, FileCategoryID target);
    bool ListFiles(FileCategoryID category, const std::string& orgId, DWORD tickCount);
    bool ReloadFiles(FileCategoryID category, const std::string& orgId, DWORD tickCount);
    bool TransmitFile(const std::shared_ptr<CFileDetail>& record, std::shared_ptr<ForwardTargets> targets,
                      INotify* notify);
    bool TransmitFiles(const std::shared_ptr<FileList>& records, std::shared_ptr<ForwardTargets> targets,
                       INotify* notify);
    bool ShareFile(const std::shared_ptr<CFileDetail>& record, INotify* notify);
    bool ShareFiles(const std::shared_ptr<FileList>& records, INotify* notify);
    // Writes each cloud record's download address into its RemotePath.
    bool FillDownloadUrls(const FileList& records);

    int SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets);
    bool PostListToMainWnd(std::shared_ptr<FileList> files, std::shared_ptr<ForwardTargets> targets);
    bool PostListToMainWnd2(std::shared_ptr<FileList> files);

private:
    CEngineManager() = default;
    std::shared_ptr<CFileEngine> EngineOf(const CFileDetail& record, EngineKind kind);

    std::atomic<INmClient*> m_host{nullptr};
    std::atomic<int> m_generation{0};
    std::mutex m_settingsLock;
    std::string m_separator = kDefaultTokenSeparator;
    std::mutex m_enginesLock;  // GetEngine may also be reached from the facade's threads
    std::map<std::string, std::shared_ptr<CFileEngine>> m_engines;
};

// The host's display name of a user, for the window's sender and recipient lines.
std::string GetUserDisplayName(const std::string& userId);

}  // namespace Logic
