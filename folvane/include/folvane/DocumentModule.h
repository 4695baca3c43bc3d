// The document module as the program reaches it: libfolvane.so, loaded when the documents are
// first used, hands out its facade (CFolvane) through its one entry point. The calls are CFolvane's
// (folvane/Folvane.h tells their threads).
#pragma once

#include <memory>
#include <string>

#include "folvane/FileDetail.h"
#include "folvane/INmClient.h"

class IDocumentModule {
public:
    virtual void Initialize(HANDLE instance, INmClient* host) = 0;
    virtual void ShowWindow(HWND parent, bool close) = 0;
    virtual unsigned GetFileDialog(HWND parent, FileList& files, int maxSelect, bool withOrgPages) = 0;
    virtual unsigned ShareFileDialog(HWND parent, FileList& files, int maxSelect) = 0;
    virtual unsigned ForwardFileDialog(HWND parent, std::shared_ptr<ForwardTargets> targets,
                                       int maxSelect) = 0;
    virtual const char* GetFileIcon(const std::string& fileName) = 0;
    virtual bool AddFile(const CFileDetail& record) = 0;
    virtual bool AutoOpenAllowed(const std::string& path) = 0;
    virtual bool IsRunning() = 0;
    virtual void TerminateTask() = 0;

protected:
    ~IDocumentModule() = default;
};

// The module's file and its entry point, `IDocumentModule* FolvaneDocumentModule()`.
inline constexpr const char* kDocumentModule = "libfolvane.so";
inline constexpr const char* kDocumentModuleEntry = "FolvaneDocumentModule";
