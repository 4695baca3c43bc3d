// The moments window ("动态"): the whole feed of the signed-in user (key "") or one publisher's
// moments (key the publisher's bare JID), the moment messages with their unread badge and replies,
// the pictures and files of the moments with their downloads. One window per key
// (MomentsWindows.h). The object deletes itself when its window ends. UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Common/MsgPayloads.h"
#include "MomentsLogic/MomentComposer.h"
#include "MomentsLogic/MomentsPaging.h"
#include "Records/MomentRecords.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CEasyThreadPoolMgr;
class CFaceSelDlg;
class CMomentUploads;
class CMomentsMessage;
class CRichEditEx;
struct stDocumentFile;
struct stDownloadData;
struct stFileTransProgress;
struct stMemberSummary;
struct stMemberDetailInfo;

class CMomentsWnd : public DuiLib::WindowImplBase {
public:
    // Timers.
    static constexpr UINT_PTR kStartTimer = 0x7E0;
    static constexpr UINT_PTR kFeedGuardTimer = 0x7E1;
    static constexpr UINT_PTR kMessagesGuardTimer = 0x7E2;
    static constexpr UINT_PTR kReplyResultTimer = 0x2047;
    static constexpr UINT_PTR kForegroundTimer = 0x204B;
    static constexpr UINT_PTR kPublishWaitTimer = 0x2045;
    static constexpr UINT_PTR kPublishWatchTimer = 0x204A;

    // A modal question or notice over the window: 1 when confirmed (NimbrelMessageBox's form).
    using Prompt =
        std::function<int(HWND owner, const std::string& text, const std::string& caption, uint32_t flags)>;

    CMomentsWnd(const std::string& key, const ClientServices& services);
    ~CMomentsWnd() override;

    // Makes the window titled "动态", centres and shows it.
    HWND Create();
    const std::string& Key() const { return m_key; }
    // Replaces the message boxes (tests).
    void SetPrompt(Prompt prompt) { m_prompt = std::move(prompt); }
    // The desktop: opening a file with its program, showing one in its folder, choosing where to
    // save one (the proposed path in, the chosen one out; false when cancelled).
    using Desktop = std::function<bool(const std::string& path)>;
    using SavePath = std::function<bool(std::string& path)>;
    void SetDesktop(Desktop open, Desktop showInFolder, SavePath chooseSavePath);
    // The desktop's own forms; the save dialog is owned by the window *owner names.
    static Desktop DefaultOpen();
    static Desktop DefaultShowInFolder();
    static SavePath DefaultSavePath(const HWND* owner);
    // The text of an input's first text section, as it is sent.
    static std::string TypedText(CRichEditEx* edit);
    // The contact selector over owner, preset from visibility, its choice put into visibility;
    // done runs afterwards (maybe later, on the UI thread), unless alive has expired by then.
    static void ChooseReceivers(const ClientServices& services, HWND owner, CMomentVisibility& visibility,
                                std::weak_ptr<bool> alive, std::function<void()> done);
    // What the window was opened to publish, kept for the composer.
    const std::vector<stMomentsPublishRequest>& PublishRequests() const { return m_publishRequests; }
    // The open-file dialog of the composer: pictures or any files, (file name, path) pairs, none
    // when cancelled.
    using FilePicker = std::function<std::vector<std::pair<std::string, std::string>>(bool pictures)>;
    void SetFilePicker(FilePicker picker);
    // The composer (tests).
    bool HasPublishContent() const;
    // The face chooser, made on its first use (tests).
    CFaceSelDlg* FaceChooser() const { return m_faceChooser.get(); }
    int PictureCells() const;
    int FileRows() const;
    bool Publishing() const;
    CMomentUploads& Uploads() const { return *m_uploads; }
    const CMomentVisibility& Visibility() const { return m_visibility; }

    void InitWindow() override;
    void OnFinalMessage(HWND hwnd) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string& className) override;

    // The feed.
    void RefreshMoments();
    void LoadOlderMoments();
    std::string FirstMomentId() const;
    std::string LastMomentId() const;
    DuiLib::CControlUI* FindMomentItem(const std::string& momentId) const;
    int MomentItemCount() const;
    DuiLib::CContainerUI* MomentsList() const { return m_momentsList; }
    // The messages.
    void RefreshMessages();
    void LoadOlderMessages();
    DuiLib::CControlUI* FindMessageItem(const std::string& msgId) const;
    DuiLib::CContainerUI* MessageList() const { return m_messageList; }
    // Controls waiting for a picture (tests).
    size_t WaitingPictures() const { return m_feedWaiting.Count() + m_messageWaiting.Count(); }

