// The module's side of the document window's service: the engine registry, the notify list, the
// data store and the host, for the windows of this process.
#pragma once

#include <map>
#include <memory>

#include "folvane/logic/INotify.h"
#include "folvane/services/DocumentService.h"

class CFolvaneDocService : public FolvaneSvc::IDocumentService {
public:
    static CFolvaneDocService& Instance();

    void RegisterWindow(HWND wnd) override;
    void UnregisterWindow(HWND wnd) override;
    bool ListFiles(FileCategoryID category, const std::string& orgId) override;
    bool ReloadFiles(FileCategoryID category, const std::string& orgId) override;
    IdNameList GetOrgList() override;
    IdNameList GetOrgRights(WPARAM wParam, LPARAM lParam) override;
    std::string GetDisplayName(const std::string& userId) override;
    std::string ReceiveFolder() override;
    bool IsRunning() override;
    bool FillDownloadUrls(const FileList& records) override;
    bool OpenFile(const std::shared_ptr<CFileDetail>& record) override;
    bool CancelOpen(const std::shared_ptr<CFileDetail>& record) override;
    bool DownloadFile(HWND wnd, const std::shared_ptr<CFileDetail>& record) override;
    bool SaveFiles(HWND wnd, const FileList& records, const std::string& folder) override;
    bool CancelDownload(const CFileDetail& record) override;
    bool UploadFiles(HWND wnd, const FileList& records, FileCategoryID target) override;
    bool CancelUpload(const CFileDetail& record) override;
    bool DeleteFiles(const FileList& records, bool deleteLocalFiles) override;
    bool MoveFiles(const FileList& records, FileCategoryID target) override;
    bool ShareFiles(HWND wnd, const FileList& records) override;
    bool TransmitFiles(HWND wnd, const FileList& records, std::shared_ptr<ForwardTargets> targets) override;
    int SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) override;
    bool PostForwarded(const FileList& files, std::shared_ptr<ForwardTargets> targets) override;
    bool PostShared(const FileList& files) override;

    // An engine's report as the window takes it: the engine's payload turned into the service's
    // (DocFileResult, DocProgress, DocBatchResult); list payloads as they are; null for none.
    static OwnedMessagePayload ForWindow(UINT msg, WPARAM event, OwnedMessagePayload payload);

private:
    // Hands a window the engines' reports as posted messages.
    class CWindowNotify : public Logic::INotify {
    public:
        explicit CWindowNotify(HWND wnd) : m_wnd(wnd) {}
        int Notify(UINT msg, WPARAM wParam, LPARAM lParam) override;
        int Post(UINT msg, WPARAM event, OwnedMessagePayload payload) override;

    private:
        HWND m_wnd;
    };
    Logic::INotify* NotifyOf(HWND wnd);

    std::map<HWND, std::unique_ptr<CWindowNotify>> m_windows;
};
