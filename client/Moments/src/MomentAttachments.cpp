/*
 * Shows the pictures of moments and messages, and downloads, opens and saves attached files. A
 * picture not yet on disk gets a loading image and is queued by address; StartPictureDownloads
 * requests the batch, and OnDownloadFinished fills the controls waiting for it. A file download
 * starts from its row and is remembered in m_fileDownloads with its moment's id, so progress and
 * result can find the row again. The row work sits in free functions that take the paint manager
 * and services as arguments; the class adds its window, listener key and maps.
 */
#include "Moments/MomentAttachments.h"
#include "MomentsShared.h"

#include <filesystem>

#include <QString>

#include "Common/AppFolders.h"
#include "Common/DownloadData.h"
#include "Common/PictureUrl.h"
#include "Moments/MomentPictures.h"
#include "Moments/MomentsWnd.h"
#include "MomentsLogic/MomentsLayout.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "WindowParts/SaveImageAs.h"
#include "WindowParts/WindowHelpers.h"
#include "qtutil/ShellHelpers.h"
#include "utilix/Clipboard.h"
#include "utilix/FileUtil.h"
#include "utilix/StringUtil.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/FileDialog.h"
#include "win/Shell.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace moments;
namespace fs = std::filesystem;

// The error_code overload makes a file system error come back as false instead of an exception. A
// folder is false too.
bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Centres the picture in the control's fixed size: 100 by 60 in a 250 box gets the dest
// 75,95,175,155.
void SetImageWithDest(CControlUI* control, const std::string& path, int width, int height) {
    if (!control || path.empty())
        return;
    const int boxWidth = control->GetFixedWidth();
    const int boxHeight = control->GetFixedHeight();
    const std::string attr = BuildImageAttrWithSource(boxWidth, boxHeight, path);
    // Without a usable size from the caller, the size of the loaded image is used. If that can't
    // be had either, the picture is set without a dest.
    if (width < 1 || height < 1) {
        CPaintManagerUI* manager = control->GetManager();
        const TImageInfo* image = manager ? manager->GetImageEx(path) : nullptr;
        if (!image) {
            control->SetBkImage(attr);
            return;
        }
        width = image->nX;
        height = image->nY;
    }
    control->SetBkImage(AttrWithDest(attr, boxWidth, boxHeight, width, height));
}

void AddDownloadedFileToDocuments(IDocumentsService* documents, const std::string& localPath,
                                  const std::string& publisherJid, const std::string& momentId,
                                  const std::string& url, const std::string& ownJid) {
    if (!documents || !IsExistingFile(localPath))
        return;
    stChatFile file;
    // An empty publisher marks the file as one's own: it is not received, and the peer becomes
    // ownJid.
    file.received = !publisherJid.empty();
    file.name = fs::path(localPath).filename().string();
    file.size = GetFileSizeUtil(localPath);
    file.time = static_cast<int64_t>(std::time(nullptr));
    file.peer = publisherJid.empty() ? ownJid : publisherJid;
    file.localPath = localPath;
    file.remotePath = url;
    file.momentId = momentId;
    documents->AddChatFile(file);
}

CMomentAttachments::CMomentAttachments(CMomentsWnd& wnd, const ClientServices& services)
    : m_wnd(wnd), m_services(services) {
    // Three nulls install the defaults, so the callbacks can be called without a check.
    SetDesktop(nullptr, nullptr, nullptr);
}

CMomentAttachments::Desktop CMomentAttachments::DefaultOpen() {
    return [](const std::string& path) { return ShellOpen(path) != FALSE; };
}

CMomentAttachments::Desktop CMomentAttachments::DefaultShowInFolder() {
    // A result above 32 means success, the same rule ShellExecute follows.
    return [](const std::string& path) { return qtutil::openInExplorer(QString::fromStdString(path)) > 32; };
}

// Keeps a pointer to the handle and reads it when the dialog opens, so it gets the handle the
// window has then and not the one at construction. The window must outlive the callback.
CMomentAttachments::SavePath CMomentAttachments::DefaultSavePath(const HWND* owner) {
    return [owner](std::string& path) {
        return GetSaveFileNameUtil(path, std::string(), *owner) == 1 && !path.empty();
    };
}

