/*
 * Implements the facade by wiring calls to process-wide singletons: the engine manager, the data
 * store, the notify list and the window service. Initialize binds the first two to the signed-in
 * host and must come before calls that need an account. Windows are built around
 * CFolvaneDocService and delete themselves; the pickers block until closed, while the plain window
 * is remembered in m_wnd so that it can be raised or closed later.
 */
#include "folvane/Folvane.h"
#include "folvane/logic/FileNames.h"

#include "DocumentService.h"
#include "LogFile/LogLine.h"
#include "dui/SelfDeletingWindow.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/EngineManager.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/window/FolvaneWnd.h"
#include "folvane/windowlogic/DocWndRules.h"
#include "win/Folders.h"
#include "win/Profile.h"

namespace {

// The download progress of the host's own downloads.
class CProcess : public Logic::CHttpClient::IProcess {
public:
    explicit CProcess(ILoadFileProcess* progress) : m_progress(progress) {}
    bool Progress(int64_t expected, int64_t received, int64_t, int64_t) override {
        // Without a caller's progress object the answer is true, so the download runs on
        // unobserved.
        return !m_progress || m_progress->OnProgress(expected, received);
    }

private:
    ILoadFileProcess* m_progress;
};

// The module's settings beside the program: [Service] TokenSeparator, the two characters the
// document service expects between user id and authentication text in the user token.
std::string TokenSeparatorSetting() {
    // Read again at each Initialize, so an edited setting takes effect at the next login; a
    // missing key gives the default.
    const std::string ini = GetProgramFolder() + "/Folvane.ini";
    return GetPrivateProfileString("Service", "TokenSeparator", Logic::CEngineManager::kDefaultTokenSeparator,
                                   ini);
}

}  // namespace

// Defined out of line so that the class's vtable is emitted in this library, not in each client
// that includes the header.
ILoadFileProcess::~ILoadFileProcess() = default;

bool ILoadFileProcess::OnProgress(int64_t, int64_t) { return true; }

CFolvane& CFolvane::GetInstance() {
    static CFolvane* instance = new CFolvane();
    return *instance;
}

// The caller gets a pointer it doesn't own; the interface's protected destructor keeps it from
// being deleted through it.
IDocumentModule* FolvaneDocumentModule() { return &CFolvane::GetInstance(); }

namespace {

constexpr DWORD kFolvaneWndStyle =
    WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION | WS_DLGFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Takes over wnd, which deletes itself. After a failed creation the pointer is dead, hence the
// immediate return with 2, the same answer as a cancelled dialog.
unsigned RunFolvanePicker(CFolvaneWnd* wnd, HWND parent) {
    if (!DuiLib::CreateSelfDeleting(wnd, parent, CFolvaneWnd::kCaption, kFolvaneWndStyle, WS_EX_APPWINDOW))
        return 2;  // the window could not be built and has gone
    wnd->CenterWindow();
    return wnd->ShowModal();
}

}  // namespace

void CFolvane::ShowWindow(HWND parent, bool close) {
    if (close) {
        // m_wnd is not cleared when the window closes, so IsWindow decides whether the handle
        // still counts. The close is posted, so this call returns before the window has gone.
        if (m_wnd && IsWindow(m_wnd))
            PostMessage(m_wnd, WM_CLOSE, CFolvaneWnd::kForcedClose, 0);
        return;
    }
    if (m_wnd && IsWindow(m_wnd)) {
        ::ShowWindow(m_wnd, SW_SHOWNORMAL);
        SetForegroundWindow(m_wnd);
        return;
    }
    auto* wnd = new CFolvaneWnd(CFolvaneDocService::Instance());
    // On failure m_wnd becomes null and wnd must not be touched; the next call tries to build a
    // window afresh.
    m_wnd = DuiLib::CreateSelfDeleting(wnd, parent, CFolvaneWnd::kCaption, kFolvaneWndStyle, WS_EX_APPWINDOW);
    if (!m_wnd) {
        VT_LOG_WARN("the document window could not be built");
        return;
    }
    wnd->CenterWindow();
    wnd->ShowWindow(true, true);
}

unsigned CFolvane::GetFileDialog(HWND parent, FileList& files, int maxSelect, bool withOrgPages) {
    // files is passed by address and filled by the window, which works because the picker is modal
    // and returns before the caller's list can go away.
    return RunFolvanePicker(new CFolvaneWnd(CFolvaneDocService::Instance(), FolvaneWndLogic::ModeGetFile,
                                            &files, maxSelect, withOrgPages),
                            parent);
}

unsigned CFolvane::ShareFileDialog(HWND parent, FileList& files, int maxSelect) {
    return RunFolvanePicker(
        new CFolvaneWnd(CFolvaneDocService::Instance(), FolvaneWndLogic::ModeShare, &files, maxSelect, false),
        parent);
}

unsigned CFolvane::ForwardFileDialog(HWND parent, std::shared_ptr<ForwardTargets> targets, int maxSelect) {
    return RunFolvanePicker(new CFolvaneWnd(CFolvaneDocService::Instance(), std::move(targets), maxSelect),
                            parent);
}

bool CFolvane::IsAutoOpenAllowed(const std::string& path) { return Logic::IsAutoOpenAllowed(path); }

const char* CFolvane::GetFileIcon(const std::string& fileName) {
    return FolvaneWndLogic::FindFileIcon(fileName);
}

void CFolvane::Initialize(HANDLE, INmClient* host) {
    Logic::CEngineManager& registry = Logic::CEngineManager::GetInstance();
    registry.SetTokenSeparator(TokenSeparatorSetting());
    registry.SetHost(host);
    Data::CDataStore::Instance().Open(host);
}

bool CFolvane::AddFile(const CFileDetail& record) {
    // The copy is what the windows will share, so the caller's record stays independent of them.
    auto added = std::make_shared<CFileDetail>(record);
    if (!Data::CDataStore::Instance().AddFile(*added))
        return false;
    const FileList batch{added};
    // Each window gets its own FileList, since a posted payload has one owner, but the lists all
    // point to the same record. The batch step arrives here without a surrounding start and end.
    Logic::CNotifyList::Instance().ForEach(nullptr, [&](Logic::INotify* window) {
        window->Post(Logic::WM_FOLVANE_LIST, Logic::CListFileEngine::kListBatch,
                     MakeMessagePayload(std::make_unique<FileList>(batch)));
    });
    return true;
}

bool CFolvane::IsRunning() { return Logic::CEngineManager::GetInstance().IsRunning(); }

void CFolvane::TerminateTask() { Logic::CEngineManager::GetInstance().TerminateTask(); }

int CFolvane::DownloadFile(const std::string& url, const std::string& path, ILoadFileProcess* progress) {
    // Can live on the stack because Download blocks until the transfer is over.
    CProcess process(progress);
    int code = Logic::CHttpClient().Download(url, path, &process);
    if (code != 0)
        VT_LOG_WARN("download failed: " << code);
    return code;
}