private:
    DuiLib::CControlUI* Find(const std::string& name) const { return m_PaintManager.FindControl(name); }
    DuiLib::CControlUI* Sub(DuiLib::CControlUI* parent, const std::string& name) const;
    int Ask(const std::string& text, uint32_t flags = 0);
    bool CheckOnline();
    std::string OwnJid() const;
    // The cached member of a JID, or null.
    std::shared_ptr<stMemberSummary> Member(const std::string& jid) const;
    void OnTimer(UINT_PTR id);
    void OnStart();
    void OnSelectChanged(DuiLib::TNotifyUI& msg);
    void OnScroll(DuiLib::TNotifyUI& msg);
    DuiLib::CControlUI* BuildItem(const std::string& skin);
    DuiLib::CControlUI* NoMoreRow(const std::string& text);
    void SetLoadingRowsTo(DuiLib::CContainerUI* list, const std::string& text);

    // feed
    void OnMomentsPage(int kind, std::vector<stMoment>& list);
    void InitMomentItem(DuiLib::CControlUI* item, const stMoment& moment);
    void FillText(DuiLib::CControlUI* item, const stMoment& moment, const stMomentContent& content,
                  int* height);
    void FillPictures(DuiLib::CControlUI* item, const stMomentContent& content, int* height);
    void FillFiles(DuiLib::CControlUI* item, const stMomentContent& content, int* height);
    void FillLink(DuiLib::CControlUI* item, const stMomentContent& content, int* height);
    int FillForwarded(DuiLib::CControlUI* item, const stMoment& moment);
    void SetCounters(DuiLib::CControlUI* item, const stMoment& moment);
    void InsertNamePrefix(CRichEditEx* edit, int style, const std::string& name);
    void RemoveMomentItem(DuiLib::CControlUI* item);
    // Every item goes; the paging's end goes too unless the paging has cleared it itself.
    void ClearMomentsList(bool pagingToo = true);
    void UpdatePersonInfo(const stMemberSummary& member, DuiLib::CControlUI* item);
    void OnMemberSummary(const stMemberSummary& member);
    void UpdatePersonHeader(const stMemberDetailInfo* member, const stMemberSummary* summary);
    void OnItemClick(DuiLib::TNotifyUI& msg, const std::string& name);
    void OnPublisherAvatar(const std::string& jid);
    void OnLike(DuiLib::TNotifyUI& msg);
    void OnDelete(const std::string& momentId);
    // messages
    void OnMessagesPage(bool refresh, std::vector<std::shared_ptr<CMomentsMessage>>& list);
    void InitMessageItem(DuiLib::CControlUI* item, const CMomentsMessage& message);
    void MarkWithdrawn(DuiLib::CControlUI* item);
    void RemoveMessageItem(DuiLib::CControlUI* item);
    void ClearMessageList(bool pagingToo = true);
    void OnUnreadCount(int unread, int newMoments);
    void OnReplyOption(DuiLib::COptionUI* option);
    void SendReply(DuiLib::CControlUI* sendButton);
    void OnReplyResult(bool ok, const std::string& code);
    // pictures and files
    void ShowPicture(DuiLib::CControlUI* control, const std::string& url, bool disable, bool feed);
    void StartPictureDownloads();
    void OnDownloadFinished(const stDownloadData& record);
    void OnDownloadProgress(const stFileTransProgress& report);
    void OpenAttachment(const std::string& momentId, DuiLib::CControlUI* row);
    void OpenLocalFile(const std::string& path);
    void SaveAttachmentAs(const std::string& momentId, DuiLib::CControlUI* row);
    void StartFileDownload(const std::string& momentId, DuiLib::CControlUI* row, const std::string& target);
    void CancelFileDownload(DuiLib::CControlUI* row, DuiLib::CControlUI* cancel);
    DuiLib::CControlUI* FindFileRow(DuiLib::CControlUI* item, const std::string& url) const;
    void ShowPictureViewer(DuiLib::CControlUI* cell);
    void OnRButtonUp(POINT pt);
    void OnPictureCommand(UINT msg, const std::string& text);
    // composer
    void InitComposer();
    bool OnComposerClick(DuiLib::TNotifyUI& msg, const std::string& name);
    bool OnComposerNotify(DuiLib::TNotifyUI& msg, const std::string& name);
    void CloseAsked();
    std::string ComposerText() const;
    void AddPictures();
    void AddPictureCells(const std::vector<std::pair<std::string, std::string>>& pictures);
    void LayoutPictureStrip();
    void OnSendFileMenu(WPARAM row);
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
    void OnVisibilityChoice(WPARAM choice);
    void UpdateReceiverLabel();
    void SetPublishing(bool publishing, bool hide);
    void EnableSendLayout(bool enabled);
    void SendMoment();
    void PublishIfReady();
    void PublishMoment();
    void OnPublishResult(bool ok);
    void OnUploadFailed(const std::string& path, int kind);
    // faces and pasted text
    void OpenFaceChooser(DuiLib::CControlUI* button, const char* targetName);
    void InsertChosenFace();
    bool InsertPastedText(LPARAM lParam);
    // The face target while it is still the composer or a reply input of the message list.
    CRichEditEx* LiveFaceTarget() const;

    std::string m_key;
    const ClientServices& m_services;
    Prompt m_prompt;
    Desktop m_open;
    Desktop m_showInFolder;
    SavePath m_chooseSavePath;
    std::string m_listenerKey;
    DuiLib::CContainerUI* m_momentsList = nullptr;
    DuiLib::CContainerUI* m_messageList = nullptr;
    DuiLib::CTabLayoutUI* m_tabs = nullptr;
    DuiLib::CControlUI* m_badge = nullptr;
    CListPaging m_feed;
    CListPaging m_messages;
    CPictureQueue m_pictureQueue;
    CWaitingPictures<DuiLib::CControlUI> m_feedWaiting;
    CWaitingPictures<DuiLib::CControlUI> m_messageWaiting;
    std::map<std::string, std::string> m_fileDownloads;  // address -> moment id of the row
    std::set<std::string> m_picturesAsked;               // handed over, not yet finished
    DuiLib::COptionUI* m_replyOption = nullptr;
    DuiLib::CControlUI* m_replyResult = nullptr;
    std::string m_replyPrompt;
    std::string m_sameOrgMember;  // the user part asked about
    std::vector<stMomentsPublishRequest> m_publishRequests;
    std::shared_ptr<stMemberDetailInfo> m_header;
    FilePicker m_pickFiles;
    std::shared_ptr<CMomentUploads> m_uploads;
    std::unique_ptr<CEasyThreadPoolMgr> m_pool;
    std::unique_ptr<CFaceSelDlg> m_faceChooser;
    CRichEditEx* m_faceTarget = nullptr;  // compared with the live inputs before it is used
    CMomentVisibility m_visibility;
    bool m_shareLocked = false;  // a link was shared in: no pictures or files
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
