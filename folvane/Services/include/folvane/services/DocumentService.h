// What a document window asks of the module. Reports of the file engines reach a registered window
// as posted messages: the message number is the engine's (DocReport...), the payload travels in
// wParam (taken with TakePostedPayload and checked by type), the event code in lParam.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "folvane/FileDetail.h"
#include "folvane/INmClient.h"

namespace FolvaneSvc {

// Report messages and the list events (the engines' numbers; the facade checks they agree).
enum : UINT {
    kDocReportList = 0x1406,
    kDocReportRegistered = 0x1410,  // another document window registered: clear the lists
};
enum : LPARAM {
    kDocListStarted = 0x1407,  // payload: the page key (std::string)
    kDocListBatch = 0x1408,    // payload: FileList, at most 100 records
    kDocListEnded = 0x1409,    // payload: the page key (std::string)
};

class IDocumentService {
public:
    virtual ~IDocumentService() = default;
    // The window hears the engines' reports from now on; the windows registered before it are
    // told to clear their lists.
    virtual void RegisterWindow(HWND wnd) = 0;
    // No report reaches the window any more (its own work goes on).
    virtual void UnregisterWindow(HWND wnd) = 0;
    // Lists one page: first its local rows, then the service's changes (kDocListStarted ...).
    virtual bool ListFiles(FileCategoryID category, const std::string& orgId) = 0;
    // As ListFiles, after a listing of that page still running has ended.
    virtual bool ReloadFiles(FileCategoryID category, const std::string& orgId) = 0;
    // (id, name) of the user's organisations, in the host's order.
    virtual IdNameList GetOrgList() = 0;
    // The host's display name of a user id; empty when unknown.
    virtual std::string GetDisplayName(const std::string& userId) = 0;
    // Whether any file engine still works.
    virtual bool IsRunning() = 0;
    // Writes each cloud record's download address into its RemotePath.
    virtual bool FillDownloadUrls(const FileList& records) = 0;
};

}  // namespace FolvaneSvc
