// The document module's facade, exported to the client. Initialize runs on the client's connection
// thread at every login; DownloadFile on a worker of the client's download pool (it blocks it);
// everything else on the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "folvane/DocumentModule.h"
#include "folvane/FileDetail.h"
#include "folvane/INmClient.h"
#include "folvane/FolvaneApi.h"

// Progress of DownloadFile, implemented by its caller; called on the downloading thread.
class FOLVANE_API ILoadFileProcess {
public:
    virtual ~ILoadFileProcess();
    // Bytes expected and received so far; false stops the download.
    virtual bool OnProgress(int64_t expected, int64_t received);
};

class FOLVANE_API CFolvane : public IDocumentModule {
public:
    static CFolvane& GetInstance();

    // Binds the module to the host of the account now signed in: the engines' host, the table
    // "file" in its database, the token separator of the module's settings.
    void Initialize(HANDLE instance, INmClient* host) override;
    void Deinitialize() {}

    // Opens the document manager owned by parent, or raises the one that is open; with close set,
    // closes it even while transfers run.
    void ShowWindow(HWND parent, bool close) override;
    // The modal pickers: on confirmation (6) files is replaced by the chosen records (the file
    // picker fills their download addresses); 2 when the user cancelled. At most maxSelect files.
    unsigned GetFileDialog(HWND parent, FileList& files, int maxSelect, bool withOrgPages) override;
    unsigned ShareFileDialog(HWND parent, FileList& files, int maxSelect) override;
    // The forward picker: the chosen files go to targets ((kind, id) pairs, shared with the
    // window) and the host hears of them (INmClient::PostListToMainWnd); 6 once a forward went
    // through, 2 when the user cancelled.
    unsigned ForwardFileDialog(HWND parent, std::shared_ptr<ForwardTargets> targets, int maxSelect) override;
    // The skin image of a file name's type; the text lives as long as the library.
    const char* GetFileIcon(const std::string& fileName) override;

    // Adds a received or sent file to the table; false when it is there already or the table is
    // not bound. Open document windows hear of it.
    bool AddFile(const CFileDetail& record) override;
    // Whether a fetched file may be handed to the desktop to open without asking (no programs,
    // scripts or desktop entries).
    static bool IsAutoOpenAllowed(const std::string& path);
    bool AutoOpenAllowed(const std::string& path) override { return IsAutoOpenAllowed(path); }
    // Whether any file engine still works.
    bool IsRunning() override;
    // Stops every engine's work (transfers end at their next progress report) and returns when
    // the workers have ended; queued work stays queued.
    void TerminateTask() override;
    // Fetches url into path (through "<path>.part", renamed only after a complete 200 answer):
    // 0, -1 when the file cannot be made or the transfer not started, a libcurl code, or the HTTP
    // status. The file at path is left as it was on failure.
    int DownloadFile(const std::string& url, const std::string& path, ILoadFileProcess* progress);

    CFolvane& operator=(const CFolvane&) = default;

protected:
    CFolvane() = default;
    ~CFolvane() = default;

private:
    HWND m_wnd = nullptr;  // the plain document window, once opened
};

// The module's entry point (kDocumentModuleEntry): the facade.
extern "C" FOLVANE_API IDocumentModule* FolvaneDocumentModule();
