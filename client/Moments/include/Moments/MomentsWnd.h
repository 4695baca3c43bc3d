// The moments window ("动态"): the whole feed of the signed-in user (key "") or one publisher's
// moments (key the publisher's bare JID), the moment messages with their unread badge and replies,
// the pictures and files of the moments with their downloads. One window per key
// (MomentsWindows.h). The object deletes itself when its window ends. UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/MsgPayloads.h"
#include "Moments/MomentAttachments.h"
#include "Moments/MomentComposer.h"
#include "Moments/MomentFeedPage.h"
#include "Moments/MomentMessagesPage.h"
#include "MomentsLogic/MomentComposer.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CFaceSelDlg;
class CMomentUploads;
class CRichEditEx;
struct stMemberSummary;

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
    // The desktop that opens, shows and saves the attachments (CMomentAttachments).
    using Desktop = CMomentAttachments::Desktop;
    using SavePath = CMomentAttachments::SavePath;
    void SetDesktop(Desktop open, Desktop showInFolder, SavePath chooseSavePath) {
        m_attachments.SetDesktop(std::move(open), std::move(showInFolder), std::move(chooseSavePath));
    }
    // The text of an input's first text section, as it is sent.
    static std::string TypedText(CRichEditEx* edit);
    // What the window was opened to publish, kept for the composer.
    const std::vector<stMomentsPublishRequest>& PublishRequests() const {
        return m_composer.PublishRequests();
    }
    // The open-file dialog of the composer: pictures or any files, (file name, path) pairs, none
    // when cancelled.
    using FilePicker = CMomentComposer::FilePicker;
    void SetFilePicker(FilePicker picker) { m_composer.SetFilePicker(std::move(picker)); }
    // The composer (tests).
    bool HasPublishContent() const { return m_composer.HasPublishContent(); }
    // The face chooser, made on its first use (tests).
    CFaceSelDlg* FaceChooser() const { return m_faceChooser.get(); }
    int PictureCells() const { return m_composer.PictureCells(); }
    int FileRows() const { return m_composer.FileRows(); }
    bool Publishing() const { return m_composer.Publishing(); }
    CMomentUploads& Uploads() const { return m_composer.Uploads(); }
    const CMomentVisibility& Visibility() const { return m_composer.Visibility(); }

    void InitWindow() override;
    void OnFinalMessage(HWND hwnd) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string& className) override;

    // The feed.
    void RefreshMoments() { m_feedPage.Refresh(); }
    void LoadOlderMoments() { m_feedPage.LoadOlder(); }
    std::string FirstMomentId() const { return m_feedPage.FirstId(); }
    std::string LastMomentId() const { return m_feedPage.LastId(); }
    DuiLib::CControlUI* FindMomentItem(const std::string& momentId) const {
        return m_feedPage.FindItem(momentId);
    }
    int MomentItemCount() const { return m_feedPage.ItemCount(); }
    DuiLib::CContainerUI* MomentsList() const { return m_feedPage.List(); }
    // The messages.
    void RefreshMessages() { m_messagesPage.Refresh(); }
    void LoadOlderMessages() { m_messagesPage.LoadOlder(); }
    DuiLib::CControlUI* FindMessageItem(const std::string& msgId) const {
        return m_messagesPage.FindItem(msgId);
    }
    DuiLib::CContainerUI* MessageList() const { return m_messagesPage.List(); }
    // Controls waiting for a picture (tests).
    size_t WaitingPictures() const { return m_attachments.WaitingPictures(); }

private:
    // the pages work on the window's controls
    friend class CMomentAttachments;
    friend class CMomentComposer;
    friend class CMomentFeedPage;
    friend class CMomentMessagesPage;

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

    // the rows of both lists
    void InsertNamePrefix(CRichEditEx* edit, int style, const std::string& name);
    void UpdatePersonInfo(const stMemberSummary& member, DuiLib::CControlUI* item);
    void OnMemberSummary(const stMemberSummary& member);
    void OnItemClick(DuiLib::TNotifyUI& msg, const std::string& name);
    // faces and pasted text
    void OpenFaceChooser(DuiLib::CControlUI* button, const char* targetName);
    void InsertChosenFace();
    bool InsertPastedText(LPARAM lParam);
    // The face target while it is still the composer or a reply input of the message list.
    CRichEditEx* LiveFaceTarget() const;

    std::string m_key;
    const ClientServices& m_services;
    Prompt m_prompt;
    std::string m_listenerKey;
    DuiLib::CTabLayoutUI* m_tabs = nullptr;
    std::unique_ptr<CFaceSelDlg> m_faceChooser;
    CRichEditEx* m_faceTarget = nullptr;  // compared with the live inputs before it is used
    CMomentAttachments m_attachments{*this, m_services};
    CMomentFeedPage m_feedPage{*this, m_services};
    CMomentComposer m_composer{*this, m_services};
    CMomentMessagesPage m_messagesPage{*this, m_services};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