// Each callback falls back to its default on its own, so one can be replaced while the others keep
// theirs.
void CMomentAttachments::SetDesktop(Desktop open, Desktop showInFolder, SavePath chooseSavePath) {
    m_open = open ? std::move(open) : DefaultOpen();
    m_showInFolder = showInFolder ? std::move(showInFolder) : DefaultShowInFolder();
    m_chooseSavePath = chooseSavePath ? std::move(chooseSavePath) : DefaultSavePath(&m_wnd.m_hWnd);
}

// Shows the local picture at once if there is one; otherwise the control waits. The feed flag
// picks the waiting list, so the feed and the messages can be handled separately.
void CMomentAttachments::ShowPicture(CControlUI* control, const std::string& url, bool disable, bool feed) {
    const std::string local = m_services.files ? m_services.files->GetAvatarPath(url) : std::string();
    if (!local.empty()) {
        int width = 0, height = 0;
        ParsePicSizeFromUrl(url, &width, &height);
        SetImageWithDest(control, local, width, height);
        // The control may have been disabled while it was waiting for an earlier download.
        control->SetEnabled(true);
        return;
    }
    control->SetBkImage(kLoadingImage);
    if (disable)
        control->SetEnabled(false);
    // Queueing starts nothing; the download begins with the next StartPictureDownloads. The
    // waiting list holds the bare control pointer, so a control destroyed earlier has to be taken
    // out first.
    m_pictureQueue.Queue(url);
    (feed ? m_feedWaiting : m_messageWaiting).Wait(url, control);
}

void CMomentAttachments::StartPictureDownloads() {
    if (!m_services.files)
        return;
    // TakeBatch empties the queue. Without a file service the function has returned before this,
    // and the queue keeps its addresses.
    for (const std::string& url : m_pictureQueue.TakeBatch()) {
        // one download per address however many lists wait for it
        if (!m_picturesAsked.insert(url).second)
            continue;
        stDownloadData record;
        record.url = url;
        record.target = GetImageDir();
        record.hwnd = m_wnd.GetHWND();
        m_services.files->AddDownload(record, m_wnd.m_listenerKey);
    }
}

void CMomentAttachments::OnDownloadFinished(const stDownloadData& record) {
    // Pictures and files finish through this same call. Only a record with progress set, whose
    // address is in m_fileDownloads, counts as a file; everything else is handled as a picture.
    auto file = m_fileDownloads.find(record.url);
    if (!record.progress || file == m_fileDownloads.end()) {
        // a picture: every control that waits for it
        m_picturesAsked.erase(record.url);
        const bool ok = record.result == 0;
        // 92 by 92 is the size used for the failure image; a good picture takes its size from the
        // address.
        int width = 92, height = 92;
        if (ok)
            ParsePicSizeFromUrl(record.url, &width, &height);
        // Storing the path lets the next ShowPicture for this address find the picture without a
        // download.
        if (ok && m_services.files)
            m_services.files->SetAvatarPath(record.url, record.localPath, false);
        for (CWaitingPictures<CControlUI>* waiting : {&m_feedWaiting, &m_messageWaiting}) {
            for (CControlUI* control : waiting->Waiting(record.url)) {
                SetImageWithDest(control, ok ? record.localPath : kFailedImage, width, height);
                control->SetEnabled(ok);
            }
            // After a failure the controls stay on the list, so a later successful download of the
            // same address still reaches them.
            if (ok)
                waiting->Done(record.url);
        }
        return;
    }
    // The id is copied first because erasing the entry destroys it.
    const std::string momentId = file->second;
    m_fileDownloads.erase(file);
    CControlUI* item = m_wnd.m_feedPage.FindItem(momentId);
    CControlUI* row = FindFileRow(item, record.url);
    // The moment may have left the feed during the download; then the file is neither opened nor
    // added to the documents.
    if (!row)
        return;
    if (CControlUI* progress = m_wnd.Sub(row, "progress"))
        progress->SetTag(0);
    if (CControlUI* tip = m_wnd.Sub(row, "tip"))
        tip->SetTag(0);
    CControlUI* avatar = m_wnd.Sub(item, "PublisherAvatar");
    // The part from the slash on is cut off below: "a@b/pc" gives "a@b". Without a slash, find
    // returns npos and substr keeps the whole text.
    std::string own = m_services.account ? m_services.account->OwnJid() : std::string();
    FinishRowDownload(
        m_wnd.m_PaintManager, row, record, [this](const std::string& path) { OpenLocalFile(path); },
        m_services.documents, avatar ? avatar->GetUserData() : "", momentId, own.substr(0, own.find('/')));
}

