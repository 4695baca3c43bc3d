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
    std::string GetDisplayName(const std::string& userId) override;
    bool IsRunning() override;
    bool FillDownloadUrls(const FileList& records) override;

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
    std::map<HWND, std::unique_ptr<CWindowNotify>> m_windows;
};
