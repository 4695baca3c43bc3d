/*
 * Drives one offer from display to the end of the client. Show creates the window, and InitWindow
 * either starts the download or fills in the question, whose upgrade button starts it later. A
 * worker thread fetches the file and posts messages back; when the end message arrives, the file
 * on disk, not the transfer's result code, decides between refusal and installation. The outcomes
 * of a download all end in the quit hook. The target path doubles as the key by which a running
 * transfer is cancelled.
 */
#include "AutoUpdate/UpgradeWnd.h"

#include <filesystem>

#include "WindowParts/WindowHelpers.h"
#include "Common/AppFolders.h"
#include "dui/SelfDeletingWindow.h"
#include "Common/HttpUtil.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "LogFile/LogLine.h"
#include "UpgradeLogic/UpgradeSteps.h"
#include "utilix_ui/MessageBox.h"
#include "win/Folders.h"
#include "win/Shell.h"

using namespace DuiLib;

namespace {

const char kTextDownloadFailed[] = "下载升级文件失败！";
const char kTextBadInstaller[] = "抱歉，下载升级文件有误";
const char kTextAskClean[] = "新版本需要清除本地数据（聊天记录等），是否清除？";
const char kCaptionTip[] = "提示";
// Passed to Close and seen again as the wParam of WM_CLOSE, where OnClose tells a plain close from
// one that ends the client.
constexpr UINT kResultGoOn = 1;
constexpr UINT kResultQuit = 2;

// What the download thread needs; it holds nothing of the window but its handle.
struct stDownloadJob {
    HWND hwnd = nullptr;
    std::string url;
    std::string target;
};

void DownloadTask(void* arg) {
    // The thread owns the job from here on, so it is freed even if the window has gone meanwhile.
    std::unique_ptr<stDownloadJob> job(static_cast<stDownloadJob*>(arg));
    stFileTransProgress progress;
    progress.hwnd = job->hwnd;
    // The same string HttpCancelTransfer is given, which ties a cancel to this transfer.
    progress.key = job->target;
    progress.path = job->target;
    // The result is only logged. The end message is posted on failure as well, and the window then
    // finds the file missing or wrong.
    const int rc = HttpDownloadFile(job->url, job->target, &progress);
    VT_LOG_INFO("installer download ended, result " << rc);
    ::PostMessage(job->hwnd, MSG_DOWNLOAD_FINISHED, 0, 0);
}

// Fills the empty members one by one, so a caller may replace some and keep the program's own for
// the others. notify stays null when not given, and the main window then gets no close.
stUpgradeWndHooks WithDefaults(stUpgradeWndHooks hooks) {
    if (!hooks.messageBox)
        hooks.messageBox = [](const std::string& text, HWND parent, const std::string& caption,
                              uint32_t flags) { return NimbrelMessageBox(text, parent, caption, flags); };
    if (!hooks.install)
        hooks.install = [](const std::string& path) { return ShellOpen(path) != FALSE; };
    if (!hooks.quit)
        hooks.quit = [] { PostQuitMessage(0); };
    if (!hooks.closeOthers)
        hooks.closeOthers = [](HWND spare) { BroadcastToOwnWindows(spare); };
    if (hooks.tempDir.empty())
        hooks.tempDir = GetPrivateTempFolder();
    if (hooks.appDataDir.empty())
        hooks.appDataDir = GetAppDataDir();
    return hooks;
}

// The main window gets its own close, which ends it without ending the program.
void CloseMainWindow(CNotifyUI* notify) {
    if (notify)
        notify->PostToMainWnd(WM_CLOSE, kCloseMainForUpgrade, 0);
}

}  // namespace

CUpgradeWnd::CUpgradeWnd(std::shared_ptr<const stUpgradeInfo> record, HWND parent, stUpgradeWndHooks hooks)
    : WindowImplBase(kUpgradeWndClass, "skin\\UpgradeWnd.xml"),
      m_record(std::move(record)),
      m_parent(parent),
      m_hooks(WithDefaults(std::move(hooks))) {}

// Covers a window destroyed in mid-transfer; after the end message the flag is off and nothing is
// cancelled.
CUpgradeWnd::~CUpgradeWnd() {
    if (m_downloading)
        HttpCancelTransfer(m_targetPath);
}

HWND CUpgradeWnd::Show(std::shared_ptr<const stUpgradeInfo> record, HWND parent, stUpgradeWndHooks hooks,
                       bool modal) {
    if (!record)
        return nullptr;
    const UpgradeShow show = ShowOf(*record);
    auto* wnd = new CUpgradeWnd(record, parent, std::move(hooks));
    // Must precede the creation below: InitWindow runs while the window is being created and
    // starts a mandatory download there.
    if (show == UpgradeShow::Mandatory) {
        // the upgrade window stays the only one: the others close before the download starts
        wnd->m_hooks.closeOthers(nullptr);
        CloseMainWindow(wnd->m_hooks.notify);
        if (parent && ::IsWindow(parent))
            ::PostMessage(parent, WM_CLOSE, kCloseParentForUpgrade, 0);
    }
    HWND hwnd = CreateSelfDeleting(wnd, show == UpgradeShow::Mandatory ? nullptr : parent, kUpgradeWndCaption,
                                   UI_WNDSTYLE_DIALOG, 0);
    if (!hwnd)
        return nullptr;
    wnd->CenterWindow();
    if (show == UpgradeShow::Ask && modal) {
        // The window deletes itself when it is destroyed, so wnd must not be used once the modal
        // loop returns.
        wnd->ShowModal();
        return nullptr;
    }
    wnd->ShowWindow(true);
    return hwnd;
}

