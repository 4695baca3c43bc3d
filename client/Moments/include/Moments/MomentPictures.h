// Helpers the moments windows share for pictures and downloaded files. UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dui/UIlib.h"

class ClientWindows;
class IDocumentsService;
class IFileService;
struct stDownloadData;
struct stFileTransProgress;

// A regular file at path ("" is none).
bool IsExistingFile(const std::string& path);
// A file row's progress bar and, once a second, its speed ("progress" and "tip" of the row).
void ShowFileProgress(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* row,
                      const stFileTransProgress& report);

// The picture as the control's background, cropped to the shape of its fixed box and centred in it
// when smaller (width or height below 1: the picture's own size from the window's image cache).
void SetImageWithDest(DuiLib::CControlUI* control, const std::string& path, int width, int height);

// Lists a downloaded file of a moment with the document manager's files: received from the
// publisher, or sent by ownJid when publisher is empty. Nothing when the file is not there.
void AddDownloadedFileToDocuments(IDocumentsService* documents, const std::string& localPath,
                                  const std::string& publisherJid, const std::string& momentId,
                                  const std::string& url, const std::string& ownJid);

// A file row ("MomentFile" skin) on its progress page, the download of its address asked under
// the listener key (target "": the received-files folder).
void StartRowDownload(DuiLib::CPaintManagerUI& manager, IFileService* files, DuiLib::CControlUI* row,
                      HWND hwnd, const std::string& target, const std::string& key);
// The row back on its buttons. After a failure (cancel tagged 1) only the mark goes and false is
// returned; otherwise the window stops following the download (true).
bool StopRowDownload(DuiLib::CPaintManagerUI& manager, IFileService* files, DuiLib::CControlUI* row,
                     DuiLib::CControlUI* cancel, HWND hwnd, const std::string& key);
// A file row's download has ended. A failure shows "下载失败" and tags a shown cancel button (false);
// else the copy is opened unless the row was saved elsewhere (its tag), listed with the documents'
// files, and the row goes back on its buttons with the copy to open (true).
bool FinishRowDownload(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* row,
                       const stDownloadData& record, const std::function<void(const std::string&)>& open,
                       IDocumentsService* documents, const std::string& publisherJid,
                       const std::string& momentId, const std::string& ownJid);
// Where a save-as puts an attachment: the chosen path, or beside a file already there with "(n)"
// before its extension (as its download does).
std::string SaveAsTarget(const std::string& chosen);
// Saves the downloaded copy of an attachment at SaveAsTarget(chosen); "" when saved, else the
// text telling the failure ("保存文件失败").
std::string SaveFileCopy(const std::string& local, const std::string& chosen);
// Opens a local file with its program, or shows in its folder what may not be opened without
// asking; the failure's text ("文件不存在", "打开本地文件失败"), "" when it went.
std::string OpenOrShowFile(const std::string& path, IDocumentsService* documents,
                           const std::function<bool(const std::string&)>& open,
                           const std::function<bool(const std::string&)>& showInFolder);
// The picture viewer's entries for the visible pictures of a grid (local copies where known);
// current gets the clicked picture's.
std::vector<std::string> PictureViewerList(DuiLib::CContainerUI* grid, DuiLib::CControlUI* clicked,
                                           IFileService* files, std::string* current);
// The picture menu ("save_as", "copy") over a loaded "moments_pic" at pt (client coordinates);
// false when there is none there.
bool OpenPictureMenu(DuiLib::CPaintManagerUI& manager, ClientWindows* windows, HWND hwnd, POINT pt);
// The menu's choice (0xA017 save as, 0xA018 copy) for its text: the file, then "' source".
void RunPictureCommand(UINT msg, const std::string& text, HWND owner);