// Puts the row in its finished state and returns whether the download succeeded. The row must not
// be null.
bool FinishRowDownload(CPaintManagerUI& manager, CControlUI* row, const stDownloadData& record,
                       const std::function<void(const std::string&)>& open, IDocumentsService* documents,
                       const std::string& publisherJid, const std::string& momentId,
                       const std::string& ownJid) {
    const auto sub = [&](const char* name) { return manager.FindSubControlByName(row, name); };
    if (record.result != 0) {
        if (CControlUI* tip = sub("tip"))
            tip->SetText("下载失败");
        // Tag 1 tells StopRowDownload that the download has already failed, so the next click on
        // cancel just brings the normal tools back.
        if (CControlUI* cancel = sub("cancel"); cancel && cancel->IsVisible())
            cancel->SetTag(1);
        return false;
    }
    // Tag 0 means the user wanted to open the file. SaveAttachmentAs sets 1, so a file that was
    // only saved does not open; the tag is reset below for the next download.
    if (row->GetTag() == 0)
        open(record.localPath);
    AddDownloadedFileToDocuments(documents, record.localPath, publisherJid, momentId, record.url, ownJid);
    row->SetTag(0);
    // OpenAttachment and SaveAttachmentAs look here first, so the file is not downloaded again
    // while it exists.
    if (CControlUI* openButton = sub("OpenFile"))
        openButton->SetUserData(record.localPath);
    if (auto* tools = static_cast<CTabLayoutUI*>(sub("FileTool")))
        tools->SelectItem(0);
    return true;
}

void CMomentAttachments::OnDownloadProgress(const stFileTransProgress& report) {
    // the download manager's reports name the address as their key
    auto file = m_fileDownloads.find(report.key);
    // An unknown address gives a null item and then a null row, which ShowFileProgress ignores.
    CControlUI* item = file == m_fileDownloads.end() ? nullptr : m_wnd.m_feedPage.FindItem(file->second);
    ShowFileProgress(m_wnd.m_PaintManager, FindFileRow(item, report.key), report);
}

void ShowFileProgress(CPaintManagerUI& manager, CControlUI* row, const stFileTransProgress& report) {
    if (!row)
        return;
    auto* progress = static_cast<CProgressUI*>(manager.FindSubControlByName(row, "progress"));
    CControlUI* tip = manager.FindSubControlByName(row, "tip");
    if (!progress || !tip)
        return;
    const int64_t all = report.resumeOffset + report.total;
    // The percentage covers the whole file, including what an earlier attempt had fetched. With an
    // offset of 300, a total of 700 and 200 done it is 500 * 100 / 1000 = 50. The check keeps an
    // empty total from dividing by zero.
    progress->SetValue(all > 0 ? static_cast<int>((report.resumeOffset + report.done) * 100 / all) : 0);
    // Unsigned 32-bit subtraction stays right when the tick counter wraps to 0. The tip's tag
    // holds the tick of the last speed shown, the progress bar's tag the bytes done by then.
    const auto elapsed = static_cast<uint32_t>(report.tick - static_cast<uint32_t>(tip->GetTag()));
    const auto bytes = static_cast<uint32_t>(report.done) - static_cast<uint32_t>(progress->GetTag());
    // Within a second there is no text and both tags stay as they are, so the bytes and the time
    // add up until the next report that shows a speed.
    if (std::optional<std::string> speed = SpeedText(bytes, elapsed)) {
        progress->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(report.done)));
        tip->SetText(*speed);
        tip->SetTag(report.tick);
        tip->SetVisible(true);
    }
}

// Rows are matched by the address in their user data; if two are equal, the first one is returned.
CControlUI* CMomentAttachments::FindFileRow(CControlUI* item, const std::string& url) const {
    auto* list = static_cast<CContainerUI*>(m_wnd.Sub(item, "momentFileList"));
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetItemAt(i)->GetUserData() == url)
            return list->GetItemAt(i);
    return nullptr;
}

// A file already on disk opens without a connection; only the download needs one.
void CMomentAttachments::OpenAttachment(const std::string& momentId, CControlUI* row) {
    if (!row)
        return;
    CControlUI* open = m_wnd.Sub(row, "OpenFile");
    if (open && IsExistingFile(open->GetUserData())) {
        OpenLocalFile(open->GetUserData());
        return;
    }
    if (!m_wnd.CheckOnline())
        return;
    StartFileDownload(momentId, row, std::string());
}

