// The file-transfer panel of the chat pages: the rows of files going out and of files from others
// waiting for the user ("vecFileTrans" in a page's "panelFileTrans") with their progress and
// speed, the buttons of those rows and of the file bubbles (receive, save as, decline, cancel,
// open), and the end of a transfer, which removes its row or finishes its file bubble and hands
// the file to the document manager. Progress (0x9017), uploaded (0x9019), downloaded (0x9018),
// peer-to-peer ended (0x900D) and stream opened (0x900E) reach it through the window's slot, the
// clicks through the chat slot. One object, owned by the chat slot. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ChatUILogic/FileTransRows.h"
#include "ChatUILogic/TransferSpeeds.h"
#include "WindowParts/PageHost.h"
#include "Records/MessageStruct.h"
#include "Services/ClientServices.h"

class CChatUI;
class CConversationModel;
struct stFileTransProgress;

class CFileTransUI : public IWndEventMsgHandler {
public:
    // findPage: the chat page of a conversation (bare JID) or null; conversations: the model the
    // pages' kinds are read from; chatUI builds the elements of downloaded messages.
    CFileTransUI(std::function<DuiLib::CControlUI*(const std::string&)> findPage,
                 std::shared_ptr<CConversationModel> conversations, CChatUI& chatUI,
                 DuiLib::IDialogBuilderCallback* builder, DuiLib::CPaintManagerUI& manager, HWND hwnd,
                 const ClientServices& services);

    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI&) override { return false; }
    // The buttons of the rows and of the file bubbles; true when the click was one of theirs.
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    // Sends one local file to the page's conversation, with a row that shows it going: peer to
    // peer to a contact online on a computer (the row keyed by the transfer id, the full JID it
    // went to kept in the model), else through the file server (keyed by the path); a file to a
    // person who is no contact waits for his presence. Refused files are named in a box.
    void SendFile(DuiLib::CControlUI* page, const std::string& path);
    // The presence of the user arrived: the files waiting for it go.
    void SendPendingFiles(const std::string& user);
    // Replaces the modal boxes (text, caption, flags; 1 for the confirm button); the default is the
    // skinned box owned by the main window.
    void SetMessageBox(std::function<int(const std::string&, const std::string&, uint32_t)> box) {
        m_box = std::move(box);
    }
    // A file message from another that waits for the user (an offline file not fetched yet, an
    // online offer): its row in the page's panel, keyed by the message id, offers to receive it,
    // save it as, or decline it. Once per message.
    void HandleFileTransMsg(const CMessageStruct& msg, DuiLib::CControlUI* page);
    // Hands the file of a file message that went through (sent and numbered, or received and
    // saved) to the document manager's lists.
    void AddFolvaneFile(const CMessageStruct& msg, bool fromSelf);
    // A row keyed by key (its user data) in the page's panel, which is shown; null when the page
    // has no panel or the row cannot be built.
    DuiLib::CControlUI* AddFileTransItem(DuiLib::CControlUI* page, const std::string& key,
                                         const std::string& fileName, int64_t size);
    // The rows of the page's panel: its files not yet through.
    static int CountRows(DuiLib::CControlUI* page);
    // Removes the row at index; the panel goes when it has no row left.
    void RemoveFileTransItem(DuiLib::CContainerUI* list, int index, DuiLib::CControlUI* page);
    // A transfer of the conversation ended: its row keyed by key goes, else the file bubble named by
    // key is finished with the message's state (msg may be null).
    void HandleRecvFileFinish(const std::string& conversation, const std::string& key,
                              const CMessageStruct* msg);
    // The peer's stream of the transfer opened: its row shows receiving.
    void MarkReceiving(const std::string& peer, const std::string& transferId);
    // The progress of a transfer on its row or bubble.
    void HandleProgress(const stFileTransProgress& progress);
    // Whether the conversation's page shows a running transfer of the message.
    bool IsTransferShown(const std::string& conversation, const std::string& messageId);
    // The bubble of a finished transfer: its status text and button page; msg may be null.
    void FinishFileBubble(DuiLib::CControlUI* bubble, const CMessageStruct* msg);
    // The offline files the user is downloading from the session's bubbles (a session that goes
    // cancels them).
    bool HasActiveDownloads(const std::string& sessionId) const;
    void CancelDownloads(const std::string& sessionId);

    // The page's right panel: shown on its file page while the panel has rows, else on its history
    // page while the history is asked for ("HistoricRecordsOpt"), else hidden.
    static void UpdateRightPanelVisibility(DuiLib::CControlUI* page);
    // The window's least width: the skin's, and the side panel's width while the shown page has it.
    void AdjustMinSizeForFileTransPanel();

    // The rows' files, by conversation and the key a row names.
    const CFileTransRows& Rows() const { return m_rows; }

    // The row of a control in it (its nearest "ContainerUI" parent), or null.
    static DuiLib::CControlUI* FindRowOf(DuiLib::CControlUI* control);

private:
    void SendFileTo(DuiLib::CControlUI* page, const std::string& path, bool askUnknown);
    int ShowBox(const std::string& text, uint32_t flags = 0);
    // The side panel's close: asks while rows are there, then cancels them all.
    void CloseFileTransPanel(DuiLib::CControlUI* button);
    // Each row declined, cancelled or stopped as its own button would (collected first).
    void CancelAllRows(const std::vector<DuiLib::CControlUI*>& rows);
    void SwitchToOffline(DuiLib::CControlUI* button);
    // The file of the message fetched into path.
    void DownloadToPath(const std::string& messageId, const std::string& path);
    void OnRowButton(const std::string& name, DuiLib::CControlUI* button);
    void OnBubbleButton(const std::string& name, DuiLib::CControlUI* button);
    // Where a file of that name goes without asking: the save folder of the settings.
    std::string SaveTarget(const std::string& fileName, const std::string& messageId) const;
    // Progress into the control's "progress" and "tipsorspeed"; false when it shows none.
    bool UpdateProgressView(DuiLib::CControlUI* control, const stFileTransProgress& progress);
    void HandleDownloaded(const CMessageStruct& msg);
    void DropActiveDownload(const std::string& sessionId, const std::string& messageId);

    std::function<DuiLib::CControlUI*(const std::string&)> m_findPage;
    std::shared_ptr<CConversationModel> m_conversations;
    std::function<int(const std::string& text, const std::string& caption, uint32_t flags)> m_box;
    CChatUI& m_chatUI;
    DuiLib::IDialogBuilderCallback* m_builder;
    DuiLib::CPaintManagerUI& m_manager;
    HWND m_hWnd;
    ClientServices m_services;
    std::map<std::string, std::set<std::string>> m_activeDownloads;  // session -> message ids
    CTransferSpeeds m_speeds;                                        // of the rows and bubbles
    CFileTransRows& m_rows;                                          // the panels' rows, the builder's
    std::optional<std::pair<int, int>> m_baseMinSize;                // the skin's least size
};
