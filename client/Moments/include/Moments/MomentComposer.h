// The composer page of the moments window ("optCreate"): text, pictures, files or a shared link, who
// may see the moment, the uploads of the attachments and the publication. Its controls are the
// window's (the page's part of MomentsWnd.xml); the window hands it the clicks, notifications,
// messages and timers that are the composer's. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/MsgPayloads.h"
#include "MomentsLogic/MomentComposer.h"
#include "Records/MomentRecords.h"
#include "dui/UIlib.h"

class CEasyThreadPoolMgr;
class CMomentUploads;
class CMomentsWnd;
struct ClientServices;
struct stDocumentFile;

class CMomentComposer {
public:
    // The open-file dialog: pictures or any files, (file name, path) pairs, none when cancelled.
    using FilePicker = std::function<std::vector<std::pair<std::string, std::string>>(bool pictures)>;

    CMomentComposer(CMomentsWnd& wnd, const ClientServices& services);
    ~CMomentComposer();

    // The contact selector over owner, preset from visibility, its choice put into visibility;
    // done runs afterwards (maybe later, on the UI thread), unless alive has expired by then.
    static void ChooseReceivers(const ClientServices& services, HWND owner, CMomentVisibility& visibility,
                                std::weak_ptr<bool> alive, std::function<void()> done);

    // The window's controls are there: the uploads start with their pool.
    void Init();
    // The window ends: the uploads still running are cancelled and waited for, so a job ending later
    // reaches nothing of the window, and none calls the services, which may go with the sign-out.
    void Stop();
    void SetFilePicker(FilePicker picker);

    // What the window was opened to publish, kept.
    const std::vector<stMomentsPublishRequest>& PublishRequests() const { return m_publishRequests; }
    bool HasPublishContent() const;
    int PictureCells() const;
    int FileRows() const;
    bool Publishing() const;
    CMomentUploads& Uploads() const { return *m_uploads; }
    const CMomentVisibility& Visibility() const { return m_visibility; }

    // The window's events that are the composer's: true when handled.
    bool OnNotify(DuiLib::TNotifyUI& msg, const std::string& name);
    bool OnClick(DuiLib::TNotifyUI& msg, const std::string& name);
    // The close button: a composed moment is given up only when the user says so.
    void CloseAsked();
    // A request to publish files or to share a page.
    void OnPublishRequest(const stMomentsPublishRequest& request);
    void OnUploadFailed(const std::string& path, int kind);
    void OnPublishResult(bool ok);
    void OnSendFileMenu(WPARAM row);
    void OnVisibilityChoice(WPARAM choice);
    void UpdateReceiverLabel();
    // The publish timers: the uploads awaited, the connection watched.
    void PublishIfReady();
    void WatchPublishing();

private:
    DuiLib::CControlUI* Find(const std::string& name) const;
    std::string ComposerText() const;
    void AddPictures();
    void AddPictureCells(const std::vector<std::pair<std::string, std::string>>& pictures);
    void LayoutPictureStrip();
    void AddLocalFiles();
    void AddCloudFiles();
    void AddDocumentFiles(const std::vector<stDocumentFile>& files);
    void AddFileRows(const std::vector<stDocumentFile>& files);
    void LayoutFileList();
    void OnPublishFiles(const stMomentsPublishRequest& request);
    void OnShare(const stMomentRichText& share);
    void ShowSharePreview(const stMomentRichText& share);
    void StartUpload(int kind, const std::string& path);
    void RemoveAttachment(int kind, const std::string& path);
    void RemovePictureCell(DuiLib::CControlUI* cell);
    void RemoveFileRow(DuiLib::CControlUI* row);
    void OpenVisibilityMenu(DuiLib::CControlUI* anchor);
    void SetPublishing(bool publishing, bool hide);
    void EnableSendLayout(bool enabled);
    void SendMoment();
    void PublishMoment();

    CMomentsWnd& m_wnd;
    const ClientServices& m_services;
    std::vector<stMomentsPublishRequest> m_publishRequests;
    FilePicker m_pickFiles;
    std::shared_ptr<CMomentUploads> m_uploads;
    std::unique_ptr<CEasyThreadPoolMgr> m_pool;
    CMomentVisibility m_visibility;
    bool m_shareLocked = false;  // a link was shared in: no pictures or files
};