void CMomentAttachments::StartFileDownload(const std::string& momentId, CControlUI* row,
                                           const std::string& target) {
    // The entry is made before the download starts, so the first report already finds its moment.
    // The same address started from another moment replaces the id.
    m_fileDownloads[row->GetUserData()] = momentId;
    StartRowDownload(m_wnd.m_PaintManager, m_services.files, row, m_wnd.GetHWND(), target,
                     m_wnd.m_listenerKey);
}

void StartRowDownload(CPaintManagerUI& manager, IFileService* files, CControlUI* row, HWND hwnd,
                      const std::string& target, const std::string& key) {
    stDownloadData record;
    record.url = row->GetUserData();
    CControlUI* name = manager.FindSubControlByName(row, "FileName");
    record.fileName = name ? name->GetText() : std::string();
    record.target = target;
    record.hwnd = hwnd;
    // This is what lets OnDownloadFinished tell a file from a picture.
    record.progress = true;
    if (auto* tools = static_cast<CTabLayoutUI*>(manager.FindSubControlByName(row, "FileTool")))
        tools->SelectItem(1);
    if (CControlUI* tip = manager.FindSubControlByName(row, "tip")) {
        tip->SetText(std::string());
        // The start tick here and the zero on the progress bar below are the baseline for the
        // first speed shown.
        tip->SetTag(GetTickCount());
    }
    if (CControlUI* progress = manager.FindSubControlByName(row, "progress"))
        progress->SetTag(0);
    if (files)
        files->AddDownload(record, key);
}

void CMomentAttachments::OpenLocalFile(const std::string& path) {
    const std::string failure = OpenOrShowFile(path, m_services.documents, m_open, m_showInFolder);
    if (!failure.empty())
        m_wnd.Ask(failure);
}

// Returns an empty string on success, otherwise the message to show. If opening is not allowed or
// fails, the folder is tried, and only a failure there is reported. Without a documents service
// nothing counts as allowed.
std::string OpenOrShowFile(const std::string& path, IDocumentsService* documents,
                           const std::function<bool(const std::string&)>& open,
                           const std::function<bool(const std::string&)>& showInFolder) {
    if (!IsExistingFile(path))
        return "文件不存在";
    // what may not be opened without asking (programs, scripts) is shown in its folder
    const bool allowed = documents && documents->IsAutoOpenAllowed(path);
    if (allowed && open(path))
        return std::string();
    return showInFolder(path) ? std::string() : "打开本地文件失败";
}

void CMomentAttachments::SaveAttachmentAs(const std::string& momentId, CControlUI* row) {
    if (!row)
        return;
    // The row's file name goes in as the suggestion, and the dialog puts the chosen path in its
    // place.
    std::string path = m_wnd.Sub(row, "FileName") ? m_wnd.Sub(row, "FileName")->GetText() : std::string();
    if (!m_chooseSavePath(path))
        return;
    CControlUI* open = m_wnd.Sub(row, "OpenFile");
    // A local copy is simply copied to the chosen place, with no connection needed.
    if (open && IsExistingFile(open->GetUserData())) {
        if (const std::string failed = SaveFileCopy(open->GetUserData(), path); !failed.empty())
            m_wnd.Ask(failed);
        return;
    }
    if (!m_wnd.CheckOnline())
        return;
    // Set before the start so that FinishRowDownload does not open the file.
    row->SetTag(1);
    StartFileDownload(momentId, row, SaveAsTarget(path));
}

std::string SaveAsTarget(const std::string& chosen) { return ReNameExistFilepath(chosen); }

std::string SaveFileCopy(const std::string& local, const std::string& chosen) {
    std::error_code ec;
    // With copy_options::none an existing target is an error and is not overwritten, which is why
    // the name goes through SaveAsTarget first.
    if (fs::copy_file(local, SaveAsTarget(chosen), fs::copy_options::none, ec) && !ec)
        return std::string();
    return "保存文件失败";
}