void CUpgradeWnd::InitWindow() {
    // Looked up before the mode is examined, because a mandatory offer switches the tab page from
    // within this method. The pointers are tested for null where they are used.
    m_tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("tabUpgrade"));
    m_progress = static_cast<CProgressUI*>(m_PaintManager.FindControl("upgradewnd_progress"));
    m_percent = m_PaintManager.FindControl("upgradewnd_downloadPercent");
    if (!m_record)
        return;
    switch (ShowOf(*m_record)) {
    case UpgradeShow::Mandatory: StartDownload(); break;
    case UpgradeShow::Ask:
        SetText("upgradewnd_newFeatures_should", m_record->desc);
        SetText("upgradewnd_newVersion", m_record->targetVersion);
        break;
    case UpgradeShow::Modeless: break;
    }
}

void CUpgradeWnd::SetText(const char* name, const std::string& text) {
    if (CControlUI* c = m_PaintManager.FindControl(name))
        c->SetText(text);
}

void CUpgradeWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "upgradewnd_btnCancel") {
        Close(kResultGoOn);
    } else if (name == "upgradewnd_btnClose") {
        if (m_downloading)
            HttpCancelTransfer(m_targetPath);
        Close(kResultQuit);
    } else if (name == "upgradewnd_btnUpgrade") {
        // The thread pointer stays set after the first start, so a repeated click neither closes
        // windows again nor starts a second download.
        if (m_downloadThread)
            return;
        // Spares the window that asked, unlike a mandatory offer, which spares none and posts a
        // close to the parent.
        m_hooks.closeOthers(m_parent);
        CloseMainWindow(m_hooks.notify);
        StartDownload();
    } else {
        WindowImplBase::OnClick(msg);
    }
}

LRESULT CUpgradeWnd::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // Handled without the base class, so this close quits the client and does not destroy the
    // window here; other values take the normal path.
    if (wParam == kResultQuit) {
        m_hooks.quit();
        bHandled = TRUE;
        return 0;
    }
    return WindowImplBase::OnClose(uMsg, wParam, lParam, bHandled);
}

void CUpgradeWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CUpgradeWnd::StartDownload() {
    m_targetPath = InstallerPath(m_hooks.tempDir, m_record->fileName);
    if (!m_downloadThread) {
        // Raw because the thread entry takes a void pointer; DownloadTask takes ownership of it.
        auto* job = new stDownloadJob{m_hWnd, m_record->url, m_targetPath};
        m_downloadThread =
            std::make_shared<CTaskQueueThread>(&DownloadTask, job, true, "Upgrade_DownloadThread");
        m_downloadThread->Start();
        // Setting this after Start is in time: the end message waits in the queue until the UI
        // thread leaves this method.
        m_downloading = true;
    }
    ShowDownloadPage();
}

void CUpgradeWnd::ShowDownloadPage() {
    SetText("upgradewnd_newFeatures_must", m_record->desc);
    SetText("upgradewnd_newVersionMust", m_record->targetVersion);
    if (m_tab)
        m_tab->SelectItem(1);
    CenterWindow();
}

LRESULT CUpgradeWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_TRANS_PROGRESS) {
        bHandled = TRUE;
        // Takes over the report carried in wParam and frees it at the end of the block; an empty
        // one changes nothing on screen.
        if (std::unique_ptr<stFileTransProgress> progress = TakeMessagePayload<MSG_TRANS_PROGRESS>(wParam)) {
            const int percent = PercentOf(*progress);
            if (m_progress)
                m_progress->SetValue(percent);
            if (m_percent)
                m_percent->SetText(PercentText(percent));
        }
        return 0;
    }
    if (uMsg == MSG_DOWNLOAD_FINISHED) {
        bHandled = TRUE;
        // Cleared first, so that closing the window from now on does not mark a finished transfer
        // as cancelled.
        m_downloading = false;
        OnDownloadEnded();
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CUpgradeWnd::OnDownloadEnded() {
    const InstallerCheck check = CheckInstaller(m_targetPath, m_record->verifyCode);
    VT_LOG_INFO("installer check " << static_cast<int>(check));
    if (check == InstallerCheck::Missing) {
        m_hooks.messageBox(kTextDownloadFailed, m_hWnd, kCaptionTip, 0);
        Close(kResultGoOn);
    } else if (check != InstallerCheck::Accepted) {
        // an installer nobody vouched for is not kept
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the message handler.
        std::filesystem::remove(m_targetPath, ec);
        m_hooks.messageBox(kTextBadInstaller, m_hWnd, kCaptionTip, 0);
        Close(kResultGoOn);
    } else {
        // The question is skipped unless the offer asks for a clean, and an answer other than 1
        // leaves the data alone. The clean runs before the installer is opened.
        if (m_record->needClean && m_hooks.messageBox(kTextAskClean, m_hWnd, kCaptionTip, 1) == 1)
            ClearDataFiles(DataFilesToClear(m_hooks.appDataDir));
        if (!m_hooks.install(m_targetPath))
            VT_LOG_ERROR("the installer could not be opened: " << m_targetPath);
    }
    // Reached from the branches above alike: the client ends after a refused download or a failed
    // opening too.
    m_hooks.quit();
}
