// The pictures and files of the moments window's lists: the pictures waiting for their downloads,
// the file rows with opening, saving and their progress, the picture viewer and the picture menu.
// Its controls are the window's; the window hands it the downloads' reports and the clicks on
// attachments. UI thread.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "MomentsLogic/MomentsPaging.h"
#include "dui/UIlib.h"

class CMomentsWnd;
struct ClientServices;
struct stDownloadData;
struct stFileTransProgress;

class CMomentAttachments {
public:
    // The desktop: opening a file with its program, showing one in its folder, choosing where to
    // save one (the proposed path in, the chosen one out; false when cancelled).
    using Desktop = std::function<bool(const std::string& path)>;
    using SavePath = std::function<bool(std::string& path)>;

    CMomentAttachments(CMomentsWnd& wnd, const ClientServices& services);

    // The desktop's own forms; the save dialog is owned by the window *owner names.
    static Desktop DefaultOpen();
    static Desktop DefaultShowInFolder();
    static SavePath DefaultSavePath(const HWND* owner);
    // Null parts keep the desktop's own forms.
    void SetDesktop(Desktop open, Desktop showInFolder, SavePath chooseSavePath);

    // The picture of url as the control's background, or the loading image while it is fetched for
    // the feed's or the messages' list (disable: the control is disabled until it arrives).
    void ShowPicture(DuiLib::CControlUI* control, const std::string& url, bool disable, bool feed);
    void StartPictureDownloads();
    // A list's control goes, or the whole list: it waits for no picture.
    void ForgetFeedPicture(DuiLib::CControlUI* control) { m_feedWaiting.Forget(control); }
    void ForgetMessagePicture(DuiLib::CControlUI* control) { m_messageWaiting.Forget(control); }
    void ClearFeedPictures() { m_feedWaiting.Clear(); }
    void ClearMessagePictures() { m_messageWaiting.Clear(); }
    size_t WaitingPictures() const { return m_feedWaiting.Count() + m_messageWaiting.Count(); }

    void OnDownloadFinished(const stDownloadData& record);
    void OnDownloadProgress(const stFileTransProgress& report);
    // The buttons of a moment's file row.
    void OpenAttachment(const std::string& momentId, DuiLib::CControlUI* row);
    void SaveAttachmentAs(const std::string& momentId, DuiLib::CControlUI* row);
    void CancelFileDownload(DuiLib::CControlUI* row, DuiLib::CControlUI* cancel);
    void ShowPictureViewer(DuiLib::CControlUI* cell);
    // The right button over a picture opens its menu; the menu's command comes back.
    void OnRButtonUp(POINT pt);
    void OnPictureCommand(UINT msg, const std::string& text);

private:
    DuiLib::CControlUI* FindFileRow(DuiLib::CControlUI* item, const std::string& url) const;
    void StartFileDownload(const std::string& momentId, DuiLib::CControlUI* row, const std::string& target);
    void OpenLocalFile(const std::string& path);

    CMomentsWnd& m_wnd;
    const ClientServices& m_services;
    Desktop m_open;
    Desktop m_showInFolder;
    SavePath m_chooseSavePath;
    CPictureQueue m_pictureQueue;
    CWaitingPictures<DuiLib::CControlUI> m_feedWaiting;
    CWaitingPictures<DuiLib::CControlUI> m_messageWaiting;
    std::map<std::string, std::string> m_fileDownloads;  // address -> moment id of the row
    std::set<std::string> m_picturesAsked;               // handed over, not yet finished
};