void CMomentAttachments::CancelFileDownload(CControlUI* row, CControlUI* cancel) {
    // The entry goes only if a running download was stopped. After a failure OnDownloadFinished
    // has already removed it.
    if (row && StopRowDownload(m_wnd.m_PaintManager, m_services.files, row, cancel, m_wnd.GetHWND(),
                               m_wnd.m_listenerKey))
        m_fileDownloads.erase(row->GetUserData());
}

bool StopRowDownload(CPaintManagerUI& manager, IFileService* files, CControlUI* row, CControlUI* cancel,
                     HWND hwnd, const std::string& key) {
    if (auto* tools = static_cast<CTabLayoutUI*>(manager.FindSubControlByName(row, "FileTool")))
        tools->SelectItem(0);
    // The download has already failed, so there is no listener to remove; clearing the tag makes
    // cancel work normally next time.
    if (cancel->GetTag() == 1) {
        cancel->SetTag(0);
        return false;
    }
    stDownloadData record;
    record.url = row->GetUserData();
    record.hwnd = hwnd;
    if (files)
        files->RemoveDownloadListener(record, key);
    return true;
}

void CMomentAttachments::ShowPictureViewer(CControlUI* cell) {
    auto* tile = static_cast<CContainerUI*>(cell->GetParent());
    if (!tile || !m_services.windows)
        return;
    std::string current;
    std::vector<std::string> list = PictureViewerList(tile, cell, m_services.files, &current);
    m_services.windows->ShowImage(list, current);
}

// Builds the viewer's list from the visible cells in grid order. Web addresses become those of the
// original pictures, or their local path if already downloaded; other entries stay as they are.
std::vector<std::string> PictureViewerList(CContainerUI* grid, CControlUI* clicked, IFileService* files,
                                           std::string* current) {
    std::vector<std::string> list;
    for (int i = 0; i < grid->GetCount(); ++i) {
        CControlUI* c = grid->GetItemAt(i);
        if (!c->IsVisible())
            continue;
        std::string entry = c->GetUserData();
        if (IsLikeURL(entry)) {
            entry = GetOriginalPictureUrl(entry);
            const std::string local = files ? files->GetAvatarPath(entry) : std::string();
            if (!local.empty())
                entry = local;
        }
        // Taken after the replacement above, so current is the same text as its entry in the list.
        if (c == clicked && current)
            *current = entry;
        list.push_back(entry);
    }
    return list;
}

void CMomentAttachments::OnRButtonUp(POINT pt) {
    OpenPictureMenu(m_wnd.m_PaintManager, m_services.windows, m_wnd.GetHWND(), pt);
}

void CMomentAttachments::OnPictureCommand(UINT msg, const std::string& text) {
    RunPictureCommand(msg, text, m_wnd.GetHWND());
}

bool OpenPictureMenu(CPaintManagerUI& manager, ClientWindows* windows, HWND hwnd, POINT pt) {
    CControlUI* control = manager.FindControl(pt);
    if (!control || control->GetName() != "moments_pic" || !windows)
        return false;
    const std::string image = control->GetBkImage();
    const size_t start = image.find("file='");
    const size_t end = image.find("' dest='");
    // Both marks must be there with text between them; the 6 is the length of "file='". A picture
    // set without a dest, because its size was unknown, therefore opens no menu.
    if (start == std::string::npos || end == std::string::npos || end <= start + 6)
        return false;
    const std::string path = image.substr(start + 6, end - start - 6);
    if (path.empty() || path == kLoadingImage)
        return false;
    POINT screen = pt;
    // FindControl needs window coordinates but the menu needs screen ones, so a copy is converted.
    ClientToScreen(hwnd, &screen);
    stMessageMenuRequest request;
    request.menu = MessageMenu::Picture;
    request.picturePath = path;  // the file, then "' source" and the rest of the attribute
    windows->OpenMessageMenu(hwnd, screen.x, screen.y, request);
    return true;
}

void RunPictureCommand(UINT msg, const std::string& text, HWND owner) {
    // OpenPictureMenu passes the path together with the rest of the attribute, such as "a.png'
    // source=...", and the cut leaves "a.png". Text without that mark is ignored.
    const size_t cut = text.find("' source");
    if (cut == std::string::npos)
        return;
    const std::string path = text.substr(0, cut);
    // Every command other than saving copies the picture to the clipboard.
    if (msg == MSG_MENU_SAVE_PICTURE_AS)
        SaveImageAs(path, owner);
    else
        CopyBitmapToClipBoard(path);
}
